#pragma once

#include <span>

#include "rules/reglas_de_parte.h"

/// The accept command's checks of the parties of a primary or secondary offer. With `admiteSinCuenta`, an unregistered
/// client may leave its account for later.
namespace kob {

/// The seller, or the only party.
Veredicto RevisarPrimeraParte(const RevisionDeParte& revision, bool admiteSinCuenta);

/// The buyer of a cross. The rules of its account are each market's own.
Veredicto RevisarComprador(const RevisionDeParte& revision, bool admiteSinCuenta, std::span<const ReglaDeParte> cuenta);

} // namespace kob
