// The repo entry's accept command: an order is sent, a previous offer stored.

#include "entry_repo/oferta_previa.h"
#include "entry_repo/orden.h"
#include "entry_repo/revision.h"
#include "entry_repo/texto_de_log.h"
#include "entry_repo/ventana.h"

namespace kob {

// Covers only what the fields hold: the side, the order number and its date stay as they already
// were in oferta_. It returns the member itself, so the issue and title that RevisarOferta loads
// end up in oferta_ and are used when sending or storing.
repo::Oferta& FrmZanto110000::leerCampos() {
    oferta_.VALORX = VALORX.text();
    oferta_.NUMTIT = NUMTIT.text();
    oferta_.PLALIQ = PLALIQ.value();
    oferta_.PLAORD = PLAORD.value();
    oferta_.RENDIM = RENDIM.value();
    oferta_.VALNOM = VALNOM.value();
    oferta_.FECVEN = FECVEN.value();
    oferta_.parte = parte_.valores();
    oferta_.comprador = comprador_.valores();
    return oferta_;
}

void FrmZanto110000::AceptarOferta() {
    // A closed field counts as assigned, since in a change the user cannot go back to it to have
    // it accepted. T_INDV2 is left at its default for the review to set.
    const repo::Revision revision{.ctx = ctx,
                                  .conexion = conexion,
                                  .oferta = leerCampos(),
                                  .FechaOrden = FechaOrden,
                                  .EsOfertaPrevia = EsOfertaPrevia,
                                  .esModificacion = esModificacion_,
                                  .emisionSinAsignar = VALORX.enabled() && !VALORX.accepted(),
                                  .tituloSinAsignar = NUMTIT.enabled() && !NUMTIT.accepted()};
    if (!Aprobar(*this, repo::RevisarOferta(revision))) {
        return;
    }
    // From here on oferta_ holds the checked fields and the freshly loaded issue. Previous offers
    // are stored, live ones sent.
    if (EsOfertaPrevia) {
        esModificacion_ ? cambiarOfertaPrevia() : guardarOfertaPrevia();
    } else if (esModificacion_) {
        enviarCambio();
    } else {
        enviar(repo::OrdenNueva(ctx.usuario, oferta_), "Ingreso de orden" + repo::DescripcionDeOrden(oferta_));
    }
}

void FrmZanto110000::enviarCambio() {
    // Compared after the review, so an offer that no longer passes is refused even if nothing was
    // touched.
    if (repo::MantieneLosValores(ctx.usuario, oferta_, original_)) {
        cerrarSinCambios();
        return;
    }
    enviar(repo::OrdenDeCambio(ctx.usuario, oferta_), repo::TextoDeCambioDeOrden(ctx.usuario, oferta_, original_),
           repo::Referencia(oferta_));
}

void FrmZanto110000::guardarOfertaPrevia() {
    // On failure the window stays open with its data, and nothing is logged.
    if (!repo::InsertarOfertaPrevia(ctx, conexion, oferta_)) {
        Aprobar(*this, Rechazo{"No se puede obtener el número de orden previa ...Verifique"});
        return;
    }
    anotar(repo::TextoDeOfertaPrevia(oferta_));
    // The row is stored: whatever becomes of the signal, the window must not stay to store it again.
    attempt([this] { EnviarSenal(ctx); });
    unload();
}

/// Sends no signal: the opener does, when it releases its lock on the row.
void FrmZanto110000::cambiarOfertaPrevia() {
    // Closes without writing or logging when nothing differs from the original.
    if (repo::PreviaSinCambios(ctx.usuario, oferta_, original_)) {
        cerrarSinCambios();
        return;
    }
    // The result selects only the status; the text of the attempted change is passed to concluir
    // in both cases.
    const bool guardada = repo::ActualizarOfertaPrevia(ctx.usuario, conexion, oferta_, original_);
    concluir(repo::TextoDeCambioDeOfertaPrevia(ctx.usuario, oferta_, original_),
             guardada ? kAceptado : repo::kPreviaNoDisponible, repo::Referencia(oferta_));
}

} // namespace kob
