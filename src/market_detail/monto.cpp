/*
 * Checks the amount a user wants to take from an offer. AdmiteMonto says whether an amount can be
 * entered at all, RevisarCampoDeMonto checks the field and RevisarMonto checks the transfer. Both
 * checks wrap their arguments in a Monto and run it through rule tables chosen by the kind of
 * line.
 */
#include "market_detail/monto.h"

#include "core/importes.h"
#include "rules/precio.h"

namespace kob::detalle_de_mercado {
namespace {

struct Monto {
    // A missing amount counts as 0, so whatever is asked for, from 0 up, takes it all.
    double pendiente() const { return oferta.VALNOP.valueOr(0); }
    bool tomaTodo() const { return VALNOM >= pendiente(); }
    bool excede() const { return VALNOM > pendiente(); }
    /// A repo purchase has no multiple or minimum for whoever sells to it.
    bool libre() const { return linea.reportos && !linea.listaVentas(); }
    bool noEsMultiplo() const { return !libre() && !Es_multiplo(VALNOM, oferta.MULNEG); }
    bool bajoElMinimo() const { return !libre() && VALNOM < oferta.MINNEG; }
    // Judges what would be left: of 1000 with a minimum of 100, taking 950 leaves 50 and is
    // refused, taking 900 passes. Taking everything leaves no remainder to judge.
    bool dejaPoco() const { return !libre() && !tomaTodo() && EnCentavos(pendiente() - VALNOM) < oferta.MINNEG; }
    bool indivisible() const {
        return !(linea.esPrimaria() && linea.MODNEG.toUpper() == "N") && !linea.esTituloDivisible();
    }

    const Linea& linea;
    const Oferta& oferta;
    double VALNOM;
};

using M = const Monto;

// Repos refuse an amount equal to the whole offer, whereas ordinary offers go by excede and accept
// it: with 1000 pending, 1000 fails here and passes there.
const Regla<M> kTomaTodo{&Monto::tomaTodo, "El nuevo monto es mayor o igual al monto negociable"};

const Regla<M> kCampoDeReporto[] = {
    kTomaTodo,
    {&Monto::noEsMultiplo, "El Monto no es multiplo"},
    {&Monto::bajoElMinimo, "El monto es menor al minimo de negociación"},
    {&Monto::dejaPoco, "El saldo es menor al minimo de negociación"},
};

// Same conditions and order as kCampoDeReporto, only worded for the transfer, so a change to one
// table usually belongs in both.
const Regla<M> kTrasladoDeReporto[] = {
    kTomaTodo,
    {&Monto::noEsMultiplo, "Monto no es multiplo"},
    {&Monto::bajoElMinimo, "El nuevo monto es menor al minimo de negociación"},
    {&Monto::dejaPoco, "El remanente es menor al minimo de negociación"},
};

const Regla<M> kDivisible[] = {{&Monto::indivisible, kDebeNegociarTodo}};

const Regla<M> kOrdinario[] = {
    {&Monto::noEsMultiplo, kMontoNoMultiplo},
    {&Monto::bajoElMinimo, kMontoBajoElMinimo},
    {&Monto::excede, "No existe suficiente disponibilidad ...Verifique"},
};

const Regla<M> kSaldo[] = {{&Monto::dejaPoco, kSaldoBajoElMinimo}};
const Regla<M> kSaldoDeTitulo[] = {{&Monto::dejaPoco, "El saldo es menor al monto mínimo"}};

} // namespace

bool AdmiteMonto(const Linea& linea, const Oferta& oferta) {
    if (linea.reportos && !linea.listaVentas()) {
        return true;
    }
    const bool divisible =
        linea.reportos || (linea.esPrimaria() && !linea.esRemate()) || (linea.esTituloDivisible() && !linea.TN_IND);
    // A zero multiple or minimum rules out a partial amount, even on a divisible offer.
    return divisible && oferta.MINNEG != 0 && oferta.MULNEG != 0;
}

Veredicto RevisarCampoDeMonto(const Linea& linea, const Oferta& oferta, double VALNOM) {
    const Monto monto{linea, oferta, VALNOM};
    return linea.reportos ? Revisar(monto, kCampoDeReporto) : Revisar(monto, kDivisible, kOrdinario, kSaldo);
}

Veredicto RevisarMonto(const Linea& linea, const Oferta& oferta, double VALNOM) {
    const Monto monto{linea, oferta, VALNOM};
    // Does not run kDivisible, which only the field check applies. Both remainder tables make the
    // same test and differ in their message.
    Veredicto rechazo = linea.reportos ? Revisar(monto, kTrasladoDeReporto)
                                       : Revisar(monto, kOrdinario, linea.esSecundaria() ? kSaldoDeTitulo : kSaldo);
    if (rechazo) {
        rechazo->foco = {"VALNOM"};
    }
    return rechazo;
}

} // namespace kob::detalle_de_mercado
