/*
 * Builds and runs the queries behind the auction window: the list, one row of it, the auction in
 * process, the count of a house's partitions, and the auctioned issue. The list and the single row
 * share one statement, so both carry the same columns; only the ending differs. The repo market
 * reads its own views and filters them by session, while the other market joins the agents' table
 * to learn the kind of operator on each side. User and auction values travel as bound parameters,
 * in the order of their question marks.
 */
#include "auctions/consultas.h"

#include "platform/base/format.h"

namespace kob::subastas {
namespace {

// The house is bound four times, once per question mark. The test for both sides must come first,
// or a house that buys and sells would show as 'C' instead of '*'. With no ELSE, a house on
// neither side gets null. The column names are spliced into the text, so pass only literals.
db::Sql ladoPropio(const Contexto& ctx, const char* compradora, const char* vendedora) {
    const QString& casa = ctx.usuario.gCasa;
    return {QString("CASE when ?=%1 and ?=%2 then '*' when ?=%1 then 'C' when ?=%2 then 'V' END PROPIE")
                .arg(compradora, vendedora),
            casa, casa, casa, casa};
}

// Opens with WHERE, so it must directly follow the view's name, and whatever is added later has to
// continue with "and".
db::Sql deLaSesionDeReportos(const Contexto& ctx) {
    return {"WHERE TTR_CODMER=?", ctx.mercado.gNumSesion == 1 ? "r" : "R"};
}

db::Recordset SelectPartir(const Contexto& ctx, Conexion& conexion, const Subasta& subasta) {
    const QString funcion = subasta.reportos ? "ftr_cuenta_particion" : "ftr_cuenta_particion2";
    return conexion.gOpenRS({"select " + funcion + "(?,?,?) Numero from dual", subasta.NUMSUB,
                             formatDate(subasta.FECSUB), ctx.usuario.gCasa});
}

/// The list's statement, before its order.
db::Sql subastasListadas(const Contexto& ctx) {
    // The decodes turn a stored zero into null, so a zero rate or minimum reads as undefined; the
    // NVLs do the reverse for the two flags, where null counts as 0.
    db::Sql sql =
        "Select TTR_NUMSUB,ttr_fecsub,ttr_estado,TTR_CODMER,TTR_MODNEG,TTR_PLAORD,TTR_VALORX,ttr_codtit,ttr_cserie,"
        "ttr_valnom,TTR_CODACC,TTR_CODACV,TTR_CODCCC,TTR_CODCCV,ttr_codacm,ttr_bander,ttr_bande2,TTR_F_VENT,"
        "decode(ttr_tasvig,0,null,ttr_tasvig) TTR_TASVIG,decode(ttr_period,0,null,ttr_period) TTR_PERIOD,"
        "decode(ttr_minneg,0,null,ttr_minneg) TTR_MINNEG,decode(ttr_mulneg,0,null,ttr_mulneg) TTR_MULNEG,"
        "NVL(TTR_T_INDV,0) ttr_t_indv,NVL(TTR_CTAPRO,0) TTR_CTAPRO,";
    sql += ladoPropio(ctx, "TTR_CODCCC", "TTR_CODCCV");
    if (ctx.mercado.esReportos()) {
        sql += db::Sql(",TTR_RENDIM,TTR_PLALIQ from vtr_subasta_r") + deLaSesionDeReportos(ctx);
    } else {
        // Left joins keep an auction whose agent code has no match; its operator kind is then
        // null.
        sql += ",TTR_MERKOB,TTR_TN_SUB,TTR_VALNOX,TTR_VALNOY,TTR_PRECIO,ttr_conamo,ttr_no_mul,a.ttr_titref,"
               "b.tmv_tipope ttr_tipopc,c.tmv_tipope ttr_tipopv from vtr_subasta_o a "
               "LEFT JOIN VTR_AGENTES_CB b ON a.ttr_codacc=b.tmv_codacb "
               "LEFT JOIN VTR_AGENTES_CB c ON a.ttr_codacv=c.tmv_codacb";
    }
    return sql;
}

} // namespace

db::Recordset SelectSubastas(const Contexto& ctx, Conexion& conexion) {
    return conexion.gOpenRS(subastasListadas(ctx) + "order by ttr_numsub");
}

std::optional<db::Row> SelectSubastaListada(const Contexto& ctx, Conexion& conexion, const db::Row& listada) {
    // The repo market's list already has a condition.
    const QString donde = ctx.mercado.esReportos() ? "and" : "where";
    return conexion.fila(subastasListadas(ctx) + db::Sql(donde + " ttr_numsub=? and ttr_fecsub=?",
                                                         listada["ttr_numsub"], listada["ttr_fecsub"]));
}

std::optional<Subasta> SelectEstadoSubasta(const Contexto& ctx, Conexion& conexion) {
    const bool reportos = ctx.mercado.esReportos();
    db::Sql sql =
        "select ttr_numsub,ttr_fecsub,ttr_plaord,ttr_valorx,ttr_valnom,ttr_codtit,ttr_cserie,ttr_codmer,ttr_modneg,"
        "ttr_t_indv,ttr_partio,ttr_monpar,ttr_monacu,ttr_monnue,ttr_posini,ttr_posult,ttr_phacia,ttr_estado,"
        "ttr_codccc,ttr_codccv,ttr_codcca,ttr_codccp,ttr_codccm,ttr_codmim,ttr_codmia,ttr_codmip,ttr_numpar,"
        "ttr_numpuj,ttr_mulneg,ttr_minneg,ttr_partir,";
    sql += ladoPropio(ctx, "ttr_subccc", "ttr_subccv");
    sql += reportos ? db::Sql(",ttr_rendim,ttr_plaliq from vtr_estado_r") + deLaSesionDeReportos(ctx)
                    : ",ttr_precio,ttr_no_mul,ttr_conamo,ttr_tn_sub from vtr_estado_o";
    // The statement names no auction: the state view's row is the one in process, and enProceso
    // may still answer with nothing.
    const std::optional<db::Row> fila = conexion.fila(sql);
    return fila ? Subasta::enProceso(*fila, reportos) : std::nullopt;
}

bool ExisteParticion(const Contexto& ctx, Conexion& conexion, const Subasta& subasta) {
    return SelectPartir(ctx, conexion, subasta).first()["Numero"].number() > 0;
}

// An issue in another state gives no row, just like one that does not exist.
std::optional<db::Row> SelectEmision(Conexion& conexion, const Subasta& subasta) {
    return conexion.fila({"Select ttr_coloca,ttr_tipren,ttr_especi From vtr_tit_esp "
                          "Where ttr_codtit=? and ttr_cserie=? and ttr_estado='A'",
                          subasta.CODTIT, subasta.CSERIE});
}

} // namespace kob::subastas
