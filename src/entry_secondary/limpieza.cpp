#include "entry_secondary/ventana_secundaria.h"

namespace kob {

/// A modification gets its price back, and the answer to an auction or an agreed price loses only its client.
void FrmZANTO110200::LimpiarOferta() {
    if (oferta_.esModificacion()) {
        PRECIO.setValue(oferta_.PRECIO2);
        mostrarValorDeOperacion();
    } else {
        if (oferta_.esNormal() || !oferta_.esRespuesta()) {
            vaciarOferta();
            reponerModalidad();
        }
        for (BloqueDeCliente* bloque : {&primero, &comprador}) {
            bloque->limpiar();
            abrirBloque(*bloque);
        }
    }
    if (vendeReporto()) {
        prepararReporto();
    } else if (VALORX.enabled()) {
        VALORX.focus();
    } else {
        Text1.focus();
    }
}

void FrmZANTO110200::vaciarOferta() {
    olvidarTitulo();
    oferta_.emision = {};
    oferta_.CODMER = "s";
    oferta_.PLAORD2 = oferta_.PRECIO2 = {};
    VALORX.clear();
    NUMTIT.clear();
    PRECIO.clear();
    VALNOM.clear();
    VALTRA.setText("0");
    for (ui::CheckBox& bandera : BANDER) {
        bandera.setChecked(false);
    }
    presentarMercado();
    VALORX.setEnabled(true);
    habilitarTerminos(false);
    mostrarReferencia(false);
    cmdDetalle.setVisible(false);
}

void FrmZANTO110200::reponerModalidad() {
    if (oferta_.tieneModalidadEspecial()) {
        BANDER[kPropia].setEnabled(true);
        vaciarContraparte();
    } else {
        if (oferta_.esRespuesta()) {
            convertirEnNueva();
        }
        Habilitar({&OptCVC[kVenta], &OptCVC[kCruzada], &OptCVC[kCompra]}, true);
        Habilitar({&BANDER[kPropia], &BANDER[kDelComprador]}, false);
        cerrarVigencia();
        ponerCalendario(!oferta_.esCruce());
    }
    if (!oferta_.esCompra()) {
        REMATE.setEnabled(true);
    }
    ponerPlazo(plazoMinimo());
}

/// The answer to a normal offer names no order, so once emptied it is a new offer of the same side.
void FrmZANTO110200::convertirEnNueva() {
    LblVinetacv.setVisible(false);
    Mostrar({&OptCVC[kVenta], &OptCVC[kCruzada], &OptCVC[kCompra]}, true);
    OptCVC[oferta_.TIPORD == "V" ? kVenta : kCompra].select();
    REMATE.setVisible(oferta_.TIPORD == "V");
    siCDN.setEnabled(true);
    oferta_.gModoIngreso = "I";
}

/// What a change of side or of repo operation empties. The first party's type of account outlives it.
void FrmZANTO110200::LimpiarDatosOferta() {
    VALORX.clear();
    PRECIO.setValue(0);
    VALNOM.setValue(0);
    VALTRA.setText("0");
    primero.poner({.correlativo = 0, .tipo = primero.tipo.text(), .comision = 0});
    comprador.poner({.correlativo = 0, .comision = 0});
    abrirBloque(comprador);
}

/// Nothing of a title or a repo operation may reach the next offer.
void FrmZANTO110200::olvidarTitulo() {
    if (oferta_.esDeReporto()) {
        BANDER[kDelComprador].setChecked(false);
        oferta_.TN_ORC = false; // Under the auction box, unticking it does not.
    }
    oferta_.gNumOpeReporto.clear();
    oferta_.T_INDV = oferta_.NO_MUL = false;
    oferta_.titulo = {};
    Habilitar({&NUMTIT, &cmdDetalle}, true);
}

void FrmZANTO110200::abrirBloque(BloqueDeCliente& bloque) {
    bloque.setEnabled(true);
    bloque.volverACuentaPropia();
}

void FrmZANTO110200::vaciarContraparte() {
    CODCCP.setAccepted(false);
    CODCCP.clear();
}

void FrmZANTO110200::ponerPlazo(const Number& plazo) {
    PLAORD.setAccepted(false);
    PLAORD.setValue(plazo);
}

int FrmZANTO110200::plazoMinimo() const {
    const Parametros& p = ctx.parametros;
    const QString& modalidad = oferta_.MODNEG;
    return modalidad == "R"   ? p.gParTRMin
           : modalidad == "P" ? p.gParTPMin
           : modalidad == "C" ? p.gParTCMin
                              : p.gParT2Min;
}

/// Until a term has been accepted, an offer is valid for today.
void FrmZANTO110200::cerrarVigencia() {
    FECVEN.setValue(ctx.mercado.gFechaServidor);
    FECVEN.setEnabled(false);
}

} // namespace kob
