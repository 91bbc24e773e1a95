#pragma once

#include <QString>

namespace kob {

/// The one reply of the dealing server that is no refusal.
inline constexpr int kAceptado = 1;
/// The reply that decides nothing: the record may have reached the server, and may have been stored. Every other code
/// but `kAceptado` is a refusal.
inline constexpr int kSinConfirmacion = 79;

/// The message for a refusal. Some of them name the offer concerned.
QString Manejo_Errores(int codigo, const QString& oferta = {});

} // namespace kob
