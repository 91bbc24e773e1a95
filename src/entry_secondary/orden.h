#pragma once

#include "core/estado.h"
#include "core/registros.h"
#include "entry_secondary/oferta.h"

/// What becomes of an offer that has passed its rules.
namespace kob::secundario {

/// Outside the normal modality a change carries little more than the new price.
inline bool SoloCambiaElPrecio(const Oferta& oferta) {
    return oferta.esModificacion() && !oferta.esNormal();
}

RegistroOrden LlenarOrden(const Oferta& oferta, const Usuario& usuario);

/// The line that the exchange's log keeps of the order.
QString TextoDeAccion(const Oferta& oferta, const RegistroOrden& orden);

} // namespace kob::secundario
