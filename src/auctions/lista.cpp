/*
 * Decides which columns the list of auctions has and how each row is painted. The columns are put
 * together from a base set for the market, the ones that the user's module and access allow, the
 * issue's data and finally the two tick boxes. Their keys are column names of the list's
 * statement, so a key added here needs its column there too. Row styles read the same row,
 * including columns that only one market selects.
 */
#include "auctions/lista.h"

#include "core/aspecto.h"

namespace kob::subastas {
namespace {

using enum ui::Align;

const std::vector<ui::Column> kOperacion = {
    {"ttr_numsub", "No", 360, Right},
    {"ttr_merkob", "M", 240, Center},
    {"ttr_plaord", "T +", 315, Center},
    {"ttr_tn_sub", "ToN", 315, Center},
    {"ttr_valorx", "Emision", 1260, Left},
    {"ttr_valnox", "#Acc", 750, Right, "###,###,###"},
    {"ttr_valnoy", "Monto", 1155, Right, "###,###,##0.00"},
    {"ttr_precio", "Precio", 1000, Right, "###,##0.000000"},
};

const std::vector<ui::Column> kReporto = {
    {"ttr_numsub", "No", 360, Right},
    {"ttr_plaliq", "T +", 315, Center},
    {"ttr_valorx", "Emision", 1530, Left},
    {"ttr_valnom", "Monto", 1260, Right, "##,###,##0.00"},
    {"ttr_rendim", "Rdto.", 600, Right, "##0.00"},
    {"ttr_plaord", "Plazo", 570, Center},
};

const std::vector<ui::Column> kEmision = {
    {"ttr_tasvig", "Tasa", 840, Right, "##0.000000"},          {"ttr_period", "Pago", 450, Center, "##0"},
    {"ttr_f_vent", "F.Vto.", 735, Center, "dd/mm/yy"},         {"ttr_minneg", "Minimo", 810, Right, "###,##0.00"},
    {"ttr_mulneg", "Multiplo", 1095, Right, "###,##0.000000"},
};

} // namespace

// Works on a copy of the market's base set, so the shared constants stay as they are. The order of
// the insertions is the order on screen.
std::vector<ui::Column> FormatoGrid(const Contexto& ctx, bool marcable) {
    const bool deLaBolsa = ctx.usuario.gModulo == "M";
    const bool soloConsulta = ctx.usuario.gAcceso == "O";
    std::vector<ui::Column> columnas = ctx.mercado.esReportos() ? kReporto : kOperacion;
    if (!deLaBolsa && !soloConsulta) {
        columnas.push_back({"propie", "P", 240, Center});
    }
    // Module "M" sees both agents whatever the parameter says; other users need gParVM at "S" and
    // an access other than "O".
    if (deLaBolsa || (ctx.parametros.gParVM == "S" && !soloConsulta)) {
        columnas.push_back({"ttr_codacc", "AC", 390, Center});
        columnas.push_back({"ttr_codacv", "AV", 390, Center});
    }
    if (deLaBolsa) {
        columnas.push_back({"ttr_codacm", "AM", 390, Center});
    }
    columnas.insert(columnas.end(), kEmision.begin(), kEmision.end());
    const ui::CellKind casilla = marcable ? ui::CellKind::EditableBox : ui::CellKind::Box;
    columnas.push_back({.key = kPartir, .caption = "Partir", .width = 400, .align = Center, .kind = casilla});
    columnas.push_back({.key = kPujar, .caption = "Pujar", .width = 400, .align = Center, .kind = casilla});
    return columnas;
}

void FormatoFila(ui::RowFormat& formato, bool reportos) {
    const db::Row& fila = formato.row;
    if (reportos) {
        formato.style = SegunCuentaPropia(fila, fila["ttr_codccc"] == fila["ttr_codccv"] ? "Estilo_FX" : "Estilo_F1");
        // Leaving here matters: the all-or-nothing side and the operator kinds read below are not
        // selected for the repo market.
        return;
    }
    formato.style = SegunCuentaPropia(fila, EstiloDeOferta(fila, !fila["ttr_tn_sub"].isNull()));
    MarcarOperadorRemoto(formato, "ttr_tipopc", "ttr_codacc");
    MarcarOperadorRemoto(formato, "ttr_tipopv", "ttr_codacv");
}

} // namespace kob::subastas
