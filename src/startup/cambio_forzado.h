#pragma once

#include "core/clave.h"
#include "platform/ui/choices.h"
#include "platform/ui/labels.h"

namespace kob {

/// Stands between the sign-in and the market chooser until a password that is due has been changed, and holds the
/// notification port meanwhile.
class FrmZANTO800000 : public Ventana {
public:
    explicit FrmZANTO800000(Contexto& ctx);

private:
    void onLoad() override;
    bool onKey(const ui::Key& tecla) override;
    void aceptar();
    void cancelar();

    ui::Label Label2{this, "Label2", {1185, 150, 1635, 255}, "¡ ¡ ATENCION !!", {.bold = true}};
    ui::Label Label3{this, "Label3", {1185, 450, 5430, 795}};
    ui::Label Label1{this, "Label1", {1185, 1440, 1215, 300}, "Nueva Clave", {}, ui::Align::Right};
    ui::TextField TDBClave1{this, "TDBClave1", {2520, 1440, 2295, 300}, kCampoDeClave};
    ui::Label Label5{this, "Label5", {1185, 1920, 1215, 300}, "Confirmación", {}, ui::Align::Right};
    ui::TextField TDBClave2{this, "TDBClave2", {2520, 1920, 2295, 300}, kCampoDeClave};
    ui::Button cmdAceptar{this, "cmdAceptar", {5160, 1395, 1455, 375}, "Aceptar"};
    ui::Button cmdCancelar{this, "cmdCancelar", {5160, 1875, 1455, 375}, "Cancelar"};
};

} // namespace kob
