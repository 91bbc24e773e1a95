#pragma once

#include "core/conexion.h"
#include "rules/regla.h"

/// The house to which an auction sale or an agreed price is addressed.
namespace kob {

struct Contraparte {
    Conexion& conexion;
    QString CODCCP;
    QString CODCCM; ///< The house of the offer.
    QString MODNEG;
    QString TIPORD;
    bool saldoEsRemate = true; ///< An auction of a balance ("r") names its house too. Not in the secondary market.
};

/// The check on leaving the field, which is not empty.
Veredicto RevisarCampoDeContraparte(const Contraparte& contraparte);

/// The check on accepting the offer. A refusal names "CODCCP" for the focus.
Veredicto RevisarContraparte(const Contraparte& contraparte);

} // namespace kob
