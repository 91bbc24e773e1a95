#pragma once

#include "core/contexto.h"
#include "core/store/log_local.h"
#include "core/tipo_log.h"

/// The exchange's central log of what happens at each desk. None of these throws an error: each deals with its own.
/// It sits on top of the desk's store (`core/store/`), which keeps what the central log does not take, and also gives
/// the windows `FirmaDeLog` and `AnotarError`; the system's error box is the connections' (`core/conexion.h`).
namespace kob {

/// Code 0 takes the caller's text and type. The other codes have their own, and a few splice the text in.
void WriteLogEvento(Contexto& ctx, int codigo, const QString& origen, const QString& texto = {},
                    TipoLog tipo = TipoLog::Informacion);

/// The error logger, to which the desktop's trap hands every error. What cannot be written goes to the local log.
void WriteLogError(Contexto& ctx, const Error& error, bool mostrar = true);

/// Puts a line, stamped with the server's time, at the top of the main window's event box.
void LogEventos(Contexto& ctx, const QString& texto);

} // namespace kob
