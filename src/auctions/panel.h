#pragma once

#include "auctions/subasta.h"
#include "platform/ui/labels.h"

namespace kob::subastas {

/// The frame that shows the auction in process.
class PanelDeSubasta : public ui::Panel {
public:
    PanelDeSubasta(ui::Parent padre, const ui::Place& lugar, const Contexto& ctx);

    void limpiar();
    void mostrar(const Subasta& subasta);

private:
    void agregarDato(const QString& nombre, const QString& titulo, int columna, int fila, ui::Align alineacion);
    void agregarValor(const QString& nombre, const ui::Place& lugar, ui::Align alineacion);
    void poner(const QString& nombre, const QString& texto);
    /// Shows or hides a value together with its title.
    void ver(const QString& nombre, bool visible);

    const Contexto& ctx_;
};

} // namespace kob::subastas
