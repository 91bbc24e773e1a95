/*
 * Decides which controls are shown and which can be edited, once the offer has been loaded.
 * darForma chooses one shape out of change, purchase in answer, sale and agreed cross, and the
 * first that fits wins. These methods read the kind of offer from oferta_, so the data must be in
 * place before they run. For a change or a purchase in answer, cargarCDN comes after the shape and
 * adjusts it when the title is a CDN.
 */
#include "entry_secondary/ventana_secundaria.h"

namespace kob {

void FrmZANTO110200::darForma() {
    rotularBandera();
    // Tested first because a sale being changed also has side "V", and would otherwise get the
    // open fields of a new sale.
    if (oferta_.esModificacion()) {
        formarModificacion();
        cargarCDN();
    } else if (oferta_.esCompra() && oferta_.esRespuesta()) {
        formarCompra();
        cargarCDN();
    } else if (oferta_.TIPORD == "V") {
        formarVenta();
    } else if (oferta_.esCruce() && oferta_.MODNEG == "C") {
        fijarLado();
        OptCVC[kVentaReporto].setVisible(false);
        Mostrar({&BANDER[kPropia], &BANDER[kInternacional]}, true);
        // The terms stay closed until the issue is approved, when abrirParaLaEmision opens them.
        habilitarTerminos(false);
        FECVEN.setEnabled(false);
        mostrarComprador(true);
    }
}

/// Names the side in place of the options.
void FrmZANTO110200::fijarLado() {
    // The repo sale option is not among these; formarCompra and formarModificacion hide it
    // themselves.
    Mostrar({&OptCVC[kVenta], &OptCVC[kCruzada], &OptCVC[kCompra]}, false);
    LblVinetacv.setText(oferta_.esCruce() ? "Cruzada" : oferta_.esCompra() ? "Compra" : "Venta");
    LblVinetacv.setVisible(true);
    rotularCuenta();
}

void FrmZANTO110200::habilitarTerminos(bool habilitados) {
    Habilitar({&PLAORD, &PRECIO, &VALNOM}, habilitados);
}

// Needs both the system parameter at "S" and an offer that can be divided, since one that is
// indivisible leaves no part to choose.
bool FrmZANTO110200::admiteTodoONada() const {
    return ctx.parametros.gParTN == "S" && !oferta_.esIndivisible();
}

void FrmZANTO110200::formarCompra() {
    fijarLado();
    OptCVC[kVentaReporto].setVisible(false);
    siCDN.setEnabled(false);
    // An answer to a normal offer may still choose its amount, unless the offer is indivisible. An
    // answer to an auction or to an agreed price takes the terms as they are, so they are closed.
    if (oferta_.esNormal()) {
        Habilitar({&VALORX, &FECVEN}, false);
        BANDER[kPropia].setVisible(true);
        BANDER[kPropia].setEnabled(admiteTodoONada());
        VALNOM.setEnabled(!oferta_.esIndivisible());
    } else if (oferta_.MODNEG == "R" || oferta_.MODNEG == "P") {
        Habilitar({&VALORX, &FECVEN, &REMATE, &BANDER[kPropia]}, false);
        habilitarTerminos(false);
        BANDER[kPropia].setVisible(true);
        REMATE.setVisible(oferta_.MODNEG == "R");
    }
}

void FrmZANTO110200::formarVenta() {
    Mostrar({&BANDER[kPropia], &BANDER[kInternacional]}, true);
    FECVEN.setEnabled(false);
    // There are three kinds of sale: an agreed one with its terms closed, an answer with its issue
    // fixed, and a new one that keeps the side options and can become an auction if gParSR allows
    // it.
    if (oferta_.MODNEG == "P") {
        fijarLado();
        mostrarContraparte(true);
        lblContraparte.setUnderlined(true);
        habilitarTerminos(false);
    } else if (oferta_.esRespuesta()) {
        fijarLado();
        VALORX.setEnabled(false);
        BANDER[kPropia].setEnabled(admiteTodoONada());
    } else {
        rotularCuenta();
        REMATE.setVisible(true);
        REMATE.setEnabled(ctx.parametros.gParSR == "S");
        // Both boxes wait for the issue, which decides whether all or none is admitted.
        // REMATE_Click opens the first one earlier for an auction.
        Habilitar({&BANDER[kPropia], &BANDER[kDelComprador]}, false);
        ponerCalendario(true);
        habilitarTerminos(false);
    }
}

/// Only the price stays open.
void FrmZANTO110200::formarModificacion() {
    fijarLado();
    OptCVC[kVentaReporto].setVisible(false);
    primero.setEnabled(false);
    Habilitar({&VALORX, &NUMTIT, &cmdDetalle, &PLAORD, &VALNOM, &FECVEN, &siCDN, &REMATE, &CODCCP, &BANDER[kPropia],
               &BANDER[kInternacional]},
              false);

    const bool remate = oferta_.MODNEG == "R";
    const bool dirigida = remate || oferta_.MODNEG == "P";
    // Auction and agreed changes count as sales whatever TIPORD says. With modality "R" the
    // counterparty is shown and underlined; with "N" and side "C" there is no counterparty,
    // international box or title reference.
    const bool venta = dirigida || (oferta_.esNormal() && oferta_.TIPORD == "V");
    BANDER[kPropia].setVisible(dirigida || oferta_.esNormal());
    BANDER[kInternacional].setVisible(venta);
    REMATE.setVisible(remate);
    mostrarContraparte(dirigida);
    lblContraparte.setUnderlined(remate);
    mostrarReferencia(venta && oferta_.esDeTituloIndividual());
    // Follows the line above, which has just settled whether the title is visible.
    cmdDetalle.setVisible(NUMTIT.visible());
}

// Does nothing unless a CDN was handed over with its title. If the title is not found, the user is
// told which account was involved and the CDN panel stays as it was.
void FrmZANTO110200::cargarCDN() {
    const OfertaEntregada& entregada = ctx.oferta;
    if (entregada.gTitRef.isEmpty() || entregada.gEsCDN != "S") {
        return;
    }
    const std::optional<db::Row> titulo =
        SelectTituloIndividual(conexion, VALORX.text(), oferta_.esModificacion() ? NUMTIT.text() : entregada.gTitRef);
    if (!titulo) {
        const Parte parte = primero.valores();
        // The middle part of the account is padded to five digits, so 42 reads as 00042.
        tell("El cliente casa de la cuenta " + parte.titular + '-' + formatNumber(parte.correlativo, "00000") + '-' +
             parte.tipo + " no se ha encontrado, favor de verificar");
        return;
    }
    siCDN.setChecked(true);
    // Must come before the panel is filled, because verCDNS empties it.
    verCDNS(true);
    panelCDN.mostrar(*titulo);
    VALORX.setText((*titulo)["emision"].text());
    // A purchase in answer shows the title and its button but locks both, along with the term. A
    // change needs none of this, as formarModificacion has already closed them.
    if (!oferta_.esModificacion()) {
        mostrarReferencia(true);
        cmdDetalle.setVisible(true);
        Habilitar({&PLAORD, &NUMTIT, &cmdDetalle}, false);
    }
}

} // namespace kob
