#pragma once

#include "core/contexto.h"

namespace kob {

/// How many processes of that program run at this desk for this user, this one included.
int OpenProceso(const Contexto& ctx, const QString& programa);

/// Whether it is a file that can be read.
bool ExisteArchivo(const QString& ruta);

/// Without the blanks, and one pair of double quotes, around it.
QString QuitarComillas(const QString& texto);

} // namespace kob
