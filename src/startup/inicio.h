#pragma once

#include "core/ventana.h"
#include "platform/ui/labels.h"
#include "platform/ui/timer.h"

namespace kob {

struct AjusteRegional;

/// The splash. It does the start-up's checks one tick at a time, binds the desk's notification port, and holds it
/// until the sign-in is over.
class frmInicio : public Ventana {
public:
    explicit frmInicio(Contexto& ctx);

    /// The sign-in has ended, well or not: `gError` says which.
    void ingresoTerminado(const QString& resultado);

private:
    void onLoad() override;
    void onActivate() override;
    void onCloseBox() override {}

    /// There is no way on from a step that fails, so it ends the program.
    void darPaso(const ui::Handler& paso);
    void programar(ui::Handler paso);
    void ocuparPuerto();
    void IniciarChequeos();
    void revisarAjuste(std::size_t indice);
    void corregirAjustes();
    void revisarLog();
    void chkLogin_Timer();
    void seguir();

    static constexpr ui::Font kLetraDePaso{.bold = true};
    ui::Label lblSubtitulo{this, "lblSubtitulo", {255, 900, 2535, 255}, "Iniciando KOB", {.points = 9}};
    ui::Label lblVersion{this, "lblVersion", {255, 1230, 2535, 255}, "Versión ", {.points = 9}};
    ui::Label lbl_04{this, "lbl_04", {255, 1605, 4455, 240}, "Revisando formato de fecha...", kLetraDePaso};
    ui::Label lbl_01{this, "lbl_01", {255, 1845, 4455, 240}, "Revisando variables de Oracle...", kLetraDePaso};
    ui::Label lbl_02{this, "lbl_02", {255, 2085, 4455, 240}, "Revisando simbolo separador de miles...", kLetraDePaso};
    ui::Label lbl_03{this, "lbl_03", {255, 2325, 4455, 240}, "Revisando simbolo decimal...", kLetraDePaso};
    ui::Label lbl_05{this, "lbl_05", {255, 2565, 3855, 240}, "Revisando Log...", kLetraDePaso};
    ui::Label lblLogin{this, "lblLogin", {255, 2895, 4215, 240}, "Ingresando...", kLetraDePaso};
    ui::Timer chk{this};
    ui::Timer chkLogin{this};

    ui::Handler siguientePaso_;
    std::vector<const AjusteRegional*> incorrectos_;
};

} // namespace kob
