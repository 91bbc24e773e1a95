/*
 * Checks whether an operation may be dealt in, through small rules that each return the text of a
 * refusal, or an empty string when they have no objection. PrimerRechazo() runs a chosen list of
 * them in order and gives the first refusal. The rules look at the operation, the user's rights
 * and the security's issue, which existeEmision() reads from the database on first need and keeps
 * in the case for the later rules.
 */
#include "auctions/caso.h"

#include "auctions/consultas.h"
#include "rules/emision.h"

namespace kob::subastas {

bool Caso::existeEmision() const {
    // Two levels of optional: the outer one tells whether the query was made, the inner one
    // whether it found a row. A missing issue is thus remembered too, and a later change to
    // subasta does not cause a new query here.
    if (!emisionLeida) {
        emisionLeida.emplace(SelectEmision(conexion, subasta));
    }
    return emisionLeida->has_value();
}

Value Caso::emision(const char* columna) const {
    return existeEmision() ? (**emisionLeida)[columna] : Value();
}

double Caso::multiplo() const {
    // A reference title without a number in ttr_valnom gives 0, so a caller must not divide by the
    // result unchecked.
    return conTituloDeReferencia() ? (*fila)["ttr_valnom"].number().valueOr(0) : subasta.MULNEG;
}

QString PrimerRechazo(const Caso& caso, std::initializer_list<Regla> reglas) {
    // Rules after the first refusal are not called, so the order of the list decides which message
    // is shown, and a cheap rule placed early can spare the query for the issue.
    for (const Regla regla : reglas) {
        if (QString rechazo = regla(caso); !rechazo.isEmpty()) {
            return rechazo;
        }
    }
    return {};
}

QString garantiaVencida(const Caso& caso) {
    return Si(caso.ctx.usuario.gOpeGar == "N", "Garantía para operar vencida");
}

QString faltaLaOperacion(const Caso& caso) {
    const bool sinNumero = caso.subasta.NUMSUB.isNull();
    // With both missing, the number is named: the date is mentioned only once NUMSUB is filled in.
    return Si(
        sinNumero || caso.subasta.FECSUB.isNull(),
        QString("Falta información de %1 de la operación  ...Verifique").arg(sinNumero ? "el número" : "la fecha"));
}

QString faltaElTipoDeTransaccion(const Caso& caso) {
    return Si(caso.subasta.PARTIR.isNull(),
              "Falta información sobre el tipo de transaccion (partir o pujar) ...Verifique");
}

QString faltaMercadoOModalidad(const Caso& caso) {
    if (caso.subasta.CODMER.isEmpty()) {
        return "A la operación le falta el código del mercado a negociar ...Verifique";
    }
    return Si(caso.subasta.MODNEG.isEmpty(), "A la operación le falta la modalidad de negociación ...Verifique");
}

QString faltaLaEmision(const Caso& caso) {
    return Si(caso.subasta.CODTIT.isEmpty() || caso.subasta.CSERIE.isEmpty(),
              "Falta información de la emisión  ...Verifique");
}

QString emisionNoNegociable(const Caso& caso) {
    if (!caso.existeEmision()) {
        return kEmisionNoEncontrada;
    }
    const bool extranjera = caso.emision("ttr_coloca") == "I";
    // When both rights are "N", this refusal hides the one for gTitex1.
    if (extranjera && caso.ctx.usuario.gTitex2 == "N") {
        return kAgenteSinExtranjeras;
    }
    if (extranjera && caso.ctx.usuario.gTitex1 == "N") {
        return kCasaSinExtranjeras;
    }
    return Si(caso.subasta.reportos && caso.emision("ttr_tipren").isNull(),
              "Falta información de la emisión sobre el tipo de valor ...Verifique");
}

QString sinDerechoAReportarAcciones(const Caso& caso) {
    return Si(caso.emision("ttr_tipren") == "V" && caso.ctx.usuario.gRepAcc == "N",
              "La Casa corredora no esta autorizada a operar en reportos con acciones ... Verifique");
}

QString sinDerechoAPartirAcciones(const Caso& caso) {
    const QString rechazo = sinDerechoAReportarAcciones(caso);
    // The same refusal with a space at its end. The space is added only to a real refusal, since a
    // lone space would count as one in PrimerRechazo().
    return Si(!rechazo.isEmpty(), rechazo + ' ');
}

QString accionesFisicas(const Caso& caso) {
    return Si(caso.emision("ttr_tipren") == "V" && caso.emision("ttr_especi") != "2",
              "Las emisiones accionarias físicas no se pueden partir ... Verifique");
}

QString remateNoSeParte(const Caso& caso) {
    return Si(caso.subasta.MODNEG == "R", "La operación no puede ser partida por ser de modalidad Remate ...Verifique");
}

QString todoONadaNoSeParte(const Caso& caso) {
    // Both conditions are needed: an operation with "*" that is not esDeSecundario() passes this
    // rule.
    return Si(caso.subasta.TN_SUB == "*" && caso.subasta.esDeSecundario(),
              "La operación no puede ser partida por tener establecida la condición todo o nada para la compra y la "
              "venta ...Verifique");
}

} // namespace kob::subastas
