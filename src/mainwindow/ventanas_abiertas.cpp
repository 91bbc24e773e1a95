/*
 * Acts on windows found by name: refills their lists, moves the current line, switches command
 * keys and closes the boards. BuscarVentana is used where FillGrid is needed, as it yields a
 * Ventana; desktop.find is enough to reach a control.
 */
#include "mainwindow/ventanas_abiertas.h"

#include "core/ventana.h"
#include "platform/ui/command_bar.h"
#include "platform/ui/grid.h"

namespace kob::avisos {
namespace {

ui::Grid& listaDe(const ui::Window& ventana) {
    return ventana.control<ui::Grid>("GEXConsulta");
}

} // namespace

void Refrescar(Contexto& ctx, const QString& ventana) {
    if (const std::shared_ptr<Ventana> abierta = BuscarVentana(ctx, ventana)) {
        abierta->FillGrid();
    }
}

void IrALaPrimeraFila(Contexto& ctx, const QString& ventana) {
    if (const auto abierta = ctx.desktop.find(ventana); abierta && listaDe(*abierta).rowCount() > 0) {
        listaDe(*abierta).setCurrentLine(0);
    }
}

// The refill comes first, so that the line chosen belongs to the new rows.
void ActualizarEnPrimeraFila(Contexto& ctx, const QString& ventana) {
    Refrescar(ctx, ventana);
    IrALaPrimeraFila(ctx, ventana);
}

void ActualizarConservandoFila(Contexto& ctx, const QString& ventana) {
    if (const std::shared_ptr<Ventana> abierta = BuscarVentana(ctx, ventana)) {
        // Taken before the refill, which replaces the rows. With no current row, the position is
        // left as FillGrid leaves it.
        const std::optional<db::Row> fila = listaDe(*abierta).currentRow();
        abierta->FillGrid();
        if (fila) {
            listaDe(*abierta).moveTo(*fila);
        }
    }
}

void Habilitar(Contexto& ctx, const QString& ventana, const QStringList& teclas, bool habilitadas) {
    if (const auto abierta = ctx.desktop.find(ventana)) {
        for (const QString& tecla : teclas) {
            abierta->control<ui::CommandBar>("SUIComandos")[tecla].setEnabled(habilitadas);
        }
    }
}

void CerrarPizarras(Contexto& ctx) {
    for (const char* ventana :
         {ventanas::FrmZanto210000, ventanas::FrmZanto230000, ventanas::FrmZanto250000, ventanas::FrmZANTO101000}) {
        ctx.desktop.unload(ventana);
    }
}

} // namespace kob::avisos
