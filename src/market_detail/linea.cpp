/*
 * Turns the offer handed over in the context into a Linea, then decides from that Linea, the user
 * and the session states what the screen allows. CargarDatosOferta fills only the fields that its
 * kind of line uses and leaves the rest at their defaults, so the checks below it must test the
 * kind before they rely on a field.
 */
#include "market_detail/linea.h"

#include "platform/base/format.h"

namespace kob::detalle_de_mercado {
namespace {

Linea lineaDeReporto(const OfertaEntregada& oferta, int sesion) {
    return {.reportos = true,
            .TIPORD = oferta.gTipOrd,
            .CODMER = sesion == 1 ? "r" : "R",
            .MODNEG = "N",
            .VALORX = oferta.gValorx,
            .T_INDV = oferta.gTIndv == 1,
            .PLAORD = oferta.gPlaOrd,
            .PLALIQ = oferta.gPlaLiq,
            .RENPRE = oferta.gRendim};
}

} // namespace

Linea CargarDatosOferta(const Contexto& ctx) {
    const OfertaEntregada& oferta = ctx.oferta;
    if (ctx.mercado.esReportos()) {
        return lineaDeReporto(oferta, ctx.mercado.gNumSesion);
    }
    Linea linea{.TIPORD = oferta.gTipOrd, .CODMER = oferta.gCodMer, .MODNEG = oferta.gModNeg, .VALORX = oferta.gValorx};
    if (linea.esSecundaria()) {
        linea.T_INDV = oferta.gTIndv == 1;
        linea.NO_MUL = oferta.gNoMul == 1;
        linea.titulo = {parseDate(oferta.gFVent), oferta.gTasVig, oferta.gPeriod};
    }
    if (!linea.esUnaSolaOrden()) {
        linea.PLAORD = oferta.gPlaOrd;
        linea.RENPRE = oferta.gPrecio;
        linea.TN_IND = oferta.gTnOrd == 1;
        return linea;
    }
    linea.NUMORD = oferta.gNumOrd;
    linea.FECORD = parseDate(oferta.gFecOrd);
    // Only the lower-case modalities carry CONAMO; for "N" or "R" it stays unset.
    if (linea.MODNEG == "n" || linea.MODNEG == "r") {
        linea.CONAMO = parseNumber(oferta.gConAmo);
    }
    if (linea.esRemate()) {
        linea.CODCCP = oferta.gCodCcp;
        linea.OP_ESP = oferta.gOpEsp;
    }
    return linea;
}

bool SesionEnCurso(const Mercado& mercado, const Linea& linea) {
    if (linea.esSecundaria()) {
        return mercado.gEstadoSesionS == "A";
    }
    return (linea.reportos || linea.esPrimaria()) && mercado.gEstadoSesionP == "A";
}

bool AdmiteTraslado(const Usuario& usuario, const Linea& linea) {
    if (!usuario.esOperadorDeCasa() || linea.reportos) {
        return usuario.esOperadorDeCasa();
    }
    // An individual title has the opposite effect on each side: it rules out a purchase line, yet
    // lets a sale line through even when it is not all-or-none.
    const bool deTitulo = linea.CODMER == "s" && linea.T_INDV;
    if (!linea.listaVentas()) {
        return linea.esSecundariaNormal() && linea.TN_IND && !deTitulo;
    }
    return linea.esSecundariaNormal() ? linea.TN_IND || deTitulo : !EsParaOtraCasa(linea.CODCCP, usuario);
}

bool AdmiteMarcas(const Contexto& ctx, const Linea& linea, const QString& CODCCP) {
    if (!ctx.usuario.esOperadorDeCasa() || !SesionEnCurso(ctx.mercado, linea)) {
        return false;
    }
    if (linea.esRemate()) {
        return linea.listaVentas() && !EsParaOtraCasa(CODCCP, ctx.usuario);
    }
    if (linea.MODNEG.toUpper() != "N") {
        return false;
    }
    if (!linea.esSecundaria()) {
        return true;
    }
    // Sales need either flag. Purchases must be all-or-none, and outside market "2" they must not
    // be of an individual title: "s" with both flags set is refused, "2" with both is accepted.
    return linea.listaVentas() ? linea.TN_IND || linea.T_INDV : linea.TN_IND && (linea.CODMER == "2" || !linea.T_INDV);
}

} // namespace kob::detalle_de_mercado
