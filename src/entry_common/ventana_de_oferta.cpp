#include "entry_common/ventana_de_oferta.h"

#include "core/sesion_del_registro.h"

namespace kob {
namespace {

void enfocar(ui::Window& ventana, const Foco& foco) {
    for (const char* nombre : foco) {
        if (nombre == kSinRelevo) {
            return;
        }
        if (ui::Control& control = ventana.control(nombre); control.canTakeFocus()) {
            control.focus();
            return;
        }
    }
    if (ui::Control* relevo = ventana.findControl("Text1")) {
        relevo->focus();
    }
}

/// What the window says when the session of its order is not in progress, as the menu and the offers' administration
/// say it; nothing while it is.
std::optional<QString> SesionInactiva(const Mercado& mercado, const RegistroOrden& orden) {
    const QString sesion = SesionDelRegistro(ClaseDeEnvio::Orden, orden[CamposDeOrden::CODMER]);
    // In market "R" the repos' session keeps its state as the primary's.
    if ((sesion == "S" ? mercado.gEstadoSesionS : mercado.gEstadoSesionP) == "A") {
        return std::nullopt;
    }
    if (mercado.esReportos()) {
        return "La sesión no esta activa ...Verifique";
    }
    return QString("La sesión del mercado ") + (sesion == "S" ? "secundario" : "primario") +
           " no esta activa ...Verifique";
}

} // namespace

void Mostrar(const Controles& controles, bool visibles) {
    for (ui::Control* control : controles) {
        control->setVisible(visibles);
    }
}

void Habilitar(const Controles& controles, bool habilitados) {
    for (ui::Control* control : controles) {
        control->setEnabled(habilitados);
    }
}

void Entintar(const Controles& controles, ui::Color color) {
    for (ui::Control* control : controles) {
        control->setForeColor(color);
    }
}

bool MoverFoco(ui::Window& ventana, const ui::Key& tecla, bool flechas) {
    if (tecla == Qt::Key_Return || (flechas && tecla == Qt::Key_Down)) {
        ventana.sendTab();
    } else if (flechas && tecla == Qt::Key_Up) {
        ventana.sendTab(ui::Direction::Backward);
    } else {
        return false;
    }
    return true;
}

void AlPulsarF9(ui::Control& control, ui::Handler accion) {
    control.onKey = [accion = std::move(accion)](const ui::Key& tecla) {
        if (tecla == Qt::Key_F9) {
            accion();
        }
        return tecla == Qt::Key_F9;
    };
}

bool Aprobar(ui::Window& ventana, const Veredicto& veredicto) {
    if (veredicto) {
        ventana.tell(veredicto->mensaje);
        enfocar(ventana, veredicto->foco);
    }
    return !veredicto;
}

bool AprobarCampo(ui::Field& campo, const Veredicto& veredicto, bool conservar) {
    if (veredicto) {
        campo.window().tell(veredicto->mensaje);
        if (!conservar) {
            campo.clear();
        }
    }
    return !veredicto;
}

VentanaDeOferta::VentanaDeOferta(Contexto& ctx, const ui::WindowDesign& design, const ui::Place& barra, bool flechas)
    : Ventana(ctx, design),
      SUIComandos(this, "SUIComandos", {barra.left, barra.top, kAnchoDeLaBarra, kAltoDeLaBarra}),
      flechas_(flechas) {
    SUIComandos.addSpacer();
    SUIComandos.add("F10", "Aceptar", [this] {
        // A database lost while the offer is checked, before its record leaves, ends the program under a box that
        // says first that the offer was not sent; once it has left, that box says first what the server made of it.
        const ComandoDeEnvio comando(this->ctx, kOfertaNoEnviada);
        AceptarOferta();
    });
    SUIComandos.add("F11", "Limpiar", [this] { LimpiarOferta(); });
    SUIComandos.add("F12", "Salir", [this] { SalirOferta(); });
}

bool VentanaDeOferta::ManejoTeclas(const ui::Key& tecla) {
    if (tecla == Qt::Key_Escape) {
        unload();
        return true;
    }
    return MoverFoco(*this, tecla, flechas_) || SUIComandos.pressFunctionKey(tecla);
}

bool VentanaDeOferta::enviar(const RegistroOrden& orden, const QString& accion, const QString& referencia) {
    // A window that a stop or an end of its session left open, beside the detail or the agreed prices, sends nothing
    // until the session is in progress again.
    if (const std::optional<QString> inactiva = SesionInactiva(ctx.mercado, orden)) {
        tell(*inactiva);
        return false;
    }
    const std::optional<Respuesta> respuesta =
        enDuda_.enviar([&] { return EnviarOrden(ctx, orden); }, AnotacionDeOrden(orden, accion, referencia));
    return respuesta && concluir(!respuesta->rechazo);
}

bool VentanaDeOferta::concluir(const QString& accion, int respuesta, const QString& referencia) {
    const std::optional<QString> rechazo = AnotarRespuesta(ctx, caption(), accion, respuesta, referencia);
    if (rechazo) {
        // What the stored row got is told as a reply's refusal is.
        tellOutcome(*rechazo);
    }
    return concluir(!rechazo);
}

bool VentanaDeOferta::concluir(bool aceptada) {
    if (aceptada) {
        unload();
    }
    return aceptada;
}

void VentanaDeOferta::cerrarSinCambios() {
    tell("La oferta mantiene los valores originales");
    unload();
}

void VentanaDeOferta::rotular(std::span<const Rotulo> rotulos, ui::Color color) {
    for (const Rotulo& rotulo : rotulos) {
        add<ui::Label>(this, rotulo.nombre, {120, rotulo.top}, rotulo.texto, ui::Font{.underline = rotulo.obligatorio})
            .setForeColor(color);
    }
}

void VentanaDeOferta::pintarFondo() {
    setBackColor(ctx.colores.gColorB1);
    SUIComandos.setBackColor(ctx.colores.gColorB1);
}

} // namespace kob
