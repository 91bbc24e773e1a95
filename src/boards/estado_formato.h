#pragma once

#include "boards/linea.h"
#include "core/aspecto.h"

namespace kob::estado {

/// Gives the market-state grid its styles, columns and row colours, for the session's market and user.
void FormatoGrid(const Contexto& ctx, ui::Grid& grid);
/// Has a refill in which the dealer's line has gone follow that half of it first, to the line that now holds it, and
/// then the other.
void SeguirMitad(const Contexto& ctx, ui::Grid& grid, const Mitad& primera);

} // namespace kob::estado
