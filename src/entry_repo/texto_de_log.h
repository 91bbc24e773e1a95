#pragma once

#include "entry_repo/oferta.h"

/// What the log says of a repo offer. In a change, what differs from the original is followed by that in brackets.
namespace kob::repo {

/// " No 12 del 05/03/2025"
QString Referencia(const Oferta& oferta);

/// "Compra", "Venta" or "Cruzada".
QString NombreDelLado(const Oferta& oferta);

/// " Tipo:Venta Emision:BONO--- Plazo:7 Rendimiento:4.50 Monto:25000.00 Cliente:..."
QString DescripcionDeOrden(const Oferta& oferta);
QString TextoDeCambioDeOrden(const Usuario& usuario, const Oferta& oferta, const Oferta& original);

QString TextoDeOfertaPrevia(const Oferta& oferta);
QString TextoDeCambioDeOfertaPrevia(const Usuario& usuario, const Oferta& oferta, const Oferta& original);

} // namespace kob::repo
