#pragma once

#include "core/envio.h"
#include "core/ventana_de_lista.h"
#include "offer_admin/bajas.h"

namespace kob::admin {

/// What the two administration windows share. Neither reads its list again after a command: the server's datagram does.
class Administracion : public ListaDeOrdenes<VentanaDeLista> {
protected:
    /// It is always `ancho` wide.
    Administracion(Contexto& ctx, const char* nombre, const QString& titulo, int ancho, int alto);

    void onLoad() override;
    void onResize() override;

    /// Shows the refusal, if there is one.
    bool permite(Permiso permiso, const db::Row& fila);
    /// A command that checks the current row, asks, and sends. After a reply without confirmation, it asks again.
    ui::Handler comandoDeBaja(Permiso permiso, Baja (*armar)(const Pedido&));
    /// The same for a command on all the window's offers, which needs a listed offer but not a current one.
    ui::Handler comandoDeBajaGeneral(Permiso permiso, Baja (*armar)(const Pedido&));
    /// Shows the entry window of the market that `mercado` is the code of.
    void mostrarIngreso(const QString& mercado, const char* modo, const char* origen, const OfertaEntregada& oferta);

private:
    void darDeBaja(Permiso permiso, Baja (*armar)(const Pedido&), const db::Row& fila);

    int ancho_;
    EnviosEnDuda enDuda_{ctx, *this, ClaseDeEnvio::Orden};
};

} // namespace kob::admin
