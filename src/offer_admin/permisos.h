#pragma once

#include "core/contexto.h"
#include "rules/regla.h"

/// Whether the user may do a thing to a listed offer now.
namespace kob::admin {

struct Pedido {
    const Contexto& ctx;
    db::Row fila;
};

using Permiso = Veredicto (*)(const Pedido& pedido);

Veredicto PuedeModificar(const Pedido& pedido);
Veredicto PuedeEliminar(const Pedido& pedido);
Veredicto PuedeEliminarTodas(const Pedido& pedido);

Veredicto PuedeModificarConvenido(const Pedido& pedido);
Veredicto PuedeConfirmar(const Pedido& pedido);
Veredicto PuedeRechazar(const Pedido& pedido);
Veredicto PuedeEliminarConvenido(const Pedido& pedido);
Veredicto PuedeEliminarConvenidos(const Pedido& pedido);

} // namespace kob::admin
