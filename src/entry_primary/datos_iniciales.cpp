/*
 * Fills the window from the screen that opened it. `CargarDatosOferta` picks one of three paths:
 * `comenzarOferta` for a new offer, `responder` for a purchase that answers one, `modificar` for a
 * change. The last two share `tomarOferta`, which copies the offer handed over in `ctx.oferta`,
 * and differ in whose identity they add: the user's or the original owner's.
 */
#include "entry_primary/ventana_primaria.h"

namespace kob {

void FrmZANTO110100::CargarDatosOferta() {
    const QString& origen = ctx.apertura.gPantallaOrigen;
    const Usuario& usuario = ctx.usuario;
    // Another user has no rights yet at this point; for an administrator they come with the member
    // that `CODMIE_Validate` accepts.
    if (usuario.esOperadorDeCasa()) {
        oferta_.derechos = {usuario.gTitex1, usuario.gTitex2, usuario.gNegAfp, usuario.gOpeGar};
    }
    if (origen == "1010002") { // The board: a new sale, an answer to a normal one, an answer to an auction sale.
        comenzarOferta(usuario.esOperadorDeCasa() ? "N" : "n", "V");
        fijarCuentaDeLaCasa();
    } else if (origen == "1010003") {
        responder(ctx.oferta.gModNeg);
        // Must follow `responder`, which fills in the offered amount. The buyer types his own,
        // while `oferta_.MONTO` still holds the offered one.
        VALNOM.clear();
        VALTRA.setText("0");
        fijarCuentaDeLaCasa();
    } else if (origen == "1010004") {
        responder(ctx.oferta.gModNeg);
    } else if (origen == "1201001") {
        modificar(ctx.oferta.gModNeg);
    } else if (origen == "2700001") { // Agreed prices: a sale, its confirmation, its change.
        comenzarOferta("P", "V");
    } else if (origen == "2700002") {
        responder("P");
    } else if (origen == "2700003") {
        modificar("P");
    } else if (origen == "Menu1") {
        comenzarOferta("C", "*");
    }
    // Comes last, because `clase` reads the kind of offer that the branches above have set.
    setCaption(caption() + clase());
}

void FrmZANTO110100::comenzarOferta(const QString& MODNEG, const QString& TIPORD) {
    oferta_.CODMER = "p";
    oferta_.MODNEG = MODNEG;
    oferta_.TIPORD = TIPORD;
    // A sale of a balance leaves the member blank, for the user to name.
    if (!oferta_.esSaldo()) {
        ponerIdentidad();
    }
    // A normal sale gets its date later, from `tomarEmision`, once the issue is known.
    if (!oferta_.esNormal()) {
        FECVEN.setValue(ctx.mercado.gFechaServidor);
    }
}

void FrmZANTO110100::ponerIdentidad() {
    CODMIE.setText(ctx.usuario.gCodUsuario);
    CODCCM.setText(ctx.usuario.gCasa);
    oferta_.CODACB = ctx.usuario.gAgente;
    primero.titular.setText(CODCCM.text());
    comprador.titular.setText(CODCCM.text());
}

// Both parties get the account, as either may be in use. `CODMIE_Validate` releases it when
// another member is named.
void FrmZANTO110100::fijarCuentaDeLaCasa() {
    if (ctx.usuario.gTipoOperacion == "R") {
        primero.fijarCuentaPropia(ctx.usuario.cuentaCasa);
        comprador.fijarCuentaPropia(ctx.usuario.cuentaCasa);
    }
}

void FrmZANTO110100::tomarOferta(const QString& MODNEG, const QString& TIPORD) {
    const OfertaEntregada& entregada = ctx.oferta;
    oferta_.CODMER = entregada.gCodMer;
    oferta_.MODNEG = MODNEG;
    oferta_.TIPORD = TIPORD;
    // An order number of 0 stands for none and becomes an empty number.
    oferta_.NUMORD = entregada.gNumOrd > 0 ? Number(entregada.gNumOrd) : Number();
    oferta_.FECORD = parseDate(entregada.gFecOrd);
    oferta_.MONTO = entregada.gValNom;
    // Only a balance carries this figure; text that is no number counts as 0.
    oferta_.CONAMO = oferta_.esSaldo() ? parseNumber(entregada.gConAmo).valueOr(0) : 0;
    // Precedes the amount, so that `VALNOM` already has the format for shares or for fixed income
    // when it is filled.
    presentarMercado();
    VALORX.setText(entregada.gValorx);
    PLAORD.setValue(entregada.gPlaOrd);
    PRECIO.setValue(entregada.gPrecio);
    VALNOM.setValue(entregada.gValNom);
    mostrarValorDeOperacion();
    REMATE.setChecked(oferta_.esRemate());
    BANDER.setChecked(entregada.gOpEsp == 1);
    // The answer to an auction does not take over the counterparty that came with the offer.
    if (oferta_.esConvenida() || (oferta_.esRemate() && oferta_.esVenta())) {
        CODCCP.setText(entregada.gCodCcp);
    }
}

void FrmZANTO110100::responder(const QString& MODNEG) {
    tomarOferta(MODNEG, "C");
    // The one who answers is the user, so his identity goes in and not that of the offer's owner.
    ponerIdentidad();
    FECVEN.setValue(ctx.mercado.gFechaServidor);
}

void FrmZANTO110100::modificar(const QString& MODNEG) {
    const OfertaEntregada& entregada = ctx.oferta;
    tomarOferta(MODNEG, "V");
    // The members ending in 2 keep the original values, since the fields beside them can be
    // edited.
    oferta_.PRECIO2 = entregada.gPrecio;
    oferta_.VALNOM2 = entregada.gValNom;
    oferta_.CODMIE2 = entregada.gCodMie;
    oferta_.CODACB = oferta_.CODACB2 = entregada.gCodAcb;
    CODMIE.setText(entregada.gCodMie);
    CODCCM.setText(entregada.gCodCcm);
    FECVEN.setValue(parseDate(entregada.gFecVen));
    primero.poner({entregada.gCodCli, entregada.gCodSec, entregada.gCtaCli, entregada.gCtaCod, entregada.gCtaTcu,
                   entregada.gComCcb});
}

/// The end of the caption, such as " Ingreso Compra Remate Saldo". Empty for an offer of no known kind.
QString FrmZANTO110100::clase() const {
    // Upper and lower case are different keys: "R" is an auction, "r" the auction of a balance.
    static const QHash<QString, QString> kModalidades = {
        {"N", "Normal"},       {"n", "Normal Saldo"},       {"R", "Remate"},
        {"r", "Remate Saldo"}, {"P", "Precios Convenidos"}, {"C", "Cruce"}};
    if (!kModalidades.contains(oferta_.MODNEG)) {
        return {};
    }
    // The cross is tested first, as its `TIPORD` "*" is neither a purchase nor a sale. A change at
    // agreed prices gives " Modificación Venta Precios Convenidos".
    const char* lado = oferta_.esCruce() ? " Operación Cruzada " : oferta_.esCompra() ? " Compra " : " Venta ";
    return QString(oferta_.esModificacion() ? " Modificación" : " Ingreso") + lado + kModalidades[oferta_.MODNEG];
}

} // namespace kob
