/*
 * Runs the market-state board: it lays out the filters, the grid and the command bar, and turns
 * clicks and function keys into windows. Answers, details and new offers are prepared by functions
 * of kob::estado, whose result Mostrar displays, while a change in a filter goes to FillGrid,
 * which queries again with all four filters. The market and the user's module decide which
 * captions, columns and enabled commands the board has.
 */
#include "boards/estado_de_mercado.h"

#include <QTableView>

#include "boards/contraoferta.h"
#include "boards/detalle_de_linea.h"
#include "boards/estado_consultas.h"
#include "boards/estado_formato.h"
#include "lookups/lista_de_valores.h"

namespace kob {

FrmZANTO101000::FrmZANTO101000(Contexto& ctx)
    : Pizarra(ctx, ventanas::FrmZANTO101000, "KOB - Estado de Mercado", 12465, 5235) {
    // Puts the label 1400 to the left of its filter with a width of 1290, which leaves a gap of
    // 110. RENTA starts at 3720, so its label runs from 2320 to 3610.
    const auto rotular = [this](const char* nombre, const char* texto, const ui::Control& filtro) {
        add<ui::Label>(this, nombre, {filtro.place().left - 1400, 75, 1290, 330}, texto, ui::Font{.bold = true},
                       ui::Align::Right);
    };
    rotular("Label1", "Mercado", MERCADO);
    rotular("Label2", "Renta", RENTA);
    rotular("Label3", "Sector Emisor", TITULO);
    rotular("Label4", "Emisor", EMISOR);
    agregarComandos();

    EMISOR.setPrompt("F9");
    EMISOR.onKey = [this](const ui::Key& key) {
        if (key == Qt::Key_F9) {
            ListaEmisores();
        }
        // F9 counts as handled even when the list closes without a choice.
        return key == Qt::Key_F9;
    };
    EMISOR.onValidate = [this] {
        FillGrid();
        return true;
    };
    // The half of the last cell or heading that the dealer took is the one that a refill follows.
    GEXConsulta.onCellChange = [this] { seguirMitadDe(GEXConsulta.currentKey()); };
    GEXConsulta.onDoubleClick = [this, &ctx] {
        Mostrar(*this, estado::PrepararContraoferta(ctx, conexion, GEXConsulta.currentRow(), GEXConsulta.currentKey()));
    };
    GEXConsulta.onHeaderClick = [this, &ctx](const QString& columna) {
        seguirMitadDe(columna);
        Mostrar(*this, estado::PrepararDetalle(ctx, conexion, GEXConsulta.currentRow(), columna));
    };
}

void FrmZANTO101000::agregarComandos() {
    const bool reportos = ctx.mercado.esReportos();
    SUIComandos.add("F2", reportos ? "Compras/Ventas" : " Compra/Venta Secundario",
                    [this] { Mostrar(*this, estado::PrepararCompraOVenta(ctx)); });
    SUIComandos.add("F3", reportos ? "Cruzada" : " Venta Primario",
                    [this] { Mostrar(*this, estado::PrepararPrimariaOCruzada(ctx)); });
    SUIComandos.add("F4", "Admón Compras", [this] { administrar("C"); });
    SUIComandos.add("F6", " Admón Ventas", [this] { administrar("V"); });
    SUIComandos.addSpacer();
    SUIComandos
        .add(
            "5", "Salir  ", [this] { unload(); }, "Esc")
        .setToolTip("Salir");
}

// The order matters: the grid needs its columns before rotularMitades can measure them, and the
// filters need their items before the first FillGrid reads their positions.
void FrmZANTO101000::onLoad() {
    titularConElMercado();
    AplicarEsquema(*this, GEXConsulta, SUIComandos);
    estado::FormatoGrid(ctx, GEXConsulta);
    rotularMitades();
    agregarLeyenda();

    colocarBajoElMenu();
    if (const auto proximas = ctx.desktop.find(ventanas::FrmZanto210000)) {
        proximas->moveTo(place().left, place().bottom());
    }
    colocarSubastasAlLado();

    ctx.apertura.gTipOrdAdm = ctx.mercado.esReportos() ? "C" : "V";
    habilitarComandos();
    llenarFiltros();
    GEXConsulta.setToolTip(ctx.usuario.gModulo == "M" ? "" : "Doble Click Contra oferta");
    GEXConsulta.focus();
    FillGrid();
}

void FrmZANTO101000::rotularMitades() {
    Picture1.setBackColor(ctx.colores.gColorB3);
    const ui::Font letra{.points = 9.75, .bold = true};
    auto& compras = add<ui::Label>(&Picture1, "Label5", {}, "C O M P R A S", letra, ui::Align::Center);
    auto& ventas = add<ui::Label>(&Picture1, "Label6", {}, "V E N T A S", letra, ui::Align::Center);
    // Each stands over its half, as its columns widen to their numbers and scroll.
    GEXConsulta.onColumnsMove = [this, &compras, &ventas] {
        const QTableView& vista = GEXConsulta.view();
        // Qt gives the position in pixels from the visible edge, so it turns negative when a
        // column scrolls out to the left; the labels are placed in twips.
        const auto borde = [&](int columna) { return vista.columnViewportPosition(columna) * ui::kTwipsPerPixel; };
        const int ultima = static_cast<int>(GEXConsulta.columns().size()) - 1;
        const int inicio = borde(GEXConsulta.displayIndex("L1"));
        const int centro = borde(GEXConsulta.displayIndex("L2"));
        const int fin = borde(ultima) + vista.columnWidth(ultima) * ui::kTwipsPerPixel;
        // With L1 at pixel 150, L2 at 450 and the last column ending at 760, the purchases label
        // is 300 pixels wide and the sales label 310.
        compras.move({inicio, 0, centro - inicio, 330});
        ventas.move({centro, 0, fin - centro, 330});
    };
    // The labels were created without a size, so they are placed once by hand instead of waiting
    // for the first move of a column.
    GEXConsulta.onColumnsMove();
}

void FrmZANTO101000::agregarLeyenda() {
    add<ui::Picture>(this, "Shape1", {105, 4620, 255, 180}, ui::Color(0x000080));
    add<ui::Label>(this, "lblSecundarioReportos", {480, 4605}, "Secundario Reportos");
    add<ui::Picture>(this, "Shape2", {2445, 4620, 255, 180}, ui::Color(0xFF0000));
    add<ui::Label>(this, "Label8", {2820, 4605}, "CDN");
}

void FrmZANTO101000::habilitarComandos() {
    const bool reportos = ctx.mercado.esReportos();
    const bool primaria = ctx.mercado.gEstadoSesionP == "A";
    // In repos the primary state serves for both flags. Outside repos, a user of module "M" with
    // the primary session open and the secondary closed gets F3, F4 and F6 but not F2.
    const bool secundaria = reportos ? primaria : ctx.mercado.gEstadoSesionS == "A";
    const bool deCasa = ctx.usuario.gModulo == "O";
    const std::pair<const char*, bool> comandos[] = {
        {"F2", secundaria && deCasa},
        {"F3", primaria && (deCasa || !reportos)},
        {"F4", primaria || secundaria},
        {"F6", primaria || secundaria},
    };
    // Without access "C" the four commands are hidden as well as disabled; the exit command is not
    // touched.
    const bool conAcceso = ctx.usuario.gAcceso == "C";
    for (const auto& [tecla, disponible] : comandos) {
        SUIComandos[tecla].setVisible(conAcceso);
        SUIComandos[tecla].setEnabled(conAcceso && disponible);
    }
}

void FrmZANTO101000::llenarFiltros() {
    // An item's position is its code in the query's filters.
    MERCADO.setItems(ctx.mercado.esReportos() ? QStringList{"Reportos"}
                                              : QStringList{"Todos", "Primario", "Secundario"});
    RENTA.setItems({"Todos", "Fija", "Variable"});
    TITULO.setItems({"Todos", "Publico", "Privado"});
    for (ui::DropDown* filtro : {&MERCADO, &RENTA, &TITULO}) {
        // Selected before the handler is set, so that filling the filters runs no query of its
        // own; onLoad asks for one at the end.
        filtro->select(0);
        filtro->onSelect = [this] { FillGrid(); };
    }
}

void FrmZANTO101000::FillGrid() {
    attempt([this] {
        const estado::Filtros filtros{MERCADO.index(), RENTA.index(), TITULO.index(), EMISOR.value()};
        GEXConsulta.bind(conexion.gOpenRS(SelectEstadoMercado(ctx, filtros)));
    });
}

bool FrmZANTO101000::onKey(const ui::Key& key) {
    // Enter moves on like Tab and never reaches the command bar.
    if (key == Qt::Key_Return) {
        sendTab();
        return true;
    }
    return SUIComandos.pressFunctionKey(key) || Pizarra::onKey(key);
}

void FrmZANTO101000::ListaEmisores() {
    const DefinicionDeLista emisores{"tmv_codemi", "tmv_nomemi", "tmv_emisores", "tmv_estado='A'",
                                     "Lista de Valores de Emisores"};
    if (const std::optional<clListaValores> elegido = ElegirDeLista(ctx, emisores)) {
        EMISOR.setValue(Value(elegido->CodIte).number());
    }
}

void FrmZANTO101000::seguirMitadDe(const QString& columna) {
    // A column outside both halves gives null, and the half followed so far stays.
    if (const estado::Mitad* mitad = estado::MitadDe(columna)) {
        estado::SeguirMitad(ctx, GEXConsulta, *mitad);
    }
}

void FrmZANTO101000::administrar(const QString& lado) {
    // Replaces the side that onLoad chose, and has to be set before Mostrar loads the window.
    ctx.apertura.gTipOrdAdm = lado;
    estado::Mostrar(*this, {estado::Destino::Administracion});
}

} // namespace kob
