#pragma once

#include <optional>

#include "core/ventana.h"

namespace kob::lookups {

/// Shows the issue search modally beside the issue list. Nothing when the user left, or the search failed.
std::optional<db::Recordset> BuscarEmisiones(Ventana& lista);

} // namespace kob::lookups
