#pragma once

#include "core/ventana_de_lista.h"
#include "previous_offers/tabla.h"

namespace kob::previas {

/// What the administration and the transfer share: the list, its marks, and giving up the user's locks. A transfer
/// takes an offer out of the list.
class Lista : public ListaDeOrdenes<VentanaDeLista> {
public:
    void FillGrid() override;

protected:
    /// A mark takes the lock `marca`, and can be changed while the command `comandoDeMarcas` is enabled.
    Lista(Contexto& ctx, const char* nombre, const QString& titulo, Bloqueo marca, const char* comandoDeMarcas);

    void onLoad() override;
    /// F5 stays on the offer that was current, as every reading of the list after a command does.
    bool onKey(const ui::Key& tecla) override;
    /// Takes the lock, or says that the offer is not available.
    bool bloquear(Bloqueo bloqueo, const db::Row& fila);
    /// Reads the list again, here and at the other desks.
    void senalar();

    Tabla tabla_{ctx.usuario, conexion};

private:
    bool onUnload() override;
    bool cambiarMarca();
    void liberarTodas();

    Bloqueo marca_;
    const char* comandoDeMarcas_;
};

} // namespace kob::previas
