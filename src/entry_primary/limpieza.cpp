#include "entry_primary/ventana_primaria.h"

namespace kob {

/// The owner, the modality and the side always stay. A purchase also keeps the sale that it answers.
void FrmZANTO110100::LimpiarOferta() {
    if (oferta_.esModificacion()) {
        PRECIO.setValue(oferta_.PRECIO2);
        VALNOM.setValue(oferta_.VALNOM2);
        mostrarValorDeOperacion();
    } else if (CODMIE.canTakeFocus()) {
        // Nothing else is open before the member has been accepted.
        CODMIE.focus();
        return;
    } else {
        if (!oferta_.esCompra()) {
            vaciarOferta();
        } else if (oferta_.esNormal()) {
            VALNOM.clear();
            VALTRA.setText("0");
        }
        vaciarBloque(primero);
    }
    Text1.focus();
}

void FrmZANTO110100::vaciarOferta() {
    oferta_.emision = {};
    oferta_.MULNEG = oferta_.MONMIN = {};
    oferta_.FECVIG = {};
    oferta_.CODMER = "p";
    vaciarTerminos();
    VALTRA.setText("0");
    presentarMercado();
    if (!oferta_.esNormal()) {
        BANDER.setEnabled(true);
        reservarMonto();
    }
    oferta_.esCruce() ? vaciarBloque(comprador) : vaciarContraparte();
    if (oferta_.esNormal() || oferta_.esRemate()) {
        REMATE.setEnabled(true);
        if (oferta_.esVenta()) {
            FECVEN.clear();
        }
    }
}

void FrmZANTO110100::vaciarTerminos() {
    VALORX.setEnabled(true);
    VALORX.clear();
    PLAORD.clear();
    PRECIO.clear();
    VALNOM.clear();
    BANDER.setChecked(false);
}

void FrmZANTO110100::vaciarBloque(BloqueDeCliente& bloque) {
    bloque.cliente.accepted() ? bloque.soltar() : bloque.limpiar();
}

void FrmZANTO110100::vaciarContraparte() {
    CODCCP.setAccepted(false);
    CODCCP.clear();
}

/// An auction sale open to every house lasts as long as its issue allows.
void FrmZANTO110100::reponerVigencia() {
    FECVEN.setValue(oferta_.esDeRentaFija() ? oferta_.FECVIG : Date());
}

} // namespace kob
