#pragma once

#include "entry_repo/oferta.h"

/// The two terms of a repo, and the day on which it ends. A look-up that fails throws.
namespace kob::repo {

/// The order's date, `PLALIQ` business days and `PLAORD` calendar days later. An empty `PLALIQ` counts as 0.
QDate FechaDeRecompra(Contexto& ctx, QDate FechaOrden, const Oferta& oferta);

/// The days to add to reach a business day; 0 on one.
int DiasHastaDiaHabil(Conexion& conexion, QDate dia);

/// Whether a repo ends after `limite`. It may end on the business day to which a limit on a day off moves.
bool Sobrepasa(Conexion& conexion, QDate recompra, const Date& limite);

/// Whether the repo would pass the next amortisation.
bool Hay_Amortizacion(Conexion& conexion, const QString& emision, QDate FechaOrden, QDate recompra);

/// "Número de días a reportar excede la vigencia de la emisión ...Verifique", or "del título individual".
QString MensajeDeVigencia(bool T_INDV);

/// The ranges of the two terms. An empty one passes.
Veredicto RevisarRangoDeReporto(const Parametros& parametros, const Number& PLAORD);
Veredicto RevisarRangoDeLiquidacion(const Parametros& parametros, const Number& PLALIQ);

/// A business day, and neither after an amortisation nor after `vencimiento`. A refusal names "PLAORD".
Veredicto RevisarRecompra(Contexto& ctx, Conexion& conexion, QDate FechaOrden, const Oferta& oferta,
                          const Date& vencimiento);

/// The reference title's maturity or, without one, the issue's. Null when neither is known.
Date Vencimiento(const Oferta& oferta);

} // namespace kob::repo
