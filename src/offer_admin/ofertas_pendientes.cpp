/*
 * Window that lists one side's pending offers, with commands to change, cancel, cancel all and
 * export them. The constructor settles title, width, columns and enabled commands from ctx once,
 * and the base class calls FillGrid on load to run the query. Cancellations go through the base
 * class with a permission and a builder, while a change hands the row to the entry window.
 */
#include "offer_admin/ofertas_pendientes.h"

#include "core/exportacion.h"
#include "offer_admin/entregas.h"
#include "offer_admin/listas.h"

namespace kob {

using namespace admin;

FrmZANTO120100::FrmZANTO120100(Contexto& ctx)
    : Administracion(ctx, ventanas::FrmZANTO120100,
                     ctx.apertura.gTipOrdAdm == "C" ? "KOB - Administración de Ofertas de Compra"
                                                    : "KOB - Administración de Ofertas de Venta",
                     ctx.mercado.esReportos() ? 11760 : 14100, 7755) {
    const bool reportos = ctx.mercado.esReportos();
    GEXConsulta.setColumns(ColumnasDeOfertas(ctx));
    // reportos is captured by value, since the handler runs after the constructor's local is gone.
    GEXConsulta.onFormatRow = [reportos](ui::RowFormat& formato) {
        formato.style = EstiloDePendiente(formato.row, reportos);
    };

    // In repos only gEstadoSesionP counts; elsewhere an A in either session is enough.
    const bool haySesion = ctx.mercado.gEstadoSesionP == "A" || (!reportos && ctx.mercado.gEstadoSesionS == "A");
    const bool administra = haySesion && ctx.usuario.gAcceso == "C";
    SUIComandos.add("F7", "Modificar", conLaFila([this](const db::Row& fila) { ModificarOferta(fila); }))
        .setEnabled(administra && (!reportos || ctx.usuario.gModulo == "O"));
    SUIComandos.add("F9", "Baja", comandoDeBaja(PuedeEliminar, EliminarOferta)).setEnabled(administra);
    SUIComandos.add("F12", "Baja General", comandoDeBajaGeneral(PuedeEliminarTodas, EliminarTodasOfertas))
        .setEnabled(administra);
    SUIComandos.add("Excel", "Excel", [this] { ExportarExcel(*this, GEXConsulta, "KOB Administración de Ofertas"); })
        .setToolTip("Exportar a Excel");
    agregarSalir();
}

void FrmZANTO120100::FillGrid() {
    attempt([this] { GEXConsulta.bind(conexion.gOpenRS(SelectOfertas(ctx))); });
}

void FrmZANTO120100::ModificarOferta(const db::Row& fila) {
    // A null in any of these five fields ends the command without a message, before ParaModificar
    // copies the row.
    const bool identificada =
        std::ranges::none_of(std::array{"ttr_codmer", "ttr_numord", "ttr_fecord", "ttr_tipord", "ttr_modneg"},
                             [&](const char* columna) { return fila[columna].isNull(); });
    if (identificada && permite(PuedeModificar, fila)) {
        mostrarIngreso(fila["ttr_codmer"].text(), "M", "1201001", ParaModificar(fila, ctx.mercado.esReportos()));
    }
}

} // namespace kob
