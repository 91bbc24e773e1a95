/*
 * Turns database data into the two value types that the checks read. An offer is copied from a row
 * that the caller already holds, while an issue is looked up by the code of its title and series
 * joined together. Both functions take the same repo flag: it picks the columns of the offer and
 * narrows the search for the issue. They keep no state between calls.
 */
#include "market_detail/oferta.h"

namespace kob::detalle_de_mercado {

Oferta OfertaDeFila(const db::Row& fila, bool reportos) {
    // MINNEG and MULNEG turn a null into 0, so a missing limit and a limit of 0 look alike from
    // here on. For the individual-title flag the difference is kept in faltaT_INDV.
    Oferta oferta{
        .NUMORD = fila["ttr_numord"].number(),
        .FECORD = fila["ttr_fecord"].date(),
        .TIPORD = fila["ttr_tipord"].text(),
        .CODMER = fila["ttr_codmer"].text(),
        .MODNEG = fila["ttr_modneg"].text(),
        .CODCCM = fila["ttr_codccm"].text(),
        .CODCLB = fila["ttr_codclb"].text(),
        .VALORX = fila["ttr_valorx"].text(),
        .CODTIT = fila["ttr_codtit"].text(),
        .CSERIE = fila["ttr_cserie"].text(),
        .TIPTIT = fila["ttr_codsec"].text(), // The views call the title type so.
        .CODEMI = fila["ttr_codemi"].number(),
        .PLAORD = fila["ttr_plaord"].number(),
        .PRECIO = fila[reportos ? "ttr_rendim" : "ttr_precio"].number(),
        .VALNOP = fila["ttr_valnop"].number(),
        .MINNEG = fila["ttr_minneg"].number().valueOr(0),
        .MULNEG = fila["ttr_mulneg"].number().valueOr(0),
        .T_INDV = fila["ttr_t_indv"] == 1,
        .faltaT_INDV = fila["ttr_t_indv"].isNull(),
        .titulo = {fila["ttr_f_vent"].date(), fila["ttr_tasvig"].number().valueOr(0),
                   Nvl(fila["ttr_period"], "0").text()},
    };
    if (reportos) {
        oferta.PLALIQ = fila["ttr_plaliq"].number();
        oferta.TITREF = fila["ttr_titref"].text();
        oferta.RENTAX = fila["ttr_rentax"].text();
    } else {
        // The presence of a value decides, not the value itself.
        oferta.todoONada = !fila["ttr_tn_sub"].isNull();
        oferta.NO_MUL = fila["ttr_no_mul"] == 1;
        oferta.CONAMO = fila["ttr_conamo"] == 1;
        oferta.OP_ESP = fila["ttr_op_esp"] != 0;
        oferta.CODCCP = fila["ttr_codccp"].text();
    }
    return oferta;
}

std::optional<Emision> SelectEmision(Conexion& conexion, const QString& VALORX, bool reportos) {
    // For any TIPREN but 'V', DECODE matches a null maturity with NULL and yields T_INDV 1; with a
    // maturity it yields 0. For 'V' both T_INDV and DV are 0.
    db::Sql sql{"Select ttr_tipren,ttr_coloca,ttr_modneg,ttr_tiptas,ttr_tipano,ttr_peramo,ttr_f_vent,"
                "DECODE(ttr_tipren,'V',0,DECODE(ttr_F_VENT,NULL,1,0)) T_INDV,"
                "DECODE(ttr_tipren,'V',0,DIF_FECHA(TRUNC(SYSDATE),ttr_F_VENT,0,ttr_TIPANO)) DV "
                "From vtr_tit_esp Where ttr_codtit||ttr_cserie=? and ttr_estado='A'",
                VALORX};
    if (reportos) {
        // The outer parentheses keep the "or" from loosening the conditions on the code and the
        // active state.
        sql += "and (ttr_tipren <> 'V' or (ttr_tipren = 'V' and ttr_codcat in ('012','013','014')))";
    }
    const std::optional<db::Row> encontrada = conexion.fila(sql);
    if (!encontrada) {
        return std::nullopt;
    }
    const db::Row& fila = *encontrada;
    // A null TIPANO becomes 0, which sinTipoDeAno reports as missing information unless the issue
    // is of shares.
    return Emision{.TIPREN = fila["ttr_tipren"].text(),
                   .COLOCA = fila["ttr_coloca"].text(),
                   .MODNEG = fila["ttr_modneg"].text(),
                   .TIPTAS = fila["ttr_tiptas"].text(),
                   .TIPANO = fila["ttr_tipano"].number().valueOr(0),
                   .amortiza = fila["ttr_peramo"] != 5,
                   .T_INDV = fila["T_INDV"] == 1,
                   .F_VENT = fila["ttr_f_vent"].date(),
                   .DV = fila["DV"].number().valueOr(0)};
}

} // namespace kob::detalle_de_mercado
