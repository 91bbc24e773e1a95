#pragma once

#include "core/registros.h"
#include "market_detail/traslado.h"

namespace kob::detalle_de_mercado {

/// The order that answers one marked offer, once the transfer has passed its checks.
RegistroOrden Contraorden(const Pedido& pedido, const Oferta& oferta);

/// What the log says of it.
QString TextoDeContraorden(const Pedido& pedido, const RegistroOrden& orden);

} // namespace kob::detalle_de_mercado
