/*
 * Checks the settlement term in PLAORD and the validity date in FECVEN against the permitted
 * range, trading hours, calendar, maturity and amortizations. Rule conditions store the settlement
 * date and the maximum validity in the Revision, and the rules after them compare against those,
 * so the order within the tables matters. The term is settled before the validity, because the
 * longest validity depends on it. On acceptance the calendar and maturity checks are left for
 * offers that can outlast the day.
 */
#include "entry_secondary/reglas.h"
#include "rules/plazos.h"

namespace kob::secundario {
namespace {

const Foco kPlazo{"PLAORD"};
const Foco kVigencia{"FECVEN"};

// Normal offers outside repos take the T2 limits; the others take the range of their MODNEG. An
// empty result means that no range applies, and the rule in kDelPlazo then lets the term through.
std::optional<RangoDePlazos> rangoDe(const Revision& r) {
    const Parametros& p = r.ctx.parametros;
    if (r.esNormal() && !r.esDeReporto()) {
        return RangoDePlazos{p.gParT2Min, p.gParT2Max};
    }
    return RangoDeModalidad(p, r.MODNEG);
}

// An individual title matures on its own date, which need not be that of its issue.
Date vencimiento(const Revision& r) {
    return r.T_INDV ? r.titulo.F_VENT : r.emision.F_VENEMI;
}

// The lambda keeps the pointer, not a copy of the text, so comienzo must outlive the rule; string
// literals do. The ending is chosen when the message is built, from the order then under check.
Mensaje<Revision> excedeElVencimiento(const char* comienzo) {
    return [comienzo](Revision& r) {
        return comienzo + QString(r.T_INDV ? "del título individual" : "de la emisión") + " ...Verifique";
    };
}

// Takes the closing day as a parameter because the term rule starts from today and the validity
// rule from FECVEN, the last day on which the offer could close.
bool amortizaAntesDeLiquidar(Revision& r, QDate cierre) {
    return r.emision.amortiza() && Hay_Amortizacion(r.conexion, r.VALORX, r.PLAORD, cierre);
}

// The term.

bool liquidaOtroDia(Revision& r) {
    return r.esDeRentaFija() && r.PLAORD != 0;
}

// Stores the settlement date for the maturity rule that follows. It is reached only for fixed
// income with a term other than 0; otherwise r.liquidacion keeps the value it had.
bool sinLiquidacion(Revision& r) {
    r.liquidacion = FechaDeLiquidacion(r.conexion, r.hoy, r.PLAORD);
    return r.liquidacion.isNull();
}

/// The hours bind whatever can close at once: not a sale that waits for its answer, nor a new offer of a title.
bool fueraDeHorario(Revision& r) {
    // A cross always counts. A normal offer counts unless it is an individual title that answers
    // nothing, and other modalities count on the buying side. ValidaHorarioT0 is asked last, so a
    // term of 1, for example, never reaches the connection.
    const bool puedeCerrar = r.esCruce() || (r.esNormal() ? !r.T_INDV || r.esRespuesta() : r.esCompra());
    return r.PLAORD == 0 && puedeCerrar && !ValidaHorarioT0(r.conexion);
}

// The empty term is refused first because the rules below calculate with it. The range is worked
// out again for the message, from the same unchanged order.
const ReglaDeOferta kDelPlazo[] = {
    {[](Revision& r) { return r.PLAORD.isNull(); }, kSinPlazo, kPlazo},
    {[](Revision& r) { return rangoDe(r) && rangoDe(r)->excluye(r.PLAORD); },
     [](Revision& r) { return rangoDe(r)->mensaje(); }, kPlazo},
    {[](Revision& r) { return liquidaOtroDia(r) && sinLiquidacion(r); }, kSinFechaDeLiquidacion, kPlazo},
    {[](Revision& r) { return vencimiento(r) <= r.liquidacion; },
     excedeElVencimiento("El plazo de liquidación excede la vigencia "), kPlazo},
    {[](Revision& r) { return liquidaOtroDia(r) && amortizaAntesDeLiquidar(r, r.hoy); },
     "El plazo de liquidación excede la fecha de la próxima amortización de la emisión ...Verifique", kPlazo},
};

const ReglaDeOferta kHorarioAlSalir[] = {{fueraDeHorario, kFueraDeHorarioT0}};

// The validity.

/// Only an offer that rests on the board may be valid beyond today.
bool puedeDurar(const Revision& r) {
    return r.esNormal() && !r.esRespuesta();
}

// Leaves the limit in r.maximaVigencia for the comparison that follows it in kVigenciaMaxima.
bool sinMaximaVigencia(Revision& r) {
    r.maximaVigencia = ObtenerMaxVigencia(r.conexion, vencimiento(r), r.PLAORD);
    return r.maximaVigencia.isNull();
}

// kAlAceptar takes this entry by its index, so a second rule added here would not reach acceptance
// by itself.
const ReglaDeOferta kVigenciaPasada[] = {
    {[](Revision& r) { return r.FECVEN < r.hoy; }, "La vigencia de la orden es inferior al dia de hoy  ...Verifique",
     kVigencia},
};

// On acceptance, kAlAceptar has already refused a null FECVEN before these rules read its value.
const ReglaDeOferta kDiaHabil[] = {
    {[](Revision& r) { return EsFeriado(r.conexion, r.FECVEN.value()); },
     "La vigencia de la orden es día feriado ...Verifique", kVigencia},
    {[](Revision& r) { return r.FECVEN.value().dayOfWeek() == Qt::Saturday; },
     "La vigencia de la orden es Sábado ...Verifique", kVigencia},
    {[](Revision& r) { return r.FECVEN.value().dayOfWeek() == Qt::Sunday; },
     "La vigencia de la orden es Domingo ...Verifique", kVigencia},
};

// The limit is calculated only when a maturity is known; without one, the next rule compares
// against whatever r.maximaVigencia already holds.
const ReglaDeOferta kVigenciaMaxima[] = {
    {[](Revision& r) { return !vencimiento(r).isNull() && sinMaximaVigencia(r); },
     "No se puede obtener la máxima vigencia permitida para el plazo de liquidación ...Verifique", kVigencia},
    {[](Revision& r) { return r.FECVEN > r.maximaVigencia; },
     excedeElVencimiento("La vigencia de la orden más el plazo de liquidación exceden la vigencia "), kVigencia},
    {[](Revision& r) { return amortizaAntesDeLiquidar(r, r.FECVEN.value()); },
     "La vigencia de la orden más el plazo de liquidación excede la fecha de la próxima amortización de la emisión "
     "...Verifique",
     kVigencia},
};

// Repos are exempt from the hours here, though not in kHorarioAlSalir. The missing date is refused
// before the two rules that compare it with today.
const ReglaDeOferta kAlAceptar[] = {
    {[](Revision& r) { return !r.esDeReporto() && fueraDeHorario(r); }, kFueraDeHorarioT0, kPlazo},
    {[](Revision& r) { return r.FECVEN.isNull(); }, "A la oferta le falta ingresar la fecha de vigencia  ...Verifique",
     kVigencia},
    kVigenciaPasada[0],
    {[](Revision& r) { return !puedeDurar(r) && r.FECVEN != r.hoy; }, kVigenciaDelDia, kVigencia},
};

} // namespace

Veredicto RevisarCampoDePlazo(Revision& revision) {
    return Revisar(revision, kDelPlazo, kHorarioAlSalir);
}

Veredicto RevisarCampoDeVigencia(Revision& revision) {
    const Veredicto delDia = Revisar(revision, kVigenciaPasada, kDiaHabil);
    return delDia || !revision.esDeRentaFija() ? delDia : PrimerRechazo(kVigenciaMaxima, revision);
}

Veredicto RevisarPlazoYVigencia(Revision& revision) {
    const Veredicto veredicto = Revisar(revision, kDelPlazo, kAlAceptar);
    // An offer that cannot last has just been required to carry today's date, so its calendar and
    // maturity need no check.
    if (veredicto || !puedeDurar(revision)) {
        return veredicto;
    }
    // A repo that names its operation in NUMTIT skips the maximum validity and has only the
    // calendar checked.
    const bool vence = revision.esDeRentaFija() && (!revision.esDeReporto() || revision.NUMTIT.isEmpty());
    return vence ? Revisar(revision, kDiaHabil, kVigenciaMaxima) : PrimerRechazo(kDiaHabil, revision);
}

} // namespace kob::secundario
