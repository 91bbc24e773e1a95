/*
 * Rounds amounts to cents and tests whether one is a whole number of steps.
 */
#include "core/importes.h"

#include <cmath>

#include "platform/base/nullable.h"

namespace kob {

double EnCentavos(double importe) {
    return std::trunc(importe * 100 + 0.5) / 100;
}

bool Es_multiplo(double importe, double paso) {
    if (paso <= 0) {
        return false;
    }
    const double monto = EnCentavos(importe);
    const double unidad = std::trunc(paso * 1e6 + 0.5) / 1e6;
    // For 10.10 by 0.25, 40.4 rounds to 40 steps, which make 10.00, so it is no multiple.
    const double veces = withOrigin("Es_multiplo", [&] { return std::trunc((Number(monto) / unidad).value() + 0.5); });
    return monto == EnCentavos(EnCentavos(unidad * veces));
}

} // namespace kob
