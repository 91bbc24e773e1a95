/*
 * Builds the order record for an offer, field by field, from plain values and without keeping
 * state. LlenarOrden writes the user and the codes of side, market and modality, then either the
 * short price change or the full order: terms, reference and the part of its modality, which picks
 * CODOPE.
 */
#include "entry_secondary/orden.h"

#include "entry_common/orden.h"

namespace kob::secundario {
namespace {

using enum CamposDeOrden::Campo;

void escribirOrdenNombrada(RegistroOrden& orden, const Oferta& o) {
    orden.numero(NUMORD, o.NUMORD);
    orden.fecha(FECORD, o.FECORD);
}

/// A title without a maturity is an error, and nothing is sent.
void escribirCaracteristicas(RegistroOrden& orden, const Oferta& o) {
    EscribirTitulo(orden, {o.titulo.F_VENT.value(), o.titulo.TASVIG, o.titulo.PERIOD});
}

void escribirTerminos(RegistroOrden& orden, const Oferta& o) {
    EscribirEmision(orden, o.emision);
    orden.numero(PLAORD, o.PLAORD);
    orden.numero(PRECIO, o.PRECIO);
    orden.numero(VALNOM, o.VALNOM);
    orden.fecha(FECVEN, o.FECVEN);
    EscribirParte(orden, o.primera);
    if (o.esCruce()) {
        EscribirParte(orden, o.comprador, Lado::CompradorDeCruce);
    }
    // A purchase carries no international flag, and NUMREF goes only with the flag set, the case
    // in which kCondiciones demands a number above zero.
    if (!o.esCompra()) {
        orden.numero(OP_INT, o.OP_INT);
        if (o.OP_INT) {
            orden.numero(NUMREF, o.NUMREF);
        }
    }
}

void escribirReferencia(RegistroOrden& orden, const Oferta& o) {
    const bool deReporto = o.esDeRentaFija() && o.esDeReporto() && !o.NUMTIT.isEmpty();
    orden.numero(T_INDV, o.T_INDV);
    orden.texto(REPSEC, deReporto ? "S" : "N");
    if (o.T_INDV) {
        orden.numero(NO_MUL, o.NO_MUL);
    }
    // An individual title bought outside a repo operation gets neither number nor characteristics
    // here; escribirCondicionDelTitulo adds the latter when the purchase matches the sale.
    if (deReporto || (o.T_INDV && !o.esCompra())) {
        orden.texto(NUMTIT, deReporto ? o.gNumOpeReporto : o.NUMTIT);
        escribirCaracteristicas(orden, o);
    }
    if (o.siCDN) {
        orden.texto(NUMTIT, o.NUMTIT);
    }
}

void escribirModalidadEspecial(RegistroOrden& orden, const Oferta& o) {
    orden.numero(OP_ESP, o.OP_ESP);
    orden.texto(CODOPE, o.esCruce() ? "6" : "33");
    if (o.esCompra()) {
        escribirOrdenNombrada(orden, o);
    }
    // A sale in any special modality names its counterparty, a purchase only under "P", a cross
    // never: with TIPORD "C" and MODNEG "R" the field is left out.
    if (!o.esCruce() && (!o.esCompra() || o.MODNEG == "P")) {
        orden.texto(CODCCP, o.CODCCP);
    }
}

QString todoONada(const Oferta& o) {
    // In a cross TN_ORD stands for the seller and TN_ORC for the buyer: the first alone gives "V",
    // the second alone "C".
    if (o.esCruce()) {
        return o.TN_ORD ? (o.TN_ORC ? "*" : "V") : (o.TN_ORC ? "C" : "");
    }
    // A numbered title or position changes hands whole.
    if (o.esDeRentaFija() && !o.NUMTIT.isEmpty()) {
        return "V";
    }
    return o.TN_ORD ? o.TIPORD : "";
}

/// A purchase at the answered sale's own term and price is of that very title; any other order describes its own.
void escribirCondicionDelTitulo(RegistroOrden& orden, const Oferta& o) {
    // With the sale at 98.5 and the purchase entered at 98.6 on the same term, CONDIC is "I" and
    // no characteristics are added.
    const bool calza = o.esCompra() && o.esRespuesta() && o.PLAORD == o.PLAORD2 && o.PRECIO == o.PRECIO2;
    orden.texto(CONDIC, calza ? "C" : "I");
    if (calza) {
        escribirCaracteristicas(orden, o);
        orden.texto(TN_IND, !o.NO_MUL && o.TN_IND ? "V" : "");
    }
}

void escribirModalidadNormal(RegistroOrden& orden, const Oferta& o, const Usuario& usuario) {
    if (!o.NO_MUL) {
        orden.texto(TN_ORD, todoONada(o));
    }
    // The order of the tests decides: a cross of an individual title gets "6" and a modification
    // of one "37", so "36" is left for new offers and answers.
    if (o.esCruce()) {
        orden.texto(CODOPE, "6");
    } else if (o.esModificacion()) {
        orden.texto(CODOPE, o.T_INDV ? "37" : "4");
        escribirOrdenNombrada(orden, o);
        EscribirCondicion(orden, usuario);
    } else if (o.T_INDV) {
        orden.texto(CODOPE, "36");
        escribirCondicionDelTitulo(orden, o);
    } else {
        orden.texto(CODOPE, "2");
    }
}

void escribirCambioDePrecio(RegistroOrden& orden, const Oferta& o, const Usuario& usuario) {
    orden.texto(CODOPE, "34");
    escribirOrdenNombrada(orden, o);
    orden.texto(CODTIT, o.emision.CODTIT);
    orden.texto(CSERIE, o.emision.CSERIE);
    // This record alone keeps a place for the sign.
    orden.numero(PRECIO, o.PRECIO, " ");
    orden.numero(OP_ESP, o.OP_ESP);
    EscribirCondicion(orden, usuario);
    if (o.MODNEG == "P") {
        orden.texto(CODCCP, o.CODCCP);
    }
}

} // namespace

RegistroOrden LlenarOrden(const Oferta& oferta, const Usuario& usuario) {
    RegistroOrden orden;
    EscribirUsuario(orden, usuario);
    orden.texto(TIPORD, oferta.TIPORD);
    orden.texto(CODMER, oferta.CODMER);
    orden.texto(MODNEG, oferta.MODNEG);
    // Tested before the terms are written, so term, amount, validity and parties stay out of a
    // price change. It also means that escribirModalidadEspecial never receives a modification.
    if (SoloCambiaElPrecio(oferta)) {
        escribirCambioDePrecio(orden, oferta, usuario);
        return orden;
    }
    escribirTerminos(orden, oferta);
    escribirReferencia(orden, oferta);
    if (oferta.tieneModalidadEspecial()) {
        escribirModalidadEspecial(orden, oferta);
    } else {
        escribirModalidadNormal(orden, oferta, usuario);
    }
    return orden;
}

} // namespace kob::secundario
