/*
 * Puts the result of a board command on screen. A refusal is told on the board itself, the three
 * detail destinations go to functions of their own, and the rest are windows that the desktop
 * loads, hides some controls of and runs modally.
 */
#include "boards/destino.h"

#include "entry_primary/ventana_primaria.h"
#include "entry_repo/ventana.h"
#include "entry_secondary/ventana_secundaria.h"
#include "lookups/detalle_de_emision.h"
#include "market_detail/ventana.h"
#include "offer_admin/ofertas_pendientes.h"

namespace kob::estado {
namespace {

// Null is the answer for Ninguno, which ends Mostrar without a window and without a message.
std::shared_ptr<Ventana> cargar(Contexto& ctx, Destino destino) {
    switch (destino) {
        case Destino::IngresoPrimario:
            return ctx.desktop.load<FrmZANTO110100>(ctx);
        case Destino::IngresoSecundario:
            return ctx.desktop.load<FrmZANTO110200>(ctx);
        case Destino::IngresoDeReportos:
            return ctx.desktop.load<FrmZanto110000>(ctx);
        case Destino::Administracion:
            return ctx.desktop.load<FrmZANTO120100>(ctx);
        case Destino::DetalleDeMercado:
            return ctx.desktop.load<FrmZanto120000>(ctx);
        default:
            return nullptr;
    }
}

} // namespace

void Mostrar(Ventana& pizarra, const Desenlace& desenlace) {
    // The refusal is tested first, so a result that carried both a refusal and a window would open
    // nothing.
    if (!desenlace.rechazo.isEmpty()) {
        pizarra.tell(desenlace.rechazo);
    } else if (desenlace.destino == Destino::DetalleDeEmision) {
        MostrarDetalleDeEmision(pizarra);
    } else if (desenlace.destino == Destino::DetalleDeCDN) {
        MostrarDetalleDeCDN(pizarra, desenlace.titulo);
    } else if (desenlace.destino == Destino::DetalleDeReporto) {
        MostrarDetalleDeReporto(pizarra, desenlace.titulo);
    } else if (const std::shared_ptr<Ventana> ventana = cargar(pizarra.ctx, desenlace.destino)) {
        for (const QString& control : desenlace.controlesOcultos) {
            ventana->control(control).setVisible(false);
        }
        ventana->showModal();
    }
}

} // namespace kob::estado
