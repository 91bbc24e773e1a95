/*
 * Builds the SQL that fills the market-state board and reads single rows for the line that was
 * clicked. SelectEstadoMercado picks a base query by market and by kind of user, then adds the
 * filters and the order. The variants read different views but give many columns the same names,
 * so the layout and the detail code can share their keys.
 */
#include "boards/estado_consultas.h"

namespace kob::estado {
namespace {

// A purchase price of 0 becomes null, while a sale price is taken as it is. The two counts come
// out as 0 when ttr_titref is null, since an equality with null matches no row.
db::Sql lineasOrdinarias(bool deLaBolsa) {
    // Ends in a comma, so each variant must go on with at least one column.
    const db::Sql comun =
        "SELECT TTR_CODMER,TTR_PLAORD,TTR_VALORX,TTR_TN_ORD,TTR_MODNEG,TTR_VALNOC,TTR_VALNOV,"
        "decode(TTR_PRECIC,0,NULL,TTR_PRECIC) TTR_PRECOM,ttr_preciv TTR_PREVEN,"
        "TTR_NUMORC,TTR_FECORC,TTR_NUMORV,TTR_FECORV,TTR_F_VENT,'' L1,'' L2,TTR_TASVIG,TTR_PERIOD,TTR_MERKOB,"
        "nvl(TTR_T_INDV,0) TTR_T_INDV,nvl(TTR_NO_MUL,0) TTR_NO_MUL,"
        "nvl(TTR_CTAPRC,0) TTR_CTAPRC,nvl(TTR_CTAPRV,0) TTR_CTAPRV,TTR_TITREF,"
        "(SELECT count(*) FROM vuvide.tmv_tit_ind "
        "WHERE tmv_codtit||tmv_cserie=TTR_VALORX and tmv_numtit=TTR_TITREF) TTR_SICDNS,"
        "(SELECT count(*) FROM vuvide.tmv_boleta "
        "WHERE tmv_codtit||tmv_cserie=TTR_VALORX and tmv_codmer='r' and tmv_numope=TTR_TITREF) TTR_SIESRS,";
    if (deLaBolsa) {
        return comun + "TTR_CODACC,TTR_CODACV,TTR_MONTOC,TTR_MONTOV,"
                       "decode(ttr_codacv,null,null,TMV_TIPOPE) TTR_TIPOPV,"
                       "decode(ttr_codacc,null,null,TMV_TIPOPE) TTR_TIPOPC "
                       "From VTR_ORDEN_ADM a, VTR_AGENTES_CB b "
                       "Where (a.ttr_codacv=b.tmv_codacb OR a.ttr_codacc=b.tmv_codacb) and TTR_CODMER not in('r','R')";
    }
    // Amounts are adjusted just for market 's' with an order count other than 1. A count of 3 goes
    // through FTR_AJUSTE_TOTAL, while 1, or a null that NVL turns into 1, leaves the stored
    // amount.
    return comun + "TTR_CANORC,TTR_CANORV,"
                   "decode(TTR_CODMER,'s',decode(NVL(TTR_CANORC,1),1,TTR_MONTOC,"
                   "FTR_AJUSTE_TOTAL(TTR_VALORX,TTR_MONTOC)),TTR_MONTOC) TTR_MONTOC,"
                   "decode(TTR_CODMER,'s',decode(NVL(TTR_CANORV,1),1,TTR_MONTOV,"
                   "FTR_AJUSTE_TOTAL(TTR_VALORX,TTR_MONTOV)),TTR_MONTOV) TTR_MONTOV,"
                   "decode(ttr_canorv,null,null,FTR_TIPO_OPE(TTR_CODMER,TTR_VALORX,TTR_PRECIV)) TTR_TIPOPV,"
                   "decode(ttr_canorc,null,null,FTR_TIPO_OPE(TTR_CODMER,TTR_VALORX,TTR_PRECIC)) TTR_TIPOPC "
                   "From VTR_ORDENES_CV where TTR_CODMER not in('r','R')";
}

// Oracle's decode takes two nulls as equal, so a half with no nominal value gets null terms as
// well, whatever the view holds for them. Session 1 reads market 'r' and any other number 'R'.
db::Sql lineasDeReportos(bool deLaBolsa, int sesion) {
    return db::Sql("SELECT ttr_codmer,ttr_modneg,ttr_valorx,ttr_valnoc,ttr_valnov,ttr_rendic TTR_RENCOM,"
                   "to_number(decode(ttr_rendiv,0,null,ttr_rendiv)) TTR_RENVEN,"
                   "decode(ttr_valnoc,null,null,ttr_plaorc) TTR_PLACOM,"
                   "decode(ttr_valnov,null,null,ttr_plaorv) TTR_PLAVEN,"
                   "decode(ttr_valnoc,null,null,ttr_plalic) TTR_PLALIC,"
                   "decode(ttr_valnov,null,null,ttr_plaliv) TTR_PLALIV,"
                   "nvl(ttr_t_indv,0) TTR_T_INDV,'' L1,'' L2,ttr_rentax,"
                   "nvl(ttr_ctaprc,0) TTR_CTAPRC,nvl(ttr_ctaprv,0) TTR_CTAPRV,") +
           (deLaBolsa ? "ttr_codacc,ttr_codacv,ttr_fecorv,ttr_numorv TTR_NUMVEN,ttr_fecorc,ttr_numorc TTR_NUMCOM "
                        "FROM VTR_ORDEN_MCMV"
                      : "ttr_canorc,ttr_canorv FROM VTR_ORDEN_COVT") +
           db::Sql("WHERE TTR_CODMER=?", sesion == 1 ? "r" : "R");
}

// Every condition starts with "and", so the result can only follow a query that already has a
// where. A filter of 0 adds nothing; REN 2 with TIT 1 asks for ttr_rentax 'V' and ttr_codsec 'PC',
// both as bound values.
db::Sql condicionesDeEmision(const Filtros& filtros) {
    db::Sql sql;
    if (filtros.REN > 0) {
        sql += {"and ttr_rentax=?", filtros.REN == 1 ? "F" : "V"};
    }
    if (filtros.TIT > 0) {
        sql += {"and ttr_codsec=?", filtros.TIT == 1 ? "PC" : "P"};
    }
    if (filtros.EMISOR > 0) {
        sql += {"and ttr_codemi=?", filtros.EMISOR};
    }
    return sql;
}

} // namespace

db::Sql SelectEstadoMercado(const Contexto& ctx, const Filtros& filtros) {
    const bool deLaBolsa = ctx.usuario.gModulo == "M";
    // Repos return here, before MER is looked at. The order numbers that break ties are left out
    // for a house, whose repo query does not select them.
    if (ctx.mercado.esReportos()) {
        return lineasDeReportos(deLaBolsa, ctx.mercado.gNumSesion) + condicionesDeEmision(filtros) +
               "order by ttr_plaorv,ttr_plaorc,ttr_valorx,ttr_rendiv desc,ttr_rendic" +
               (deLaBolsa ? ",ttr_numorv,ttr_numorc" : "");
    }
    db::Sql sql = lineasOrdinarias(deLaBolsa);
    if (filtros.MER > 0) {
        sql += filtros.MER == 1 ? "and ttr_codmer in ('p','1')" : "and ttr_codmer in ('s','2')";
    }
    return sql + condicionesDeEmision(filtros) +
           "order by ttr_rentax,ttr_valorx,ttr_plaord,ttr_codmer,upper(ttr_modneg),ttr_tn_ord,ttr_preciv,"
           "ttr_precic desc,ttr_fecorv,ttr_numorv";
}

std::optional<db::Row> SelectCompOrd(Conexion& conexion, const db::Row& linea) {
    return withOrigin("SelectCompOrd", [&] {
        return conexion.fila({"Select ttr_codccp,ttr_op_esp,ttr_conamo,ttr_codclb from ttr_ordenes "
                              "where ttr_estado='P' and ttr_numord=? and ttr_fecord=?",
                              linea["ttr_numorv"], linea["ttr_fecorv"].date()});
    });
}

std::optional<db::Row> SelectBoleta(Conexion& conexion, const db::Row& linea) {
    // ttr_valorx is matched against title code and series joined together, as in the counts of the
    // main query.
    return conexion.fila({"select tmv_numope,tmv_codtit,tmv_cserie,tmv_fecrec,tmv_fecven from tmv_boleta "
                          "where tmv_numope=? and tmv_codtit||tmv_cserie=?",
                          linea["ttr_titref"].number(), linea["ttr_valorx"]});
}

std::optional<db::Row> SelectTituloIndividual(Conexion& conexion, const db::Row& linea) {
    return conexion.fila({"select tmv_tasvig,tmv_plazox,tmv_fecemi,tmv_fecven,tmv_period,tmv_valnom from tmv_tit_ind "
                          "where tmv_numtit=? and tmv_codtit||tmv_cserie=?",
                          linea["ttr_titref"].number(), linea["ttr_valorx"]});
}

} // namespace kob::estado
