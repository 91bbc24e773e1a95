/*
 * Holds the SQL for the two administration lists, with the columns and row styles that show them.
 * Each query starts from kDatosComunes and adds the columns of its market and the filters taken
 * from ctx, while the column functions join shared groups through unir. The grid and the functions
 * that copy or cancel an offer read the result by column name, so a name changed here must be
 * changed there too.
 */
#include "offer_admin/listas.h"

#include "core/aspecto.h"
#include "rules/mercados.h"

namespace kob::admin {
namespace {

using enum ui::Align;
using Columnas = std::vector<ui::Column>;

// A stored 0 in ttr_tasvig, ttr_period, ttr_minneg or ttr_mulneg becomes null in the result, while
// ttr_t_indv and ttr_ctapro go the other way, from null to 0. The text ends in a comma, so at
// least one more column must follow it.
constexpr const char* kDatosComunes =
    "Select TTR_CODMER,TTR_MODNEG,TTR_TIPORD,TTR_NUMORD,TTR_FECORD,TTR_FECVEN,TTR_ESTADO,TTR_PLAORD,TTR_VALORX,"
    "TTR_VALNOP,TTR_CODMIE,TTR_CODCCM,TTR_CODACB,TTR_CODCLC,TTR_CODCLB,TTR_CTACLI,TTR_CTACOD,TTR_CTATCU,TTR_COMCCB,"
    "nvl(ttr_t_indv,0) TTR_T_INDV,TTR_TITREF,TTR_F_VENT,nvl(ttr_ctapro,0) ttr_ctapro,"
    "decode(ttr_tasvig,0,null,ttr_tasvig) TTR_TASVIG,decode(ttr_period,0,null,ttr_period) TTR_PERIOD,"
    "decode(ttr_minneg,0,null,ttr_minneg) TTR_MINNEG,decode(ttr_mulneg,0,null,ttr_mulneg) TTR_MULNEG,";

constexpr const char* kDatosDelMercadoOrdinario =
    "TTR_MERKOB,TTR_VALNOY,TTR_PRECIO,TTR_CODCCP,TTR_OP_ESP,TTR_OP_INT,TTR_NUMREF,nvl(ttr_no_mul,0) ttr_no_mul,"
    "decode(TTR_VALNOX,0,null,ttr_valnox) TTR_VALNOX";

const Columnas kImportes = {
    {"ttr_valorx", "Emision", 1455},
    {"ttr_valnox", "#Acc", 975, Right, mascara::kAcciones},
    {"ttr_valnoy", "Monto", 1425, Right, mascara::kMonto},
    {"ttr_precio", "Precio", 1155, Right, mascara::kPrecio},
};

const Columnas kTitulo = {
    {"ttr_tasvig", "Tasa", 930, Right, mascara::kTasa},          {"ttr_period", "Pago", 510, Center, mascara::kEntero},
    {"ttr_f_vent", "F.Vto.", 795, Center, mascara::kFechaCorta}, {"ttr_minneg", "Minimo", 945, Right, mascara::kMonto},
    {"ttr_mulneg", "Multiplo", 1260, Right, mascara::kPrecio},
};

// Joins the groups in the order given, as copies, so the header style never reaches the shared
// constants.
Columnas unir(std::initializer_list<Columnas> grupos) {
    Columnas columnas;
    for (const Columnas& grupo : grupos) {
        columnas.insert(columnas.end(), grupo.begin(), grupo.end());
    }
    for (ui::Column& columna : columnas) {
        columna.headerStyle = "Titulos";
    }
    return columnas;
}

Columnas dueno(const Usuario& usuario, const QString& agente, const QString& casa) {
    Columnas columnas = {{"ttr_codacb", agente, 435, Center}};
    if (usuario.gModulo == "M") {
        columnas.push_back({"ttr_codccm", casa, 375, Center});
    }
    return columnas;
}

} // namespace

db::Sql SelectOfertas(const Contexto& ctx) {
    db::Sql sql = kDatosComunes;
    if (ctx.mercado.esReportos()) {
        // In repos the session picks the market: 1 reads r, any other number reads R. TTR_VALNOP
        // comes a second time as TTR_VALNOM, the name that the grid column asks for.
        sql += {"TTR_VALNOP TTR_VALNOM,TTR_RENDIM,ttr_plaliq from vtr_orden_ar where ttr_codmer=?",
                ctx.mercado.gNumSesion == 1 ? "r" : "R"};
    } else {
        // TTR_TN_SUB holds the side only on offers with TTR_TN_ORD 1. TTR_SICDNS counts the rows
        // of tmv_tit_ind that match both issue and title, and entregarSecundaria compares that
        // count with 1.
        sql += db::Sql(kDatosDelMercadoOrdinario) +
               ",TTR_CONAMO,TTR_TN_ORD,decode(TTR_TN_ORD,1,ttr_tipord,null) TTR_TN_SUB,ttr_siesrs,"
               "(SELECT count(*) From vuvide.tmv_tit_ind "
               "WHERE tmv_codtit||tmv_cserie=TTR_VALORX and tmv_numtit=TTR_TITREF) TTR_SICDNS "
               "from vtr_orden_ao where ttr_estado='P' and ttr_modneg in ('N','n','R','r')";
    }
    // Anything but C reads as V, the same rule that ColumnasDeOfertas uses for its headings.
    sql += {"and ttr_tipord=?", ctx.apertura.gTipOrdAdm == "C" ? "C" : "V"};
    if (ctx.usuario.gModulo != "M") {
        sql += {"and ttr_codccm=?", ctx.usuario.gCasa};
    }
    return sql + "order by ttr_fecord,ttr_numord";
}

db::Sql SelectPreciosConvenidos(const Contexto& ctx) {
    db::Sql sql = db::Sql(kDatosComunes) + kDatosDelMercadoOrdinario + "From vtr_orden_ao where ttr_modneg='P'";
    sql += ctx.apertura.gMercadoPC == "p" ? "and ttr_codmer in ('p','1')" : "and ttr_codmer in ('s','2')";
    // The house is matched on either side, so a user of module O also sees the agreed prices in
    // which that house is the counterpart. Other modules get no house filter here.
    if (ctx.usuario.gModulo == "O") {
        sql += {"and (ttr_codccm=? or ttr_codccp=?)", ctx.usuario.gCasa, ctx.usuario.gCasa};
    }
    return sql + "order by ttr_fecord,ttr_numord";
}

Columnas ColumnasDeReportos(const Usuario& usuario, const QString& agente, const QString& casa) {
    const Columnas oferta = {
        {"ttr_numord", "No", 600, Right},
        {"ttr_fecord", "Fecha", 900, Center, mascara::kFechaCorta},
        {"ttr_plaliq", "T +", 360, Center},
        {"ttr_valorx", "Emision", 1500},
        {"ttr_valnom", "Monto", 1425, Right, mascara::kMonto},
        {"ttr_rendim", "Rdto.", 600, Right, mascara::kRendimiento},
        {"ttr_plaord", "Plazo", 600, Center},
    };
    return unir({oferta, dueno(usuario, agente, casa), kTitulo});
}

Columnas ColumnasDeOfertas(const Contexto& ctx) {
    const QString lado = ctx.apertura.gTipOrdAdm == "C" ? "C" : "V";
    if (ctx.mercado.esReportos()) {
        // Headings for the two party columns: side C gives AC and CC, side V gives AV and CV.
        return ColumnasDeReportos(ctx.usuario, 'A' + lado, 'C' + lado);
    }
    const Columnas oferta = {
        {"ttr_numord", "No", 600, Right},
        {"ttr_fecord", "Fecha", 795, Center, mascara::kFechaCorta},
        {"ttr_fecven", "Vigencia", 795, Center, mascara::kFechaCorta},
        {"ttr_merkob", "M", 240, Center},
        {"ttr_plaord", "T +", 360, Center},
        {"ttr_tn_sub", "ToN", 360, Center},
    };
    return unir({oferta, kImportes, dueno(ctx.usuario, 'A' + lado, 'C' + lado), kTitulo});
}

Columnas ColumnasDeConvenidos() {
    const Columnas oferta = {
        {"ttr_numord", "No", 600, Center}, {"ttr_merkob", "M", 240, Center}, {"ttr_plaord", "T +", 420, Center}};
    const Columnas partes = {
        {"ttr_codacb", "AV", 435, Center}, {"ttr_codccm", "CV", 375, Center}, {"ttr_codccp", "CC", 375, Center}};
    return unir({oferta, kImportes, partes, kTitulo});
}

QString EstiloDePendiente(const db::Row& fila, bool reportos) {
    // The repo query has no ttr_tn_ord, so that column is read only in the other branch.
    return SegunCuentaPropia(fila, reportos ? "Estilo_F1" : EstiloDeOferta(fila, fila["ttr_tn_ord"] == 1));
}

QString EstiloDeConvenido(const db::Row& fila) {
    const bool primario = EsDePrimario(fila["ttr_codmer"].text());
    // State R is tested before the market: a rejected primary price passes Estilo_F5, not
    // Estilo_F1.
    return SegunCuentaPropia(fila, fila["ttr_estado"] == "R" ? "Estilo_F5" : primario ? "Estilo_F1" : "Estilo_F2");
}

} // namespace kob::admin
