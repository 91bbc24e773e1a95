/*
 * Decides which controls of the primary entry window are visible, enabled and coloured. `disenar`
 * sets a closed starting state, and `darForma` then opens what the kind of offer in `oferta_`
 * needs. Some controls stay locked beyond that, until the checks of the member or of the issue
 * release them through `abrirParaElMiembro` and `tomarEmision`.
 */
#include "entry_common/terminos.h"
#include "entry_primary/ventana_primaria.h"

namespace kob {
namespace {

constexpr Rotulo kRotulosFijos[] = {
    {"lblLado", "C/V", 615, true},          {"lblEmision", "Emisión", 1140, true},
    {"lblPlazo", "T +", 1560, true},        {"lblVigencia", "Vigencia", 2820, true},
    {"lblCliente", "Cliente Casa", 3480},   {"lblSector", "Sector Econ.", 3900, true},
    {"lblComision", "Comisión Casa", 4740},
};

} // namespace

void FrmZANTO110100::disenar() {
    rotular(kRotulosFijos, ctx.colores.gColorE1);
    add<ui::Label>(this, "Label2", {120, 5130}, "Campo Subrayado es Obligatorio");
    OptCVC[kVenta].preset();
    VALTRA.setBoxed();
    CODMIE.setAccessibleName("Usuario");
    CODCCM.setAccessibleName("Casa");
    // What depends on the kind of offer starts hidden or disabled. The `formar` methods mostly
    // turn things on, so they rely on this state.
    Mostrar({&REMATE, &OptCVC[kVenta], &OptCVC[kCruzada], &BANDER}, false);
    Habilitar({&CODCCM, &PLAORD, &PRECIO, &VALNOM, &FECVEN}, false);
    mostrarContraparte(false);
    mostrarComprador(false);
    mostrarDueno(false);
    presentarMercado();
}

void FrmZANTO110100::AplicarColores() {
    const Colores& colores = ctx.colores;
    pintarFondo();
    Entintar({&lblContraparte, &lblDueno, &lblPrecio, &lblMonto, &lblValor, &lblCuenta, &BANDER}, colores.gColorE1);
    Entintar({&OptCVC[kCruzada], &LBLVinetaC, &LblVinetaV}, colores.gColorFX);
    REMATE.setForeColor(colores.gColorF3);
    // In any other modality this label keeps the colour it had.
    if (oferta_.MODNEG == "C") {
        LblVinetacv.setForeColor(colores.gColorFX);
    }
}

// Run again whenever the offer or its issue is replaced, because shares and fixed income differ in
// labels, in the format of the amount and in whether a value is shown.
void FrmZANTO110100::presentarMercado() {
    const bool acciones = oferta_.esDeAcciones();
    PresentarCifras(lblPrecio, lblMonto, VALNOM, acciones);
    Mostrar({&lblValor, &VALTRA}, acciones);
}

void FrmZANTO110100::mostrarValorDeOperacion() {
    if (oferta_.esDeAcciones()) {
        MostrarValor(VALTRA, PRECIO.value(), VALNOM.value());
    }
}

void FrmZANTO110100::mostrarContraparte(bool visible) {
    Mostrar({&lblContraparte, &CODCCP}, visible);
    // The underline marks a mandatory field: the counterparty is one at agreed prices, but not in
    // an auction.
    lblContraparte.setUnderlined(oferta_.esConvenida());
}

void FrmZANTO110100::mostrarComprador(bool visible) {
    comprador.setVisible(visible);
    Mostrar({&LblVinetaV, &LBLVinetaC}, visible);
}

void FrmZANTO110100::mostrarDueno(bool visible) {
    Mostrar({&lblDueno, &CODMIE, &CODCCM}, visible);
}

void FrmZANTO110100::darForma() {
    BANDER.setVisible(oferta_.tieneModalidadEspecial());
    // Tested first, because `modificar` gives a change the same `TIPORD` "V" as a new sale.
    if (oferta_.esModificacion()) {
        formarModificacion();
    } else if (oferta_.esCompra()) {
        formarCompra();
    } else if (oferta_.esVenta()) {
        formarVenta();
    } else if (oferta_.esCruce()) {
        formarCruce();
    }
}

/// The member, the price and the amount stay open.
void FrmZANTO110100::formarModificacion() {
    lblCuenta.setText("Cuenta Venta");
    primero.setEnabled(false);
    Habilitar({&VALORX, &REMATE, &CODCCP, &BANDER}, false);
    // `disenar` disabled both, so a change has to enable them again.
    Habilitar({&PRECIO, &VALNOM}, true);
    REMATE.setVisible(oferta_.esRemate());
    mostrarContraparte(oferta_.esRemate() || oferta_.esConvenida());
    mostrarDueno(true);
}

/// Only a normal sale can be bought in part.
void FrmZANTO110100::formarCompra() {
    lblCuenta.setText("Cuenta Compra");
    lblCuenta.setUnderlined(false);
    LblVinetacv.setText("Compra");
    Habilitar({&VALORX, &REMATE, &BANDER}, false);
    // The price is not enabled along with it: it stays as `disenar` left it.
    VALNOM.setEnabled(oferta_.esNormal());
    REMATE.setVisible(oferta_.esRemate());
}

void FrmZANTO110100::formarVenta() {
    lblCuenta.setText("Cuenta Venta");
    // An agreed sale returns here, so it gets neither the auction mark nor the step in which an
    // administrator names the member.
    if (oferta_.esConvenida()) {
        mostrarContraparte(true);
        reservarMonto();
        return;
    }
    REMATE.setVisible(true);
    if (ctx.usuario.esAdministrador()) {
        mostrarDueno(true);
        // Locks the rest until `CODMIE_Validate` accepts a member and calls this again with true.
        abrirParaElMiembro(false);
    }
}

void FrmZANTO110100::formarCruce() {
    lblCuenta.setText("Cuenta Venta");
    LblVinetacv.setText("Cruzada");
    mostrarComprador(true);
    reservarMonto();
}

/// The amount is the user's to type, once an issue has been accepted.
void FrmZANTO110100::reservarMonto() {
    // Enabled but read-only: `disenar` had disabled the field, and `tomarEmision` only lifts the
    // read-only state, so both calls are needed.
    VALNOM.setEnabled(true);
    VALNOM.setReadOnly(true);
}

/// A user of the exchange first names the member, whose house and rights govern the rest.
void FrmZANTO110100::abrirParaElMiembro(bool abierta) {
    // The member and the other fields are never open together. Once these open, `CODMIE` is
    // disabled, and `CODMIE_Validate` then passes it without a new check.
    Habilitar({&VALORX, &REMATE, &BANDER}, abierta);
    primero.setEnabled(abierta);
    CODMIE.setEnabled(!abierta);
}

} // namespace kob
