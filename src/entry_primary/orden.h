#pragma once

#include "core/registros.h"
#include "entry_primary/oferta.h"

/// What becomes of an offer that has passed its rules.
namespace kob::primario {

/// `usuario` sends it; it belongs to the offer's member.
RegistroOrden LlenarOrden(const Oferta& oferta, const QString& usuario);

/// The line that the exchange's log keeps of the order.
QString TextoDeAccion(const Oferta& oferta, const RegistroOrden& orden);

} // namespace kob::primario
