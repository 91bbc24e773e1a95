/*
 * Declares the about box, a window with fixed places for its labels and two buttons. The texts
 * that depend on the user or the version are set when it loads.
 */
#pragma once

#include "core/ventana.h"
#include "platform/ui/choices.h"
#include "platform/ui/labels.h"

namespace kob {

/// The about box.
class frmAcerca : public Ventana {
public:
    explicit frmAcerca(Contexto& ctx);

private:
    void onLoad() override;
    void StartSysInfo();

    // This label and the next two are created empty, since their texts are not known until onLoad.
    ui::Label lblSubtitulo{this, "lblSubtitulo", {255, 1050, 3000, 255}, {}, {.points = 9}};
    ui::Label lblVersion{this, "lblVersion", {255, 1320, 3255, 255}, {}, {.points = 9}};
    ui::Label lblAutoriza{this, "lblAutoriza", {255, 2235, 3300, 975}, {}, {.bold = true}};
    ui::Label Label1{this, "Label1", {255, 3720, 3000, 255}, "Departamento de Sistemas"};
    ui::Label Label5{this, "Label5", {5685, 3720, 375, 255}, "V-6", {}, ui::Align::Center};
    ui::Button cmdOK{this, "cmdOK", {4215, 300, 1845, 375}, "Ok"};
    ui::Button cmdInfoSistema{this, "cmdInfoSistema", {4215, 780, 1845, 375}, "Info. Sistema"};
};

} // namespace kob
