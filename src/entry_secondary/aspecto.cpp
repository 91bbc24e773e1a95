/*
 * Arranges the look of the secondary entry window: labels, colours, size, captions and the
 * controls that come and go with the kind of offer. disenar starts with the optional parts hidden,
 * and the handlers of fields and boxes later call the same presentation methods as the offer
 * changes. These methods read oferta_ when called and do not follow it by themselves, so the offer
 * must be updated first. The caption also serves as state, because seTitula recognises a class of
 * entry by its text.
 */
#include "entry_common/terminos.h"
#include "entry_secondary/ventana_secundaria.h"

namespace kob {
namespace {

constexpr Rotulo kRotulosFijos[] = {
    {"lblLado", "C/V", 495, true},          {"lblEmision", "Emisión", 1140, true},
    {"lblPlazo", "T +", 1680, true},        {"lblVigencia", "Vigencia ", 3300, true},
    {"lblCliente", "Cliente Casa", 3945},   {"lblSector", "Sector Econ.", 4425, true},
    {"lblComision", "Comisión Casa", 5385},
};

// Both titular and seTitula build their text here, so that the exact comparison in seTitula holds.
QString tituloDe(const char* clase) {
    return QString("KOB - MSecundario - ") + clase;
}

} // namespace

void FrmZANTO110200::disenar() {
    rotular(kRotulosFijos, ctx.colores.gColorE2);
    OptCVC[kVenta].preset();
    OptCVC[kVenta].setUnderlined(true);
    siCDN.setFont({.bold = true});
    VALTRA.setBoxed();
    cmdDetalle.setAccessibleName("Características del título");
    NUMREF.setAccessibleName("Referencia de la operación internacional");
    Mostrar({&REMATE, &LblVinetacv, &cmdDetalle, &BANDER[kPropia], &BANDER[kDelComprador], &BANDER[kInternacional],
             &NUMREF},
            false);
    mostrarContraparte(false);
    mostrarReferencia(false);
    mostrarComprador(false);
    presentarMercado();
}

void FrmZANTO110200::AplicarColores() {
    const Colores& colores = ctx.colores;
    pintarFondo();
    Entintar({&lblContraparte, &lblReferencia, &lblPrecio, &lblMonto, &lblValor, &lblCuenta, &BANDER[kInternacional]},
             colores.gColorE2);
    Entintar({&OptCVC[kCruzada], &LBLVinetaC, &LblVinetaV}, colores.gColorFX);
    Entintar({&REMATE, &siCDN, &panelCDN.frameCDN}, colores.gColorF4);
    BANDER[kDelComprador].setForeColor(colores.gColorF6);
    // The side label gets this colour for modality "C" alone, so the outcome depends on the offer
    // at the time of the call.
    if (oferta_.MODNEG == "C") {
        LblVinetacv.setForeColor(colores.gColorFX);
    }
}

// Showing the panel makes the window 1680 units taller (8760 against 7080). The panel is emptied
// on each call, even when it is being shown, so its contents must be put in afterwards, as
// cargarCDN does.
void FrmZANTO110200::verCDNS(bool mostrar, bool habilitar) {
    resize(6180, mostrar ? 8760 : 7080);
    // The client area is read after the resize, because the button bar and the label above it are
    // placed from the new bottom edge.
    const ui::Place area = clientArea();
    const int pie = area.height - kAltoDeLaBarra - 120;
    lblObligatorio.move({120, pie - 285});
    SUIComandos.move({area.width - kAnchoDeLaBarra - 60, pie, kAnchoDeLaBarra, kAltoDeLaBarra});
    panelCDN.frameCDN.setVisible(mostrar);
    panelCDN.vaciar();
    panelCDN.setEnabled(habilitar);
}

void FrmZANTO110200::titular(const char* clase) {
    setCaption(tituloDe(clase));
}

bool FrmZANTO110200::seTitula(const char* clase) const {
    return caption() == tituloDe(clase);
}

void FrmZANTO110200::presentarMercado() {
    const bool acciones = oferta_.esDeAcciones();
    PresentarCifras(lblPrecio, lblMonto, VALNOM, acciones);
    Mostrar({&lblValor, &VALTRA}, acciones);
}

// For an offer that is not of shares VALTRA is left as it was, and presentarMercado keeps it
// hidden.
void FrmZANTO110200::mostrarValorDeOperacion() {
    if (oferta_.esDeAcciones()) {
        MostrarValor(VALTRA, PRECIO.value(), VALNOM.value());
    }
}

void FrmZANTO110200::mostrarReferencia(bool visible) {
    // The wording is chosen again on each call, even when hiding, so it fits the offer as it
    // stands at that moment.
    lblReferencia.setText(vendeReporto() || oferta_.esDeReporto() ? "Operación Reporto" : "Título Referencia");
    Mostrar({&lblReferencia, &NUMTIT}, visible);
}

void FrmZANTO110200::mostrarContraparte(bool visible) {
    Mostrar({&lblContraparte, &CODCCP}, visible);
}

void FrmZANTO110200::mostrarComprador(bool visible) {
    comprador.setVisible(visible);
    Mostrar({&LblVinetaV, &LBLVinetaC}, visible);
}

/// The first box means "all or none" in the normal modality and "special operation" in the others.
void FrmZANTO110200::rotularBandera() {
    const bool normal = oferta_.esNormal();
    BANDER[kPropia].setCaption(!normal ? "Op. Especial" : oferta_.esCruce() ? "Todo o Nada Venta" : "Todo o Nada");
    BANDER[kPropia].setForeColor(normal ? ctx.colores.gColorF6 : ctx.colores.gColorE2);
}

void FrmZANTO110200::rotularCuenta() {
    lblCuenta.setText(oferta_.esCompra() ? "Cuenta Compra" : "Cuenta Venta");
}

void FrmZANTO110200::ponerCalendario(bool conCalendario) {
    // Starting from the current place changes nothing but the width: 925 plain, or 1175 with the
    // drop-down, which is 250 more.
    ui::Place lugar = FECVEN.place();
    lugar.width = conCalendario ? 1175 : 925;
    FECVEN.move(lugar);
    FECVEN.setDropDown(conCalendario);
}

} // namespace kob
