#pragma once

#include <span>

#include "core/regional.h"
#include "core/ventana.h"
#include "platform/ui/choices.h"
#include "platform/ui/labels.h"
#include "platform/ui/text_area.h"

namespace kob {

/// A setting of the desk that must have one value.
struct AjusteRegional {
    bool esCorrecto(const Contexto& ctx) const;
    /// What the dialog says of it when it is wrong.
    QString queja(const Contexto& ctx) const;

    int indice; ///< For `RegionSetting`.
    QString clave, nombre, valor;
    QString revisando, bien, mal; ///< On the splash.
    QString incorrecto;           ///< "%1" stands for the value found.
    QString sujeto;               ///< Of the message when it cannot be rewritten.
    int eventoIncorrecto, eventoCorregido, eventoSinCorregir;
};

/// In the order in which they are checked.
std::span<const AjusteRegional> AjustesRegionales();

/// Asks whether the wrong settings may be rewritten, and leaves `gError` "N" when they may.
class frmConfiguracion : public Ventana {
public:
    frmConfiguracion(Contexto& ctx, const std::vector<const AjusteRegional*>& incorrectos);

private:
    bool onUnload() override;

    ui::Label Label1{this, "Label1", {120, 120, 1695, 255}, "¡¡¡ ATENCION !!!", {.bold = true}};
    ui::Label Label2{this, "Label2", {120, 480, 5760, 1050}};
    ui::Label Label3{this, "Label3", {120, 1620, 5760, 495}};
    ui::Label Label4{this, "Label4", {120, 2280, 2415, 255}, "Configuración a cambiar:", {.bold = true}};
    ui::TextArea Lista{this, "Lista", {120, 2565, 5760, 2640}};
    ui::Button cmdOK{this, "cmdOK", {120, 5325, 1335, 375}, "Actualizar"};
    ui::Button cmdCancel{this, "cmdCancel", {1560, 5325, 1335, 375}, "Salir"};

    bool actualizar_ = false;
};

} // namespace kob
