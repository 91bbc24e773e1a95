#pragma once

#include "core/contexto.h"

/// The issues that an offer may name. Both statements give `emision`, `ttr_f_vent`, `ttr_mulkob` and `ttr_minkob`.
namespace kob::lookups {

/// In the order of the search window's list.
enum class CampoDeBusqueda { Emisor, RentaFija, RentaVariable };

/// Those whose code and series fit the pattern, on the terminal's day.
db::Sql SelectEmisiones(const Contexto& ctx, const QString& patron);

/// Those of an issuer, or of one income type, on the database's day.
db::Sql SelectBusquedaEmisiones(const Contexto& ctx, CampoDeBusqueda campo, const QString& texto);

} // namespace kob::lookups
