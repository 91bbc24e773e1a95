#include "entry_repo/oferta.h"

#include "platform/base/format.h"

namespace kob::repo {
namespace {

Oferta ofertaNueva(const Contexto& ctx, QDate FechaOrden) {
    const Usuario& usuario = ctx.usuario;
    return {.TIPORD = ctx.oferta.gTipOrd,
            .CODMER = MercadoDeLaSesion(ctx.mercado),
            .FECVEN = FechaOrden,
            .parte = {.titular = usuario.gCasa},
            .comprador = {.titular = usuario.gCasa},
            .CODMIE = usuario.gCodUsuario,
            .CODACB = usuario.gAgente};
}

void tomarTerminos(Oferta& oferta, const OfertaEntregada& e) {
    oferta.VALORX = e.gValorx;
    oferta.emision.T_INDV = e.gTIndv == 1;
    oferta.PLAORD = e.gPlaOrd;
    oferta.PLALIQ = e.gPlaLiq;
    oferta.RENDIM = e.gRendim;
    oferta.VALNOM = e.gValNom;
}

void tomarOfertaExistente(Oferta& oferta, const OfertaEntregada& e) {
    tomarTerminos(oferta, e);
    oferta.TIPORD = e.gTipOrd;
    oferta.CODMER = e.gCodMer;
    oferta.FECVEN = parseDate(e.gFecVen);
    oferta.parte = {e.gCodCli, e.gCodSec, e.gCtaCli, e.gCtaCod, e.gCtaTcu, e.gComCcb};
    oferta.NUMORD = e.gNumOrd > 0 ? Number(e.gNumOrd) : Number();
    oferta.FECORD = parseDate(e.gFecOrd);
    oferta.CODMIE = e.gCodMie;
    oferta.CODACB = e.gCodAcb;
    if (oferta.admiteTitulo()) {
        oferta.NUMTIT = e.gTitRef;
        oferta.titulo = {parseDate(e.gFVent), e.gTasVig, e.gPeriod};
    }
}

} // namespace

QString MercadoDeLaSesion(const Mercado& mercado) {
    return mercado.gNumSesion > 1 ? "R" : "r";
}

bool AbreOfertaPrevia(const Apertura& apertura) {
    return apertura.gPantallaOrigen == "1300002" || apertura.gPantallaOrigen == "1300003";
}

void TomarOfertaPrevia(Oferta& oferta, const OfertaEntregada& e) {
    tomarOfertaExistente(oferta, e);
    oferta.TIPTRA = e.gTipTra;
    if (oferta.esCruce()) {
        oferta.comprador = {e.gCodClc, e.gCodSe1, e.gCtaClc, e.gCtaCoc, e.gCtaTcc, e.gComCcc};
    }
}

Oferta OfertaInicial(const Contexto& ctx, QDate FechaOrden) {
    const OfertaEntregada& e = ctx.oferta;
    const QString& origen = ctx.apertura.gPantallaOrigen;
    Oferta oferta = ofertaNueva(ctx, FechaOrden);
    if (origen == "1010002") {
        oferta.PLALIQ = ctx.parametros.gParT3Min;
    } else if (origen == "1010003") {
        tomarTerminos(oferta, e);
    } else if (origen == "1201001") {
        tomarOfertaExistente(oferta, e);
    } else if (origen == "1300003") {
        TomarOfertaPrevia(oferta, e);
    } else if (origen != "1300002") {
        return {};
    }
    return oferta;
}

bool MantieneLosValores(const Usuario& usuario, const Oferta& oferta, const Oferta& original) {
    return original.CODMIE == usuario.gCodUsuario && oferta.PLAORD == original.PLAORD &&
           oferta.PLALIQ == original.PLALIQ && oferta.RENDIM == original.RENDIM;
}

} // namespace kob::repo
