#pragma once

#include "core/ventana.h"
#include "platform/ui/fields.h"

/// The rules and the storing of a user's password, for the two windows that change it.
namespace kob {

inline constexpr ui::TextDesign kCampoDeClave{.maxLength = 20, .secret = true};

enum class CambioDeClave { Forzado, Voluntario };

/// Whether `tecleada` is the password in the row's column `Clave`. A blank one matches nothing.
bool EsLaClave(const db::Row& usuario, const QString& tecleada);

/// The signed-in user's row, with `Clave` in clear.
std::optional<db::Row> SelectUsuario(Ventana& ventana);

/// Checks the new password and stores it, telling the user either way. True when it was changed.
bool CambiarClave(Ventana& ventana, CambioDeClave cambio, ui::TextField& nueva, ui::TextField& confirmacion);

} // namespace kob
