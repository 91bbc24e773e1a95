/*
 * Turns an accepted offer into the record that is sent as an order. LlenarOrden writes what every
 * order carries, then hands the same record to one of three writers, for a change, a cross or a
 * single side, and each of them sets its own CODOPE. The last two share escribirTerminos for the
 * issue, the terms and the first party. Nothing is checked on the way, so the offer has to have
 * been through its rules before.
 */
#include "entry_primary/orden.h"

#include "entry_common/orden.h"

namespace kob::primario {
namespace {

using enum CamposDeOrden::Campo;

constexpr const char* kDeAdministrador = "A";

void escribirTerminos(RegistroOrden& orden, const Oferta& o) {
    EscribirEmision(orden, o.emision);
    orden.numero(PLAORD, o.PLAORD);
    orden.numero(PRECIO, o.PRECIO);
    orden.fecha(FECVEN, o.FECVEN);
    EscribirParte(orden, o.primera);
    // "R", "r", "P" and "C" get here; "N" and "n" leave OP_ESP out of the record.
    if (o.tieneModalidadEspecial()) {
        orden.numero(OP_ESP, o.OP_ESP);
    }
}

void escribirCruce(RegistroOrden& orden, const Oferta& o) {
    orden.texto(CODOPE, "6");
    escribirTerminos(orden, o);
    EscribirParte(orden, o.comprador, Lado::CompradorDeCruce);
}

void escribirUnLado(RegistroOrden& orden, const Oferta& o) {
    orden.texto(CODOPE, o.tieneModalidadEspecial() ? "33" : "32");
    escribirTerminos(orden, o);
    // An agreed price names the counterpart on both sides, an auction or a "C" only when it is not
    // a purchase.
    if (o.esConvenida() || (o.tieneModalidadEspecial() && !o.esCompra())) {
        orden.texto(CODCCP, o.CODCCP);
    }
    // A saldo of shares carries 0, whatever CONAMO the offer holds.
    if (o.esSaldo()) {
        orden.numero(CONAMO, o.esDeRentaFija() ? o.CONAMO : 0);
    }
    if (o.esSaldo() && !o.esCompra()) {
        orden.texto(CONDIC, kDeAdministrador);
    }
}

void escribirCambio(RegistroOrden& orden, const Oferta& o) {
    orden.texto(CODOPE, "34");
    // This record alone keeps a place for the sign.
    orden.numero(PRECIO, o.PRECIO, " ");
    orden.texto(CONDIC, kDeAdministrador);
    if (o.esConvenida()) {
        orden.texto(CODCCP, o.CODCCP);
    }
}

} // namespace

RegistroOrden LlenarOrden(const Oferta& oferta, const QString& usuario) {
    RegistroOrden orden;
    orden.texto(CODUSU, usuario);
    orden.texto(TIPORD, oferta.TIPORD);
    orden.texto(CODMER, oferta.CODMER);
    orden.texto(MODNEG, oferta.MODNEG);
    orden.numero(VALNOM, oferta.VALNOM);
    orden.texto(CODMIE, oferta.CODMIE);
    orden.texto(CODACB, oferta.CODACB);
    orden.texto(CODCCM, oferta.CODCCM);
    if (oferta.esModificacion() || oferta.esCompra()) {
        orden.numero(NUMORD, oferta.NUMORD);
        orden.fecha(FECORD, oferta.FECORD);
    }
    // This comes first because gModoIngreso tells a modification while TIPORD tells the rest: a
    // change whose TIPORD is "*" must not go out as a new cross.
    if (oferta.esModificacion()) {
        escribirCambio(orden, oferta);
    } else if (oferta.esCruce()) {
        escribirCruce(orden, oferta);
    } else {
        escribirUnLado(orden, oferta);
    }
    return orden;
}

} // namespace kob::primario
