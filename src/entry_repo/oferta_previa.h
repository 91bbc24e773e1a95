#pragma once

#include "entry_repo/oferta.h"

/// Previous offers: the rows of `ttr_ordenes_p`, which wait there to be transferred to the market.
namespace kob::repo {

/// The reply code whose message says that a previous offer is no longer there to be had.
inline constexpr int kPreviaNoDisponible = 45;

/// Stores the offer under the next number of its day, and writes both into `oferta`. False when no number can be had.
bool InsertarOfertaPrevia(const Contexto& ctx, Conexion& conexion, Oferta& oferta);

/// False when the row has gone, or is not the user's to change.
bool ActualizarOfertaPrevia(const Usuario& usuario, Conexion& conexion, const Oferta& oferta, const Oferta& original);

/// Whether its owner left as it was all that can be changed in a previous offer.
bool PreviaSinCambios(const Usuario& usuario, const Oferta& oferta, const Oferta& original);

} // namespace kob::repo
