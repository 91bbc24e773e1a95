/*
 * Opens the issue detail window in its several uses, each time loading it, centring it and running
 * it modally until it closes.
 */
#include "lookups/detalle_de_emision.h"

#include "lookups/colocacion.h"
#include "lookups/ventana_de_detalle.h"

namespace kob {
namespace {

std::shared_ptr<frmZANTO120001> cargarSobre(Ventana& dueno) {
    const auto detalle = dueno.ctx.desktop.load<frmZANTO120001>(dueno.ctx);
    lookups::centrarSobre(dueno, *detalle);
    return detalle;
}

} // namespace

void MostrarDetalleDeEmision(Ventana& dueno) {
    cargarSobre(dueno)->showModal();
}

void MostrarDetalleDeCDN(Ventana& dueno, const std::optional<db::Row>& titulo) {
    const auto detalle = cargarSobre(dueno);
    // A failure while filling the panel does not stop the window from being shown.
    detalle->attempt([&] { detalle->mostrarCDN(titulo); });
    detalle->showModal();
}

void MostrarDetalleDeReporto(Ventana& dueno, const std::optional<db::Row>& boleta) {
    const auto detalle = cargarSobre(dueno);
    detalle->attempt([&] { detalle->mostrarReporto(boleta); });
    detalle->showModal();
}

std::optional<Titulo> IngresarCaracteristicas(Ventana& dueno, const QString& emision, const QString& tipoDeTasa) {
    // Set before the window loads, because SelectDetalleEmision chooses its query by the mode and
    // takes the issue from the context.
    dueno.ctx.apertura.gModoDetalle = "I";
    dueno.ctx.oferta.gValorx = emision;
    dueno.ctx.oferta.gTipTas = tipoDeTasa;
    const auto detalle = cargarSobre(dueno);
    detalle->showModal();
    return detalle->aceptadas;
}

} // namespace kob
