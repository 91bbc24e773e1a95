#pragma once

#include "core/ventana_de_lista.h"

namespace kob {

/// The house's clients: a line for each account and market.
class frmZANTO610000b : public VentanaDeLista {
public:
    explicit frmZANTO610000b(Contexto& ctx);

    void FillGrid() override;
    /// It lists clients, and no records.
    bool MuestraLoGuardado(ClaseDeEnvio) const override { return false; }

private:
    void onLoad() override { FillGrid(); }
    void nuevoCliente();
};

} // namespace kob
