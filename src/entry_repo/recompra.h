#pragma once

#include "entry_repo/oferta.h"
#include "rules/recompra.h"

namespace kob::repo {

/// The reference title's maturity or, without one, the issue's. Null when neither is known.
inline Date Vencimiento(const Oferta& oferta) {
    return oferta.emision.T_INDV && !oferta.titulo.F_VENT.isNull() ? oferta.titulo.F_VENT : oferta.emision.F_VENEMI;
}

inline PlazosDeReporto PlazosDe(QDate FechaOrden, const Oferta& oferta, const Date& vencimiento) {
    return {oferta.VALORX, FechaOrden, oferta.PLALIQ, oferta.PLAORD, vencimiento, oferta.emision.T_INDV};
}

} // namespace kob::repo
