#pragma once

#include "core/contexto.h"
#include "core/store/filas_de_log.h"
#include "platform/db/cipher_file.h"

/// "log.kob", the desk's store: errors and events that the central log could not take wait there, and every send's
/// log row is kept there before it is forwarded. What the rest of the program calls of the store's rows; the central
/// log's writing (`core/log.h`) sits on top of it, and the connections and the server's clock below it.
namespace kob {

/// Nothing when the file cannot be opened, which has then been shown.
std::optional<db::CipherFile> ConexionLocal(Contexto& ctx);

/// Never adds a failure to the one that it records: a row that cannot be written is lost. With `intentada`, the time
/// that the row's own insert into the central log had, it keeps that time: the insert may have been stored while its
/// reply was lost, so a start asks the central log for the row before it forwards it. Without, the row takes the
/// desk's reading of the server's clock.
void WriteLogLocal(Contexto& ctx, int numero, const QString& descripcion, const QString& origen,
                   const std::optional<QDateTime>& intentada = {});
/// The same for an event that the central log could not take: it keeps its type and the whole of its central text.
void WriteLogLocal(Contexto& ctx, int codigo, const QString& texto, const QString& origen, TipoLog tipo,
                   const std::optional<QDateTime>& intentada = {});

/// The time of an event's or an error's row about to be inserted on that connection, fixed before it leaves: the
/// server's, read there, or the desk's estimate of it when it cannot be read, as the insert will then fail too; moved
/// off the times that the desk's records and rows hold (`EnviosEnCurso::horaDeFila`).
QDateTime HoraDeFila(Contexto& ctx, db::Connection& conexion);

/// Keeps an error for the next start's forwarding, without a box: false when the file could not take it.
bool GuardarErrorLocal(Contexto& ctx, const Error& error, const std::optional<QDateTime>& intentada = {});

/// Logs an error that its caller tells in a box of its own: in the central log, or else in the local one for the next
/// start. False when neither could take it. With `AnteConexionPerdida::Devolver`, a lost connection only sends the
/// error to the local log.
bool AnotarError(Contexto& ctx, const Error& error, AnteConexionPerdida ante = AnteConexionPerdida::Terminar);

/// Forwards the waiting rows to the central log, each once even if the program ends or a step fails on the way. A
/// row that the central log refuses holds back no other, and waits in the file for the session's notes to forward it,
/// or for the next start; the first refusal is reported once, naming its record. A lost database stops the forwarding.
void EnvioLocLocal(Contexto& ctx);
/// The start's upkeep of the file before the sign-in, `anunciar` telling each step as it begins: the notes found in
/// flight become rows, the rows are forwarded as `EnvioLocLocal` does, and the file is compacted into a copy that
/// replaces it. The copy carries the forwarding's marks, so the rows are written once: a start that ends before the
/// copy replaces the file leaves them unmarked, and the next asks the central log about them. Should the compaction
/// fail, the file stays, with the marks, and a box has said why.
void MantenerLogLocal(Contexto& ctx, const std::function<void(const QString&)>& anunciar);
/// The box about a kept row that the central log refused: its record, that its row waits in the desk, and then the
/// system's words. `mas` counts the other rows refused with it, which the box counts with it.
QString AvisoDeFilaRechazada(const db::Row& fila, const Error& error, qsizetype mas = 0);
/// The same for an event's row, kept for the next start.
QString AvisoDeEventoRechazado(const QString& suceso, const Error& error);

/// A send's log row, with the columns of `kColumnasDeLog`. It reaches the central log as the desk's own row: at the
/// server's time that the record left with, and with no time of forwarding.
db::Row FilaPropia(const db::Row& columnas, TipoLog tipo, const QString& texto);
/// Keeps a send's row in `local`, within the caller's transaction, as handed over: from then on only a forwarding that
/// asks the central log first may send it again. Gives its number.
qint64 GuardarFilaPropia(db::CipherFile& local, const db::Row& fila);
/// What went wrong when a kept row was forwarded, and whether the central log has the row all the same.
struct ReenvioFallido {
    Error error;
    bool enElCentral; ///< Only marking it sent failed.
};
/// Forwards a row that the file keeps, as its kind goes, and marks it sent: one that `GuardarFilaPropia` kept, or one
/// that a start's forwarding left waiting. A row that the central log has never been given goes as it is;
/// `preguntando`, for one that it may have, goes only while that log has fewer rows like it. What went wrong is given
/// back, for the caller to tell and log: nothing is shown here, and a lost connection too is given back. The row
/// waits in the file all the same. Without `marcando`, a row asked about stays as it was in the file, for the caller
/// to mark with `MarcarEnviadas`: until then, a start asks the central log about it again. `tomada`, when given, gets
/// the row's plain insert, with which the catch-up asks whether the central log takes rows.
std::optional<ReenvioFallido> ReenviarFilaGuardada(Contexto& ctx, db::CipherFile& local, qint64 numero,
                                                   bool preguntando = false, bool marcando = true,
                                                   db::Sql* tomada = nullptr);
/// Marks sent, in one transaction, the caller's when one is open, the rows that the central log has taken: in the file,
/// or in the database attached to it under that name.
void MarcarEnviadas(db::CipherFile& local, const std::vector<qint64>& numeros, const QString& base = "main");
/// Writes a send's row straight to the central log, for when the local log cannot keep it. Nothing when it was written;
/// otherwise what went wrong, a lost connection among it, which the caller tells and logs: nothing is shown here.
std::optional<Error> EscribirFilaPropia(Contexto& ctx, const db::Row& fila);
/// The reply that the central log has of a send that left with that row's user, desk, origin and time, and did that
/// action: `kAceptado`, or the code of its refusal. Nothing when it has none. Throws when the log cannot be asked.
std::optional<int> RespuestaAnotada(Contexto& ctx, const db::Row& fila, const QString& accion);

/// Forgets the rows forwarded before that day, the server's. A file that cannot be opened has been shown; any other
/// failure throws.
void BorrarLogEnviado(Contexto& ctx, const Value& dia);

/// Moves what the write-ahead log beside the file holds into the file itself, so that nothing that the desk must
/// remember is lost with that log. Throws when it cannot.
void AsentarLogLocal(Contexto& ctx);

/// Copies a log file into a new, compact one. False, after a box, when that fails; nothing of the copy is left then.
bool CompactarBase(Contexto& ctx, const QString& origen, const QString& destino);
/// The same for a file already open, which it closes, marking sent in the copy the rows `enviadas`; it shows nothing,
/// and gives what failed, for the caller to tell.
std::optional<Error> CompactarBase(Contexto& ctx, db::CipherFile origen, const QString& destino,
                                   const std::vector<qint64>& enviadas);

} // namespace kob
