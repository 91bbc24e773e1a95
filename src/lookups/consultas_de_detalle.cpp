/*
 * Builds the statement behind the issue detail window, choosing views and filters from the mode
 * and the line in the context. An order is found by number and date, a board line by the values
 * that its offers share, and an issue by its code and series. Columns that the statements have in
 * common keep the same aliases, so a row can be read without knowing its source.
 */
#include "lookups/consultas_de_detalle.h"

#include "platform/base/format.h"
#include "rules/mercados.h"

namespace kob::lookups {
namespace {

/// A zero minimum or multiple means that there is none.
QString limites(const char* minimo, const char* multiplo) {
    // Whatever columns are passed in, the results are called ttr_minneg and ttr_mulneg; a stored 0
    // comes back as null and 500 as 500. The trailing comma means that another column must follow.
    return QString("decode(%1, 0, null, %1) ttr_minneg, decode(%2, 0, null, %2) ttr_mulneg,").arg(minimo, multiplo);
}

constexpr const char* kCaracteristicas = "ttr_f_vent, decode(ttr_tasvig, 0, null, ttr_tasvig) ttr_tasvig,"
                                         " decode(ttr_period, '0', null, ttr_period) ttr_period,";

/// A repo line may gather several individual titles, so it shows the characteristics of none.
constexpr const char* kCaracteristicasDeLineaDeReporto =
    "decode(ttr_t_indv, 1, null, ttr_f_vent) ttr_f_vent, decode(ttr_t_indv, 1, null, ttr_tasvig) ttr_tasvig,"
    " decode(ttr_t_indv, 1, null, ttr_period) ttr_period, decode(ttr_t_indv, 1, null, ttr_t_indv) ttr_t_indv";

db::Sql deOfertas() {
    return db::Sql("select distinct ttr_valorx, ttr_fecpam, ttr_rentax,") + limites("ttr_minneg", "ttr_mulneg");
}

db::Sql deOfertasOrdinarias() {
    return deOfertas() + kCaracteristicas +
           "ttr_t_indv, ttr_prcref, ttr_prcbas, nvl(ttr_conamo, 0) ttr_conamo from vtr_detalle_mo";
}

db::Sql deLaOrden(const Contexto& ctx) {
    const db::Sql ofertas = ctx.mercado.esReportos() ? deOfertas() + kCaracteristicas + "ttr_t_indv from vtr_detalle_mr"
                                                     : deOfertasOrdinarias();
    return ofertas +
           db::Sql("where ttr_numord = ? and ttr_fecord = ?", ctx.oferta.gNumOrd, parseDate(ctx.oferta.gFecOrd));
}

db::Sql deLaLineaSecundaria(const OfertaEntregada& linea) {
    db::Sql sql = deOfertasOrdinarias();
    sql += {"where ttr_codmer = ? and ttr_modneg = ? and ttr_tipord = ?", linea.gCodMer, linea.gModNeg, linea.gTipOrd};
    sql += {"and ttr_plaord = ? and ttr_precio = ? and ttr_valorx = ?", linea.gPlaOrd, linea.gPrecio, linea.gValorx};
    // Rows without a ttr_tn_ord belong to the line whatever its own value is.
    sql += {"and (ttr_tn_ord = ? or ttr_tn_ord is null)", linea.gTnOrd};
    // In this one case the line is narrowed further by maturity, and by rate and period unless the
    // rate type is 'D'. In SQL, and binds tighter than or, so the parentheses hold exactly those
    // two alternatives.
    if (linea.gCodMer == "s" && linea.gTIndv == 1 && linea.gTipOrd == "V") {
        sql += {"and ttr_t_indv = 1 and ttr_f_vent = ?", parseDate(linea.gFVent)};
        sql += {"and (ttr_tiptas = 'D' or ttr_tasvig = ? and ttr_period = ?)", linea.gTasVig, linea.gPeriod};
    }
    return sql;
}

db::Sql deLaLineaDeReporto(const OfertaEntregada& linea, int sesion) {
    db::Sql sql = deOfertas() + kCaracteristicasDeLineaDeReporto + "from vtr_detalle_mr";
    // Session 1 reads market "r" and any other session "R"; the two differ only in case.
    sql += {"where ttr_codmer = ? and ttr_tipord = ?", sesion == 1 ? "r" : "R", linea.gTipOrd};
    sql += {"and ttr_plaord = ? and ttr_rendim = ? and ttr_valorx = ?", linea.gPlaOrd, linea.gRendim, linea.gValorx};
    sql += {"and (ttr_t_indv = ? or ttr_t_indv is null)", linea.gTIndv};
    return sql;
}

db::Sql deLaLinea(const Contexto& ctx) {
    const OfertaEntregada& linea = ctx.oferta;
    if (ctx.mercado.esReportos()) {
        return deLaLineaDeReporto(linea, ctx.mercado.gNumSesion);
    }
    // Primary and auction lines are one order each.
    const bool unaOrden = EsDePrimario(linea.gCodMer) || linea.gModNeg.toUpper() == "R";
    // The order filter uses gNumOrd and gFecOrd, while a secondary line is matched by its price,
    // term and similar values, so the hand-over must carry whichever set applies.
    return unaOrden ? deLaOrden(ctx) : deLaLineaSecundaria(linea);
}

db::Sql deLaEmision(const QString& emision, bool paraReportos) {
    db::Sql sql = db::Sql("select distinct ttr_codtit||ttr_cserie ttr_valorx, ttr_rentax,") + kCaracteristicas;
    sql += paraReportos ? limites("ttr_minneg", "ttr_mulneg") + " ttr_fecpam from vtr_consolinfo"
                        : limites("ttr_minkob", "ttr_mulkob") +
                              " ttr_fecpam, ttr_prcref, ttr_precio ttr_prcbas, ttr_tiptas from vtr_consolinf2";
    return sql + db::Sql("where ttr_codtit||ttr_cserie = ?", emision);
}

} // namespace

db::Sql SelectDetalleEmision(const Contexto& ctx) {
    const QString& modo = ctx.apertura.gModoDetalle;
    if (modo == "M") {
        return deLaOrden(ctx);
    }
    if (modo == "O") {
        return deLaLinea(ctx);
    }
    if (modo == "E" || modo == "I") {
        // Entry ("I") reads the non-repo view even in the repo market, since prepararIngreso needs
        // ttr_tiptas and just that branch of deLaEmision returns it.
        return deLaEmision(ctx.oferta.gValorx, modo == "E" && ctx.mercado.esReportos());
    }
    // An empty mode ends here as well, so the opener must set gModoDetalle beforehand.
    throw Error(Error::kInvalidArgument, "Modo de detalle desconocido: " + modo);
}

db::Sql SelectPeriodo(const QString& codigo) {
    return {"select tmv_destpe destpe from tmv_tpo_period where tmv_codtpe <> '0' and tmv_codtpe = ?", codigo};
}

} // namespace kob::lookups
