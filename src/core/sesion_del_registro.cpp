/*
 * Maps a market code to a session letter by exact, case-sensitive comparison, keeping no state.
 */
#include "core/sesion_del_registro.h"

namespace kob {

QString SesionDelRegistro(ClaseDeEnvio clase, const QString& mercado) {
    if (clase != ClaseDeEnvio::Orden) {
        return {};
    }
    if (mercado == "p" || mercado == "1") {
        return "P";
    }
    if (mercado == "s" || mercado == "2") {
        return "S";
    }
    // Both cases match here, whereas a capital "P" or "S" reaches the empty return.
    if (mercado == "r" || mercado == "R") {
        return "R";
    }
    return {};
}

} // namespace kob
