/*
 * Shared base of the offer administration windows, turning a grid row into a cancellation order or
 * into an entry window for changes. A cancel command goes through the permission check, the order
 * builder, the user's question and enDuda_, in that order; a refusal or a no ends it before
 * anything is sent. For changes, mostrarIngreso leaves the offer in ctx and opens the entry window
 * that fits the market.
 */
#include "offer_admin/administracion.h"

#include "core/envio.h"
#include "entry_primary/ventana_primaria.h"
#include "entry_repo/ventana.h"
#include "entry_secondary/ventana_secundaria.h"
#include "rules/mercados.h"

namespace kob::admin {

Administracion::Administracion(Contexto& ctx, const char* nombre, const QString& titulo, int ancho, int alto)
    : ListaDeOrdenes(ctx, nombre, titulo, ancho, alto), ancho_(ancho) {
    // Number and date together identify an offer, the same pair that sobreLaOferta writes into a
    // cancellation.
    GEXConsulta.setIdentity({"ttr_numord", "ttr_fecord"});
}

void Administracion::onLoad() {
    colocarBajoElMenu();
    titularConElMercado();
    FillGrid();
}

void Administracion::onResize() {
    resize(ancho_, place().height);
    VentanaDeLista::onResize();
}

bool Administracion::permite(Permiso permiso, const db::Row& fila) {
    const Veredicto rechazo = permiso({ctx, fila});
    if (rechazo) {
        tell(rechazo->mensaje);
    }
    return !rechazo;
}

ui::Handler Administracion::comandoDeBaja(Permiso permiso, Baja (*armar)(const Pedido&)) {
    return conLaFila([this, permiso, armar](const db::Row& fila) { darDeBaja(permiso, armar, fila); });
}

ui::Handler Administracion::comandoDeBajaGeneral(Permiso permiso, Baja (*armar)(const Pedido&)) {
    return conLaFila([this, permiso, armar](const db::Row& fila) { darDeBaja(permiso, armar, fila); },
                     QueFila::ActualOPrimera);
}

void Administracion::darDeBaja(Permiso permiso, Baja (*armar)(const Pedido&), const db::Row& fila) {
    const ComandoDeEnvio comando(ctx);
    if (!permite(permiso, fila)) {
        return;
    }
    const Baja baja = armar({ctx, fila});
    if (!ask(baja.pregunta, gSigla)) {
        return;
    }
    enDuda_.enviar([&] { return EnviarOrden(ctx, baja.orden); },
                   AnotacionDeOrden(baja.orden, baja.accion, ReferenciaDeOrden(baja.orden)));
}

void Administracion::mostrarIngreso(const QString& mercado, const char* modo, const char* origen,
                                    const OfertaEntregada& oferta) {
    // The entry window is given only ctx, so mode, origin and offer must be written there before
    // load builds it.
    ctx.apertura.gModoIngreso = modo;
    ctx.apertura.gPantallaOrigen = origen;
    ctx.oferta = oferta;
    // A repo session wins over the market code. A code that is neither primary nor secondary opens
    // no window.
    if (ctx.mercado.esReportos()) {
        desktop().load<FrmZanto110000>(ctx)->showModal();
    } else if (EsDePrimario(mercado)) {
        desktop().load<FrmZANTO110100>(ctx)->showModal();
    } else if (EsDeSecundario(mercado)) {
        desktop().load<FrmZANTO110200>(ctx)->showModal();
    }
}

} // namespace kob::admin
