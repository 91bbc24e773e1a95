/*
 * Checks the fields of the secondary entry as the user leaves them, and opens the later fields as
 * the earlier ones are settled. The checks for issue, term, validity, price and amount take a
 * Revision of the current offer, pass it to a rule and return false when the refusal stands. An
 * approved issue replaces oferta_ and, in a new offer, opens the terms or asks for the title
 * first; the term then opens the validity. Price and amount share VALTRA, the shown value of the
 * operation, so either one can reset it or bring it up to date.
 */
#include "entry_common/terminos.h"
#include "entry_secondary/ventana_secundaria.h"
#include "lookups/emisiones.h"

namespace kob {

using namespace secundario;

bool FrmZANTO110200::VALORX_Validate() {
    if (VALORX.isEmpty()) {
        return true;
    }
    VALORX.setText(CompletarSerie(conexion, VALORX.text()));
    Revision revisada = revision();
    if (!AprobarEmision(*this, VALORX, RevisarCampoDeEmision(revisada), EnActivacion)) {
        return false;
    }
    const bool nueva = oferta_.esNueva();
    if (!AprobarCampo(VALORX, nueva ? RevisarEmisionNueva(revisada) : RevisarEmisionEntregada(revisada), !nueva)) {
        return false;
    }
    // The reviewed offer replaces oferta_ only after both checks have passed. What follows reads
    // the issue's data from it.
    oferta_ = revisada;
    if (nueva) {
        abrirParaLaEmision();
    } else if (oferta_.esDeReporto()) {
        NUMTIT.setText(oferta_.gNumOpeReporto);
    }
    return true;
}

/// The issue of a new offer is settled: what comes next depends on it, and the kind can no longer change at will.
void FrmZANTO110200::abrirParaLaEmision() {
    const bool individual = oferta_.T_INDV;
    presentarMercado();
    if (!oferta_.esCompra()) {
        REMATE.setEnabled(false);
    }
    if (oferta_.esNormal() && admiteTodoONada()) {
        Habilitar({&BANDER[kPropia], &BANDER[kDelComprador]}, true);
    }
    // For an individual title in the normal modality the side is now fixed: a purchase loses sale
    // and cross, while a sale or a cross loses purchase.
    if (oferta_.esNormal() && individual) {
        Habilitar(oferta_.esCompra() ? Controles{&OptCVC[kVenta], &OptCVC[kCruzada]} : Controles{&OptCVC[kCompra]},
                  false);
    }
    // A sale or cross of an individual title must describe the title first. Its terms stay closed
    // here until cmdDetalle_Click has taken the characteristics and opens them.
    const bool pideTitulo = individual && !oferta_.esCompra();
    cmdDetalle.setVisible(pideTitulo);
    // With a CDN ticked the reference is not hidden, since siCDN_Click shows it for the number of
    // the CDN.
    if (pideTitulo || !siCDN.checked()) {
        mostrarReferencia(pideTitulo);
    }
    if (!pideTitulo) {
        habilitarTerminos(true);
    }
    VALORX.setEnabled(false);
    Text1.focus();
    PLAORD.focus();
}

void FrmZANTO110200::listaDeEmisiones() {
    ctx.seleccion.gLstCodMer = oferta_.CODMER;
    ctx.seleccion.gLstModNeg = oferta_.MODNEG;
    ElegirEmision(*this, VALORX);
}

bool FrmZANTO110200::PLAORD_Validate() {
    // Zero days is a real term and is judged, unlike a zero price or amount. A term already
    // accepted is not judged again.
    if (!(PLAORD.value() >= 0) || PLAORD.accepted()) {
        return true;
    }
    Revision revisada = revision();
    if (!AprobarCampo(PLAORD, RevisarCampoDePlazo(revisada), EnActivacion)) {
        return false;
    }
    // The term is accepted, and the validity opened, for a new normal offer that is not a cross,
    // or for a repo that is not being changed. In other cases the term is judged again each time.
    const bool reposa = oferta_.esNueva() && oferta_.esNormal() && !oferta_.esCruce();
    if (reposa || (oferta_.esDeReporto() && !oferta_.esModificacion())) {
        PLAORD.setAccepted(true);
        FECVEN.setEnabled(true);
    }
    return true;
}

/// The validity was judged by the accepted term, and goes with it.
void FrmZANTO110200::PLAORD_Cambio() {
    PLAORD.clear();
    if (oferta_.esNueva()) {
        cerrarVigencia();
    }
}

bool FrmZANTO110200::FECVEN_Validate() {
    Revision revisada = revision();
    if (FECVEN.isEmpty() || AprobarCampo(FECVEN, RevisarCampoDeVigencia(revisada))) {
        return true;
    }
    // A refused date is replaced by the server's date, yet the result is still false.
    FECVEN.setValue(ctx.mercado.gFechaServidor);
    return false;
}

bool FrmZANTO110200::PRECIO_Validate() {
    if (!(PRECIO.value() > 0)) {
        VALTRA.setText("0");
        return true;
    }
    Revision revisada = revision();
    if (!AprobarCifra(PRECIO, VALTRA, RevisarCampoDePrecio(revisada), EnActivacion && !oferta_.esDeReporto())) {
        return false;
    }
    // The minimum is checked on price and amount together, so it waits until there is an amount.
    // It is also skipped during activation and for offers that are not of shares.
    if (!oferta_.esDeAcciones() || EnActivacion || !(VALNOM.value() > 0)) {
        return true;
    }
    mostrarValorDeOperacion();
    return AprobarCifra(PRECIO, VALTRA, RevisarMinimoDeModalidad(revisada), false);
}

bool FrmZANTO110200::VALNOM_Validate() {
    // Only a zero amount resets the shown value. A negative one skips the checks and leaves VALTRA
    // alone.
    if (VALNOM.value() == 0) {
        VALTRA.setText("0");
    }
    if (!(VALNOM.value() > 0)) {
        return true;
    }
    Revision revisada = revision();
    if (!AprobarCifra(VALNOM, VALTRA, RevisarCampoDeMonto(revisada), EnActivacion)) {
        return false;
    }
    if (PRECIO.value() > 0) {
        mostrarValorDeOperacion();
    }
    // Unlike PRECIO_Validate, this asks for the minimum even when there is no price yet.
    return AprobarCifra(VALNOM, VALTRA, RevisarMinimoDeModalidad(revisada), EnActivacion);
}

bool FrmZANTO110200::CODCCP_Validate() {
    return CODCCP.isEmpty() || CODCCP.accepted() || AprobarContraparte(*this, CODCCP, oferta_.CODCCM, oferta_.MODNEG);
}

void FrmZANTO110200::ListaCasas() {
    ElegirContraparte(*this, CODCCP, oferta_.CODCCM, oferta_.MODNEG);
}

} // namespace kob
