#include "entry_primary/ventana_primaria.h"

namespace kob {

void FrmZANTO110100::REMATE_Click() {
    if (oferta_.esCompra() || oferta_.esModificacion()) {
        return;
    }
    const bool remate = REMATE.checked();
    const bool deCasa = ctx.usuario.esOperadorDeCasa();
    if (oferta_.esCruce()) {
        comprador.soltar();
        mostrarComprador(false);
    }
    OptCVC[kVenta].preset();
    oferta_.TIPORD = "V";
    vaciarTerminos(); // While the special box still means what it meant.
    vaciarContraparte();
    FECVEN.clear();
    const QString modalidad = remate ? "R" : "N";
    oferta_.MODNEG = deCasa ? modalidad : modalidad.toLower();

    VALNOM.setEnabled(remate);
    VALNOM.setReadOnly(remate);
    BANDER.setEnabled(true);
    BANDER.setVisible(remate);
    mostrarContraparte(remate);
    // Only a house can cross an auction.
    Mostrar({&OptCVC[kVenta], &OptCVC[kCruzada]}, remate && deCasa);
    LblVinetacv.setVisible(!OptCVC[kVenta].visible());
    titular();
    (remate ? CODCCP : VALORX).focus();
}

void FrmZANTO110100::OptCVC_Click() {
    const bool cruce = OptCVC[kCruzada].selected();
    if (cruce) {
        vaciarContraparte();
        FECVEN.setValue(ctx.mercado.gFechaServidor);
    } else {
        vaciarBloque(comprador);
        reponerVigencia();
    }
    mostrarComprador(cruce);
    mostrarContraparte(!cruce);
    oferta_.TIPORD = cruce ? "*" : "V";
    titular();
}

void FrmZANTO110100::BANDER_Click() {
    if (!oferta_.tieneModalidadEspecial()) {
        BANDER.setChecked(false);
        return;
    }
    oferta_.OP_ESP = BANDER.checked();
    // It waives the minimums, so it cannot be taken back once an amount has passed under it.
    if (oferta_.OP_ESP) {
        BANDER.setEnabled(false);
    }
}

/// The caption is the origin of the log rows, so its blanks and its spelling stay as the exchange knows them.
void FrmZANTO110100::titular() {
    setCaption("KOB - DAzezivod -" + (oferta_.esCruce() ? " Ingreso Operacion Cruzada Remate " : clase()));
}

} // namespace kob
