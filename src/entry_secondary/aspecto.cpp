#include "entry_secondary/ventana_secundaria.h"

namespace kob {
namespace {

struct Rotulo {
    const char* nombre;
    const char* texto;
    int top;
    bool obligatorio = false;
};

constexpr Rotulo kRotulosFijos[] = {
    {"lblLado", "C/V", 495, true},          {"lblEmision", "Emisión", 1140, true},
    {"lblPlazo", "T +", 1680, true},        {"lblVigencia", "Vigencia ", 3300, true},
    {"lblCliente", "Cliente Casa", 3945},   {"lblSector", "Sector Econ.", 4425, true},
    {"lblComision", "Comisión Casa", 5385},
};

QString tituloDe(const char* clase) {
    return QString("KOB - MSecundario - ") + clase;
}

} // namespace

void FrmZANTO110200::disenar() {
    for (const Rotulo& rotulo : kRotulosFijos) {
        add<ui::Label>(this, rotulo.nombre, {120, rotulo.top}, rotulo.texto, ui::Font{.underline = rotulo.obligatorio});
    }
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
    for (const Rotulo& rotulo : kRotulosFijos) {
        control(rotulo.nombre).setForeColor(colores.gColorE2);
    }
    const std::pair<ui::Color, Controles> tintas[] = {
        {colores.gColorE2,
         {&lblContraparte, &lblReferencia, &lblPrecio, &lblMonto, &lblValor, &lblCuenta, &BANDER[kInternacional]}},
        {colores.gColorF6, {&BANDER[kDelComprador]}},
        {colores.gColorFX, {&OptCVC[kCruzada], &LBLVinetaC, &LblVinetaV}},
        {colores.gColorF4, {&REMATE, &siCDN, &panelCDN.frameCDN}},
    };
    for (const auto& [color, controles] : tintas) {
        for (ui::Control* control : controles) {
            control->setForeColor(color);
        }
    }
    if (oferta_.MODNEG == "C") {
        LblVinetacv.setForeColor(colores.gColorFX);
    }
}

void FrmZANTO110200::verCDNS(bool mostrar, bool habilitar) {
    resize(6180, mostrar ? 8760 : 7080);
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
    lblPrecio.setText(acciones ? "Precio $" : "Precio %");
    lblMonto.setText(acciones ? "No. Acciones" : "Monto $");
    Mostrar({&lblValor, &VALTRA}, acciones);
    VALNOM.setDesign(acciones ? campos::kAcciones : campos::kMonto);
}

void FrmZANTO110200::mostrarValorDeOperacion() {
    if (oferta_.esDeAcciones() && PRECIO.value() >= 0 && VALNOM.value() >= 0) {
        VALTRA.setText(formatNumber(PRECIO.value() * VALNOM.value(), campos::kValorDeOperacion));
    }
}

void FrmZANTO110200::mostrarReferencia(bool visible) {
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
    ui::Place lugar = FECVEN.place();
    lugar.width = conCalendario ? 1175 : 925;
    FECVEN.move(lugar);
    FECVEN.setDropDown(conCalendario);
}

} // namespace kob
