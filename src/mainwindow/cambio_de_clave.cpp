/*
 * Runs a password change in two steps within one window. The first panel checks the current
 * password against the user's row; success swaps it for the second, whose fields go to
 * CambiarClave, and the window closes when that succeeds. The visible panel is the only record of
 * the step, and onKey reads it to route Return.
 */
#include "mainwindow/cambio_de_clave.h"

#include <QScopedValueRollback>

#include "mainwindow/ilustraciones.h"

namespace kob {

FrmZANTO632000::FrmZANTO632000(Contexto& ctx)
    : Ventana(ctx, {ventanas::FrmZANTO632000, "KOB -Cambio de Clave de Acceso", 6825, 1725}) {
    add<ui::Picture>(&TDBConVer, "Image2", {240, 420, 795, 840}, ilustraciones::candado);
    add<ui::Picture>(&TDBConCam, "Image1", {240, 420, 795, 840}, ilustraciones::candado);
    TDBConCam.setVisible(false);

    cmdAceptar1.onClick = [this] { comprobarClaveActual(); };
    cmdAceptar2.onClick = [this] { guardarClaveNueva(); };
    cmdCancelar1.onClick = [this] {
        WriteLogEvento(this->ctx, 1481, caption(), this->ctx.usuario.gUsuario);
        avisarCancelacion();
        unload();
    };
    cmdCancelar2.onClick = [this] {
        unload();
        avisarCancelacion();
    };
}

void FrmZANTO632000::onLoad() {
    AplicarColores();
    // This window's failure to connect must not end the dealing session.
    const QScopedValueRollback conservar(ctx.gError);
    conexion.abrir(caption());
}

void FrmZANTO632000::AplicarColores() {
    lblUsuario.setText(ctx.usuario.gUsuario);
    setBackColor(ctx.colores.gColorB1);
    ui::paint(widget(), QPalette::Button, ctx.colores.gColorB1);
}

bool FrmZANTO632000::onKey(const ui::Key& tecla) {
    // Escape closes the window in the second step without the cancellation box; in the first step
    // it is not handled here.
    if (tecla == Qt::Key_Escape && TDBConCam.visible()) {
        unload();
        return true;
    }
    if (tecla == Qt::Key_Return && dynamic_cast<ui::Field*>(focusedControl())) {
        TDBConCam.visible() ? guardarClaveNueva() : comprobarClaveActual();
        return true;
    }
    return false;
}

void FrmZANTO632000::comprobarClaveActual() {
    // FrmZANTOMenu::onActivate ends the program when gError is "S", so the value from before the
    // query is put back on every way out.
    const QScopedValueRollback conservar(ctx.gError);
    // An empty field skips the query. It, a missing user and a wrong password all get the same
    // message.
    const std::optional<db::Row> usuario = TDBClave.isEmpty() ? std::nullopt : SelectUsuario(*this);
    if (!usuario || !EsLaClave(*usuario, TDBClave.text())) {
        tell("Clave de acceso incorrecta", "Atención", ui::Icon::Warning);
        TDBClave.focus();
        return;
    }
    TDBConVer.setVisible(false);
    TDBConCam.setVisible(true);
    TDBClave1.focus();
}

void FrmZANTO632000::guardarClaveNueva() {
    if (CambiarClave(*this, CambioDeClave::Voluntario, TDBClave1, TDBClave2)) {
        unload();
    }
}

void FrmZANTO632000::avisarCancelacion() const {
    tell("Proceso de cambio de clave se ha cancelado", "Atención", ui::Icon::Warning);
}

} // namespace kob
