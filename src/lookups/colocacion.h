#pragma once

#include "core/ventana.h"

/// Where a lookup opens.
namespace kob::lookups {

void centrarSobre(const Ventana& dueno, Ventana& ventana);

/// The place of the issue list and of what it opens, which is kept in `gTopEmisiones` and `gLeftEmisiones`.
void colocarJuntoA(const Ventana& dueno, Ventana& ventana);

} // namespace kob::lookups
