/*
 * Decides whether an offer may be marked, as a chain of rule tables that ends at the first
 * refusal. RevisarMarca first checks the offer's own data, then looks up its issue and checks
 * that, and last hands over to the rules of the repo or the ordinary market. Later tables read
 * what earlier steps stored in the Marca, so the order of the stages matters.
 */
#include "market_detail/marca.h"

#include "rules/emision.h"
#include "rules/plazos.h"
#include "rules/precio.h"
#include "rules/recompra.h"

namespace kob::detalle_de_mercado {
namespace {

using M = const Marca;

bool enReportos(M& m) {
    return m.ctx.mercado.esReportos();
}

// Order matters where two rules test one field: the repo rule for PRECIO stands before the general
// one so that a repo is told of its yield and not of a price. A term of 0 is refused for repos
// only; elsewhere it means same-day settlement and is checked against the timetable later.
const Regla<M> kDeLaOferta[] = {
    {[](M& m) { return m.NUMORD.isNull(); }, "A la oferta le falta el número de la orden ...Verifique"},
    {[](M& m) { return m.FECORD.isNull(); }, "A la oferta le falta la fecha de la orden ...Verifique"},
    {[](M& m) { return m.CSERIE.isEmpty() || m.CODTIT.isEmpty() || m.VALORX.isEmpty(); },
     "A la oferta le falta información de la emisión a negociar ...Verifique"},
    {[](M& m) { return !(m.VALNOP > 0); }, "A la oferta le falta el monto ...Verifique"},
    {[](M& m) { return enReportos(m) && !(m.PRECIO > 0); }, "A la oferta le falta el rendimiento ...Verifique"},
    {[](M& m) { return !(m.PRECIO > 0); }, kSinPrecio},
    {[](M& m) { return enReportos(m) && !(m.PLAORD > 0); }, "A la oferta le falta el plazo  ...Verifique"},
    {[](M& m) { return m.PLAORD.isNull(); }, kSinPlazo},
};

// Reads m.emision, so it can run only after RevisarMarca has stored the issue. For COLOCA "I" the
// agent's permission is tested before the house's.
const Regla<M> kDeLaEmision[] = {
    {[](M& m) { return EmisionBloqueada(m.conexion, m.VALORX); }, kEmisionBloqueada},
    {[](M& m) { return m.emision.COLOCA == "I" && m.ctx.usuario.gTitex2 == "N"; }, kAgenteSinExtranjeras},
    {[](M& m) { return m.emision.COLOCA == "I" && m.ctx.usuario.gTitex1 == "N"; }, kCasaSinExtranjeras},
    {[](M& m) { return m.emision.TIPREN.isEmpty(); }, kSinTipoDeValor},
};

const Regla<M> kDelReporto[] = {
    {[](M& m) { return m.emision.esDeAcciones() && m.ctx.usuario.gRepAcc == "N"; },
     "La Casa corredora no esta autorizada a operar en reportos con acciones ... Verifique "},
    SinMarcaDeTitulo(),
    TituloMalIdentificado(),
    {[](M& m) { return m.emision.sinTipoDeAno(); }, kSinTipoDeAno},
};

// Testing for the missing row first is what lets RevisarMarcaDeReporto dereference the same
// optional once this returns no refusal.
Veredicto revisarTitulo(M& m, const std::optional<db::Row>& registrado) {
    if (!registrado) {
        return Rechazo{kTituloNoEncontrado};
    }
    if (m.emision.TIPTAS.isEmpty()) {
        return Rechazo{kSinTipoDeTasa};
    }
    return RevisarTituloOfrecido(m.conexion, m.titulo, *registrado, m.emision.TIPTAS, m.hoy());
}

} // namespace

// Returned by a function and not kept as a constant, so tables in other source files can use it
// while they are initialized, whatever the order in which the files' globals are built.
Regla<const Marca> SinMarcaDeTitulo() {
    return {[](M& m) { return m.faltaT_INDV; },
            "Falta información de la emisión para identificar a un título individual ...Verifique"};
}

// Offers of shares are exempt. For the rest a mismatch in either direction is refused, and the
// offer's own flag picks the message.
Regla<const Marca> TituloMalIdentificado() {
    return {[](M& m) { return !m.emision.esDeAcciones() && m.T_INDV != m.emision.T_INDV; },
            [](M& m) {
                return m.T_INDV ? "La emisión no es un título individual y esta identificada de esa forma ...Verifique"
                                : "La emisión es un título individual y no esta identificada de esa forma ...Verifique";
            }};
}

Veredicto RevisarMarcaDeReporto(const Marca& m) {
    if (Veredicto rechazo = PrimerRechazo(kDelReporto, m)) {
        return rechazo;
    }
    Number DV = m.emision.DV;
    // Only a sale of an individual title that carries a TITREF is looked up; the DV of the
    // registered title then replaces that of the issue.
    if (!m.esCompra() && m.T_INDV && !m.TITREF.isEmpty()) {
        const std::optional<db::Row> titulo = SelectTituloIndividual(m.conexion, m.VALORX, m.emision.TIPANO, m.TITREF);
        if (Veredicto rechazo = revisarTitulo(m, titulo)) {
            return rechazo;
        }
        DV = (*titulo)["DV"].number();
    }
    if (Veredicto rechazo = RevisarRangoDeReporto(m.ctx.parametros, m.PLAORD)) {
        return rechazo;
    }
    if (Veredicto rechazo = RevisarRangoDeLiquidacion(m.ctx.parametros, m.PLALIQ)) {
        return rechazo;
    }
    // With a DV of 0 RevisarRecompra gets an empty date. Otherwise the maturity is the title's own
    // for an individual title and the issue's for the rest.
    const Date vencimiento = DV == 0 ? Date() : m.T_INDV ? m.titulo.F_VENT : m.emision.F_VENT;
    return RevisarRecompra(m.ctx, m.conexion, {m.VALORX, m.hoy(), m.PLALIQ, m.PLAORD, vencimiento});
}

Veredicto RevisarMarca(Contexto& ctx, Conexion& conexion, const Oferta& oferta) {
    // Holds references to the context and the connection, so it must not outlive this call.
    // Through them even the rules that take a const Marca can query.
    Marca marca{oferta, ctx, conexion};
    if (Veredicto rechazo = PrimerRechazo(kDeLaOferta, marca)) {
        return rechazo;
    }
    const std::optional<Emision> emision = SelectEmision(conexion, oferta.VALORX, enReportos(marca));
    if (!emision) {
        return Rechazo{kEmisionNoEncontrada};
    }
    marca.emision = *emision;
    if (Veredicto rechazo = PrimerRechazo(kDeLaEmision, marca)) {
        return rechazo;
    }
    return enReportos(marca) ? RevisarMarcaDeReporto(marca) : RevisarMarcaOrdinaria(marca);
}

} // namespace kob::detalle_de_mercado
