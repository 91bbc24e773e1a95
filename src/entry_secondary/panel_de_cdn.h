#pragma once

#include "entry_common/campos.h"
#include "platform/db/recordset.h"
#include "platform/ui/labels.h"
#include "platform/ui/window.h"

namespace kob::secundario {

/// The frame that shows the characteristics of a CDN. No order carries them from here.
class PanelDeCDN {
public:
    PanelDeCDN(ui::Window& ventana, const ui::Place& lugar);

    /// Takes a row of `SelectCDN`.
    void mostrar(const db::Row& titulo);
    void vaciar();
    void setEnabled(bool enabled);

    ui::Panel frameCDN;

private:
    ui::NumberField CDNTASA{&frameCDN, "CDNTASA", {1320, 345, 1260, campos::kAlto}, {"##0.000000"}};
    ui::NumberField CDNPLAZO{&frameCDN, "CDNPLAZO", {1320, 720, 1260, campos::kAlto}};
    ui::DateField CDNFEMISION{&frameCDN, "CDNFEMISION", {1320, 1095, 1260, campos::kAlto}};
    ui::DateField CDNFVENCIMIENTO{&frameCDN, "CDNFVENCIMIENTO", {4320, 345, 1380, campos::kAlto}};
    ui::NumberField CDNPERIODO{&frameCDN, "CDNPERIODO", {4320, 720, 1380, campos::kAlto}};
    ui::NumberField CDNVALNOM{&frameCDN, "CDNVALNOM", {4320, 1095, 1380, campos::kAlto}, campos::kMonto};
};

} // namespace kob::secundario
