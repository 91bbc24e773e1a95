#pragma once

#include "core/ventana.h"
#include "platform/ui/command_bar.h"
#include "platform/ui/grid.h"
#include "previous_offers/tabla.h"

namespace kob::previas {

/// What the administration and the transfer share: the list, its marks, and giving up the user's locks.
class Lista : public Ventana {
public:
    void FillGrid() override;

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
    ui::Grid GEXConsulta{this, "GEXConsulta", {}};
    ui::CommandBar SUIComandos{this, "SUIComandos", {}};

private:
    bool onUnload() override;
    void onResize() override;
    bool onKey(const ui::Key& tecla) override;
    bool cambiarMarca();
    void liberarTodas();

    Bloqueo marca_;
    const char* comandoDeMarcas_;
};

} // namespace kob::previas
