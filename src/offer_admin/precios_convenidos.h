#pragma once

#include "offer_admin/administracion.h"
#include "platform/ui/labels.h"

namespace kob {

/// The agreed-price sales of the market `gMercadoPC`: the seller enters them, and the buyer confirms or rejects them.
class FrmZanto270000 : public admin::Administracion {
public:
    explicit FrmZanto270000(Contexto& ctx);

    void FillGrid() override;

    /// The commands that this user has while the session of the window's market is in progress.
    static QStringList teclasDelUsuario(const Contexto& ctx);

private:
    void onResize() override;
    void habilitarComandos();
    bool sesionActiva() const;
    void ingresarVenta();
    void ModificarOferta(const db::Row& fila);
    void ConfirmarOferta(const db::Row& fila);

    ui::Picture Picture3{this, "Picture3", {}, ctx.colores.gColorF5};
    ui::Label Label2{this, "Label2", {}, "Rechazada por comprador"};
};

} // namespace kob
