#include "core/lo_guardado.h"

namespace kob {

const char* MuestraDeLaOrden(const RegistroOrden& orden) {
    constexpr char kPreciosConvenidos[] = "P";
    return orden[CamposDeOrden::MODNEG] == kPreciosConvenidos ? kMuestranLosPreciosConvenidos
                                                              : kMuestranLaPizarraOLaAdministracion;
}

} // namespace kob
