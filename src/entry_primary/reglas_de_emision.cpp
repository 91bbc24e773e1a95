/*
 * Decides whether an issue can be offered and loads what the offer takes from it. On leaving the
 * field, RevisarCampoDeEmision loads `emision`, and then either RevisarEmisionNueva derives the
 * term, the multiple and the validity, or RevisarEmisionEntregada compares the values handed over;
 * both need that loaded issue. On accepting, RevisarEmision loads it afresh and
 * RevisarMultiploMinimo follows once the term is known. Many conditions also store what they look
 * up, so the order within each table is part of its meaning.
 */
#include "core/importes.h"
#include "entry_primary/consultas.h"
#include "entry_primary/reglas.h"
#include "rules/emision.h"

namespace kob::primario {
namespace {

const Foco kEmision{"VALORX"};

// Any issue.

bool noSeEncuentra(Revision& r) {
    // The modality goes in upper case, so a saldo "n" is looked up as "N". When nothing is found,
    // the issue loaded before stays in place.
    const std::optional<Emision> emision = CargarEmision(r.conexion, r.VALORX, r.modalidad());
    r.emision = emision.value_or(r.emision);
    return !emision;
}

// These come before kNegociable so that a blank or unconfirmed code is refused without a query.
const ReglaDeOferta kAsignada[] = {
    {[](Revision& r) { return r.VALORX.isEmpty(); }, kSinEmision, kEmision},
    {&Revision::emisionSinAsignar, kEmisionSinAsignar, kEmision},
};

// The first rule loads the issue that the later ones read, so it has to stay first. For a foreign
// issue the agent's right is tested before the house's, which decides the message when both are
// "N".
const ReglaDeOferta kNegociable[] = {
    {noSeEncuentra, kEmisionNoEncontrada, kEmision},
    {[](Revision& r) { return EmisionBloqueada(r.conexion, r.VALORX); }, kEmisionBloqueada, kEmision},
    {[](Revision& r) { return r.emision.esExtranjera() && r.derechos.mTitex2 == "N"; }, kAgenteSinExtranjeras,
     kEmision},
    {[](Revision& r) { return r.emision.esExtranjera() && r.derechos.mTitex1 == "N"; }, kCasaSinExtranjeras, kEmision},
    {[](Revision& r) { return r.emision.CODTVA.isEmpty(); }, kSinTipoDeValor, kEmision},
};

// Its placement. A house sells on the day itself; the exchange offers what is left afterwards.

bool sinColocacion(Revision& r) {
    return r.emision.F_COLO.isNull();
}

// The maturity must come after today and also after the day of issue: issued on the 12th and
// maturing on the 11th fails even if today is the 10th. Variable income is exempt.
bool vencimientoInvalido(Revision& r) {
    const Emision& e = r.emision;
    return !e.esRentaVariable() && !(e.F_VENEMI > r.hoy && e.F_VENEMI > e.F_EMIS);
}

// On leaving the field the rejection names no field to return to; on accepting it sends the focus
// to VALORX. Either table must run before kColocable, which compares F_COLO.
const ReglaDeOferta kFechadaAlSalir[] = {
    {sinColocacion, "La fecha de negociación de la emisión no se ha definido...Verifique"},
};

const ReglaDeOferta kFechadaAlAceptar[] = {
    {sinColocacion, "La fecha de negociación de la emisión no se ha definido ...Verifique", kEmision},
};

// The module decides the placement day: "O" needs F_COLO to be today, "M" needs it to be earlier.
// A placement dated yesterday therefore passes in "M" and fails in "O". Under any other module
// neither rule applies, but the working-day and issue-date rules still do.
const ReglaDeOferta kColocable[] = {
    {[](Revision& r) { return r.ctx.usuario.gModulo == "O" && r.emision.F_COLO != r.hoy; },
     "La fecha de negociación de la emisión no es hoy ...Verifique", kEmision},
    {[](Revision& r) { return r.ctx.usuario.gModulo == "M" && r.emision.F_COLO >= r.hoy; },
     "La fecha de negociación de la emisión debe ser menor al día de hoy ...Verifique", kEmision},
    {[](Revision& r) { return !EsDiaHabil(r.conexion, r.emision.F_COLO); },
     "La fecha de negociación debe ser dia habil ...Verifique", kEmision},
    {[](Revision& r) { return !(r.emision.F_EMIS >= r.emision.F_COLO); },
     "La fecha de emisión es inválida ...Verifique", kEmision},
    {[](Revision& r) { return !EsDiaHabil(r.conexion, r.emision.F_EMIS); },
     "La fecha de emisión debe ser dia habil ...Verifique", kEmision},
    {vencimientoInvalido, "La fecha de vencimiento de la emisión es inválida ...Verifique", kEmision},
    {[](Revision& r) { return r.emision.COLCAS.isEmpty() || r.emision.COLCAS != r.CODCCM; },
     "La Casa corredora de la oferta no coincide con la que colocará la emisión ...Verifique", kEmision},
    {[](Revision& r) { return r.esNormal() && CuentaOrdenesPrimario(r.conexion, r.VALORX); },
     "La orden de venta de primario para la emisión ya fue ingresada ...Verifique", kEmision},
    {[](Revision& r) { return r.emision.DISPOB <= 0; }, "La emisión no tiene monto disponible en bolsa ...Verifique",
     kEmision},
};

// The multiple and the minimum.

bool amortiza(Revision& r) {
    // A negative term answers false without reaching the query.
    return r.PLAORD >= 0 && Hay_Amortizacion(r.conexion, r.VALORX, r.PLAORD, r.hoy);
}

// CONAMO picks the pair of columns, so it must be settled before this runs. Without a row, MULNEG
// and MONMIN keep their earlier values.
bool sinMultiplo(Revision& r) {
    const std::optional<db::Row> fila = SelectMultiplo(r.conexion, r.VALORX);
    if (fila) {
        r.MULNEG = (*fila)[r.conAmortizacion() ? "ttr_mulamo" : "ttr_mulkob"].number();
        r.MONMIN = (*fila)[r.conAmortizacion() ? "ttr_minamo" : "ttr_minkob"].number();
    }
    return !fila;
}

// Both must be above zero here, whereas kEntregada lets a minimum of 0 through.
bool multiploInvalido(Revision& r) {
    return !(r.MULNEG > 0 && r.MONMIN > 0);
}

QString mensajeDeMultiplo(Revision& r) {
    return r.conAmortizacion() ? "La emisión no tiene definido un Múltiplo y/o Mínimo válido despues de aplicar la "
                                 "amortización ...Verifique"
                               : kMultiploInvalido;
}

// The returned function keeps only the pointer `que`, so the text must outlive the table; string
// literals do.
Mensaje<Revision> sinDefinir(const char* que) {
    return [que](Revision& r) {
        return QString("La emisión seleccionda no tiene definido el %1 %2 ...Verifique")
            .arg(que, r.conAmortizacion() ? "despues de aplicar amortización" : "para la negociación");
    };
}

const ReglaDeOferta kAmortizacionAjena{
    [](Revision& r) { return r.conAmortizacion() && !r.esSaldoDeRentaFija(); },
    "La amortización solo se aplica a las emisiones de renta fija en las modalidades de normal saldo y remate saldo "
    "...Verifique",
    kEmision};

// Rejects a disagreement in either direction. If the issue amortises within the term and CONAMO is
// 0, the message says that it must be applied; if it does not and CONAMO is 1, that it must not.
const ReglaDeOferta kAmortizacionErrada{
    [](Revision& r) { return r.esSaldoDeRentaFija() && amortiza(r) != r.conAmortizacion(); },
    [](Revision& r) {
        return QString(r.conAmortizacion() ? "No se" : "Se") +
               " debe aplicar la amortización a la emisión para el plazo de liquidación especificado...Verifique";
    },
    kEmision};

// sinMultiplo goes first because the last rule reads the MULNEG and MONMIN that it loads. The
// second rule rejects a variable-income issue marked "p" and a fixed-income one marked "1".
const ReglaDeOferta kEntregada[] = {
    {sinMultiplo, kSinMultiplo},
    {[](Revision& r) { return r.emision.esRentaVariable() ? r.esDeRentaFija() : r.esDeAcciones(); },
     [](Revision& r) {
         return QString("La emisión no es de renta %1 y esta identificada de esa forma ...Verifique")
             .arg(r.esDeAcciones() ? "variable" : "fija");
     }},
    kAmortizacionAjena,
    kAmortizacionErrada,
    {[](Revision& r) { return !(r.MULNEG > 0 && r.MONMIN >= 0); }, mensajeDeMultiplo},
};

// The flag is checked before the multiple is loaded, since it selects the columns.
const ReglaDeOferta kMultiploAlAceptar[] = {
    kAmortizacionAjena,
    kAmortizacionErrada,
    {[](Revision& r) {
         // The `||` runs the query first, so the null tests see the values just loaded. A CONAMO
         // that is neither 0 nor 1, such as 2, is refused as well.
         return sinMultiplo(r) || r.MULNEG.isNull() || r.MONMIN.isNull() || (r.CONAMO != 0 && !r.conAmortizacion());
     },
     sinDefinir("Múltiplo y Mínimo"), kEmision},
    {multiploInvalido, sinDefinir("Múltiplo y/o Mínimo"), kEmision},
};

// What a new offer takes from its issue.

/// An offer settles on the day of issue.
bool sinPlazo(Revision& r) {
    // The term runs up to F_EMIS, counted from today for "n" and from F_COLO for every other
    // modality.
    const std::optional<db::Row> fila =
        SelectPlazoOrd(r.conexion, r.MODNEG == "n" ? r.hoy : r.emision.F_COLO, r.emision.F_EMIS);
    // A row with a null `plazo` passes here, and the next rule in kTerminos rejects it with its
    // own message.
    r.PLAORD = fila ? (*fila)["plazo"].number() : Number();
    return !fila;
}

// rango() can be dereferenced because plazoFueraDeRango holds only when there is a range. A term
// of 5 against 0 to 3 reads "T+5" and "[0 - 3]".
QString mensajeDePlazo(Revision& r) {
    return QString("El plazo de liquidación de la emisión (T+%1) es invalido. El valor debe estar en el rango de "
                   "[%2 - %3] ...Verifique")
        .arg(r.PLAORD.value())
        .arg(r.rango()->minimo)
        .arg(r.rango()->maximo);
}

bool sinMultiploParaElPlazo(Revision& r) {
    // The flag becomes 1 or 0 from the term that sinPlazo has just set, and must be stored before
    // sinMultiplo chooses its columns by it.
    r.CONAMO = r.esSaldo() && !r.emision.esRentaVariable() && amortiza(r);
    return sinMultiplo(r);
}

bool sinVigencia(Revision& r) {
    // A failed lookup also clears FECVIG, so no validity from an earlier issue is left behind.
    const std::optional<db::Row> fila = SelectVigenciaOrd(r.conexion, r.emision.F_VENEMI, r.PLAORD);
    r.FECVIG = fila ? (*fila)["FECVIG"].date() : Date();
    return !fila;
}

// Each rule feeds the next: the term is loaded, found not null and in range, and only then used
// for amortisation and the multiple. The last two concern a normal offer, "N" or "n": with a
// multiple of 1000, 4500 available is refused, and so is an amount under the minimum.
const ReglaDeOferta kTerminos[] = {
    {[](Revision& r) { return r.emision.PRECIB <= 0; }, "La emisión no tiene definido el precio base ...Verifique"},
    {sinPlazo, "No se puede obtener el plazo de liquidación para la emisión ...Verifique"},
    {[](Revision& r) { return r.PLAORD.isNull(); },
     "La emisión no tiene definido el plazo de liquidación ...Verifique"},
    {&Revision::plazoFueraDeRango, mensajeDePlazo},
    {[](Revision& r) { return r.MODNEG == "C" && r.PLAORD == 0 && !ValidaHorarioT0(r.conexion); }, kFueraDeHorarioT0},
    {sinMultiploParaElPlazo, kSinMultiplo},
    {multiploInvalido, mensajeDeMultiplo},
    {[](Revision& r) { return r.esNormal() && !Es_multiplo(r.emision.DISPOB, r.MULNEG.value()); },
     "El monto disponible en bolsa para la emisión no es multiplo ...Verifique"},
    {[](Revision& r) { return r.esNormal() && r.emision.DISPOB < r.MONMIN; },
     "El monto disponible en bolsa para la emisión es menor al monto mínimo ...Verifique"},
};

const ReglaDeOferta kVigencia[] = {
    {sinVigencia, "No se puede obtener la vigencia de la orden para la emisión ...Verifique"},
    {[](Revision& r) { return r.FECVIG.isNull(); },
     "No se puede determinar la vigencia de la orden para la emisión ...Verifique"},
    {[](Revision& r) { return r.FECVIG < r.hoy; },
     "La vigencia de la orden para la emisión es inferior al dia de hoy...Verifique"},
};

} // namespace

Veredicto RevisarCampoDeEmision(Revision& revision) {
    return PrimerRechazo(kNegociable, revision);
}

Veredicto RevisarEmisionNueva(Revision& revision) {
    // CODMER is set before any rule runs, because `reposa` below depends on it; it stays changed
    // even if the issue is then rejected.
    revision.CODMER = revision.emision.esRentaVariable() ? "1" : "p";
    const Veredicto veredicto = Revisar(revision, kFechadaAlSalir, kColocable, kTerminos);
    // Fixed income in "N", "n", "R" or "r" gets a validity. Shares and the modalities "P" and "C"
    // skip that lookup and leave FECVIG as it was.
    const bool reposa = revision.esDeRentaFija() && (revision.esNormal() || revision.esRemate());
    return veredicto || !reposa ? veredicto : PrimerRechazo(kVigencia, revision);
}

Veredicto RevisarEmisionEntregada(Revision& revision) {
    return PrimerRechazo(kEntregada, revision);
}

Veredicto RevisarEmision(Revision& revision) {
    const Veredicto veredicto = Revisar(revision, kAsignada, kNegociable);
    // A new sale or cross must still be ready to place. A purchase or a modification refers to an
    // order that already exists, so the placement day and the amount left are not tested for it.
    const bool coloca = !revision.esModificacion() && !revision.esCompra();
    return veredicto || !coloca ? veredicto : Revisar(revision, kFechadaAlAceptar, kColocable);
}

Veredicto RevisarMultiploMinimo(Revision& revision) {
    return PrimerRechazo(kMultiploAlAceptar, revision);
}

} // namespace kob::primario
