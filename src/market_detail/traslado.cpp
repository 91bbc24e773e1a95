/*
 * Decides whether a transfer may go ahead, using ordered tables that pair a condition on the
 * request with the message of its refusal. The common table comes first, then the one for the
 * market, then the check of a partial amount, and last the title delivered in a repo sale. One
 * common rule also loads the issue into the request, so what follows depends on running after it.
 * The title check is shared with the entry field, which calls it before any request exists.
 */
#include "market_detail/traslado.h"

#include "market_detail/monto.h"
#include "platform/base/format.h"
#include "rules/cabecera.h"
#include "rules/emision.h"
#include "rules/plazos.h"
#include "rules/recompra.h"

namespace kob::detalle_de_mercado {
namespace {

// Works as a rule and as a loader: it stores the issue and its days to maturity in the request
// even when it refuses, in which case both are left at their defaults.
bool faltaLaEmision(Pedido& p) {
    const std::optional<Emision> emision = SelectEmision(p.conexion, p.marcadas.front().VALORX, p.linea.reportos);
    p.emision = emision.value_or(Emision());
    p.DV = p.emision.DV;
    return !emision;
}

// The order matters. The rule on empty marks must stand before the two that call front(), which is
// undefined on an empty vector.
const Regla<Pedido> kComunes[] = {
    {[](Pedido& p) { return p.ctx.usuario.gOpeGar == "N"; }, kSinGarantia},
    {[](Pedido& p) { return p.marcadas.empty(); }, "No existen ofertas marcadas ...Verifique"},
    {[](Pedido& p) { return p.marcadas.front().VALORX.isEmpty(); },
     "A la oferta le falta código de la emisión a negociar ...Verifique"},
    {faltaLaEmision, "Emisión no existe o ha vencido ...Verifique"},
};

// A list of purchases means that the user is on the selling side.
bool vendeEnSecundario(Pedido& p) {
    return p.linea.esSecundariaNormal() && !p.linea.listaVentas();
}

// The opening hours are consulted only for a term of 0, because the left side of the condition is
// tested first.
const Regla<Pedido> kOrdinarias[] = {
    {[](Pedido& p) { return p.marcadas.front().PLAORD == 0 && !ValidaHorarioT0(p.conexion); }, kFueraDeHorarioT0},
    {[](Pedido& p) {
         return p.TN_ORD && p.linea.esSecundaria() && ((p.linea.NO_MUL && p.linea.T_INDV) || p.linea.MODNEG == "R");
     },
     "La condición todo o nada solo aplica a la modalidad normal y no se permite para los titulos individuales sin "
     "minimo ni multiplo...Verifique"},
    {[](Pedido& p) { return p.TN_ORD && p.linea.esSecundariaNormal() && p.ctx.parametros.gParTN == "N"; },
     "La condición todo o nada ha sido deshabilitada por el administrador ...Verifique"},
    {[](Pedido& p) { return vendeEnSecundario(p) && p.OP_INT && !(p.NUMREF > 0); },
     "Debe ingresar el número de referencia de la operación internacional ...Verifique",
     {"NUMREF"}},
    // F10 does not run the field's own check, and the whole offer would be sold.
    {[](Pedido& p) { return vendeEnSecundario(p) && p.tieneMonto(); }, kDebeNegociarTodo, {"VALNOM"}},
};

// Both rules read the issue that faltaLaEmision stored, so this table cannot run ahead of
// kComunes.
const Regla<Pedido> kDeReporto[] = {
    {[](Pedido& p) { return p.emision.TIPREN.isEmpty(); }, kSinTipoDeValor, {kSinRelevo}},
    {[](Pedido& p) { return p.emision.sinTipoDeAno(); }, kSinTipoDeAno},
};

bool esColocacion(const Linea& linea) {
    return linea.esPrimaria() && !linea.esRemate();
}

// A primary placement takes a part however many offers are marked; otherwise exactly one may be
// marked. With an amount of 500 and two repo offers marked the result is false, and RevisarPedido
// does not check the amount.
bool tomaUnaParte(const Pedido& p) {
    const bool divisible = p.linea.reportos || (p.linea.esTituloDivisible() && !p.linea.TN_IND);
    return p.tieneMonto() && (esColocacion(p.linea) || (divisible && p.marcadas.size() == 1));
}

Veredicto buscarTitulo(Pedido& p) {
    if (p.emision.TIPTAS.isEmpty()) {
        return Rechazo{kSinTipoDeTasa};
    }
    const std::optional<db::Row> fila = SelectTituloIndividual(p.conexion, p.linea.VALORX, p.emision.TIPANO, p.NUMTIT);
    // The message of the refusal is kept, but its focus is replaced by the title field.
    if (const Veredicto rechazo = RevisarTituloEntregado(p.ctx, p.conexion, p.linea, p.emision.TIPTAS, fila)) {
        return Rechazo{rechazo->mensaje, {"NUMTIT"}};
    }
    // The row is dereferenced here, so the check above has to refuse an absent one.
    p.titulo = TituloDeFila(*fila, p.emision.TIPTAS);
    // From here on DV holds the days of the delivered title instead of the issue's, and the
    // portfolio limits for the client are measured against it.
    p.DV = (*fila)["DV"].number();
    return std::nullopt;
}

} // namespace

Veredicto RevisarPedido(Pedido& pedido) {
    const bool reportos = pedido.linea.reportos;
    Veredicto rechazo = reportos ? Revisar(pedido, kComunes, kDeReporto) : Revisar(pedido, kComunes, kOrdinarias);
    if (!rechazo && tomaUnaParte(pedido)) {
        rechazo = RevisarMonto(pedido.linea, pedido.marcadas.front(), pedido.VALNOM.value());
    }
    // The title is looked up only when nothing has been refused yet. In the other cases the
    // verdict so far is returned, which is empty when all went well.
    return !rechazo && reportos && pedido.llevaTitulo() ? buscarTitulo(pedido) : rechazo;
}

QString PreguntaDelMonto(const Pedido& pedido) {
    if (!esColocacion(pedido.linea) || pedido.tieneMonto()) {
        return {};
    }
    const Number& pendiente = pedido.marcadas.front().VALNOP;
    // Shares are counted in whole units, so their pending balance is shown without decimals.
    if (pedido.linea.CODMER == "1") {
        return "No ha especificado el No. Acciones. ¿Desea negociar todas las acciones disponibles [" +
               formatNumber(pendiente, "###,###,##0") + "] ?";
    }
    return "No ha especificado el Monto. ¿Desea negociar todo el monto disponible [" +
           formatNumber(pendiente, "###,###,##0.00") + "] ?";
}

Veredicto RevisarTituloEntregado(Contexto& ctx, Conexion& conexion, const Linea& linea, const QString& TIPTAS,
                                 const std::optional<db::Row>& fila) {
    const QDate hoy = ctx.mercado.gFechaServidor;
    // This check comes first because the next one reads the maturity date out of the row.
    if (Veredicto rechazo = RevisarTituloDeReferencia(conexion, fila, TIPTAS, hoy)) {
        return rechazo;
    }
    return RevisarVigenciaDeReporto(ctx, conexion,
                                    {linea.VALORX, hoy, linea.PLALIQ, linea.PLAORD, (*fila)["fecven"].date(), true});
}

} // namespace kob::detalle_de_mercado
