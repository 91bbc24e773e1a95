/*
 * Gathers a new client in the window's fields and in cuentas_, and stores it in one go when
 * accepted. Accounts are checked as they are added and again on saving; the grid is only a picture
 * of cuentas_ and cuentaPorDefecto_, redrawn by mostrarCuentas after each change. cliente() turns
 * fields and list into the ClienteNuevo that the checks and the insert work on. A successful save
 * leaves the code in guardado_, which the opener reads once the window has closed.
 */
#include "client_admin/editor_de_cliente.h"

#include "core/aspecto.h"
#include "entry_common/ventana_de_oferta.h"
#include "lookups/lista_de_valores.h"

namespace kob {

using ui::Align;

frmZANTO610001b::frmZANTO610001b(Contexto& ctx)
    : Ventana(ctx, {ventanas::frmZANTO610001b, "Nuevo Cliente", 7200, 6270}) {
    CODCLI.onValidate = [this] { return validarCodigo(); };
    AlPulsarF9(TDBSector, [this] { ListaSectores(); });
    // Typing another code blanks the old sector's name at once; the new name is looked up on
    // validation. An unknown code is not refused there, it just shows no name.
    TDBSector.onChange = [this] { lblNomSec.setText({}); };
    TDBSector.onValidate = [this] {
        nombrarSector();
        return true;
    };

    GEXCuentas.setColumns({{"titular", "Titular", 1050},
                           {"correlativo", "Correlativo", 1200, Align::Right},
                           {"tipo", "Tipo", 750, Align::Center},
                           {.key = "defecto",
                            .caption = "Def.",
                            .width = 750,
                            .align = Align::Center,
                            .kind = ui::CellKind::EditableBox}});
    // The boxes act as one choice: whichever line is edited becomes the default, and the redraw
    // clears the mark on the former one. Unticking the default therefore ticks it again.
    GEXCuentas.onAfterEdit = [this](const QString&) {
        cuentaPorDefecto_ = GEXCuentas.currentLine();
        mostrarCuentas(cuentaPorDefecto_);
    };
    agregarComisiones();

    SUIComandos.add("F7", "Agregar Cuenta", [this] { agregarCuenta(); });
    SUIComandos.add("F8", "Quitar Cuenta", [this] { quitarCuenta(); });
    SUIComandos.addSpacer();
    SUIComandos.add("F10", "Aceptar", [this] { guardar(); });
    SUIComandos.add("F12", "Salir", [this] { unload(); });
}

// Creates a row of two commission fields for each entry of kMercados, 390 units apart from 630
// down. The fifth row starts at 2190 and ends at 2505, inside the panel's 2670; a sixth would not
// fit.
void frmZANTO610001b::agregarComisiones() {
    // The fixed fields come first in the tab order; the commission fields are appended as they are
    // made, purchase before sale.
    std::vector<ui::Control*> orden{&CODCLI, &TDBSector, &CTACLI, &CTACOD, &CTATCU, &GEXCuentas};
    add<ui::Label>(&frameComisiones, "lblCompra", {2550, 360, 1500}, "Compra", ui::Font{.bold = true}, Align::Right);
    add<ui::Label>(&frameComisiones, "lblVenta", {4200, 360, 1500}, "Venta", ui::Font{.bold = true}, Align::Right);
    int top = 630;
    for (const auto& [codigo, nombre] : clientes::kMercados) {
        add<ui::Label>(&frameComisiones, QString("lblMercado_") + codigo, {150, top + 60}, nombre);
        // Builds one field named after its column and market, such as "COMCCC_p" at 2550 and
        // "COMCCV_p" at 4200.
        const auto campo = [&](const QString& columna, const QString& lado, int left) {
            auto& comision = add<ui::NumberField>(&frameComisiones, columna + codigo, {left, top, 1500, 315},
                                                  ui::NumberDesign{mascara::kTasa});
            comision.setAccessibleName(nombre + lado);
            orden.push_back(&comision);
            return &comision;
        };
        comisiones_.push_back({campo("COMCCC_", " Compra", 2550), campo("COMCCV_", " Venta", 4200)});
        top += 390;
    }
    setTabOrder(orden);
}

void frmZANTO610001b::onLoad() {
    AplicarEsquema(*this, GEXCuentas, SUIComandos);
    CTACLI.setText(ctx.usuario.gCasa);
    mostrarCuentas(0);
}

bool frmZANTO610001b::onUnload() {
    // Asks only when nothing was stored and the sector, the holder and at least one account are
    // there. The holder starts out filled with the house, so in practice the sector and the list
    // decide.
    const bool hayAlgoQuePerder = guardado_.isEmpty() && !TDBSector.isEmpty() && !CTACLI.isEmpty() && !cuentas_.empty();
    return !hayAlgoQuePerder || ask("¿Seguro que desea cancelar este proceso, perderá la información digitada?",
                                    "Confirmación", ui::Icon::Warning);
}

bool frmZANTO610001b::onKey(const ui::Key& tecla) {
    if (tecla == Qt::Key_Escape) {
        unload();
        return true;
    }
    // Moving the focus has first call on the key; the bar's function keys get what is left.
    return MoverFoco(*this, tecla) || SUIComandos.pressFunctionKey(tecla);
}

// Serves both the field's own validation and guardar, which calls it again before saving.
bool frmZANTO610001b::validarCodigo() {
    const std::optional<QString> rechazo = clientes::RechazoDeCodigo(CODCLI.text());
    if (rechazo) {
        tell(*rechazo);
        CODCLI.focus();
    }
    return !rechazo;
}

void frmZANTO610001b::ListaSectores() {
    DefinicionDeLista lista = ListaDeSectores();
    lista.titulo = "Lista de Valores de Sectores de Mercado";
    if (ctx.usuario.gNegAfp == "N") {
        // This only shortens the list. A '04' typed by hand is left to the AFP check in
        // RechazoDeCuenta.
        lista.condicion += "and tmv_codcli <> '04'";
    }
    if (const std::optional<clListaValores> elegido = ElegirDeLista(ctx, lista)) {
        TDBSector.setText(elegido->CodIte);
        // The name goes in after the code, because a change of TDBSector blanks it.
        lblNomSec.setText(elegido->DesIte);
    }
}

void frmZANTO610001b::nombrarSector() {
    const std::optional<db::Row> sector =
        conexion.fila({"select tmv_nomcli from tmv_clientes where tmv_codcli=?", TDBSector.text()});
    // Fields are numbered from 1, so this is the only column selected.
    lblNomSec.setText(sector ? (*sector)[1].text() : QString());
}

// The account is checked together with the code and sector now on screen, so those have to be
// filled in first. A blank CTACOD counts as 0. The first account added becomes the default, as
// cuentaPorDefecto_ is then 0.
void frmZANTO610001b::agregarCuenta() {
    const Cuenta cuenta{CTACLI.text(), Nvl(CTACOD.value(), 0).integer(), CTATCU.text()};
    if (const std::optional<QString> rechazo = clientes::RechazoDeCuenta(ctx, conexion, cliente(), cuenta)) {
        tell(*rechazo);
    } else if (std::ranges::find(cuentas_, cuenta) != cuentas_.end()) {
        tell("La cuenta ya está en la lista ...Verifique");
    } else {
        cuentas_.push_back(cuenta);
        mostrarCuentas(cuentas_.size() - 1);
    }
}

void frmZANTO610001b::quitarCuenta() {
    if (cuentas_.empty()) {
        return;
    }
    const std::size_t quitada = GEXCuentas.currentLine();
    cuentas_.erase(cuentas_.begin() + GEXCuentas.currentLine());
    if (quitada <= cuentaPorDefecto_) {
        cuentaPorDefecto_ = quitada == cuentaPorDefecto_ ? 0 : cuentaPorDefecto_ - 1;
    }
    mostrarCuentas(0);
}

void frmZANTO610001b::mostrarCuentas(std::size_t actual) {
    std::vector<std::vector<Value>> filas;
    for (const Cuenta& cuenta : cuentas_) {
        // filas.size() is read before the push, so it is the index of the account being added.
        filas.push_back({cuenta.titular, cuenta.correlativo, cuenta.tipo, filas.size() == cuentaPorDefecto_});
    }
    GEXCuentas.bind({{"titular", "correlativo", "tipo", "defecto"}, std::move(filas)});
    GEXCuentas.setCurrentLine(static_cast<int>(actual));
}

clientes::ClienteNuevo frmZANTO610001b::cliente() const {
    clientes::ClienteNuevo cliente{CODCLI.text(), TDBSector.text(), cuentas_, cuentaPorDefecto_};
    // Relies on agregarComisiones having made one pair for each market, in the order of kMercados;
    // the array has just that many places.
    std::ranges::transform(comisiones_, cliente.comisiones.begin(), [](const auto& campos) {
        return clientes::Comisiones{campos.first->value(), campos.second->value()};
    });
    return cliente;
}

void frmZANTO610001b::guardar() {
    if (!validarCodigo()) {
        return;
    }
    const clientes::ClienteNuevo nuevo = cliente();
    // Each account is checked again, because the code or sector may have changed since it was
    // added.
    if (const std::optional<QString> rechazo = clientes::RechazoDeAlta(ctx, conexion, nuevo)) {
        tell(*rechazo);
    } else if (!clientes::GuardarCliente(conexion, ctx.usuario.gCasa, nuevo)) {
        tell("El cliente " + nuevo.codigo + " ya existe ...Verifique");
        CODCLI.focus();
    } else {
        // Must be set before unload, or onUnload would ask whether to lose what has just been
        // stored.
        guardado_ = nuevo.codigo;
        unload();
    }
}

} // namespace kob
