#pragma once

#include <QDateTime>
#include <QElapsedTimer>

#include "platform/db/connection.h"

namespace kob {

/// The statement that reads the server's time to the millisecond, in the text that `HoraDeTexto` reads.
inline const QString kLecturaDeHoraDelServidor =
    "select to_char(systimestamp,'yyyy-mm-dd hh24:mi:ss.ff3') hora from dual";

/// A time as the server writes it, "yyyy-MM-dd HH:mm:ss" with or without ".zzz", in the terms of the text: no time zone
/// shifts it, and no change to summer time skips it. Invalid when the text is no such time.
QDateTime HoraDeTexto(const QString& texto);

/// What the desk knows of the server's clock: its last reading, carried forward by the desk's monotonic clock, which
/// neither a desk clock put forward or back nor a change of time zone moves. A row that the desk must keep for the
/// central log while the server cannot be asked takes its time from here.
class RelojDelServidor {
public:
    /// A reading of the server's time, to the millisecond.
    void anotar(const QDateTime& hora);
    bool conocido() const { return leida_.isValid(); }
    /// The server's time now: the last reading and what the desk's monotonic clock has counted since. Before the first
    /// reading, nothing better is known than the desk's own clock.
    QDateTime ahora() const;

private:
    QDateTime leida_;
    QElapsedTimer desde_;
};

/// Reads the server's time on that connection and notes it. False, with nothing noted, when it cannot be read: the
/// caller's own statement meets the same failure, and says so.
bool LeerHoraDelServidor(RelojDelServidor& reloj, db::Connection& conexion);

} // namespace kob
