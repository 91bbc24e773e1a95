/*
 * Moves the window from one side of an offer to another: sale, purchase, cross or sale of a repo
 * position. OptCVC_Click empties the amounts, marks the side and, for a new offer, hands over to
 * one transition. pasarAVenta, pasarACompra and pasarACruce read the side being left from
 * oferta_.TIPORD, carry over or empty the parties, and only then write the new TIPORD and title,
 * so that order must hold.
 */
#include "entry_secondary/ventana_secundaria.h"

namespace kob {

void FrmZANTO110200::OptCVC_Click() {
    LimpiarDatosOferta();
    for (const Opcion opcion : {kVenta, kCompra, kVentaReporto}) {
        if (OptCVC[opcion].selected()) {
            marcarLado(opcion);
        }
    }
    NUMTIT.clear();
    if (!oferta_.esNueva()) {
        return;
    }
    // Has to precede the transitions: for a repo position it unticks the buyer's box that
    // tomarReporto ticked, which pasarACompra would otherwise carry over as the purchase's own all
    // or none.
    olvidarTitulo();
    PLAORD.setAccepted(false);
    cerrarVigencia();

    if (REMATE.checked()) {
        cambiarLadoDelRemate();
    } else if (OptCVC[kCruzada].selected()) {
        // The title is still that of the side being left. From kVentaDeReporto both tests hold and
        // the cross is a repo one; from kVentaNormal the first fails and it is a normal one.
        pasarACruce(!seTitula(kVentaNormal) && !seTitula(kCompraNormal));
    } else if (OptCVC[kCompra].selected()) {
        pasarACompra();
    } else {
        pasarAVenta(OptCVC[kVenta].selected() ? kVentaNormal : kVentaDeReporto);
    }
    rotularCuenta();
    rotularBandera();
    abrirBloque(primero);
    abrirBloque(comprador);
    VALORX.setEnabled(true);
    // Comes last because it closes VALORX and the account that the lines above have just opened.
    if (vendeReporto()) {
        prepararReporto();
    }
}

/// The underline stays on the last single side, also while the offer is a cross.
void FrmZANTO110200::marcarLado(Opcion opcion) {
    // NUMTIT_Validate reads this underline: while it lies on kVentaReporto, a number is not
    // checked as an ordinary title.
    for (const Opcion otra : {kVenta, kCompra, kVentaReporto}) {
        OptCVC[otra].setUnderlined(otra == opcion);
    }
    const bool deReporto = opcion == kVentaReporto;
    ponerPlazo(deReporto ? 0 : 3);
    siCDN.setEnabled(!deReporto);
    if (deReporto) {
        siCDN.setChecked(false);
        return;
    }
    const bool vendeCDN = opcion == kVenta && siCDN.checked();
    verCDNS(vendeCDN);
    mostrarReferencia(vendeCDN);
}

/// An auction is a sale or a cross; any other option leaves it what it is.
void FrmZANTO110200::cambiarLadoDelRemate() {
    const bool cruce = OptCVC[kCruzada].selected();
    if (!cruce && !OptCVC[kVenta].selected()) {
        return;
    }
    if (cruce) {
        vaciarContraparte();
    } else {
        comprador.reiniciar();
    }
    mostrarComprador(cruce);
    mostrarContraparte(!cruce);
    oferta_.TIPORD = cruce ? "*" : "V";
    titular(cruce ? kCruceDeRemate : kVentaDeRemate);
}

void FrmZANTO110200::pasarAVenta(const char* clase) {
    if (oferta_.esCompra()) {
        vaciarLado();
        Mostrar({&BANDER[kInternacional], &REMATE}, true);
    } else if (oferta_.esCruce()) {
        BANDER[kDelComprador].setChecked(false);
        dejarElCruce();
    }
    oferta_.TIPORD = "V";
    titular(clase);
}

void FrmZANTO110200::pasarACompra() {
    if (oferta_.TIPORD == "V") {
        vaciarLado();
    } else if (oferta_.esCruce()) {
        // The buyer of the cross becomes the only side.
        const bool todoONada = BANDER[kDelComprador].checked();
        BANDER[kDelComprador].setChecked(false);
        BANDER[kPropia].setChecked(todoONada);
        // Copied before dejarElCruce, which resets the buyer's block.
        primero.poner(comprador.valores());
        dejarElCruce();
    }
    BANDER[kInternacional].setChecked(false);
    Mostrar({&BANDER[kInternacional], &REMATE}, false);
    oferta_.TIPORD = "C";
    titular(kCompraNormal);
}

void FrmZANTO110200::pasarACruce(bool deReporto) {
    if (!deReporto) {
        mostrarReferencia(siCDN.checked());
    }
    BANDER[kDelComprador].setVisible(true);
    const bool todoONada = BANDER[kPropia].checked();
    if (oferta_.esCompra()) {
        // The only side becomes the buyer.
        BANDER[kPropia].setChecked(false);
        BANDER[kDelComprador].setChecked(todoONada);
        comprador.poner(primero.valores());
        primero.reiniciar();
        Mostrar({&BANDER[kInternacional], &REMATE}, true);
    } else if (todoONada) {
        // The sale being left is already all or none, and kCondiciones refuses a cross with that
        // condition on both parties.
        BANDER[kDelComprador].setEnabled(false);
    }
    ponerCalendario(false);
    mostrarComprador(true);
    oferta_.TIPORD = "*";
    titular(deReporto ? kCruceDeReporto : kCruceNormal);
}

void FrmZANTO110200::vaciarLado() {
    primero.reiniciar();
    comprador.reiniciar();
    BANDER[kPropia].setChecked(false);
}

// Only hides the buyer's box; both callers have unticked it first. TIPORD is left for them to set.
void FrmZANTO110200::dejarElCruce() {
    comprador.reiniciar();
    mostrarComprador(false);
    BANDER[kDelComprador].setVisible(false);
    ponerCalendario(true);
}

/// The operation brings everything but the price.
void FrmZANTO110200::prepararReporto() {
    // tomarReporto fills these closed fields once the number in NUMTIT has been validated.
    Habilitar({&VALORX, &PLAORD, &VALNOM, &primero.cliente, &primero.sector}, false);
    primero.habilitarCuenta(false);
    ponerPlazo(0);
    cmdDetalle.setVisible(false);
    mostrarReferencia(true);
    Habilitar({&NUMTIT, &PRECIO}, true);
    NUMTIT.focus();
}

} // namespace kob
