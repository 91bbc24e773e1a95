#pragma once

#include "offer_admin/administracion.h"

namespace kob {

/// The pending offers of the side `gTipOrdAdm`, to change, cancel or export.
class FrmZANTO120100 : public admin::Administracion {
public:
    explicit FrmZANTO120100(Contexto& ctx);

    void FillGrid() override;

private:
    void ModificarOferta(const db::Row& fila);
};

} // namespace kob
