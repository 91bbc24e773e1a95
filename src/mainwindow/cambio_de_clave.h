/*
 * Declares a dialog whose two panels lie over the same rectangle, one for each step, so one has to
 * be hidden while the other is in use. The constructor hides the second, and comprobarClaveActual
 * swaps them once the current password is accepted.
 */
#pragma once

#include "core/clave.h"
#include "platform/ui/choices.h"
#include "platform/ui/labels.h"

namespace kob {

/// The voluntary password change: one panel proves the current password, the next takes the new one.
class FrmZANTO632000 : public Ventana {
public:
    explicit FrmZANTO632000(Contexto& ctx);

private:
    void onLoad() override;
    void onResize() override { colocarBajoElMenu(); }
    bool onKey(const ui::Key& tecla) override;

    void AplicarColores();
    void comprobarClaveActual();
    void guardarClaveNueva();
    void avisarCancelacion() const;

    // Each panel is declared before its controls because members are built in this order and the
    // controls receive the panel's address as their parent.
    ui::Panel TDBConVer{this, "TDBConVer", {0, 0, 6825, 1725}};
    ui::Label Label3{&TDBConVer, "Label3", {1185, 465, 1335, 300}, "Clave Actual", {}, ui::Align::Right};
    ui::TextField TDBClave{&TDBConVer, "TDBClave", {2640, 465, 2295, 300}, kCampoDeClave};
    // Blank until AplicarColores fills it from gUsuario on load.
    ui::Label lblUsuario{&TDBConVer, "lblUsuario", {2640, 945, 2295, 300}, {}, {.bold = true}};
    ui::Button cmdAceptar1{&TDBConVer, "cmdAceptar1", {5205, 420, 1455, 375}, "Aceptar"};
    ui::Button cmdCancelar1{&TDBConVer, "cmdCancelar1", {5205, 900, 1455, 375}, "Cancelar"};

    ui::Panel TDBConCam{this, "TDBConCam", {0, 0, 6825, 1725}};
    ui::Label Label1{&TDBConCam, "Label1", {1185, 465, 1335, 300}, "Nueva Clave", {}, ui::Align::Right};
    ui::TextField TDBClave1{&TDBConCam, "TDBClave1", {2640, 465, 2295, 300}, kCampoDeClave};
    ui::Label Label5{&TDBConCam, "Label5", {1185, 945, 1335, 300}, "Confirmación", {}, ui::Align::Right};
    ui::TextField TDBClave2{&TDBConCam, "TDBClave2", {2640, 945, 2295, 300}, kCampoDeClave};
    ui::Button cmdAceptar2{&TDBConCam, "cmdAceptar2", {5205, 420, 1455, 375}, "Aceptar"};
    ui::Button cmdCancelar2{&TDBConCam, "cmdCancelar2", {5205, 900, 1455, 375}, "Cancelar"};
};

} // namespace kob
