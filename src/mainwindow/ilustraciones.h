#pragma once

#include "platform/ui/choices.h"
#include "platform/ui/labels.h"
#include "platform/ui/status_bar.h"

/// The terminal's own pictures, and the look of the windows that stand on them.
namespace kob::ilustraciones {

inline constexpr ui::Color kBlanco = 0xFFFFFF;
inline constexpr ui::Color kOro = 0x5CBEE4;

/// Covers the window with a rising market on deep green. Call it last: it goes behind the other controls.
void ponerFondo(ui::Window& ventana);
/// A white title with a shadow.
void ponerTitulo(ui::Window& ventana, const QString& texto, int left, int top);
void vestir(ui::Button& boton, double puntos = 9.75);

void candado(QPainter& pintor, const QRect& area);

/// Gives a session bar its images: "Activa", "Detenida", "Finalizada", "Cerrada" and "Inactiva".
void ponerImagenesDeEstado(ui::StatusBar& barra);

} // namespace kob::ilustraciones
