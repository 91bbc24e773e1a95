// The checks that the repo entry runs when the user leaves its issue, its reference title or a term.

#include "entry_repo/recompra.h"
#include "entry_repo/ventana.h"
#include "rules/emision.h"
#include "rules/plazos.h"

namespace kob {

// An empty or already accepted issue passes without a query. Otherwise the code is completed,
// loaded and judged, and oferta_ changes only after approval, so a refused code leaves the earlier
// issue in the offer.
bool FrmZanto110000::VALORX_Validate() {
    if (VALORX.isEmpty() || VALORX.accepted()) {
        return true;
    }
    // The completed code goes back into the field first, because the load, the block check and the
    // log entry below read it from there.
    VALORX.setText(CompletarSerie(conexion, VALORX.text()));
    const std::optional<repo::Emision> emision = repo::CargarEmision(conexion, VALORX.text());
    Veredicto veredicto;
    // A missing issue has to be ruled out before the rights are checked, since that branch
    // dereferences emision.
    if (!emision) {
        veredicto = Rechazo{Revalidando ? kEmisionNoEncontrada : kEmisionNoEncontradaF9};
    } else if (EmisionBloqueada(conexion, VALORX.text())) {
        anotar(IntentoDeEmisionBloqueada(VALORX.text()), TipoLog::Advertencia);
        veredicto = Rechazo{kEmisionBloqueada};
    } else {
        veredicto = repo::RevisarDerechos(
            ctx.usuario, *emision,
            "La Casa corredora no esta autorizada a operar en reportos con acciones ... Verifique ");
    }
    if (!AprobarCampo(VALORX, veredicto, Revalidando)) {
        return false;
    }
    // The issue is stored before mostrarTitulo runs, because that method asks the offer whether it
    // admits a title.
    oferta_.emision = *emision;
    mostrarTitulo();
    VALORX.setAccepted(true);
    return true;
}

// Dropping the accepted mark makes the next VALORX_Validate load the issue again. The title goes
// too, as it was checked against the issue being removed.
void FrmZanto110000::VALORX_Cambio() {
    VALORX.setAccepted(false);
    VALORX.clear();
    oferta_.emision = {};
    NUMTIT_Cambio();
    mostrarTitulo();
}

bool FrmZanto110000::NUMTIT_Validate() {
    if (NUMTIT.isEmpty() || NUMTIT.accepted()) {
        return true;
    }
    repo::Emision& emision = oferta_.emision;
    // TIPANO and TIPTAS are filled by VALORX_Validate, and the title query and checks need them. A
    // zero year type or an empty rate type counts as an issue not yet loaded.
    if (VALORX.isEmpty() || emision.TIPANO == 0 || emision.TIPTAS.isEmpty()) {
        tell(kFaltaInformacionDeEmision);
        return false;
    }
    // A change keeps its title, which must still be what it was. Only a maturity takes it anew.
    const bool loCarga = !esModificacion_ || oferta_.esVencimiento();
    const std::optional<db::Row> fila = SelectTituloIndividual(conexion, VALORX.text(), emision.TIPANO, NUMTIT.text());
    // The uses of *fila further down count on this check to refuse a missing row.
    if (!AprobarCampo(NUMTIT, revisarTitulo(fila, loCarga), Revalidando)) {
        return false;
    }
    // A title taken anew is marked accepted and is not queried again. One that is merely compared
    // with the stored title gets no mark here, so the next validation repeats the comparison.
    if (loCarga) {
        oferta_.titulo = TituloDeFila(*fila, emision.TIPTAS);
        NUMTIT.setAccepted(true);
    } else if (!AprobarCampo(NUMTIT, CompararTitulo(*fila, oferta_.titulo, emision.TIPTAS), true)) {
        return false;
    }
    emision.DV = (*fila)["DV"].number().valueOr(0);
    return true;
}

// Gives the first refusal found, or nullopt for approval. The second check runs only for a title
// being taken in with its days to report already typed, as it weighs the title's maturity against
// both terms.
Veredicto FrmZanto110000::revisarTitulo(const std::optional<db::Row>& fila, bool loCarga) {
    if (Veredicto veredicto = RevisarTituloDeReferencia(conexion, fila, oferta_.emision.TIPTAS, FechaOrden)) {
        return veredicto;
    }
    if (loCarga && !PLAORD.isEmpty()) {
        return RevisarVigenciaDeReporto(
            ctx, conexion,
            {oferta_.VALORX, FechaOrden, PLALIQ.value(), PLAORD.value(), (*fila)["fecven"].date(), true});
    }
    return std::nullopt;
}

void FrmZanto110000::NUMTIT_Cambio() {
    NUMTIT.setAccepted(false);
    NUMTIT.clear();
    oferta_.titulo = {};
}

void FrmZanto110000::mostrarTitulo() {
    NUMTIT.setVisible(oferta_.admiteTitulo());
    etiqueta(kEtiquetaDeTitulo).setVisible(oferta_.admiteTitulo());
}

bool FrmZanto110000::PLALIQ_Validate() {
    if (const RangoDePlazos rango{ctx.parametros.gParT3Min, ctx.parametros.gParT3Max}; rango.excluye(PLALIQ.value())) {
        tell(rango.mensaje());
        return false;
    }
    // The repurchase has moved. Its refusal empties the days to report, and lets the user go there.
    if (!PLALIQ.isEmpty()) {
        PLAORD_Validate();
    }
    return true;
}

// The checks stop at the first refusal: the range of the report days, then that of the settlement
// days, then the repurchase built from both. The middle refusal is raised on PLALIQ although the
// user is leaving PLAORD.
bool FrmZanto110000::PLAORD_Validate() {
    if (PLAORD.isEmpty()) {
        return true;
    }
    const repo::Oferta& oferta = leerCampos();
    return AprobarCampo(PLAORD, RevisarRangoDeReporto(ctx.parametros, oferta.PLAORD)) &&
           AprobarCampo(PLALIQ, RevisarRangoDeLiquidacion(ctx.parametros, oferta.PLALIQ)) &&
           AprobarCampo(PLAORD,
                        RevisarRecompra(ctx, conexion, repo::PlazosDe(FechaOrden, oferta, repo::Vencimiento(oferta))));
}

} // namespace kob
