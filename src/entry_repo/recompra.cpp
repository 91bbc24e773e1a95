/*
 * Tests the repurchase date of a repo offer and the ranges of its two terms, answering with a
 * refusal or with an empty Veredicto. RevisarRecompra derives the date with FechaDeRecompra, puts
 * it with its inputs into a Recompra and runs the kRecompra table over that. The amortization and
 * maturity tests share Sobrepasa, which tolerates a date that DiasHastaDiaHabil moved off a
 * non-business day. The range tests stand apart and need no Conexion.
 */
#include "entry_repo/recompra.h"

#include "core/calendario.h"
#include "platform/base/format.h"
#include "rules/plazos.h"

namespace kob::repo {
namespace {

// Both bounds are strict, so a payment on either date is not found. With no match, min() still
// yields one row, holding a null date.
db::Sql SelectAmortizacion(const QString& emision, QDate desde, QDate hasta) {
    return {"select min(ttr_fecpam) ttr_fecpam From vtr_amortiza Where ttr_codtit||ttr_cserie=? "
            "and ttr_peramo is not null and ttr_peramo <> 5 "
            "and ttr_fecpam > to_date(?,'dd/mm/yyyy') and ttr_fecpam < to_date(?,'dd/mm/yyyy')",
            emision, formatDate(desde), formatDate(hasta)};
}

struct Recompra {
    bool esFeriado() const { return EsFeriado(conexion, fecha); }
    bool esSabado() const { return fecha.dayOfWeek() == Qt::Saturday; }
    bool esDomingo() const { return fecha.dayOfWeek() == Qt::Sunday; }
    bool pasaUnaAmortizacion() const {
        // The database is asked only when gParPA is "S"; with another value this rule refuses
        // nothing.
        return parametros.gParPA == "S" && Hay_Amortizacion(conexion, oferta.VALORX, FechaOrden, fecha);
    }
    bool pasaElVencimiento() const { return Sobrepasa(conexion, fecha, vencimiento); }
    QString mensajeDeVigencia() const { return MensajeDeVigencia(oferta.emision.T_INDV); }

    const Parametros& parametros;
    Conexion& conexion;
    const Oferta& oferta;
    QDate FechaOrden;
    QDate fecha;
    Date vencimiento;
};

// The last rule takes its text from a method because the wording depends on T_INDV.
const Regla<const Recompra> kRecompra[] = {
    {&Recompra::esFeriado, "La fecha de recompra de la oferta es día feriado ...Verifique", {"PLAORD"}},
    {&Recompra::esSabado, "La fecha de recompra de la oferta es Sábado ...Verifique", {"PLAORD"}},
    {&Recompra::esDomingo, "La fecha de recompra de la oferta es Domingo ...Verifique", {"PLAORD"}},
    {&Recompra::pasaUnaAmortizacion,
     "Número de días a reportar excede la fecha de la próxima amortización de la emisión ...Verifique",
     {"PLAORD"}},
    {&Recompra::pasaElVencimiento, &Recompra::mensajeDeVigencia, {"PLAORD"}},
};

Veredicto revisarRango(const RangoDePlazos& rango, const Number& plazo, const QString& mensaje, const char* campo) {
    if (rango.excluye(plazo)) {
        // The first arg fills %1 and the second %2, so limits of 1 and 365 read "[1 - 365]".
        return Rechazo{mensaje.arg(rango.minimo).arg(rango.maximo), {campo}};
    }
    return std::nullopt;
}

} // namespace

QDate FechaDeRecompra(Contexto& ctx, QDate FechaOrden, const Oferta& oferta) {
    const int habiles = qRound(oferta.PLALIQ.valueOr(0));
    // Tdias stretches the settlement term over non-business days, while PLAORD is added as plain
    // calendar days. With PLALIQ 2, two non-business days and PLAORD 7, the date is 11 days after
    // the order. A null PLALIQ counts as 0; PLAORD has no such fallback.
    const int Tdias = DiasNoHabiles(ctx, FechaOrden, habiles);
    return FechaOrden.addDays(habiles + Tdias + qRound(oferta.PLAORD.value()));
}

// Counts the days from `dia` to the first business day, 0 when it is one itself. A holiday on
// Friday adds 1, the Saturday after it adds 2, and a working Monday ends the loop at 3. After ten
// steps the count is returned as it stands.
int DiasHastaDiaHabil(Conexion& conexion, QDate dia) {
    constexpr int kMaximoDePasos = 10;
    int dias = 0;
    for (int paso = 0; paso < kMaximoDePasos; ++paso) {
        const QDate candidato = dia.addDays(dias);
        if (EsFeriado(conexion, candidato)) {
            ++dias;
        } else if (EsFinDeSemana(candidato)) {
            dias += candidato.dayOfWeek() == Qt::Saturday ? 2 : 1;
        } else {
            break;
        }
    }
    return dias;
}

bool Sobrepasa(Conexion& conexion, QDate recompra, const Date& limite) {
    // A date past the limit is still accepted when it is exactly the business day the limit rolls
    // to: with the limit on a Saturday and no holiday, the Monday passes and the Tuesday does not.
    return limite < recompra && limite.value().addDays(DiasHastaDiaHabil(conexion, limite.value())) != recompra;
}

bool Hay_Amortizacion(Conexion& conexion, const QString& emision, QDate FechaOrden, QDate recompra) {
    // An empty issue code answers false without a query. Otherwise the earliest payment between
    // the two dates is the limit that the repurchase may not pass.
    return !emision.isEmpty() && withOrigin("Hay_Amortizacion", [&] {
        const db::Row proxima = conexion.gOpenRS(SelectAmortizacion(emision, FechaOrden, recompra)).first();
        return Sobrepasa(conexion, recompra, proxima["ttr_fecpam"].date());
    });
}

QString MensajeDeVigencia(bool T_INDV) {
    return T_INDV ? "Número de días a reportar excede la vigencia del título individual ...Verifique"
                  : "Número de días a reportar excede la vigencia de la emisión ...Verifique";
}

Veredicto RevisarRangoDeReporto(const Parametros& parametros, const Number& PLAORD) {
    return revisarRango({parametros.gParRAMin, parametros.gParRAMax}, PLAORD,
                        "Número de días a reportar debe estar en el rango de [%1 - %2] ... Verifique", "PLAORD");
}

Veredicto RevisarRangoDeLiquidacion(const Parametros& parametros, const Number& PLALIQ) {
    return revisarRango({parametros.gParT3Min, parametros.gParT3Max}, PLALIQ,
                        "El plazo de liquidación debe estar en el rango de [%1 - %2] ...Verifique", "PLALIQ");
}

Veredicto RevisarRecompra(Contexto& ctx, Conexion& conexion, QDate FechaOrden, const Oferta& oferta,
                          const Date& vencimiento) {
    const QDate fecha = FechaDeRecompra(ctx, FechaOrden, oferta);
    return PrimerRechazo(kRecompra, Recompra{ctx.parametros, conexion, oferta, FechaOrden, fecha, vencimiento});
}

Date Vencimiento(const Oferta& oferta) {
    return oferta.emision.T_INDV && !oferta.titulo.F_VENT.isNull() ? oferta.titulo.F_VENT : oferta.emision.F_VENEMI;
}

} // namespace kob::repo
