#pragma once

#include "boards/pizarra.h"
#include "platform/ui/labels.h"

namespace kob {

/// The board of the offers that are close to going to auction.
class FrmZanto210000 : public Pizarra {
public:
    explicit FrmZanto210000(Contexto& ctx);

    void FillGrid() override;

private:
    void onLoad() override;
    void onResize() override;

    ui::Grid GEXConsulta{this, "GEXConsulta", {}};
    ui::CommandBar SUIComandos{this, "SUIComandos", {}};
    ui::Label Label1{this, "Label1", {}, "D O R V", {.points = 20.25, .bold = true}};
};

} // namespace kob
