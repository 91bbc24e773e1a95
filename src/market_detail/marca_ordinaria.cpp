// What a primary or secondary offer must meet to be marked.

#include "core/importes.h"
#include "market_detail/linea.h"
#include "market_detail/marca.h"
#include "platform/base/format.h"
#include "rules/plazos.h"
#include "rules/precio.h"

namespace kob::detalle_de_mercado {
namespace {

// Adds the questions that the ordinary rules ask, and room for what they look up. Unlike the repo
// rules, these take a Marca they can change: some conditions store a result that a later rule or
// their own message reads. Moving a rule within or between the tables can therefore leave such a
// result unset.
struct MarcaOrdinaria : Marca {
    bool enAcciones() const { return EsDeAcciones(CODMER); }
    /// Only the primary market has saldos, whose modality is in lower case.
    QString modalidad() const { return EsDePrimario(CODMER) ? MODNEG.toUpper() : MODNEG; }
    // Compares MODNEG as it stands, since modalidad() would fold the lower case that tells a saldo
    // apart.
    bool esSaldo() const { return CODMER == "p" && (MODNEG == "n" || MODNEG == "r"); }
    bool vendeUnTitulo() const { return EsDeSecundario(CODMER) && !esCompra() && T_INDV; }
    bool esRemateAjeno() const { return modalidad() == "R" && EsParaOtraCasa(CODCCP, ctx.usuario); }

    // An auction's range comes before the market's: "p" with "r" uses the TR limits, "p" with "n"
    // the T1 limits and a secondary "N" the T2 limits.
    RangoDePlazos rango() const {
        const Parametros& p = ctx.parametros;
        if (modalidad() == "R") {
            return {p.gParTRMin, p.gParTRMax};
        }
        return EsDePrimario(CODMER) ? RangoDePlazos{p.gParT1Min, p.gParT1Max} : RangoDePlazos{p.gParT2Min, p.gParT2Max};
    }
    bool fueraDeRango() const { return (modalidad() == "N" || modalidad() == "R") && rango().excluye(PLAORD); }
    // The timetable is consulted only for a term of 0.
    bool fueraDeHorario() const { return PLAORD == 0 && !ValidaHorarioT0(conexion); }
    bool liquidaContraVencimiento() const { return PLAORD != 0 && (esSaldo() || CODMER == "s"); }
    // Not const, because the condition also stores the days to settlement in dias. An offer that
    // is not settled against a maturity leaves dias unset and passes.
    bool sinFechaDeLiquidacion() {
        return liquidaContraVencimiento() && (dias = BuscarDiasReales(conexion, hoy(), PLAORD)).isNull();
    }
    /// An unknown maturity counts as passed already.
    bool venceAntes() const {
        const Date vencimiento = vendeUnTitulo() ? titulo.F_VENT : emision.F_VENT;
        // The maturity must fall strictly after settlement: with 2 days from the 10th, one on the
        // 12th is refused and one on the 13th passes. The guard comes first so that dias is read
        // only where sinFechaDeLiquidacion has filled it.
        return liquidaContraVencimiento() && !(vencimiento > hoy().addDays(qRound(dias.value())));
    }
    bool amortizaEnElPlazo() const {
        return withOrigin("Hay_Amortizacion", [&] { return Hay_Amortizacion(conexion, VALORX, PLAORD, hoy()); });
    }

    bool sinMultiploNiMinimo() const { return MULNEG == 0 && MINNEG == 0; }
    // Lifts kMultiplo and kMinimo for an individual title in market "s" that is dealt without a
    // multiple.
    bool montoLibre() const { return NO_MUL && T_INDV && CODMER == "s"; }
    MinimoDeModalidad minimoDeRemate() const { return {ctx.parametros, "R", enAcciones()}; }
    bool bajoElMinimoDeRemate() const {
        // Shares are measured by their value and the rest by VALNOP: 200 shares at 15 count as
        // 3000. An offer with OP_ESP set is exempt.
        return modalidad() == "R" && !OP_ESP && minimoDeRemate().excluye(enAcciones() ? PRECIO * VALNOP : VALNOP);
    }

    // Set by kLiquidacion, read by kVigencia.
    Number dias;
    // Set by a rule of kEmisionSecundaria. The rules that dereference it must come later,
    // including those in kOfertaSecundaria.
    std::optional<Banda> banda;
    // Set while the price is being compared, so that the message can quote it.
    Number precioPrimario;
};

using M = MarcaOrdinaria;

// Common to both markets and run first, so the later tables can count on a market and a modality
// being present.
const Regla<M> kDelMercado[] = {
    {[](M& m) { return m.CODMER.isEmpty(); }, "A la oferta le falta código del mercado a negociar ...Verifique"},
    {[](M& m) { return m.enAcciones() && !m.emision.esDeAcciones(); },
     "La emisión no es de Renta Variable y esta identificada de esa forma ...Verifique"},
    {[](M& m) { return !m.enAcciones() && m.emision.esDeAcciones(); },
     "La emisión no es de Renta Fija y esta identificada de esa forma ...Verifique"},
    {[](M& m) { return m.MODNEG.isEmpty(); }, "A la oferta le falta la modalidad de negociación ...Verifique"},
    {[](M& m) { return EsDeSecundario(m.CODMER) && m.MODNEG == "R" && m.ctx.parametros.gParSR == "N"; },
     "No opera modalidad remate en mercado secundario ...Verifique"},
    {[](M& m) { return m.esCompra() && !(m.todoONada && EsDeSecundario(m.CODMER)); },
     "No se permite el traslado de este tipo de orden ...Verifique"},
    {[](M& m) {
         // "P" is refused outright. An "N" offer that is not all-or-none is refused in market "2",
         // and in "s" unless it is of an individual title.
         return m.MODNEG == "P" ||
                (m.MODNEG == "N" && !m.todoONada && (m.CODMER == "2" || (m.CODMER == "s" && !m.T_INDV)));
     },
     "No se permite el traslado para este tipo de mercado y modalidad...Verifique"},
};

const Regla<M> kRemateAjeno{&M::esRemateAjeno, "No está autorizado a negociar esta oferta de Remate ...Verifique"};
const Regla<M> kRango{&M::fueraDeRango, [](M& m) { return m.rango().mensaje(); }};
const Regla<M> kHorario{&M::fueraDeHorario, kFueraDeHorarioT0};
const Regla<M> kLiquidacion{&M::sinFechaDeLiquidacion, kSinFechaDeLiquidacion};
// Has to follow kLiquidacion in each table that uses it, since it counts with the days stored
// there.
const Regla<M> kVigencia{
    &M::venceAntes, [](M& m) {
        return m.T_INDV && m.CODMER == "s"
                   ? "El plazo de liquidación excede la vigencia del título individual ...Verifique"
                   : "El plazo de liquidación excede la vigencia de la emisión ...Verifique";
    }};
const Regla<M> kMultiplo{[](M& m) { return !m.montoLibre() && !Es_multiplo(m.VALNOP.value(), m.MULNEG); },
                         kMontoNoMultiplo};
const Regla<M> kMinimo{[](M& m) { return !m.montoLibre() && m.VALNOP < m.MINNEG; }, kMontoBajoElMinimo};

// The issue's modality is compared with the folded one, so an offer in "n" matches an issue in
// "N". The test for a positive multiple and minimum stands before kMultiplo and kMinimo, which
// then never work with zero here.
const Regla<M> kPrimaria[] = {
    {[](M& m) { return m.emision.MODNEG != m.modalidad(); }, "Modalidad de Negociación inválida ...Verifique"},
    kRemateAjeno,
    kRango,
    kLiquidacion,
    kVigencia,
    kHorario,
    {[](M& m) { return m.CONAMO && !m.esSaldo(); },
     "La amortización solo se aplica a las emisiones de primario renta fija en las modalidades de normal saldo y "
     "remate saldo ...Verifique"},
    {[](M& m) { return m.esSaldo() && m.amortizaEnElPlazo() != m.CONAMO; },
     [](M& m) {
         return QString(m.CONAMO ? "No se" : "Se") +
                " debe aplicar la amortización a la emisión para el plazo de liquidación especificado...Verifique";
     }},
    {[](M& m) { return m.MULNEG <= 0 || m.MINNEG <= 0; },
     [](M& m) {
         return QString("La emisión seleccionada no tiene definido el Múltiplo y/o Minimo %1 ...Verifique")
             .arg(m.CONAMO ? "despues de aplicar amortización" : "para la negociación");
     }},
    kMultiplo,
    kMinimo,
    {&M::bajoElMinimoDeRemate, [](M& m) { return m.minimoDeRemate().mensaje(); }},
};

// Zero is allowed as multiple or minimum only for issues of individual titles, and there NO_MUL
// must agree: 0 and 0 need it set, while 0 and 1000 need it clear. The two shared rules are
// written for const Marca, so their condition and message are taken out to build rules of this
// table's type.
const Regla<M> kEmisionSecundaria[] = {
    kRemateAjeno,
    {[](M& m) { return !(m.banda = BuscarBandaPrecios(m.conexion, m.VALORX)); },
     "No se puede obtener la banda de precio para la emisión ...Verifique"},
    {[](M& m) { return !m.banda->esValida(); },
     "La emisión no tiene definido una banda de precios válida para la negociación ...Verifique"},
    {[](M& m) { return m.emision.T_INDV ? m.MULNEG < 0 || m.MINNEG < 0 : m.MULNEG <= 0 || m.MINNEG <= 0; },
     kMultiploInvalido},
    {[](M& m) { return m.emision.T_INDV && m.NO_MUL && !m.sinMultiploNiMinimo(); },
     "La emisión no es un título individual sin minimo ni multiplo y esta  identificada de esa forma ...Verifique"},
    {[](M& m) { return m.emision.T_INDV && !m.NO_MUL && m.sinMultiploNiMinimo(); },
     "La emisión es un título individual sin minimo ni multiplo y no esta identificada de esa forma ...Verifique"},
    {SinMarcaDeTitulo().falla, SinMarcaDeTitulo().mensaje},
    {TituloMalIdentificado().falla, TituloMalIdentificado().mensaje},
    {[](M& m) { return m.T_INDV && m.emision.TIPTAS.isEmpty(); }, kSinTipoDeTasa},
};

// Runs after the issue has passed, so the band is present and valid. A price outside it is
// tolerated only when OP_ESP is set and the modality is not "N"; the ceiling of the primary price
// has no such exception.
const Regla<M> kOfertaSecundaria[] = {
    kRango,
    kHorario,
    kLiquidacion,
    kVigencia,
    {[](M& m) { return m.liquidaContraVencimiento() && m.emision.amortiza && m.amortizaEnElPlazo(); },
     "El plazo de liquidación excede la fecha de la próxima amortización de la emisión ...Verifique"},
    {[](M& m) { return m.banda->excluye(m.PRECIO) && (!m.OP_ESP || m.MODNEG == "N"); },
     [](M& m) { return MensajeDeBanda(*m.banda, m.enAcciones()); }},
    {[](M& m) { return m.PRECIO > (m.precioPrimario = ObtenerPrecioPrimario(m.conexion, m.VALORX)); },
     [](M& m) { return MensajeDePrecioPrimario(m.precioPrimario, m.enAcciones()); }},
    kMultiplo,
    kMinimo,
    {&M::bajoElMinimoDeRemate,
     [](M& m) {
         return "El monto es menor al monto mínimo ($" + formatNumber(m.minimoDeRemate().minimo, "###,###,##0.00") +
                ") para remate ...Verifique";
     }},
};

} // namespace

Veredicto RevisarMarcaOrdinaria(const Marca& marca) {
    // A copy, so what the rules store does not reach the caller's Marca; the context and the
    // connection are still shared.
    MarcaOrdinaria m{marca};
    if (!EsDeSecundario(m.CODMER)) {
        return Revisar(m, kDelMercado, kPrimaria);
    }
    Veredicto rechazo = Revisar(m, kDelMercado, kEmisionSecundaria);
    if (!rechazo && m.vendeUnTitulo()) {
        // Placed between the two tables: the first has made sure that TIPTAS is not empty, and the
        // second goes on to use the title's maturity.
        rechazo = RevisarTituloOfrecido(m.conexion, m.titulo, m.emision.TIPTAS, m.hoy());
    }
    return rechazo ? rechazo : PrimerRechazo(kOfertaSecundaria, m);
}

} // namespace kob::detalle_de_mercado
