#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include "core/tipo_log.h"
#include "platform/db/connection.h"

/// A log row as both logs hold it: its columns, its time's format, and who and where it comes from; and the central
/// insert of an event's or an error's row at the time fixed before it leaves, which its kept copy carries too. The
/// lowest floor of the store's rows, over the connections alone.
namespace kob {

struct Contexto;

inline const QString kArchivoDeLog = "log.kob";
/// The columns of a log row, named alike in the central log and in the local one. Two rows are the same when all of
/// them are.
inline const QStringList kColumnasDeLog = {"ttr_tiplog", "ttr_feclog", "ttr_orilog", "ttr_idsuce",
                                           "ttr_modulo", "ttr_acceso", "ttr_suceso", "ttr_codusu",
                                           "ttr_numipe", "ttr_codcas", "ttr_tipmer", "ttr_numses"};
/// How the desk's rows give their time: the server's, to the millisecond.
inline const QString kFormatoDeHora = "yyyy-MM-dd HH:mm:ss.zzz";

/// Who and where a log row comes from, with "?" for what is not known yet.
struct FirmaDeLog {
    explicit FirmaDeLog(const Contexto& ctx);

    QString modulo, acceso, usuario, direccion, casa, mercado;
    int sesion;
};

/// A row of the central log at its time, fixed before it leaves, which its kept copy carries should it fail.
db::Sql FilaDeLog(const Contexto& ctx, TipoLog tipo, const QString& origen, int codigo, const QString& texto,
                  const QDateTime& hora);
/// The same for an error.
db::Sql FilaDeError(const Contexto& ctx, const Error& error, const QDateTime& hora);

} // namespace kob
