#pragma once

#include "core/contexto.h"
#include "rules/regla.h"

/// The issue of a repo.
namespace kob::repo {

/// What an offer takes from its issue. The default one is "no issue".
struct Emision {
    bool esDeAcciones() const { return CODTVA == "V"; }

    QString CODTIT;
    QString CSERIE;
    QString TIPTIT;
    Number CODEMI = 0;
    QString CODTVA; ///< The income type, which the record carries as `RENTAX`.
    QString COLOCA; ///< "I" for a foreign issue.
    QString TIPTAS;
    Number TIPANO = 0;
    Date F_VENEMI;
    Number DV = 0;       ///< Days to maturity: the reference title's, once there is one.
    bool T_INDV = false; ///< It is dealt in individual titles.
};

/// Nothing unless the issue is active and may be used in a repo.
std::optional<Emision> CargarEmision(Conexion& conexion, const QString& VALORX);

/// Whether the user may deal in the issue. `sinAcciones` is the refusal of a house that may not report shares.
Veredicto RevisarDerechos(const Usuario& usuario, const Emision& emision, const char* sinAcciones);

} // namespace kob::repo
