/*
 * Shows the offers near auction in a grid whose query, columns and row colours all depend on
 * whether the session's market is repos. onLoad settles the place, columns and row formatter once
 * and then calls FillGrid, which only runs the query and binds its result. The column keys and the
 * fields that the formatters read must therefore match the names selected in SelectOfertasSubasta.
 */
#include "boards/proximas_a_subasta.h"

namespace kob {
namespace {

using enum ui::Align;

// Builds the query from a common head, which ends in a comma, and one of two tails that add the
// market's own columns and the view to read. The head's four house values come before the tail's
// market code, in the order of the question marks.
db::Sql SelectOfertasSubasta(const Contexto& ctx) {
    const QString& casa = ctx.usuario.gCasa;
    // The CASE tests both sides first, since an offer with the house on both would also match the
    // single tests: it gives '*', then 'C' or 'V' for one side, and null for neither. A null
    // TTR_CTAPRO becomes 0, and zero terms become null.
    const db::Sql comun{"Select TTR_NUMSUB,TTR_CODMER,TTR_MODNEG,TTR_PLAORD,TTR_VALORX,"
                        "CASE when ?=TTR_CODCCC and ?=TTR_CODCCV then '*' "
                        "when ?=TTR_CODCCC then 'C' when ?=TTR_CODCCV then 'V' END PROPIE,"
                        "TTR_CODACC,TTR_CODACV,TTR_CODCCC,TTR_CODCCV,TTR_F_VENT,NVL(TTR_CTAPRO,0) TTR_CTAPRO,"
                        "decode(ttr_tasvig,0,null,ttr_tasvig) TTR_TASVIG,"
                        "decode(ttr_period,'0',null,ttr_period) TTR_PERIOD,"
                        "decode(ttr_minneg,0,null,ttr_minneg) TTR_MINNEG,"
                        "decode(ttr_mulneg,0,null,ttr_mulneg) TTR_MULNEG,",
                        casa, casa, casa, casa};
    if (ctx.mercado.esReportos()) {
        // Session 1 reads the offers stored under "r"; any other session number reads those under
        // "R".
        return comun + db::Sql("TTR_VALNOM,TTR_RENDIM,TTR_PLALIQ from vtr_orden_subar WHERE TTR_CODMER=? "
                               "order by ttr_numsub",
                               ctx.mercado.gNumSesion == 1 ? "r" : "R");
    }
    // The agents' view is joined twice, once for each side, to get both operator types. Left joins
    // keep an offer whose agent is missing on either side.
    return comun + "TTR_MERKOB,TTR_TN_SUB,TTR_VALNOX,TTR_VALNOY,TTR_PRECIO,"
                   "b.tmv_tipope ttr_tipopc,c.tmv_tipope ttr_tipopv from vtr_orden_subao a "
                   "left join VTR_AGENTES_CB b on a.ttr_codacc=b.tmv_codacb "
                   "left join VTR_AGENTES_CB c on a.ttr_codacv=c.tmv_codacb order by ttr_numsub";
}

std::vector<ui::Column> columnasDeLaOferta(bool reportos) {
    if (reportos) {
        return {
            {"ttr_numsub", "No", 600, Right},
            {"ttr_plaliq", "T +", 435, Center},
            {"ttr_valorx", "Emision", 1800},
            {"ttr_valnom", "Monto", 1545, Right, mascara::kMonto},
            {"ttr_rendim", "Rdto.", 750, Right, mascara::kRendimiento},
            {"ttr_plaord", "Plazo", 600, Center},
        };
    }
    return {
        {"ttr_numsub", "No", 465, Right},
        {"ttr_merkob", "M", 270, Center},
        {"ttr_plaord", "T +", 390, Center},
        {"ttr_tn_sub", "ToN", 450, Center},
        {"ttr_valorx", "Emision", 1395},
        {"ttr_valnox", "#Acc", 1005, Right, mascara::kAcciones},
        {"ttr_valnoy", "Monto", 1305, Right, mascara::kMonto},
        {"ttr_precio", "Precio", 1200, Right, mascara::kPrecio},
    };
}

// Puts the columns that depend on the user between the offer's own and the closing terms. A user
// of module "M" gets the agents but no "P"; a user of another module gets "P" unless the access is
// "O", and the agents too if gParVM is "S".
std::vector<ui::Column> columnas(const Contexto& ctx) {
    const bool deLaBolsa = ctx.usuario.gModulo == "M";
    const bool soloConsulta = ctx.usuario.gAcceso == "O";
    std::vector<ui::Column> todas = columnasDeLaOferta(ctx.mercado.esReportos());
    if (!deLaBolsa && !soloConsulta) {
        todas.push_back({"propie", "P", 270, Center});
    }
    if (deLaBolsa || (ctx.parametros.gParVM == "S" && !soloConsulta)) {
        todas.push_back({"ttr_codacc", "AC", 420, Center});
        todas.push_back({"ttr_codacv", "AV", 420, Center});
    }
    todas.push_back({"ttr_tasvig", "Tasa", 900, Right, mascara::kTasa});
    todas.push_back({"ttr_period", "Pago", 510, Center, mascara::kEntero});
    todas.push_back({"ttr_f_vent", "F.Vto.", 810, Center, mascara::kFechaCorta});
    todas.push_back({"ttr_minneg", "Minimo", 975, Right, mascara::kMonto});
    todas.push_back({"ttr_mulneg", "Multiplo", 1275, Right, mascara::kPrecio});
    return todas;
}

void formatoDeReporto(ui::RowFormat& formato) {
    const db::Row& fila = formato.row;
    // An offer with the same house on both sides takes "Estilo_FX"; if it is also marked as own
    // account, the name becomes "Estilo_FXB9".
    formato.style = SegunCuentaPropia(fila, fila["ttr_codccc"] == fila["ttr_codccv"] ? "Estilo_FX" : "Estilo_F1");
}

void formatoOrdinario(ui::RowFormat& formato) {
    const db::Row& fila = formato.row;
    // A non-null ttr_tn_sub is what makes the offer all-or-nothing for EstiloDeOferta.
    formato.style = SegunCuentaPropia(fila, EstiloDeOferta(fila, !fila["ttr_tn_sub"].isNull()));
    MarcarOperadorRemoto(formato, "ttr_tipopc", "ttr_codacc");
    MarcarOperadorRemoto(formato, "ttr_tipopv", "ttr_codacv");
}

} // namespace

FrmZanto210000::FrmZanto210000(Contexto& ctx)
    : Pizarra(ctx, ventanas::FrmZanto210000, "KOB - Ofertas Próximas a Subasta", 12465, 3900) {
    Label1.setForeColor(0xCAD0D2);
    SUIComandos.addSpacer();
    SUIComandos
        .add(
            "Salir", "Salir", [this] { unload(); }, "Esc")
        .setToolTip("Salir");
}

void FrmZanto210000::onLoad() {
    titularConElMercado();
    // With the market-state board open, this one goes right below it, flush with its left edge.
    // Otherwise it goes under the menu, and only then can the auction window be set beside it, as
    // that reads this board's new place.
    if (const auto estado = ctx.desktop.find(ventanas::FrmZANTO101000)) {
        moveTo(estado->place().left, estado->place().bottom());
    } else {
        colocarBajoElMenu();
        colocarSubastasAlLado();
    }
    AplicarEsquema(*this, GEXConsulta, SUIComandos);
    GEXConsulta.setColumns(columnas(ctx));
    GEXConsulta.onFormatRow = ctx.mercado.esReportos() ? formatoDeReporto : formatoOrdinario;
    GEXConsulta.setIdentity({"ttr_numsub", "ttr_codmer"});
    // Filling comes last, so that the rows arrive with the styles, columns, formatter and identity
    // already set.
    FillGrid();
}

void FrmZanto210000::onResize() {
    Pizarra::onResize();
    const ui::Place area = clientArea();
    // The bottom 510 units are kept for the label and the buttons: a client area 3510 high gives a
    // grid of 3000, the label at 3000 and the bar at 3030.
    const int pie = area.height - 510;
    GEXConsulta.move({0, 0, area.width, pie});
    Label1.move({105, pie, 1695, 495});
    SUIComandos.move({area.width - 1500, pie + 30, 1500, 450});
}

void FrmZanto210000::FillGrid() {
    attempt([this] { GEXConsulta.bind(conexion.gOpenRS(SelectOfertasSubasta(ctx))); });
}

} // namespace kob
