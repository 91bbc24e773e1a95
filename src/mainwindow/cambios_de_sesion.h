#pragma once

#include "mainwindow/aviso.h"

/// What a change of the market's sessions does to the open windows. The sessions have just been read again.
namespace kob::avisos {

/// A session of the desk's own market started, resumed, stopped or finished. False, with nothing done, when no session
/// is in the state that the notification announces.
bool AplicarCambioDeSesion(Contexto& ctx, const DatagramaAviso& aviso);

void AplicarCierreDelDia(Contexto& ctx);

} // namespace kob::avisos
