#pragma once

#include "core/ventana_de_lista.h"
#include "previous_offers/tabla.h"

namespace kob::previas {

/// What the administration and the transfer share: the list, its marks, and giving up the user's locks. A transfer
/// takes an offer out of the list.
class Lista : public ListaDeOrdenes<VentanaDeLista> {
public:
    void FillGrid() override;
    void Actualizar() override { refrescar(); }

protected:
    /// A mark takes the lock `marca`, and can be changed while the command `comandoDeMarcas` is enabled.
    Lista(Contexto& ctx, const char* nombre, const QString& titulo, Bloqueo marca, const char* comandoDeMarcas);

    void onLoad() override;
    /// Takes the lock, or says that the offer is not available.
    bool bloquear(Bloqueo bloqueo, const db::Row& fila);
    /// Reads the list again, here and at the other desks.
    void senalar();
    /// Reads the list again and stays on the same offer.
    void refrescar();

    Tabla tabla_{ctx.usuario, conexion};

private:
    bool onUnload() override;
    bool cambiarMarca();
    void liberarTodas();

    Bloqueo marca_;
    const char* comandoDeMarcas_;
};

} // namespace kob::previas
