/*
 * Handles the check boxes and the title button of the secondary entry, turning each tick into a
 * change of the offer and of the controls around it. REMATE_Click moves a new sale or cross
 * between normal and auction, siCDN_Click opens or closes the CDN panel, and BANDER_Click records
 * the flags, whose meaning depends on the modality. The modality in oferta_ is therefore shared
 * state, and the flags are cleared before it changes.
 */
#include "entry_secondary/ventana_secundaria.h"
#include "lookups/detalle_de_emision.h"

namespace kob {

void FrmZANTO110200::siCDN_Click() {
    if (ctx.oferta.gEsCDN == "S") { // Ticked by the load, for a CDN that was handed over.
        return;
    }
    const bool esCDN = siCDN.checked();
    NUMTIT.clear();
    mostrarReferencia(esCDN && !OptCVC[kCompra].selected());
    PRECIO.setEnabled(esCDN);
    if (!esCDN) {
        verCDNS(false);
        return;
    }
    ponerPlazo(3);
    if (OptCVC[kVenta].selected()) {
        verCDNS(true);
        NUMTIT.focus();
    } else if (OptCVC[kCompra].selected()) {
        verCDNS(false);
        // The underline of the options is read as state here. A cross shows the panel unless
        // kVentaReporto is underlined, and the panel is enabled only if kCompra is.
        VALORX.focus();
    } else if (OptCVC[kCruzada].selected() && !OptCVC[kVentaReporto].font().underline) {
        verCDNS(true, OptCVC[kCompra].font().underline);
    }
}

void FrmZANTO110200::REMATE_Click() {
    if (oferta_.esCompra() || oferta_.esModificacion()) {
        return;
    }
    const bool remate = REMATE.checked();
    OptCVC[kCompra].setEnabled(!remate);
    // Unticked while they still mean what they meant.
    BANDER[kPropia].setChecked(false);
    if (oferta_.esCruce()) {
        BANDER[kDelComprador].setChecked(false);
        BANDER[kDelComprador].setVisible(!remate);
        titular(remate ? kCruceDeRemate : kCruceNormal);
    } else {
        // An auction sale names a counterparty and has its validity closed; going back to normal
        // empties the counterparty. A cross has its buyer's box hidden or shown instead.
        remate ? cerrarVigencia() : vaciarContraparte();
        mostrarContraparte(remate);
        ponerCalendario(!remate);
        titular(remate ? kVentaDeRemate : kVentaNormal);
    }
    // Set before rotularBandera, which takes the wording and colour of the box from the modality.
    oferta_.MODNEG = remate ? "R" : "N";
    BANDER[kPropia].setEnabled(remate);
    rotularBandera();
    ponerPlazo(plazoMinimo());
    (remate ? CODCCP : VALORX).focus();
}

void FrmZANTO110200::BANDER_Click(Bandera bandera) {
    ui::CheckBox& casilla = BANDER[bandera];
    const bool marcada = casilla.checked();
    // The same box is read by modality. Ticking kPropia under "N" sets TN_ORD, while under a
    // special modality it sets OP_ESP. A tick that fits no case, such as kInternacional on a
    // purchase, is undone at the end.
    if (bandera == kInternacional && (oferta_.TIPORD == "V" || oferta_.esCruce())) {
        oferta_.OP_INT = marcada;
        NUMREF.setVisible(marcada);
        NUMREF.setEnabled(!oferta_.esModificacion());
        marcada ? NUMREF.focus() : NUMREF.clear();
    } else if (bandera != kInternacional && oferta_.esNormal()) {
        (bandera == kPropia ? oferta_.TN_ORD : oferta_.TN_ORC) = marcada;
        // Only one side of a cross can be all or none.
        ui::CheckBox& otra = BANDER[bandera == kPropia ? kDelComprador : kPropia];
        // Ticking one box disables the other, and unticking it enables the other again. A hidden
        // box is left alone.
        if (oferta_.esNueva() && otra.visible()) {
            otra.setEnabled(!marcada);
        }
    } else if (bandera == kPropia && oferta_.tieneModalidadEspecial()) {
        oferta_.OP_ESP = marcada;
        // It waives the band and the minimums, so it cannot be taken back once values have passed under it.
        if (marcada) {
            casilla.setEnabled(false);
        }
    } else {
        casilla.setChecked(false);
    }
}

void FrmZANTO110200::cmdDetalle_Click() {
    if (VALORX.isEmpty()) {
        return;
    }
    // Without a result nothing changes and the button can be used again. With one, the title is
    // locked and the terms that abrirParaLaEmision left closed are opened.
    if (const auto titulo = IngresarCaracteristicas(*this, VALORX.text(), oferta_.emision.TIPTAS)) {
        oferta_.titulo = *titulo;
        Habilitar({&NUMTIT, &cmdDetalle}, false);
        habilitarTerminos(true);
        Text1.focus();
    }
}

} // namespace kob
