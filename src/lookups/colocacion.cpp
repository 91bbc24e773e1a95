/*
 * Places a lookup window, either centred on its owner or at an offset that is also stored in the
 * shared selection.
 */
#include "lookups/colocacion.h"

namespace kob::lookups {

void centrarSobre(const Ventana& dueno, Ventana& ventana) {
    const ui::Place fondo = dueno.place();
    const ui::Place propio = ventana.place();
    // Half the difference in size: an owner at left 1000, 8000 wide, puts a window 6000 wide at
    // 2000.
    ventana.moveTo(fondo.left + (fondo.width - propio.width) / 2, fondo.top + (fondo.height - propio.height) / 2);
}

void colocarJuntoA(const Ventana& dueno, Ventana& ventana) {
    Seleccion& seleccion = ventana.ctx.seleccion;
    seleccion.gTopEmisiones = dueno.place().top + 800;
    // From the owner's width, not from its right edge.
    seleccion.gLeftEmisiones = dueno.place().width + 5300;
    ventana.moveTo(seleccion.gLeftEmisiones, seleccion.gTopEmisiones);
}

} // namespace kob::lookups
