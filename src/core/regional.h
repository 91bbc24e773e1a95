#pragma once

#include "core/contexto.h"

/// The desk's regional settings. They are sections of "kob.ini", named like the registry keys that hold them on
/// Windows.
namespace kob {

inline const QString kClaveInternacional = R"(HKEY_CURRENT_USER\Control Panel\International)";
inline const QString kClaveOracle = R"(HKEY_LOCAL_MACHINE\SOFTWARE\ORACLE)";

inline constexpr int kSimboloDecimal = 16;
inline constexpr int kFechaCorta = 20;
inline constexpr int kSeparadorDeMiles = 21;
inline constexpr int kFormatoDeOracle = 37;

QString RegionSetting(const Contexto& ctx, int indice, const QString& porDefecto = {});

/// False when the value could not be stored.
bool WriteStringToRegistry(Contexto& ctx, const QString& clave, const QString& nombre, const QString& valor);

} // namespace kob
