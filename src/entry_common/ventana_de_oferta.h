#pragma once

#include <span>

#include "core/envio.h"
#include "core/ventana.h"
#include "platform/ui/command_bar.h"
#include "platform/ui/fields.h"
#include "platform/ui/labels.h"
#include "rules/regla.h"

/// What the windows that take an offer have in common: their keys, how they refuse and how they send.
namespace kob {

using Controles = std::vector<ui::Control*>;

void Mostrar(const Controles& controles, bool visibles);
void Habilitar(const Controles& controles, bool habilitados);
void Entintar(const Controles& controles, ui::Color color);

/// A label of the left margin that never changes. That of a mandatory field is underlined.
struct Rotulo {
    const char* nombre;
    const char* texto;
    int top;
    bool obligatorio = false;
};

/// Enter and, with `flechas`, Down send a Tab, and Up a Shift+Tab. False for any other key.
bool MoverFoco(ui::Window& ventana, const ui::Key& tecla, bool flechas = true);

/// Has F9 on the control open a list or a picker instead of reaching the window.
void AlPulsarF9(ui::Control& control, ui::Handler accion);

/// The end of an accept command's checks: shows a refusal and moves the focus by its list. True when there is none.
bool Aprobar(ui::Window& ventana, const Veredicto& veredicto);

/// The end of a field's check: shows a refusal and, unless told to keep it, empties the field. True when there is none.
bool AprobarCampo(ui::Field& campo, const Veredicto& veredicto, bool conservar = false);

/// An entry window. F10, F11 and F12 are its bar's commands; Esc leaves.
class VentanaDeOferta : public Ventana {
protected:
    /// The bar is `kAnchoDeLaBarra` by `kAltoDeLaBarra`; only the corner of `barra` counts. Without `flechas`, Up and
    /// Down do not move the focus. The derived window lists `Text1` and `SUIComandos` in its tab order.
    VentanaDeOferta(Contexto& ctx, const ui::WindowDesign& design, const ui::Place& barra, bool flechas = true);

    static constexpr int kAnchoDeLaBarra = 4200;
    static constexpr int kAltoDeLaBarra = 480;

    virtual void AceptarOferta() = 0;
    virtual void LimpiarOferta() = 0;
    virtual void SalirOferta() { unload(); }
    /// The key router. A window with further keys takes those first and hands the rest on.
    virtual bool ManejoTeclas(const ui::Key& tecla);

    /// Sends the order and logs `accion` with the reply. When it is accepted the window unloads, so the caller must
    /// return; a refusal is shown, and changes nothing. `referencia` names the order concerned in some refusals.
    /// After a reply without confirmation the next order is sent only if the user says so; if not, nothing changes.
    /// While the order's session is not in progress, the window says so and sends nothing.
    bool enviar(const RegistroOrden& orden, const QString& accion, const QString& referencia = {});
    /// What `enviar` does once it has the reply, for a change that the window makes itself: logs it, and shows a
    /// refusal or unloads.
    bool concluir(const QString& accion, int respuesta, const QString& referencia);
    /// For a modification that modifies nothing: says so, and unloads the window.
    void cerrarSinCambios();
    /// Paints the window and its bar in the market's colours.
    void pintarFondo();
    void rotular(std::span<const Rotulo> rotulos, ui::Color color);

    ui::Relay Text1{this, "Text1"};
    ui::CommandBar SUIComandos;

private:
    bool onKey(const ui::Key& tecla) final { return ManejoTeclas(tecla); }

    /// An accepted offer closes the window; a refusal has been told, and changes nothing.
    bool concluir(bool aceptada);

    bool flechas_;
    EnviosEnDuda enDuda_{ctx, *this, ClaseDeEnvio::Orden};
};

} // namespace kob
