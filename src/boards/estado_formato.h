#pragma once

#include "core/aspecto.h"

namespace kob::estado {

/// Gives the market-state grid its styles, columns and row colours, for the session's market and user.
void FormatoGrid(const Contexto& ctx, ui::Grid& grid);

} // namespace kob::estado
