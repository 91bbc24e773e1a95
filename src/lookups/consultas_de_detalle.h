#pragma once

#include "core/contexto.h"

namespace kob::lookups {

/// The data behind what the hand-over names: an order, a board line or an issue, by `gModoDetalle`.
db::Sql SelectDetalleEmision(const Contexto& ctx);

/// The description, `destpe`, of an interest period. "0" is no period, and is never found.
db::Sql SelectPeriodo(const QString& codigo);

} // namespace kob::lookups
