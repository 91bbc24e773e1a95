/*
 * Runs the window of agreed-price offers: it fills the grid, gives the user the commands that fit
 * their role and market, and opens the entry window. `teclasDelUsuario` and the session state
 * decide which commands are enabled; `permite` then puts the chosen row through its `Puede...`
 * check before the entry window opens to modify or confirm it. `gMercadoPC` selects the session
 * state, the keys and the caption, with "p" for primary and other values treated as secondary.
 */
#include "offer_admin/precios_convenidos.h"

#include "offer_admin/entregas.h"
#include "offer_admin/listas.h"

namespace kob {

using namespace admin;

FrmZanto270000::FrmZanto270000(Contexto& ctx)
    : Administracion(ctx, ventanas::FrmZanto270000, "KOB - Administración de Precios Convenidos", 12345, 8130) {
    altoDelPie = 300;
    Label2.setForeColor(ctx.colores.gColorF5);
    GEXConsulta.setColumns(ColumnasDeConvenidos());
    GEXConsulta.onFormatRow = [](ui::RowFormat& formato) { formato.style = EstiloDeConvenido(formato.row); };
    // A double click does not depend on F8 being enabled, so the session and the role are tested
    // here. `this->ctx` is needed because plain `ctx` names the constructor's parameter, which the
    // lambda does not capture.
    GEXConsulta.onDoubleClick = conLaFila([this](const db::Row& fila) {
        if (sesionActiva() && this->ctx.usuario.esOperadorDeCasa()) {
            ConfirmarOferta(fila);
        }
    });

    SUIComandos.add("F2", "Ventas", [this] { ingresarVenta(); });
    SUIComandos.add("F3", "Modificación", conLaFila([this](const db::Row& fila) { ModificarOferta(fila); }));
    SUIComandos.add("F4", "Eliminar", comandoDeBaja(PuedeEliminarConvenido, EliminarConvenido));
    SUIComandos.add("F6", "Eliminar Todas", comandoDeBajaGeneral(PuedeEliminarConvenidos, EliminarTodosLosConvenidos));
    SUIComandos.add("F8", "Confirmar", conLaFila([this](const db::Row& fila) { ConfirmarOferta(fila); }));
    SUIComandos.add("F11", "Rechazar", comandoDeBaja(PuedeRechazar, RechazarOferta));
    agregarSalir();
    // Must follow the `add` calls, since it looks the commands up by key.
    habilitarComandos();
}

QStringList FrmZanto270000::teclasDelUsuario(const Contexto& ctx) {
    const bool primario = ctx.apertura.gMercadoPC == "p";
    // The operator's role is tested first, so a user with both roles gets the operator's keys.
    if (ctx.usuario.esOperadorDeCasa()) {
        return primario ? QStringList{"F2", "F8", "F11"} : QStringList{"F2", "F3", "F4", "F6", "F8", "F11"};
    }
    if (ctx.usuario.esAdministrador()) {
        return primario ? QStringList{"F3", "F4", "F6"} : QStringList{"F4", "F6"};
    }
    return {};
}

void FrmZanto270000::habilitarComandos() {
    const bool consulta = ctx.usuario.gModulo == "M" && ctx.usuario.gAcceso == "R";
    for (const char* tecla : {"F2", "F3", "F4", "F6", "F8", "F11"}) {
        SUIComandos[tecla].setEnabled(sesionActiva() && teclasDelUsuario(ctx).contains(tecla));
        SUIComandos[tecla].setVisible(!consulta);
    }
    if (consulta) {
        setCaption(ctx.apertura.gMercadoPC == "p" ? "KOB - Consulta de Precios Convenidos Primario"
                                                  : "KOB - Consulta de Precios Convenidos Secundario");
    }
}

bool FrmZanto270000::sesionActiva() const {
    return (ctx.apertura.gMercadoPC == "p" ? ctx.mercado.gEstadoSesionP : ctx.mercado.gEstadoSesionS) == "A";
}

void FrmZanto270000::onResize() {
    // The base goes first, because the legend hangs from the bottom edge of the commands, read on
    // the next line.
    Administracion::onResize();
    const int top = SUIComandos.place().bottom();
    Picture3.move({120, top + 45, 135, 135});
    Label2.move({345, top});
}

void FrmZanto270000::FillGrid() {
    attempt([this] { GEXConsulta.bind(conexion.gOpenRS(SelectPreciosConvenidos(ctx))); });
}

void FrmZanto270000::ingresarVenta() {
    // A new sale has no row to put through the `Puede...` rules, so session and guarantee are
    // tested here, an inactive session without a message. The guarantee text repeats that of
    // `kGarantia`.
    if (!sesionActiva()) {
        return;
    }
    if (ctx.usuario.gOpeGar == "N") {
        tell("Garantía para operar vencida");
    } else {
        mostrarIngreso(ctx.apertura.gMercadoPC, "I", "2700001", {});
    }
}

void FrmZanto270000::ModificarOferta(const db::Row& fila) {
    if (permite(PuedeModificarConvenido, fila)) {
        mostrarIngreso(ctx.apertura.gMercadoPC, "M", "2700003", ParaModificarConvenido(fila));
    }
}

void FrmZanto270000::ConfirmarOferta(const db::Row& fila) {
    if (permite(PuedeConfirmar, fila)) {
        mostrarIngreso(ctx.apertura.gMercadoPC, "C", "2700002", ParaConfirmar(fila));
    }
}

} // namespace kob
