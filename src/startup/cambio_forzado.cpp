/*
 * Makes the user replace a password before the market chooser opens. Aceptar hands both fields to
 * CambiarClave: while that returns false the window stays, and once it returns true the window
 * unloads and frmMercado opens if gError is "N". Cancelling opens nothing.
 */
#include "startup/cambio_forzado.h"

#include "mainwindow/aviso.h"
#include "mainwindow/ilustraciones.h"
#include "startup/seleccion_de_mercado.h"

namespace kob {

FrmZANTO800000::FrmZANTO800000(Contexto& ctx)
    : Ventana(ctx, {ventanas::FrmZANTO800000, "Cambio de clave de acceso", 6780, 2415}) {
    add<ui::Picture>(this, "Image1", {195, 210, 795, 840}, ilustraciones::candado);
    Label3.setWrapped();
    Label3.setText("Para poder ingresar al sistema es necesario que cambie la clave de acceso, por favor ingrese su "
                   "nueva clave de acceso y su confirmación, luego presione el botón Aceptar para validar el cambio "
                   "de clave.");
    cmdAceptar.onClick = [this] { aceptar(); };
    cmdCancelar.onClick = [this] { cancelar(); };
}

void FrmZANTO800000::onLoad() {
    TomarAvisos(ctx, *this);
}

bool FrmZANTO800000::onKey(const ui::Key& tecla) {
    // With the focus on Cancelar, Enter is left to the button and does not submit.
    if (tecla != Qt::Key_Return || cmdCancelar.hasFocus()) {
        return false;
    }
    aceptar();
    return true;
}

void FrmZANTO800000::aceptar() {
    if (CambiarClave(*this, CambioDeClave::Forzado, TDBClave1, TDBClave2)) {
        // Unloaded first, so that the next window can take the notification port over.
        unload();
        if (ctx.gError == "N") {
            ctx.desktop.load<frmMercado>(ctx)->show();
        }
    }
}

void FrmZANTO800000::cancelar() {
    if (ctx.gError == "N") {
        WriteLogEvento(ctx, 1523, caption(), ctx.usuario.gUsuario);
        tell("Proceso de cambio de clave se ha cancelado", "Atención", ui::Icon::Warning);
        ctx.gError = "S";
    }
    unload();
}

} // namespace kob
