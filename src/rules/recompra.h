#pragma once

#include "core/contexto.h"
#include "rules/regla.h"

/// The two terms of a repo, and the day on which it ends. A look-up that fails throws.
namespace kob {

struct PlazosDeReporto {
    QString VALORX;
    QDate FechaOrden;
    Number PLALIQ;
    Number PLAORD;
    Date vencimiento;    ///< Of what is reported. Null sets no limit.
    bool T_INDV = false; ///< The refusal for passing it speaks of a title.
};

/// The order's date, `PLALIQ` business days and `PLAORD` calendar days later. An empty `PLALIQ` counts as 0.
QDate FechaDeRecompra(Contexto& ctx, const PlazosDeReporto& plazos);

/// The ranges of the two terms. An empty one passes.
Veredicto RevisarRangoDeReporto(const Parametros& parametros, const Number& PLAORD);
Veredicto RevisarRangoDeLiquidacion(const Parametros& parametros, const Number& PLALIQ);

/// The repo must not end after the maturity, unless on the business day to which that moves.
Veredicto RevisarVigenciaDeReporto(Contexto& ctx, Conexion& conexion, const PlazosDeReporto& plazos);

/// It must end on a business day, and pass neither an amortisation nor the maturity. A refusal names "PLAORD".
Veredicto RevisarRecompra(Contexto& ctx, Conexion& conexion, const PlazosDeReporto& plazos);

} // namespace kob
