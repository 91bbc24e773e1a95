#pragma once

#include <QString>

namespace kob {

/// The one reply of the dealing server that is no refusal.
inline constexpr int kAceptado = 1;

/// The message for a refusal. Some of them name the offer concerned.
QString Manejo_Errores(int codigo, const QString& oferta = {});

} // namespace kob
