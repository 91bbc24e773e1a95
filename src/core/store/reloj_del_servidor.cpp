#include "core/store/reloj_del_servidor.h"

namespace kob {

QDateTime HoraDeTexto(const QString& texto) {
    const QDate dia = QDate::fromString(texto.left(10), "yyyy-MM-dd");
    const QTime hora = QTime::fromString(texto.mid(11), texto.size() > 19 ? "HH:mm:ss.zzz" : "HH:mm:ss");
    return dia.isValid() && hora.isValid() ? QDateTime(dia, hora, Qt::UTC) : QDateTime();
}

void RelojDelServidor::anotar(const QDateTime& hora) {
    if (hora.isValid()) {
        leida_ = hora;
        desde_.start();
    }
}

QDateTime RelojDelServidor::ahora() const {
    if (!conocido()) {
        const QDateTime propia = QDateTime::currentDateTime();
        return QDateTime(propia.date(), propia.time(), Qt::UTC);
    }
    return leida_.addMSecs(desde_.elapsed());
}

bool LeerHoraDelServidor(RelojDelServidor& reloj, db::Connection& conexion) {
    try {
        const db::Recordset leida = conexion.query(kLecturaDeHoraDelServidor);
        const QDateTime hora = leida.empty() ? QDateTime() : HoraDeTexto(leida.first()[1].text());
        reloj.anotar(hora);
        return hora.isValid();
    } catch (const Error&) {
        return false;
    }
}

} // namespace kob
