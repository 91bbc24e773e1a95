/*
 * Puts the commands for entering, changing and deleting previous offers on top of the shared list.
 * Entering and changing fill the context and open the same entry window modally; changing also
 * holds a lock on the row meanwhile. Deleting is left to one statement of the table class, whose
 * row count decides what is told, logged and signalled.
 */
#include "previous_offers/administracion.h"

#include "entry_repo/ventana.h"

namespace kob {

using previas::Bloqueo;
using previas::Tabla;

// F8 is also the command that governs the marks: while it is disabled, no row can be marked or
// unmarked.
FrmZanto130000::FrmZanto130000(Contexto& ctx)
    : Lista(ctx, ventanas::FrmZanto130000, "KOB - Administración de Ofertas Previas", Bloqueo::Borrado, "F8") {
    // Unlike the other windows, this one names the market first.
    setCaption(ctx.mercado.gNomMercado + " - " + caption());
    SUIComandos.add("F2", "Compras", [this] { ingresar("C"); });
    SUIComandos.add("F4", "Ventas", [this] { ingresar("V"); });
    SUIComandos.add("F6", "Modificar", [this] { modificar(); });
    SUIComandos.add("F8", "Eliminar Marcadas",
                    [this] { eliminar("las ofertas previas marcadas", &Tabla::eliminarMarcadas); });
    SUIComandos.add("F12", "Eliminar Todas", [this] { eliminar("todas las ofertas previas", &Tabla::eliminarTodas); });
    agregarSalir();
    for (const char* tecla : {"F2", "F4", "F6", "F8", "F12"}) {
        SUIComandos[tecla].setEnabled(ctx.mercado.gEstadoSesionP != "C");
    }
}

// The entry window is given only the context, so all three values must be in place before it is
// loaded. Returns when that window has gone, which lets the callers read the list again.
void FrmZanto130000::mostrarIngreso(const QString& modo, const QString& origen, const OfertaEntregada& oferta) {
    ctx.apertura.gModoIngreso = modo;
    ctx.apertura.gPantallaOrigen = origen;
    ctx.oferta = oferta;
    desktop().load<FrmZanto110000>(ctx)->showModal();
}

void FrmZanto130000::ingresar(const QString& lado) {
    mostrarIngreso("I", "1300002", {.gTipOrd = lado});
    ActualizarConservandoLaFila();
}

void FrmZanto130000::modificar() {
    const std::optional<db::Row> fila = GEXConsulta.currentRow();
    // When the lock is not to be had, bloquear() has already told the user.
    if (!fila || !bloquear(Bloqueo::Modificacion, *fila)) {
        return;
    }
    // Read again under the lock: the list may be older than another desk's change.
    attempt([&] {
        mostrarIngreso("M", "1300003", previas::EntregaDe(tabla_.retenidas(Bloqueo::Modificacion, fila).first()));
    });
    // Reached also when the step above failed, since attempt() reports that and returns; the row
    // would otherwise stay locked.
    tabla_.liberar(fila);
    senalar();
}

void FrmZanto130000::eliminar(const QString& cuales, int (Tabla::*eliminacion)()) {
    if (!ask("¿Desea eliminar " + cuales + '?', gSigla)) {
        return;
    }
    const int eliminadas = (tabla_.*eliminacion)();
    // Nothing was marked, or others hold the rows: no log entry and no signal.
    if (eliminadas == 0) {
        constexpr int kNadaQueEliminar = 32;
        tell(Manejo_Errores(kNadaQueEliminar));
        return;
    }
    anotar("Eliminación de " + cuales + ": " + QString::number(eliminadas));
    senalar();
}

} // namespace kob
