#pragma once

#include "core/ventana.h"
#include "platform/ui/command_bar.h"
#include "platform/ui/grid.h"

namespace kob {

/// The house's clients: a line for each account and market.
class frmZANTO610000b : public Ventana {
public:
    explicit frmZANTO610000b(Contexto& ctx);

    void FillGrid() override;

private:
    void onLoad() override;
    void onResize() override;
    bool onKey(const ui::Key& tecla) override;
    void nuevoCliente();

    ui::Grid GEXConsulta{this, "GEXConsulta", {}};
    ui::CommandBar SUIComandos{this, "SUIComandos", {}};
};

} // namespace kob
