/*
 * Builds the query for the offers behind a Linea and the grid that shows them. The line picks one
 * of two column lists and views, for repos or for ordinary offers, and the grid's columns must
 * match the fields which that query selects. FormatoGrid needs the rows already fetched, because
 * the house that an auction is reserved for is read from the first of them. EstiloDeFila then
 * colours row by row.
 */
#include "market_detail/lista.h"

#include "core/aspecto.h"
#include "platform/base/format.h"

namespace kob::detalle_de_mercado {
namespace {

using enum ui::Align;

// Shared by both queries and ends in a comma, so whatever is appended must go on with the select
// list. The decodes turn zero into null, which leaves a missing rate, payment period, minimum or
// multiple without a value instead of showing 0. The period is compared with the text '0', the
// others with a number.
const QString kSelect = "Select ttr_numord,ttr_fecord,ttr_tipord,ttr_codmer,ttr_modneg,ttr_codccm,ttr_codacb,"
                        "ttr_codclb,ttr_ctapro,ttr_valorx,ttr_codtit,ttr_cserie,ttr_codsec,ttr_codemi,ttr_plaord,"
                        "ttr_valnop,nvl(ttr_t_indv,0) ttr_t_indv,ttr_f_vent,ttr_bander,"
                        "decode(ttr_tasvig,0,null,ttr_tasvig) ttr_tasvig,"
                        "decode(ttr_period,'0',null,ttr_period) ttr_period,"
                        "decode(ttr_minneg,0,null,ttr_minneg) ttr_minneg,"
                        "decode(ttr_mulneg,0,null,ttr_mulneg) ttr_mulneg,";

// The arguments are bound by position, so their order must follow that of the question marks.
db::Sql deReporto(const Linea& linea) {
    return {kSelect + "ttr_valnom,ttr_rendim,ttr_plaliq,ttr_titref,ttr_rentax from vtr_orden_ar where ttr_codmer=? "
                      "and ttr_tipord=? and ttr_plaord=? and ttr_plaliq=? and ttr_valorx=? and ttr_rendim=?",
            linea.CODMER,
            linea.TIPORD,
            linea.PLAORD,
            linea.PLALIQ,
            linea.VALORX,
            linea.RENPRE};
}

db::Sql ordinarias(const Linea& linea) {
    db::Sql sql{kSelect + "decode(ttr_tn_ord,1,ttr_tipord,null) ttr_tn_sub,ttr_valnox,ttr_valnoy,ttr_precio,"
                          "ttr_no_mul,ttr_conamo,ttr_op_esp,ttr_codccp,ttr_merkob "
                          "from vtr_orden_ao where ttr_estado='P'"};
    // Order number and date together identify a single order, so none of the price level's
    // conditions apply. The date is bound as text and must keep the dd/mm/yyyy form that to_date
    // is given.
    if (linea.esUnaSolaOrden()) {
        return sql + db::Sql("and ttr_numord=? and ttr_fecord=to_date(?,'dd/mm/yyyy')", linea.NUMORD,
                             formatDate(linea.FECORD));
    }
    // An order whose ttr_tn_ord is null matches whichever value TN_IND has. It needs its own test,
    // since in SQL a comparison with null is never true.
    sql += db::Sql("and ttr_codmer=? and ttr_modneg=? and ttr_tipord=? and ttr_plaord=? and ttr_precio=? "
                   "and ttr_valorx=? and (ttr_tn_ord=? or ttr_tn_ord is null)",
                   linea.CODMER, linea.MODNEG, linea.TIPORD, linea.PLAORD, linea.RENPRE, linea.VALORX,
                   linea.TN_IND ? 1 : 0);
    if (linea.CODMER == "s" && linea.T_INDV && linea.listaVentas()) {
        // Titles at one price can still differ, so the level is narrowed to one maturity. Since
        // "and" binds tighter than "or", a title with ttr_tiptas 'D' matches on maturity alone,
        // while the others must also share rate and period.
        sql += db::Sql("and ttr_t_indv=1 and ttr_f_vent=to_date(?,'dd/mm/yyyy') "
                       "and (ttr_tiptas='D' or ttr_tasvig=? and ttr_period=?)",
                       formatDate(linea.titulo.F_VENT), linea.titulo.TASVIG, linea.titulo.PERIOD);
    }
    return sql;
}

std::vector<ui::Column> columnasDeReporto() {
    return {
        {"ttr_numord", "No", 660, Center},
        {"ttr_valorx", "Emision", 1800},
        {"ttr_valnom", "Monto", 1470, Right, mascara::kMonto},
        {"ttr_rendim", "Rdto.", 660, Right, mascara::kRendimiento},
        {"ttr_plaliq", "T +", 450, Center},
        {"ttr_plaord", "Plazo", 660, Center},
    };
}

std::vector<ui::Column> columnasOrdinarias() {
    return {
        {"ttr_numord", "No", 540, Center},
        {"ttr_fecord", "Fecha", 780, Center, mascara::kFechaCorta},
        {"ttr_merkob", "M", 285, Center},
        {"ttr_plaord", "T +", 375, Center},
        {"ttr_tn_sub", "ToN", 435, Center},
        {"ttr_valorx", "Emision", 1375},
        {"ttr_valnox", "#Acc", 780, Right, mascara::kAcciones},
        {"ttr_valnoy", "Monto", 1260, Right, mascara::kMonto},
        {"ttr_precio", "Precio", 1050, Right, mascara::kPrecio},
    };
}

} // namespace

db::Sql SelectOfertas(const Linea& linea) {
    return (linea.reportos ? deReporto(linea) : ordinarias(linea)) + "order by ttr_fecord,ttr_numord";
}

std::vector<ui::Column> FormatoGrid(const Contexto& ctx, const Linea& linea, const db::Recordset& ofertas) {
    std::vector<ui::Column> columnas = linea.reportos ? columnasDeReporto() : columnasOrdinarias();
    // The repo query does not select ttr_codccp, so it must not be read there. With no offers the
    // house stays empty, which EsParaOtraCasa takes as not reserved.
    const QString CODCCP = linea.reportos || ofertas.empty() ? QString() : ofertas.first()["ttr_codccp"].text();
    if (AdmiteMarcas(ctx, linea, CODCCP)) {
        columnas.insert(columnas.begin(), {kMarca, "Marca", 600, Center, {}, {}, {}, ui::CellKind::EditableBox});
    }
    if ((ctx.usuario.gModulo == "M" || ctx.parametros.gParVM == "S") && ctx.usuario.gAcceso != "O") {
        columnas.push_back({"ttr_codacb", linea.TIPORD == "C" ? "AC" : "AV", 420, Center});
    }
    // The repo list has fewer columns, so each title column is widened: the rate goes from 870 to
    // 990.
    const int holgura = linea.reportos ? 120 : 0;
    const ui::Column delTitulo[] = {
        {"ttr_tasvig", "Tasa", 870 + holgura, Right, mascara::kTasa},
        {"ttr_period", "Pago", 510 + holgura, Center, mascara::kEntero},
        {"ttr_f_vent", linea.reportos ? "F.Vto." : "F. Vent.", 780 + holgura, Center, mascara::kFechaCorta},
        {"ttr_minneg", "Mínimo", 885 + holgura, Right, mascara::kMonto},
        {"ttr_mulneg", "Multiplo", 1170 + holgura, Right, mascara::kPrecio},
    };
    columnas.insert(columnas.end(), std::begin(delTitulo), std::end(delTitulo));
    // Runs last so that the optional mark and account columns get the header style too.
    for (ui::Column& columna : columnas) {
        columna.headerStyle = "Titulos";
    }
    return columnas;
}

QString EstiloDeFila(const Contexto& ctx, const db::Row& fila) {
    // ttr_tn_sub is selected only for ordinary offers, so the repo case has to be decided before
    // the field is read.
    const QString estilo = ctx.mercado.esReportos() ? "Estilo_F1" : EstiloDeOferta(fila, !fila["ttr_tn_sub"].isNull());
    const bool deLaCasa = fila["ttr_codccm"] == ctx.usuario.gCasa;
    // An offer of the user's own house gets the "B4" variant, for example "Estilo_F1B4" for a
    // repo. With an empty style there is nothing to extend, and the row goes to SegunCuentaPropia
    // like those of other houses.
    return deLaCasa && !estilo.isEmpty() ? estilo + "B4" : SegunCuentaPropia(fila, estilo);
}

} // namespace kob::detalle_de_mercado
