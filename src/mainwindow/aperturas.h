#pragma once

#include "core/contexto.h"

namespace kob {

/// Opens one of the menu's windows, by its name in `ventanas`. Returns when a modal one has closed.
void AbrirVentana(Contexto& ctx, const QString& nombre);

} // namespace kob
