#pragma once

#include "core/contexto.h"

/// What has to hold before the splash shows. Each of these ends the program when it does not.
namespace kob {

/// Gives way to a copy of the terminal or to the administrative module at this desk, and ends one that hangs.
void AsegurarCopiaUnica(Contexto& ctx);

/// Reads the database account's password and the dealing server's address, and checks the version.
void CargarConfiguracion(Contexto& ctx, const QString& origen);

/// Says why the program cannot start, and ends it.
[[noreturn]] void Abortar(Contexto& ctx, const QString& motivo, const QString& titulo = "Atención");

} // namespace kob
