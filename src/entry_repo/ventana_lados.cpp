// The three sides of a repo, and what a switch between them does to the two client blocks.

#include "entry_repo/ventana.h"

namespace kob {
namespace {

/// Moves a client to the other block, with its mark and with what it had closed. No holder is opened by that.
void trasladar(BloqueDeCliente& origen, BloqueDeCliente& destino) {
    destino.poner(origen.valores());
    destino.sector.setEnabled(origen.sector.enabled());
    destino.correlativo.setEnabled(origen.correlativo.enabled());
    destino.tipo.setEnabled(origen.tipo.enabled());
    const bool titularAbierto = origen.titular.enabled();
    destino.titular.setEnabled(destino.titular.enabled() && titularAbierto);
    destino.cliente.setAccepted(origen.cliente.accepted());
    origen.reiniciar();
    origen.titular.setEnabled(titularAbierto);
}

} // namespace

void FrmZanto110000::seleccionarLado(const QString& TIPORD) {
    if (const qsizetype lado = QStringList{"C", "V", "*"}.indexOf(TIPORD); lado >= 0) {
        lados_.at(lado)->select();
    }
}

void FrmZanto110000::OptCompra_Click() {
    if (oferta_.esCruce()) {
        trasladar(comprador_, parte_);
        if (oferta_.esVencimiento()) {
            OptVenta.setEnabled(false);
            OptCruzada.setEnabled(false);
        }
    } else if (oferta_.TIPORD == "V") {
        parte_.reiniciar();
        comprador_.reiniciar();
    }
    NUMTIT_Cambio();
    fijarLado("C", "Cuenta Compra");
}

void FrmZanto110000::OptVenta_Click() {
    if (oferta_.esCruce()) {
        comprador_.reiniciar();
        if (oferta_.esVencimiento()) {
            OptCompra.setEnabled(false);
            OptCruzada.setEnabled(false);
        }
    } else if (oferta_.TIPORD != "V") {
        parte_.reiniciar();
        comprador_.reiniciar();
    }
    fijarLado("V", "Cuenta Venta");
}

void FrmZanto110000::OptCruzada_Click() {
    if (oferta_.TIPORD == "C") {
        trasladar(parte_, comprador_);
        if (oferta_.esVencimiento()) {
            OptCompra.setEnabled(false);
            parte_.cliente.setEnabled(true);
        }
    } else if (oferta_.TIPORD == "V" && oferta_.esVencimiento()) {
        OptVenta.setEnabled(false);
    }
    fijarLado("*", "Cuenta");
}

void FrmZanto110000::fijarLado(const QString& TIPORD, const QString& cuenta) {
    oferta_.TIPORD = TIPORD;
    const bool cruce = oferta_.esCruce();
    comprador_.setVisible(cruce);
    LblVinetaVenta.setVisible(cruce);
    LblVinetaCompra.setVisible(cruce);
    mostrarTitulo();
    etiqueta(kEtiquetaDeCuenta).setText(cuenta);

    const QString accion = !EsOfertaPrevia   ? " Ingreso de Oferta"
                           : esModificacion_ ? "Actualización de Oferta Previa"
                                             : "Ingreso de Oferta Previa";
    setCaption("KOB - RAvevazid - " + accion + (cruce ? " Cruzada" : ""));
}

/// A maturity may go once between its own side and a cross.
void FrmZanto110000::habilitarLados() {
    OptCompra.setEnabled(oferta_.TIPORD != "V");
    OptVenta.setEnabled(oferta_.TIPORD != "C");
    OptCruzada.setEnabled(true);
}

} // namespace kob
