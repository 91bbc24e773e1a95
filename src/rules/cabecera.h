#pragma once

#include "platform/base/nullable.h"
#include "rules/regla.h"

/// The first checks of a primary or secondary offer: who enters it, and what kind of offer it is.
namespace kob {

inline constexpr const char* kSinGarantia = "Garantía para operar vencida";

struct Cabecera {
    QString mercado; ///< "primario" or "secundario".
    QString opeGar;  ///< "N" when the owner's guarantee has expired.
    QString CODMER;
    QString MODNEG;
    QString TIPORD;
    QString admitida; ///< "N" when the exchange has closed that modality in that market.
    bool nombraUnaOrden = false;
    Number NUMORD;
    Date FECORD;
};

Veredicto RevisarCabecera(const Cabecera& cabecera);

} // namespace kob
