/*
 * Declares the sign-in window, where an accepted attempt, which passes through UsuarioBase,
 * leerFechaDeIngreso and ingresar, and a cancel both finish in terminar.
 */
#pragma once

#include "core/clave.h"
#include "platform/ui/choices.h"
#include "platform/ui/labels.h"

namespace kob {

/// The sign-in, which is also the program's start window: it opens the splash and stays hidden until that is done.
class frmLogin : public Ventana {
public:
    explicit frmLogin(Contexto& ctx);

private:
    void onLoad() override;
    // The close box counts as a cancel, so that gError is set and the splash hears of the end, as
    // with the button.
    void onCloseBox() override { cancelar(); }
    bool onKey(const ui::Key& tecla) override;

    void aceptar();
    bool UsuarioBase();
    bool leerFechaDeIngreso();
    void ingresar();
    void cancelar();
    void terminar(const QString& resultado);

    ui::Label Label1{this, "Label1", {300, 150, 3600, 300}, "Login KOB Operativo", {.points = 9.75, .bold = true}};
    ui::Label lblUsuario{this, "lblLabels(0)", {300, 615, 1140, 330}, "Usuario:", {.points = 9}, ui::Align::Right};
    ui::TextField txtUserName{this, "txtUserName", {1530, 615, 2370, 330}, {.maxLength = 21}};
    ui::Label lblClave{this, "lblLabels(1)", {300, 1035, 1140, 330}, "Contraseña:", {.points = 9}, ui::Align::Right};
    ui::TextField txtPassword{this, "txtPassword", {1530, 1035, 2370, 330}, {.secret = true}};
    ui::Button cmdOK{this, "cmdOK", {1530, 1560, 1140, 375}, "Aceptar"};
    ui::Button cmdCancel{this, "cmdCancel", {2760, 1560, 1140, 375}, "Cancelar"};
};

} // namespace kob
