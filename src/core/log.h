#pragma once

#include "core/contexto.h"
#include "core/tipo_log.h"

/// The exchange's central log of what happens at each desk. None of these throws an error: each deals with its own.
namespace kob {

/// Who and where a log row comes from, with "?" for what is not known yet.
struct FirmaDeLog {
    explicit FirmaDeLog(const Contexto& ctx);

    QString modulo, acceso, usuario, direccion, casa, mercado;
    int sesion;
};

/// Code 0 takes the caller's text and type. The other codes have their own, and a few splice the text in.
void WriteLogEvento(Contexto& ctx, int codigo, const QString& origen, const QString& texto = {},
                    TipoLog tipo = TipoLog::Informacion);

/// The error logger, to which the desktop's trap hands every error. What cannot be written goes to the local log.
void WriteLogError(Contexto& ctx, const Error& error, bool mostrar = true);

/// Logs an error that its caller tells in a box of its own: in the central log, or else in the local one for the next
/// start. False when neither could take it. With `AnteConexionPerdida::Devolver`, a lost connection only sends the
/// error to the local log.
bool AnotarError(Contexto& ctx, const Error& error, AnteConexionPerdida ante = AnteConexionPerdida::Terminar);

void MostrarErrorDeSistema(Contexto& ctx, const Error& error);

/// Puts a line, stamped with the server's time, at the top of the main window's event box.
void LogEventos(Contexto& ctx, const QString& texto);

} // namespace kob
