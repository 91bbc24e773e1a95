/*
 * Keeps a board at its fixed width and least height, and handles the two keys that the boards
 * share.
 */
#include "boards/pizarra.h"

namespace kob {

Pizarra::Pizarra(Contexto& ctx, const QString& nombre, const QString& titulo, int ancho, int altoMinimo)
    : ListaDeOrdenes(ctx, {nombre, titulo, ancho - kBorderWidth, altoMinimo - kBorderHeight, ui::Border::Sizable}),
      ancho_(ancho),
      altoMinimo_(altoMinimo) {}

void Pizarra::onResize() {
    // Only the height follows the user: with a least height of 3900, dragging to 3000 gives 3900
    // and dragging to 5000 stays.
    resize(ancho_, std::max(place().height, altoMinimo_));
}

bool Pizarra::onKey(const ui::Key& key) {
    if (key == Qt::Key_F5) {
        Actualizar();
    } else if (key == Qt::Key_Escape) {
        unload();
    } else {
        // False tells the caller that the key was not used here.
        return false;
    }
    return true;
}

void Pizarra::colocarSubastasAlLado() const {
    if (const auto subastas = ctx.desktop.find(ventanas::FrmZanto230000)) {
        subastas->moveTo(place().right(), lugarDelMenu().bottom());
    }
}

} // namespace kob
