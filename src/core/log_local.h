#pragma once

#include "core/contexto.h"
#include "core/log.h"
#include "platform/db/cipher_file.h"

/// "log.kob", where errors wait when the central log cannot take them.
namespace kob {

inline const QString kArchivoDeLog = "log.kob";
/// The columns of a log row, named alike in the central log and in the local one. Two rows are the same when all of
/// them are.
inline const QStringList kColumnasDeLog = {"ttr_tiplog", "ttr_feclog", "ttr_orilog", "ttr_idsuce",
                                           "ttr_modulo", "ttr_acceso", "ttr_suceso", "ttr_codusu",
                                           "ttr_numipe", "ttr_codcas", "ttr_tipmer", "ttr_numses"};

/// Nothing when the file cannot be opened, which has then been shown.
std::optional<db::CipherFile> ConexionLocal(Contexto& ctx);

/// Never adds a failure to the one that it records: a row that cannot be written is lost.
void WriteLogLocal(Contexto& ctx, int numero, const QString& descripcion, const QString& origen);
/// The same for an event that the central log could not take: it keeps its type and the whole of its central text.
void WriteLogLocal(Contexto& ctx, int codigo, const QString& texto, const QString& origen, TipoLog tipo);

/// Forwards the waiting rows to the central log, each once even if the program ends or a step fails on the way. A
/// failure is reported, and the rest wait for the next start.
void EnvioLocLocal(Contexto& ctx);

/// Forgets the rows forwarded before that day. A file that cannot be opened has been shown; any other failure throws.
void BorrarLogEnviado(Contexto& ctx, const Value& dia);

/// Moves what the write-ahead log beside the file holds into the file itself, so that nothing that the desk must
/// remember is lost with that log. Throws when it cannot.
void AsentarLogLocal(Contexto& ctx);

/// Copies a log file into a new, compact one. False, after a box, when that fails.
bool CompactarBase(Contexto& ctx, const QString& origen, const QString& destino);

} // namespace kob
