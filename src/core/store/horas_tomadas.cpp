// The times at which the desk's records leave and its event and error rows are written: the server's, to the
// millisecond, moved only off one that another record or row of the desk took, and kept for the last days that had
// any, whatever the clock says.
#include "core/contexto.h"
#include "core/store/envios_en_curso.h"
#include "core/store/log_local.h"

namespace kob {

QDateTime EnviosEnCurso::horaDeSalida() {
    const std::optional<db::Row> leida = ctx_.gConexion.fila(kLecturaDeHoraDelServidor);
    const QDateTime hora = HoraDeTexto(leida ? (*leida)[1].text() : QString());
    if (!hora.isValid()) {
        throw Error(Error::kInvalidArgument, "No se puede leer la hora del servidor");
    }
    ctx_.relojDelServidor.anotar(hora);
    return primeraLibre(hora);
}

QDateTime EnviosEnCurso::horaDeFila() {
    QDateTime hora = ctx_.relojDelServidor.ahora();
    try {
        // Taken before the row's insert leaves: should the program end after it, the time is still the desk's.
        hora = primeraLibre(hora);
        archivo().run({"INSERT OR IGNORE INTO ttr_hora_tomada VALUES (?)", hora.toString(kFormatoDeHora)});
    } catch (const Error&) {
        // A file that cannot take the time cannot keep the row either: the row goes to the central log alone.
    }
    return hora;
}

QDateTime EnviosEnCurso::primeraLibre(QDateTime hora) {
    // No two of the desk's rows may share a time, which names them; under a clock that stands, the next one takes the
    // next millisecond that none holds. The times are read by the index a few at a time, from the one asked for: those
    // taken later than the first free millisecond are never read, however many a clock ahead left.
    constexpr int kPorLectura = 16;
    for (;;) {
        const db::Recordset tomadas = archivo().run(
            {QString("SELECT ttr_feclog FROM ttr_hora_tomada WHERE ttr_feclog>=? ORDER BY 1 LIMIT %1").arg(kPorLectura),
             hora.toString(kFormatoDeHora)});
        int seguidas = 0;
        for (const db::Row& tomada : tomadas) {
            if (tomada[1].text() != hora.toString(kFormatoDeHora)) {
                return hora;
            }
            hora = hora.addMSecs(1);
            ++seguidas;
        }
        if (seguidas < kPorLectura) {
            return hora;
        }
    }
}

QDateTime HoraDeFila(Contexto& ctx, db::Connection& conexion) {
    LeerHoraDelServidor(ctx.relojDelServidor, conexion);
    return ctx.enviosEnCurso.horaDeFila();
}

void EnviosEnCurso::olvidarHorasViejas() {
    // Day by day from the latest that holds a time, each found by the index; the days without times do not count, nor
    // does the clock, which may be days ahead at a start and back at the next.
    db::CipherFile& log = archivo();
    QString desde;
    for (int dias = 0; dias < kDiasDeHorasTomadas; ++dias) {
        db::Sql anterior("SELECT max(ttr_feclog) FROM ttr_hora_tomada");
        if (!desde.isEmpty()) {
            anterior += db::Sql("WHERE ttr_feclog<?", desde);
        }
        const QString tomada = log.run(anterior).first()[1].text();
        if (tomada.isEmpty()) {
            return;
        }
        desde = tomada.left(10);
    }
    log.run({"DELETE FROM ttr_hora_tomada WHERE ttr_feclog<?", desde});
}

} // namespace kob
