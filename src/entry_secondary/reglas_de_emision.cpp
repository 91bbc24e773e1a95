/*
 * Decides whether the issue named in VALORX can be traded, and whether the order describes it as
 * it is registered. Each exported function runs tables of rules over one shared Revision, where a
 * condition that comes out true is a refusal. Some conditions also load data into the Revision, so
 * later rules read what earlier ones wrote, and moving an entry can leave a check working on old
 * values. RevisarEmisionNueva first copies the issue's kind into the order, while
 * RevisarEmisionEntregada and the accepting table compare the two.
 */
#include "entry_secondary/consultas.h"
#include "entry_secondary/reglas.h"

namespace kob::secundario {
namespace {

const Foco kEmision{"VALORX"};

// Replaces the issue with a fresh read but puts the current band, multiple and minimum back, since
// sinBanda and cargarMultiploMinimo fill those separately. When nothing is found, r.emision stays
// as it was.
bool noSeEncuentra(Revision& r) {
    std::optional<Emision> emision = CargarEmision(r.conexion, r.VALORX);
    if (emision) {
        // The fields go on being checked against these, should a rule refuse before they are read again.
        emision->banda = r.emision.banda;
        emision->MULNEG = r.emision.MULNEG;
        emision->MONMIN = r.emision.MONMIN;
        r.emision = *emision;
    }
    return !emision;
}

// Without a band for the issue the previous one stays in r.emision, and the true result refuses
// the order before the validity of that old band is considered.
bool sinBanda(Revision& r) {
    const std::optional<Banda> banda = BuscarBandaPrecios(r.conexion, r.VALORX);
    r.emision.banda = banda.value_or(r.emision.banda);
    return !banda;
}

// True means the values can be used, so the rules negate it. Without a row nothing is written.
// With one, a null is stored as 0 even when the result is false: a multiple of 1000 with a null
// minimum leaves 1000 and 0, and passes only if admiteNulos is set.
bool cargarMultiploMinimo(Revision& r, bool admiteNulos) {
    const std::optional<db::Row> fila = SelectMultiplo(r.conexion, r.VALORX);
    if (!fila) {
        return false;
    }
    const Number multiplo = (*fila)["ttr_mulkob"].number();
    const Number minimo = (*fila)["ttr_minkob"].number();
    r.emision.MULNEG = multiplo.valueOr(0);
    r.emision.MONMIN = minimo.valueOr(0);
    return admiteNulos || !(multiplo.isNull() || minimo.isNull());
}

/// Only individual titles may do without them.
bool multiploInvalido(const Emision& emision, bool individual) {
    // The smaller value decides for both. With 1000 and 0 it is 0, which an individual title may
    // have and another issue may not; with 1000 and -1 both are refused.
    const double menor = std::min(emision.MULNEG, emision.MONMIN);
    return individual ? menor < 0 : menor <= 0;
}

// Shared by the missing-date and too-early rules, so that both cover the same orders. It reads the
// order's T_INDV, not the issue's T_INDV2.
bool tieneFechaDeEmision(Revision& r) {
    return r.esNueva() && !r.emision.esRentaVariable() && !r.T_INDV;
}

/// A repo position goes as an individual title, whatever its issue is.
bool seComparaConLaEmision(Revision& r) {
    return !r.esDeReporto() && !r.emision.esRentaVariable();
}

QString malIdentificada(const QString& motivo) {
    return "La emisión " + motivo + " identificada de esa forma ...Verifique";
}

constexpr const char* kAunNoEmitida =
    "La emisión no puede ser negociada en el mercado secundario antes de su fecha de emisión ...Verifique";

// Has to come before the date comparison in each table, which then meets a date that is present.
const ReglaDeOferta kSinFechaDeEmision{[](Revision& r) { return tieneFechaDeEmision(r) && r.emision.F_EMIS.isNull(); },
                                       "La emisión no tiene fecha de emisión ...Verifique", kEmision};

// The issue picks the opposite to look for: a variable-income issue refuses a fixed-income order,
// and any other issue refuses an order for shares.
const ReglaDeOferta kOtraRenta{
    [](Revision& r) { return r.emision.esRentaVariable() ? r.esDeRentaFija() : r.esDeAcciones(); },
    [](Revision& r) {
        // The mismatch is already established here, so the order's side alone tells which sentence
        // fits.
        return malIdentificada(r.esDeAcciones() ? "no es de Renta Variable y esta" : "no es de Renta Fija y esta");
    },
    kEmision};

const ReglaDeOferta kOtroIndividual{
    [](Revision& r) { return seComparaConLaEmision(r) && r.T_INDV != r.emision.T_INDV2; },
    [](Revision& r) {
        return malIdentificada(r.T_INDV ? "no es un título individual y esta" : "es un título individual y no esta");
    },
    kEmision};

// NO_MUL is compared only for orders marked T_INDV. In kAlAceptar this stands after the rule that
// reads the multiple and minimum again.
const ReglaDeOferta kOtroIndivisible{
    [](Revision& r) { return seComparaConLaEmision(r) && r.T_INDV && r.NO_MUL != r.emision.sinMultiploNiMinimo(); },
    [](Revision& r) {
        return malIdentificada(r.NO_MUL ? "no es un título individual sin minimo ni multiplo y esta "
                                        : "es un título individual sin minimo ni multiplo y no esta");
    },
    kEmision};

// noSeEncuentra stays first because the foreign-issue and CODTVA rules read the issue it loads,
// and sinBanda has to fill the band before esValida is asked.
const ReglaDeOferta kNegociable[] = {
    {noSeEncuentra, kEmisionNoEncontrada, kEmision},
    {[](Revision& r) { return EmisionBloqueada(r.conexion, r.VALORX); }, kEmisionBloqueada, kEmision},
    {[](Revision& r) { return r.emision.esExtranjera() && r.ctx.usuario.gTitex2 == "N"; }, kAgenteSinExtranjeras,
     kEmision},
    {[](Revision& r) { return r.emision.esExtranjera() && r.ctx.usuario.gTitex1 == "N"; }, kCasaSinExtranjeras,
     kEmision},
    {[](Revision& r) { return r.emision.CODTVA.isEmpty(); }, kSinTipoDeValor, kEmision},
    {sinBanda, "No se puede obtener la banda de precio para la emisión ...Verifique", kEmision},
    {[](Revision& r) { return !r.emision.banda.esValida(); },
     "La emisión no tiene definido una banda de precios válida para la negociación ...Verifique", kEmision},
};

// Nulls are admitted here and the issue's own T_INDV2 sets the limit; on acceptance both choices
// follow the order's T_INDV instead.
const ReglaDeOferta kMultiploAlSalir[] = {
    {[](Revision& r) { return !cargarMultiploMinimo(r, true); }, kSinMultiplo},
    {[](Revision& r) { return multiploInvalido(r.emision, r.emision.T_INDV2); }, kMultiploInvalido},
};

// The date comparison includes today: an issue dated the same day as hoy is refused here, while
// the strict comparison in kAlAceptar lets it pass.
const ReglaDeOferta kNueva[] = {
    kSinFechaDeEmision,
    {[](Revision& r) { return tieneFechaDeEmision(r) && r.emision.F_EMIS >= r.hoy; }, kAunNoEmitida},
};

const ReglaDeOferta kEntregada[] = {kOtraRenta, kOtroIndividual, kOtroIndivisible};

const ReglaDeOferta kAsignada[] = {
    {[](Revision& r) { return r.VALORX.isEmpty(); }, kSinEmision, kEmision},
    {&Revision::emisionSinAsignar, kEmisionSinAsignar, kEmision},
};

const ReglaDeOferta kAlAceptar[] = {
    {[](Revision& r) { return !cargarMultiploMinimo(r, r.T_INDV); }, kSinMultiplo, kEmision},
    {[](Revision& r) { return multiploInvalido(r.emision, r.T_INDV); }, kMultiploInvalido, kEmision},
    kOtroIndivisible,
    kSinFechaDeEmision,
    {[](Revision& r) { return tieneFechaDeEmision(r) && r.emision.F_EMIS > r.hoy; }, kAunNoEmitida, kEmision},
    kOtraRenta,
    kOtroIndividual,
};

} // namespace

Veredicto RevisarCampoDeEmision(Revision& revision) {
    return Revisar(revision, kNegociable, kMultiploAlSalir);
}

// T_INDV is set before the rules run because tieneFechaDeEmision reads it. All three fields keep
// their new values even when the order is refused.
Veredicto RevisarEmisionNueva(Revision& revision) {
    const Emision& emision = revision.emision;
    revision.T_INDV = emision.T_INDV2;
    revision.NO_MUL = emision.T_INDV2 && emision.sinMultiploNiMinimo();
    revision.CODMER = emision.esRentaVariable() ? "2" : "s";
    return PrimerRechazo(kNueva, revision);
}

Veredicto RevisarEmisionEntregada(Revision& revision) {
    return PrimerRechazo(kEntregada, revision);
}

// kAsignada refuses an empty VALORX before kNegociable queries with it, and kAlAceptar compares
// the order with the issue that kNegociable has just loaded.
Veredicto RevisarEmision(Revision& revision) {
    return Revisar(revision, kAsignada, kNegociable, kAlAceptar);
}

} // namespace kob::secundario
