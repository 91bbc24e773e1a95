/*
 * Fills the offer and the fields from the data handed over by the screen that opened the window.
 * CargarDatosOferta picks one of three courses: a new offer with the user's identity, an answer
 * that takes the handed-over terms but the user's identity, or a change that keeps the identity of
 * the existing order. Market, modality and side are set first, because the later steps choose what
 * to take by asking oferta_ about its kind. An origin that is not listed leaves everything
 * untouched.
 */
#include "entry_secondary/ventana_secundaria.h"

namespace kob {

void FrmZANTO110200::CargarDatosOferta() {
    const QString& origen = ctx.apertura.gPantallaOrigen;
    if (origen == "1010002") { // The board: a new offer, an answer to a normal one, an answer to an auction sale.
        comenzarOferta("N", "V");
        // On a new offer from the board, a user of any type but "L" gets the house account in both
        // client blocks. An answer to a normal offer gives it to type "R" alone, and just in the
        // first block.
        if (ctx.usuario.gTipoOperacion != "L") {
            fijarCuentaDeLaCasa(primero);
            fijarCuentaDeLaCasa(comprador);
        }
        titular(kVentaNormal);
    } else if (origen == "1010003") {
        responderNormal();
    } else if (origen == "1010004") {
        responderOrden(ctx.oferta.gModNeg);
        REMATE.setChecked(true);
        titular("Ingreso Compra Remate");
    } else if (origen == "1201001") {
        modificarDesdeAdministracion();
    } else if (origen == "2700001") { // Agreed prices: a sale, its confirmation, its change.
        comenzarOferta("P", "V");
        titular("Ingreso Venta Precios Convenidos");
    } else if (origen == "2700002") {
        responderOrden("P");
        // The counterparty is set here because tomarOferta does not take it.
        CODCCP.setText(ctx.oferta.gCodCcp);
        titular("Ingreso Compra Precios Convenidos");
    } else if (origen == "2700003") {
        modificar("P", "V");
        CODCCP.setText(ctx.oferta.gCodCcp);
        BANDER[kPropia].setChecked(ctx.oferta.gOpEsp == 1);
        tomarInternacional();
        titular("Modificación Venta Precios Convenidos");
    } else if (origen == "Menu2") {
        comenzarOferta("C", "*");
        titular("Ingreso Operación Cruzada Cruce");
    }
}

// Puts the user, house and agent of the session into the offer, with the server's date as
// validity. A change of an order must not pass through here, or it would lose the identity and
// date of that order.
void FrmZANTO110200::ponerIdentidad() {
    oferta_.CODMIE = ctx.usuario.gCodUsuario;
    oferta_.CODCCM = ctx.usuario.gCasa;
    oferta_.CODACB = ctx.usuario.gAgente;
    primero.titular.setText(oferta_.CODCCM);
    comprador.titular.setText(oferta_.CODCCM);
    FECVEN.setValue(ctx.mercado.gFechaServidor);
}

void FrmZANTO110200::fijarCuentaDeLaCasa(BloqueDeCliente& bloque) {
    bloque.fijarCuentaPropia(ctx.usuario.cuentaCasa);
    abrirBloque(bloque);
}

void FrmZANTO110200::comenzarOferta(const QString& MODNEG, const QString& TIPORD) {
    oferta_.CODMER = "s";
    oferta_.MODNEG = MODNEG;
    oferta_.TIPORD = TIPORD;
    ponerIdentidad();
    ponerPlazo(plazoMinimo());
}

// Takes the terms of the handed-over offer but not the identity, which each caller settles in its
// own way.
void FrmZANTO110200::tomarOferta(const QString& MODNEG, const QString& TIPORD) {
    const OfertaEntregada& entregada = ctx.oferta;
    oferta_.CODMER = entregada.gCodMer;
    oferta_.MODNEG = MODNEG;
    oferta_.TIPORD = TIPORD;
    oferta_.T_INDV = entregada.gTIndv == 1;
    oferta_.NO_MUL = entregada.gNoMul == 1;
    // Needs the market and the issue flags already in the offer, since it lays out the fields by
    // whether the offer is of shares.
    presentarMercado();
    VALORX.setText(entregada.gValorx);
    PLAORD.setValue(entregada.gPlaOrd);
    PRECIO.setValue(entregada.gPrecio);
    VALNOM.setValue(entregada.gValNom);
    // Comes last because it works out the value from the price and amount just set.
    mostrarValorDeOperacion();
}

void FrmZANTO110200::tomarTitulo() {
    oferta_.titulo = {parseDate(ctx.oferta.gFVent), ctx.oferta.gTasVig, ctx.oferta.gPeriod};
}

void FrmZANTO110200::tomarOrden() {
    // An order number of zero or less means that there is none: 0 becomes an empty Number, while
    // 1250 is kept as 1250.
    oferta_.NUMORD = ctx.oferta.gNumOrd > 0 ? Number(ctx.oferta.gNumOrd) : Number();
    oferta_.FECORD = parseDate(ctx.oferta.gFecOrd);
}

void FrmZANTO110200::tomarInternacional() {
    // The reference number is taken only with the international flag, so otherwise the field keeps
    // what it had.
    if (ctx.oferta.gOpInt == 1) {
        BANDER[kInternacional].setChecked(true);
        NUMREF.setValue(parseNumber(ctx.oferta.gNumRef));
    }
}

void FrmZANTO110200::responderNormal() {
    const OfertaEntregada& entregada = ctx.oferta;
    // The handed-over side is the one that the user takes, so "V" here makes the answer a sale.
    const bool vende = entregada.gTipOrd == "V";
    tomarOferta(entregada.gModNeg, entregada.gTipOrd);
    ponerIdentidad();
    if (!vende && oferta_.esDeTituloIndividual()) {
        tomarTitulo();
        // The term and price of the offer being answered are kept apart from the fields, so that
        // later typing does not alter them.
        oferta_.PLAORD2 = PLAORD.value();
        oferta_.PRECIO2 = PRECIO.value();
        // True when the offer being answered is all or none and the issue is not flagged as
        // NO_MUL: a gNoMul of 0 with a gTnOrdContra of 1 gives true, while a gNoMul of 1 gives
        // false.
        oferta_.TN_IND = !oferta_.NO_MUL && entregada.gTnOrdContra == 1;
    }
    if (!vende && entregada.gEsCDN == "S") {
        tomarTitulo();
        NUMTIT.setText(entregada.gTitRef);
    }
    if (ctx.usuario.gTipoOperacion == "R") {
        fijarCuentaDeLaCasa(primero);
    }
    titular(vende ? kVentaNormal : kCompraNormal);
}

// Answers one particular order, always as its buyer. The number and date of that order therefore
// go into the offer, which responderNormal does not do.
void FrmZANTO110200::responderOrden(const QString& MODNEG) {
    tomarOferta(MODNEG, "C");
    ponerIdentidad();
    tomarOrden();
    if (oferta_.esDeTituloIndividual()) {
        tomarTitulo();
    }
    BANDER[kPropia].setChecked(ctx.oferta.gOpEsp == 1);
}

void FrmZANTO110200::modificar(const QString& MODNEG, const QString& TIPORD) {
    const OfertaEntregada& entregada = ctx.oferta;
    tomarOferta(MODNEG, TIPORD);
    tomarOrden();
    oferta_.PRECIO2 = entregada.gPrecio;
    // The identity comes from the order rather than from the session, so a change made by another
    // user leaves the owner as it was.
    oferta_.CODMIE = entregada.gCodMie;
    oferta_.CODCCM = entregada.gCodCcm;
    oferta_.CODACB = entregada.gCodAcb;
    // The values are matched by position: client, sector, the three parts of the account and the
    // commission.
    primero.poner({entregada.gCodCli, entregada.gCodSec, entregada.gCtaCli, entregada.gCtaCod, entregada.gCtaTcu,
                   entregada.gComCcb});
    FECVEN.setValue(parseDate(entregada.gFecVen));
    if (TIPORD == "V" && oferta_.esDeTituloIndividual()) {
        tomarTitulo();
        NUMTIT.setText(entregada.gTitRef);
    }
}

void FrmZANTO110200::modificarDesdeAdministracion() {
    const OfertaEntregada& entregada = ctx.oferta;
    modificar(entregada.gModNeg, entregada.gTipOrd);
    // Set for each change that comes this way, because modificar takes the title only for a sale
    // of an individual title.
    oferta_.titulo.F_VENT = parseDate(entregada.gFVent);
    if (oferta_.esDeRentaFija() && oferta_.esDeReporto()) {
        OptCVC[kVentaReporto].preset();
        setCaption("Modificación de Reporto en Mercado Secundario");
    }
    if (oferta_.esNormal()) {
        // The same box stands for all or none in a normal offer and for a special operation in an
        // auction, so each branch fills it from a different value.
        BANDER[kPropia].setChecked(entregada.gTnOrd == 1);
        if (oferta_.TIPORD == "V") {
            tomarInternacional();
        }
        titular(oferta_.TIPORD == "V" ? "Modificación Venta Normal" : "Modificación Compra Normal");
    } else if (oferta_.MODNEG == "R") {
        REMATE.setChecked(true);
        CODCCP.setText(entregada.gCodCcp);
        BANDER[kPropia].setChecked(entregada.gOpEsp == 1);
        tomarInternacional();
        titular("Modificación Venta Remate");
    }
}

} // namespace kob
