#pragma once

#include "core/registros.h"
#include "offer_admin/permisos.h"

/// The orders that take offers off the market, each with its question and its log text.
namespace kob::admin {

struct Baja {
    RegistroOrden orden;
    QString pregunta;
    QString accion;
};

Baja EliminarOferta(const Pedido& pedido);
Baja EliminarTodasOfertas(const Pedido& pedido);

Baja EliminarConvenido(const Pedido& pedido);
Baja EliminarTodosLosConvenidos(const Pedido& pedido);
Baja RechazarOferta(const Pedido& pedido);

} // namespace kob::admin
