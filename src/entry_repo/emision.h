#pragma once

#include "core/contexto.h"
#include "rules/emision.h"
#include "rules/regla.h"

/// The issue of a repo.
namespace kob::repo {

struct Emision : DatosDeEmision {
    QString TIPTAS;
    Number TIPANO = 0;
    Number DV = 0;       ///< Days to maturity: the reference title's, once there is one.
    bool T_INDV = false; ///< It is dealt in individual titles.
};

/// Nothing unless the issue is active and may be used in a repo.
std::optional<Emision> CargarEmision(Conexion& conexion, const QString& VALORX);

/// Whether the user may deal in the issue. `sinAcciones` is the refusal of a house that may not report shares.
Veredicto RevisarDerechos(const Usuario& usuario, const Emision& emision, const char* sinAcciones);

} // namespace kob::repo
