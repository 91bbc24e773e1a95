/*
 * Runs the window around the list of offers: it sets up the commands and grid hooks, loads the
 * line and its offers, lays out the grid with an optional entry panel below, and handles the keys.
 * The line has to be loaded first, since the query, the columns, the panel and the caption are all
 * derived from it. FillGrid and Actualizar share one reading routine and differ in what they do
 * with the marks and with a transfer in progress, which they recognise by a shared flag.
 */
#include "market_detail/ventana.h"

#include <QScopeGuard>

#include "entry_common/ventana_de_oferta.h"
#include "market_detail/lista.h"

namespace kob {

using namespace detalle_de_mercado;

namespace {

constexpr int kAncho = 12490;
constexpr int kAltoMinimo = 5685;

// The user trades against the list, so a list of sales carries a transfer of purchases in its
// caption, and the reverse.
QString tituloDe(const Usuario& usuario, const Linea& linea) {
    const bool ventas = linea.listaVentas();
    if (AdmiteTraslado(usuario, linea)) {
        return ventas ? "KOB - Detalle de Ventas - Traslado de Compras"
                      : "KOB - Detalle de Compras - Traslado de Ventas";
    }
    if (!ventas) {
        return "KOB - Detalle de Compras";
    }
    return usuario.esOperadorDeCasa() ? "KOB - Detalle de Ventas " : "KOB - Detalle de Ventas";
}

} // namespace

FrmZanto120000::FrmZanto120000(Contexto& ctx)
    : ListaDeOrdenes(ctx, ventanas::FrmZanto120000, "KOB - Detalle de estado del mercado", kAncho, kAltoMinimo) {
    // The same pair by which Actualizar recognises an offer after a new reading.
    GEXConsulta.setIdentity({"ttr_numord", "ttr_fecord"});
    GEXConsulta.onFormatRow = [&ctx](ui::RowFormat& formato) { formato.style = EstiloDeFila(ctx, formato.row); };
    GEXConsulta.onBeforeEdit = [this](const QString&) { return antesDeEditar(); };
    GEXConsulta.onAfterEdit = [this](const QString&) { despuesDeEditar(); };
    // The transfer takes the marked offers, whichever line is current, or whether one is.
    SUIComandos.add("Traslado", "Traslado", conLaFila([this](const db::Row&) { Traslado(); }, QueFila::ActualOPrimera),
                    "F10");
    SUIComandos.add(
        "Limpiar", "Limpiar", [this] { Limpiar(); }, "F11");
    agregarSalir();
    CODMER.setVisible(false);
    armarPanel();
}

void FrmZanto120000::onLoad() {
    colocarBajoElMenu(60);
    linea_ = CargarDatosOferta(ctx);
    CODMER.setText(linea_.CODMER);
    AplicarColores();
    FillGrid();

    const bool conPanel = AdmiteTraslado(ctx.usuario, linea_);
    // Outside a running session the panel and its commands stay visible but disabled; a user or
    // line without transfer does not see them at all.
    const bool habilitado = conPanel && SesionEnCurso(ctx.mercado, linea_);
    PctIngreso.setVisible(conPanel);
    PctIngreso.setEnabled(habilitado);
    for (const char* comando : {"Traslado", "Limpiar"}) {
        SUIComandos[comando].setVisible(conPanel);
        SUIComandos[comando].setEnabled(habilitado);
    }
    mostrarPanel();
    setCaption(tituloDe(ctx.usuario, linea_));
    titularConElMercado();
    // Comes after the panel's visibility is settled, because onResize makes room for the panel
    // only when it is visible.
    onResize();
}

void FrmZanto120000::onActivate() {
    // The flag is read and cleared in one step, before the query, so later activations do not
    // repeat the look-up even if it throws.
    if (std::exchange(PrimeraActivacion, false) && !linea_.VALORX.isEmpty()) {
        emision_ = SelectEmision(conexion, linea_.VALORX, linea_.reportos).value_or(Emision());
    }
}

void FrmZanto120000::onResize() {
    // Comparing in pixels ignores differences that vanish in rounding, which would otherwise cause
    // another resize.
    if (ui::toPixels(place().width) != ui::toPixels(kAncho)) {
        resize(kAncho, place().height);
    }
    // The base class places the list first, and the panel is then cut from its lower edge. With a
    // list 5000 high and a panel of 1320, the grid keeps 3680 and the panel starts at 3680.
    VentanaDeLista::onResize();
    if (PctIngreso.visible()) {
        const ui::Place lista = GEXConsulta.place();
        const int alto = PctIngreso.place().height;
        GEXConsulta.move({0, 0, lista.width, lista.height - alto});
        PctIngreso.move({0, lista.height - alto, lista.width, alto});
    }
}

/// F10 and F11 act whatever the state of their commands.
bool FrmZanto120000::ManejoTeclas(const ui::Key& tecla) {
    if (tecla == Qt::Key_Escape) {
        unload();
    } else if (tecla == Qt::Key_F5) {
        Refrescar();
    } else if (tecla == Qt::Key_F10) {
        Traslado();
    } else if (tecla == Qt::Key_F11) {
        Limpiar();
    } else {
        return MoverFoco(*this, tecla);
    }
    return true;
}

void FrmZanto120000::Refrescar() {
    if (!PctIngreso.visible()) {
        FillGrid();
    }
}

void FrmZanto120000::FillGrid() {
    // During a transfer the reading is only noted as pending. Otherwise the note is cleared,
    // because the reading that follows satisfies it.
    refrescoPendiente_ = trasladando_;
    if (!trasladando_) {
        leerOfertas();
    }
}

void FrmZanto120000::Actualizar() {
    // The marked rows are copied before the new reading replaces the recordset that holds them.
    std::vector<db::Row> conMarca;
    for (const db::Row& fila : GEXConsulta.recordset()) {
        if (EstaMarcada(fila)) {
            conMarca.push_back(fila);
        }
    }
    leerOfertas();
    // After a stop or the day's close the list has no marks, and nothing ticked can leave.
    if (GEXConsulta.displayIndex(kMarca) < 0) {
        return;
    }
    // An offer is known by its number and date; one that has gone takes its mark with it.
    const auto marcadaAntes = [&conMarca](const db::Row& fila) {
        return std::ranges::any_of(conMarca, [&fila](const db::Row& marcada) {
            return marcada["ttr_numord"] == fila["ttr_numord"] && marcada["ttr_fecord"] == fila["ttr_fecord"];
        });
    };
    // Rows are collected first and marked afterwards, so that the recordset is not edited while it
    // is being walked.
    std::vector<db::Row> siguenMarcadas;
    for (const db::Row& fila : GEXConsulta.recordset()) {
        if (marcadaAntes(fila)) {
            siguenMarcadas.push_back(fila);
        }
    }
    for (const db::Row& fila : siguenMarcadas) {
        GEXConsulta.setValue(fila, kMarca, 1);
    }
}

void FrmZanto120000::leerOfertas() {
    // A failed query leaves an empty list, not stale offers with their marks; one that runs keeps the dealer's line.
    attempt([this] {
        // If the query throws, the guard binds an empty list on the way out; dismiss() cancels
        // that once the new rows are bound.
        auto vaciar = qScopeGuard([this] { GEXConsulta.bind({}); });
        GEXConsulta.bind(conexion.gOpenRS(SelectOfertas(linea_)));
        vaciar.dismiss();
    });
    // Stands outside the attempt, so the columns also match the list left empty by a failed query.
    GEXConsulta.setColumns(FormatoGrid(ctx, linea_, GEXConsulta.recordset()));
}

} // namespace kob
