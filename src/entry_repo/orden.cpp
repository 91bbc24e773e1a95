#include "entry_repo/orden.h"

#include "entry_common/orden.h"

namespace kob::repo {
namespace {

using enum CamposDeOrden::Campo;

RegistroOrden ordenDe(const Usuario& usuario, const Oferta& oferta, const char* operacion) {
    RegistroOrden orden;
    EscribirUsuario(orden, usuario);
    orden.texto(CODOPE, operacion);
    orden.texto(TIPORD, oferta.TIPORD);
    orden.texto(CODMER, oferta.CODMER);
    orden.texto(MODNEG, "N");
    EscribirEmision(orden, oferta.emision);
    orden.texto(RENTAX, oferta.emision.CODTVA);
    orden.numero(T_INDV, oferta.emision.T_INDV ? 1 : 0);
    orden.numero(PLAORD, oferta.PLAORD);
    orden.numero(PLALIQ, oferta.PLALIQ.valueOr(0));
    orden.numero(VALNOM, oferta.VALNOM);
    orden.numero(PRECIO, oferta.RENDIM);
    orden.fecha(FECVEN, oferta.FECVEN);
    EscribirParte(orden, oferta.parte);
    if (oferta.llevaTitulo()) {
        orden.texto(NUMTIT, oferta.NUMTIT);
        EscribirTitulo(orden, oferta.titulo);
    }
    return orden;
}

} // namespace

RegistroOrden OrdenNueva(const Usuario& usuario, const Oferta& oferta) {
    RegistroOrden orden = ordenDe(usuario, oferta, oferta.esCruce() ? "6" : "2");
    if (oferta.esCruce()) {
        EscribirParte(orden, oferta.comprador, Lado::CompradorDeCruce);
    }
    return orden;
}

RegistroOrden OrdenDeTraslado(const Usuario& usuario, const Oferta& previa) {
    RegistroOrden orden = OrdenNueva(usuario, previa);
    orden.numero(NUMORD, previa.NUMORD);
    orden.fecha(FECORD, previa.FECORD);
    orden.texto(CONDIC, "P");
    return orden;
}

RegistroOrden OrdenDeCambio(const Usuario& usuario, const Oferta& oferta) {
    RegistroOrden orden = ordenDe(usuario, oferta, "4");
    orden.numero(NUMORD, oferta.NUMORD);
    orden.fecha(FECORD, oferta.FECORD);
    EscribirCondicion(orden, usuario);
    return orden;
}

} // namespace kob::repo
