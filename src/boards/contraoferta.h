#pragma once

#include "boards/destino.h"

/// The ways from the market-state board into an entry window. Each checks, and fills the hand-over.
namespace kob::estado {

/// The answer to the offer in the half of `linea` that shows `columna`.
Desenlace PrepararContraoferta(Contexto& ctx, Conexion& conexion, const std::optional<db::Row>& linea,
                               const QString& columna);

/// A new secondary offer; in repos, a purchase or a sale.
Desenlace PrepararCompraOVenta(Contexto& ctx);

/// A new primary sale; in repos, a cross.
Desenlace PrepararPrimariaOCruzada(Contexto& ctx);

} // namespace kob::estado
