/*
 * Holds the checks made before an auction is ticked in the list, for partition or for bidding.
 * Each rule looks at one case and gives the text of its refusal, or an empty one to let it pass.
 * The two public functions choose a sequence by market and return the first refusal, so the order
 * decides which message the user sees when several rules fail. Rules shared with positions and
 * bids are declared with the case; those here concern ticks, the houses and the amount.
 */
#include "auctions/lista.h"
#include "auctions/reglas.h"
#include "core/importes.h"

namespace kob::subastas {
namespace {

// Reads the list's row without testing it, so the case must carry one; the same holds for
// marcadaParaPujar.
QString marcadaParaPartir(const Caso& caso) {
    return Si((*caso.fila)[kPartir] != 0, "Marcada para partir ...Verifique");
}

QString marcadaParaPujar(const Caso& caso) {
    return Si((*caso.fila)[kPujar] != 0, "Marcada para pujar ...Verifique");
}

QString faltanLasCasas(const Caso& caso) {
    return Si(caso.subasta.CODCCC.isEmpty() || caso.subasta.CODCCV.isEmpty(),
              "Falta información de la casa que compra/vende ...Verifique");
}

QString parteNoPuedePartir(const Caso& caso) {
    return Si(caso.subasta.participa(caso.ctx.usuario.gCasa),
              "La casa que compra/vende no puede marcar para partir ...Verifique");
}

QString parteNoPuedePujar(const Caso& caso) {
    return Si(caso.subasta.participa(caso.ctx.usuario.gCasa),
              "La casa que compra/vende no puede marcar para pujar ...Verifique");
}

// Asks whether the amount can be split at all. Undefined limits are refused first, so the later
// steps work with a positive minimum and multiple.
QString operacionIndivisible(const Caso& caso) {
    const Subasta& subasta = caso.subasta;
    if (subasta.MONMIN <= 0 || subasta.MULNEG <= 0) {
        return "Operación no puede ser partida porque la emisión no tiene definido el múltiplo y/o mínimo de "
               "contratación ...Verifique";
    }
    if (caso.bajoElMinimo(subasta.VALNOM)) {
        return "La operación no puede ser partida porque el monto es menor al mínimo de contratación...Verifique";
    }
    if (!Es_multiplo(subasta.VALNOM, subasta.MULNEG)) {
        return "La operación no puede ser partida porque el monto no es múltiplo ...Verifique";
    }
    // Taking out one part at the minimum must leave at least another minimum. With a minimum of
    // 1000, an amount of 1500 leaves 500 and is refused, while 2000 leaves 1000 and passes.
    return Si(caso.bajoElMinimo(Diferencia(subasta.MONMIN, subasta.VALNOM)),
              "La operación no puede ser partida ya que la diferencia entre el monto y el mínimo no cubre el mínimo "
              "de contratación  ...Verifique");
}

// Follows operacionIndivisible but does not require a repo's amount to be a multiple, though the
// multiple still has to be defined.
QString reportoIndivisible(const Caso& caso) {
    const Subasta& subasta = caso.subasta;
    if (subasta.MONMIN <= 0 || subasta.MULNEG <= 0) {
        return "La operación no puede ser partida porque la emisión no tiene definido el múltiplo y/o mínimo de "
               "contratación ...Verifique";
    }
    if (caso.bajoElMinimo(subasta.VALNOM)) {
        return "La operación no puede ser partida porque el monto es menor al mínimo de contratación y/ó partición "
               "...Verifique";
    }
    return Si(caso.bajoElMinimo(Diferencia(subasta.MONMIN, subasta.VALNOM)),
              "La operación no puede ser partida ya que la diferencia entre el monto y el mínimo no cubre el mínimo "
              "de contratación y/ó partición  ...Verifique");
}

QString montoNoPujable(const Caso& caso) {
    const Subasta& subasta = caso.subasta;
    // Counts how many of the two limits are defined, from 0 to 2. Just one is refused even for an
    // exempt title; none is accepted only for an exempt one.
    const int definidos = (subasta.MONMIN > 0) + (caso.multiplo() > 0);
    if (definidos == 1 || (definidos == 0 && !caso.exentaDeMultiplo())) {
        return "La operación no puede ser pujada porque la emisión no tiene definido el múltiplo y/o mínimo de "
               "contratación ...Verifique";
    }
    // With both limits defined or both absent, an exempt title skips the checks on its amount.
    if (caso.exentaDeMultiplo()) {
        return {};
    }
    if (caso.bajoElMinimo(subasta.VALNOM)) {
        return "La operación no puede ser pujada porque el monto es menor al mínimo de contratación ...Verifique";
    }
    // Uses the case's multiple, not the auction's MULNEG that the partition rules read.
    return Si(!Es_multiplo(subasta.VALNOM, caso.multiplo()),
              "La operación no puede ser pujada porque el monto no es múltiplo ...Verifique");
}

} // namespace

// Does not look at the tick for bidding, so an auction ticked to bid can still be ticked to
// partition; the reverse is refused below.
QString RechazoDeMarcaParaPartir(const Caso& caso) {
    if (caso.subasta.reportos) {
        return PrimerRechazo(caso,
                             {garantiaVencida, marcadaParaPartir, faltanLasCasas, parteNoPuedePartir, faltaLaEmision,
                              emisionNoNegociable, sinDerechoAPartirAcciones, accionesFisicas, reportoIndivisible});
    }
    return PrimerRechazo(
        caso, {garantiaVencida, marcadaParaPartir, faltanLasCasas, parteNoPuedePartir, faltaMercadoOModalidad,
               remateNoSeParte, todoONadaNoSeParte, faltaLaEmision, emisionNoNegociable, operacionIndivisible});
}

QString RechazoDeMarcaParaPujar(const Caso& caso) {
    if (caso.subasta.reportos) {
        // Repos have no check of the amount here; in the other market montoNoPujable closes the
        // sequence.
        return PrimerRechazo(caso, {garantiaVencida, marcadaParaPartir, marcadaParaPujar, faltanLasCasas,
                                    parteNoPuedePujar, faltaLaEmision, emisionNoNegociable, sinDerechoAPartirAcciones});
    }
    return PrimerRechazo(caso, {garantiaVencida, marcadaParaPartir, marcadaParaPujar, faltanLasCasas, parteNoPuedePujar,
                                faltaMercadoOModalidad, faltaLaEmision, emisionNoNegociable, montoNoPujable});
}

} // namespace kob::subastas
