#pragma once

#include "core/aspecto.h"

namespace kob {

/// What the three boards share: a width that cannot change, F5 to refresh and Esc to close. Each lists stored orders
/// or what came of them.
class Pizarra : public ListaDeOrdenes<Ventana> {
protected:
    /// The board is always `ancho` wide, and opens at its least height. Both include the border.
    Pizarra(Contexto& ctx, const QString& nombre, const QString& titulo, int ancho, int altoMinimo);

    void onResize() override;
    bool onKey(const ui::Key& key) override;

    /// Moves the auction window, if it is open, to the right of this board.
    void colocarSubastasAlLado() const;

private:
    int ancho_;
    int altoMinimo_;
};

} // namespace kob
