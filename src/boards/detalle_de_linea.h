#pragma once

#include "boards/destino.h"

namespace kob::estado {

/// A click on the heading of `columna`: the opens the issue detail, a half's count the offers behind it.
/// Fills the hand-over from `linea`.
Desenlace PrepararDetalle(Contexto& ctx, Conexion& conexion, const std::optional<db::Row>& linea,
                          const QString& columna);

} // namespace kob::estado
