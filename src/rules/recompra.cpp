/*
 * Decides whether a repo may end on the date that its terms lead to. The repurchase date is
 * computed once from the order date, the settlement term and the days of the repo, and is then
 * checked for days off, amortisations and maturity. Limits that fall on a day off are moved to the
 * next business day before they are held against it. The range checks stand apart and need no
 * database.
 */
#include "rules/recompra.h"

#include "core/calendario.h"
#include "platform/base/format.h"
#include "rules/plazos.h"

namespace kob {
namespace {

// Both ends are excluded, so an amortisation on the order date or on the repurchase date itself
// does not count. With min() the query yields one row even when nothing matches, with a null date
// in it.
db::Sql SelectAmortizacion(const QString& emision, QDate desde, QDate hasta) {
    return {"select min(ttr_fecpam) ttr_fecpam From vtr_amortiza Where ttr_codtit||ttr_cserie=? "
            "and ttr_peramo is not null and ttr_peramo <> 5 "
            "and ttr_fecpam > to_date(?,'dd/mm/yyyy') and ttr_fecpam < to_date(?,'dd/mm/yyyy')",
            emision, formatDate(desde), formatDate(hasta)};
}

/// The days to add to reach a business day; 0 on one.
int DiasHastaDiaHabil(Conexion& conexion, QDate dia) {
    // Bounds the search, and with it the calendar look-ups. If ten steps find no business day, the
    // days added so far are returned.
    constexpr int kMaximoDePasos = 10;
    int dias = 0;
    for (int paso = 0; paso < kMaximoDePasos; ++paso) {
        const QDate candidato = dia.addDays(dias);
        if (EsFeriado(conexion, candidato)) {
            ++dias;
        } else if (EsFinDeSemana(candidato)) {
            // Saturday jumps straight to Monday, which the next step tests again. From a Saturday
            // before a Monday holiday, dias goes from 2 to 3 and the loop stops on Tuesday.
            dias += candidato.dayOfWeek() == Qt::Saturday ? 2 : 1;
        } else {
            break;
        }
    }
    return dias;
}

/// A repo may still end on the business day to which a limit on a day off moves.
bool Sobrepasa(Conexion& conexion, QDate recompra, const Date& limite) {
    // With maturity on Saturday the 8th and no holidays, a repurchase on Monday the 10th is
    // accepted, since the limit moves 2 days to that date, but one on Tuesday the 11th goes past
    // it. The calendar is consulted only when the limit is earlier than the repurchase.
    return limite < recompra && limite.value().addDays(DiasHastaDiaHabil(conexion, limite.value())) != recompra;
}

/// The earliest date decides: when it moves to the repurchase date, so does every later one.
bool Hay_Amortizacion(Conexion& conexion, const QString& emision, QDate FechaOrden, QDate recompra) {
    // An empty issue has no amortisations and is not looked up.
    return !emision.isEmpty() && withOrigin("Hay_Amortizacion", [&] {
        const db::Row proxima = conexion.gOpenRS(SelectAmortizacion(emision, FechaOrden, recompra)).first();
        return Sobrepasa(conexion, recompra, proxima["ttr_fecpam"].date());
    });
}

// The subject of the repurchase rules. It holds references to the caller's parameters, connection
// and terms, so it must not outlive the call that builds it.
struct Recompra {
    bool esFeriado() const { return EsFeriado(conexion, fecha); }
    bool esSabado() const { return fecha.dayOfWeek() == Qt::Saturday; }
    bool esDomingo() const { return fecha.dayOfWeek() == Qt::Sunday; }
    bool pasaUnaAmortizacion() const {
        // Amortisations are looked up only while the parameter gParPA is "S".
        return parametros.gParPA == "S" && Hay_Amortizacion(conexion, plazos.VALORX, plazos.FechaOrden, fecha);
    }
    bool pasaElVencimiento() const { return Sobrepasa(conexion, fecha, plazos.vencimiento); }
    QString mensajeDeVigencia() const {
        return plazos.T_INDV ? "Número de días a reportar excede la vigencia del título individual ...Verifique"
                             : "Número de días a reportar excede la vigencia de la emisión ...Verifique";
    }

    const Parametros& parametros;
    Conexion& conexion;
    const PlazosDeReporto& plazos;
    QDate fecha;
};

// Days off are refused first, so the last two rules compare their moved limits with a repurchase
// date that is a business day. A holiday that falls on a weekend is reported as a holiday.
const Regla<const Recompra> kRecompra[] = {
    {&Recompra::esFeriado, "La fecha de recompra de la oferta es día feriado ...Verifique", {"PLAORD"}},
    {&Recompra::esSabado, "La fecha de recompra de la oferta es Sábado ...Verifique", {"PLAORD"}},
    {&Recompra::esDomingo, "La fecha de recompra de la oferta es Domingo ...Verifique", {"PLAORD"}},
    {&Recompra::pasaUnaAmortizacion,
     "Número de días a reportar excede la fecha de la próxima amortización de la emisión ...Verifique",
     {"PLAORD"}},
    {&Recompra::pasaElVencimiento, &Recompra::mensajeDeVigencia, {"PLAORD"}},
};

// The message must carry %1 and %2, which receive the minimum and maximum. Both ends of the range
// are allowed.
Veredicto revisarRango(const RangoDePlazos& rango, const Number& plazo, const QString& mensaje, const char* campo) {
    if (rango.excluye(plazo)) {
        return Rechazo{mensaje.arg(rango.minimo).arg(rango.maximo), {campo}};
    }
    return std::nullopt;
}

} // namespace

// For example, a settlement term of 2 with 2 non-business days on the way and a repo of 30 days
// ends 34 calendar days after the order. A null PLALIQ counts as 0, but PLAORD is read without a
// fallback, so callers must have it filled in.
QDate FechaDeRecompra(Contexto& ctx, const PlazosDeReporto& plazos) {
    const int habiles = qRound(plazos.PLALIQ.valueOr(0));
    const int Tdias = DiasNoHabiles(ctx, plazos.FechaOrden, habiles);
    return plazos.FechaOrden.addDays(habiles + Tdias + qRound(plazos.PLAORD.value()));
}

Veredicto RevisarRangoDeReporto(const Parametros& parametros, const Number& PLAORD) {
    return revisarRango({parametros.gParRAMin, parametros.gParRAMax}, PLAORD,
                        "Número de días a reportar debe estar en el rango de [%1 - %2] ... Verifique", "PLAORD");
}

Veredicto RevisarRangoDeLiquidacion(const Parametros& parametros, const Number& PLALIQ) {
    return revisarRango({parametros.gParT3Min, parametros.gParT3Max}, PLALIQ,
                        "El plazo de liquidación debe estar en el rango de [%1 - %2] ...Verifique", "PLALIQ");
}

// Tests the maturity alone, ignoring days off and amortisations, and its refusal names no field
// for the focus.
Veredicto RevisarVigenciaDeReporto(Contexto& ctx, Conexion& conexion, const PlazosDeReporto& plazos) {
    const Recompra recompra{ctx.parametros, conexion, plazos, FechaDeRecompra(ctx, plazos)};
    return recompra.pasaElVencimiento() ? Veredicto(Rechazo{recompra.mensajeDeVigencia()}) : std::nullopt;
}

Veredicto RevisarRecompra(Contexto& ctx, Conexion& conexion, const PlazosDeReporto& plazos) {
    return PrimerRechazo(kRecompra, Recompra{ctx.parametros, conexion, plazos, FechaDeRecompra(ctx, plazos)});
}

} // namespace kob
