/*
 * Judges a bid by running an ordered list of checks for its market, the last of which looks at the
 * position that the bid's points lead to.
 */
#include "auctions/reglas.h"
#include "platform/base/format.h"

namespace kob::subastas {
namespace {

QString faltaLaPuja(const Caso& caso) {
    return Si(caso.POSPUJ.isNull(), "Debe ingresar la puja");
}

QString posicionInservible(const Caso& caso) {
    const double POSNUE = NuevaPosicion(caso.subasta, static_cast<int>(caso.POSPUJ.value()));
    if (POSNUE <= 0) {
        return "La nueva posición es inferior o igual a cero ...Verifique";
    }
    // A bid of 50 on a last price of 12.50 leads to 12.50 again and is refused.
    return Si(POSNUE == caso.subasta.POSULT,
              QString("Para la puja (%1) la nueva posición (%2) es igual a la ultima posición ...Verifique")
                  .arg(formatNumber(caso.POSPUJ, "#0"), caso.subasta.posicion(POSNUE)));
}

} // namespace

QString faltaLaUltimaPosicion(const Caso& caso) {
    return Si(caso.subasta.POSULT <= 0, "Falta información sobre la última posición ...Verifique");
}

// posicionInservible comes last because it reads POSPUJ and counts from POSULT, which faltaLaPuja
// and faltaLaUltimaPosicion have by then found present.
QString RechazoDePuja(const Caso& caso) {
    if (caso.subasta.reportos) {
        return PrimerRechazo(
            caso, {garantiaVencida, faltaLaPuja, faltaLaUltimaPosicion, faltaLaOperacion, faltaElTipoDeTransaccion,
                   faltaLaEmision, emisionNoNegociable, sinDerechoAReportarAcciones, posicionInservible});
    }
    return PrimerRechazo(caso,
                         {garantiaVencida, faltaLaPuja, faltaLaOperacion, faltaMercadoOModalidad, faltaLaUltimaPosicion,
                          faltaElTipoDeTransaccion, faltaLaEmision, emisionNoNegociable, posicionInservible});
}

} // namespace kob::subastas
