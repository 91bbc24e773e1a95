#pragma once

#include "core/registros.h"
#include "entry_repo/oferta.h"

/// The order records of a repo. Its yield travels in `PRECIO`, and whoever sends it becomes its owner.
namespace kob::repo {

/// "2" or, for a cross, "6".
RegistroOrden OrdenNueva(const Usuario& usuario, const Oferta& oferta);

/// The same, naming the previous offer that it comes from.
RegistroOrden OrdenDeTraslado(const Usuario& usuario, const Oferta& previa);

/// "4"
RegistroOrden OrdenDeCambio(const Usuario& usuario, const Oferta& oferta);

} // namespace kob::repo
