#pragma once

#include "core/conexion.h"

/// The server's clock, which the main window and the market chooser show.
namespace kob {

inline constexpr int kMinuto = 60'000;

/// The columns `fechaServidor` and `horaServidor`.
inline std::optional<db::Row> SelectHoraServer(Conexion& conexion) {
    return withOrigin("SelectHoraServer", [&] {
        return conexion.fila(
            "Select trunc(sysdate) fechaServidor, to_char(sysdate,'HH24:MI:SS') horaServidor from dual");
    });
}

inline QTime HoraDe(const db::Row& fila) {
    return QTime::fromString(fila["horaServidor"].text(), "HH:mm:ss");
}

/// The milliseconds until the server's next whole minute.
inline int EsperaDesde(QTime hora) {
    return kMinuto - 1000 * hora.second();
}

inline QTime SinSegundos(QTime hora) {
    return {hora.hour(), hora.minute()};
}

} // namespace kob
