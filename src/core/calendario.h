#pragma once

#include "core/contexto.h"

namespace kob {

inline bool EsFinDeSemana(QDate dia) {
    return dia.dayOfWeek() >= Qt::Saturday;
}

bool EsFeriado(Conexion& conexion, QDate dia);

/// The weekend days and holidays passed while counting `habiles` business days after `fecha`.
/// A failure is shown here, and then ends the caller's check or command too.
int DiasNoHabiles(Contexto& ctx, QDate fecha, int habiles);

} // namespace kob
