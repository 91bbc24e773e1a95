#pragma once

#include <QString>

#include "core/sesion_del_registro.h"

/// The market and modality codes of an offer, and the words that the log has for them.
namespace kob {

inline bool EsDePrimario(const QString& CODMER) {
    return SesionDelRegistro(ClaseDeEnvio::Orden, CODMER) == "P";
}

inline bool EsDeSecundario(const QString& CODMER) {
    return SesionDelRegistro(ClaseDeEnvio::Orden, CODMER) == "S";
}

inline bool EsDeAcciones(const QString& CODMER) {
    return CODMER == "1" || CODMER == "2";
}

/// "primario", "accionario secundario"...
inline QString NombreDeMercado(const QString& CODMER) {
    return QString(EsDeAcciones(CODMER) ? "accionario " : "") + (EsDePrimario(CODMER) ? "primario" : "secundario");
}

/// With a blank before it.
inline QString NombreDeModalidad(const QString& MODNEG) {
    return MODNEG == "R" ? " remate" : MODNEG == "r" ? " remate saldo" : MODNEG == "N" ? " normal" : " saldo";
}

} // namespace kob
