#pragma once

#include "platform/ui/look.h"

namespace kob {

struct Contexto;

/// The market's colour scheme, named after the codes of `ttr_para_color`.
struct Colores {
    ui::Color gColorB1; ///< Windows, panels and bars.
    ui::Color gColorB2, gColorB3, gColorB4, gColorB5, gColorB6;
    ui::Color gColorB7, gColorB8; ///< The auction window's fields, closed and open.
    ui::Color gColorB9;           ///< Behind the house's own-account offers.
    ui::Color gColorFB, gColorHB; ///< Command buttons.
    ui::Color gColorFM;           ///< The auction window's messages.
    ui::Color gColorR1, gColorR2; ///< Alternate grid rows.
    ui::Color gColorFX, gColorFC, gColorFP, gColorFG;
    ui::Color gColorE1, gColorE2;                                         ///< Labels of the entry windows.
    ui::Color gColorF1, gColorF2, gColorF3, gColorF4, gColorF5, gColorF6; ///< Kinds of offer.
    ui::Color gColorFijo1, gColorFijo2, gColorFijo3, gColorFijo4, gColorFijo5, gColorFijo6;
};

/// Sets the defaults of market "O" or "R", then what the exchange's table says. A failure is reported here.
void LoadColores(Contexto& ctx, const QString& mercado);

} // namespace kob
