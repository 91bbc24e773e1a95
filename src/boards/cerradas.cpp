/*
 * Shows the operations closed today, from the query to the coloured rows. Loading picks the
 * columns and the visible filters by the kind of user, then fills the grid. Each fill builds the
 * SQL from the options selected at that moment, passes the rows through MarcarOperaciones and
 * binds the result, and FormatoFila then styles the rows as the grid asks for it. Selecting an
 * option or pressing Consultar goes through ActualizarGrid, which first puts back the groupings
 * kept in columnasDeGrupo_.
 */
#include "boards/cerradas.h"

#include "boards/cerradas_marcas.h"
#include "core/exportacion.h"

namespace kob {
namespace {

using enum ui::Align;

constexpr int kMaximoDeGrupos = 4;

// The exchange sees the houses of both sides. Other users get the G/P column instead, which
// marcarParaUnaCasa fills in for their house.
std::vector<ui::Column> columnas(bool deLaBolsa) {
    std::vector<ui::Column> todas{
        {"ttr_numopc", "No", 645, Right},
        {"ttr_merkob", "M", 330, Center},
        {"ttr_modkob", "Mo", 435, Center},
        {"ttr_plaope", "T +", 435, Center},
        {"ttr_diaope", "Plazo", 600, Center},
        {"ttr_codtit", "Titulo", 1395},
        {"ttr_cserie", "Serie", 615},
        {"ttr_valnox", "#Acc", 1080, Right, mascara::kAcciones},
        {"ttr_valnoy", "Nominal", 1545, Right, mascara::kMonto},
        {"ttr_renbto", "R.Bto", 645, Right, mascara::kRendimiento},
        {"ttr_precio", "Precio", 1245, Right, mascara::kPrecio},
        {"ttr_codtcc", "Cte.Com", 840, Center},
        {"ttr_codtcv", "Cte.Vta", 840, Center},
        {"ttr_codmic", "AC", 540, Center},
        {"ttr_codmiv", "AV", 540, Center},
    };
    if (deLaBolsa) {
        todas.push_back({"ttr_codccc", "CC", 435, Center});
        todas.push_back({"ttr_codccv", "CV", 435, Center});
    } else {
        todas.push_back({"ttr_ganper", "G/P", 540, Center});
    }
    return todas;
}

std::vector<ui::Total> totales() {
    return {
        {"ttr_numopc", ui::Total::Kind::Count, "###,###"},
        {"ttr_valnox", ui::Total::Kind::Sum, mascara::kAcciones},
        {"ttr_valnoy", ui::Total::Kind::Sum, mascara::kMonto},
    };
}

} // namespace

FrmZanto250000::FrmZanto250000(Contexto& ctx)
    : Pizarra(ctx, ventanas::FrmZanto250000, "KOB - Operaciones Cerradas", 13030, 5530) {
    for (const auto& [opciones, color] : {std::pair{&casas_, 0x404040}, std::pair{&mercados_, 0x800000}}) {
        // The default is set before onSelect is assigned, so it cannot reach ActualizarGrid while
        // the window is still being built.
        opciones->front()->preset();
        for (ui::Option* opcion : *opciones) {
            opcion->setFont({.bold = true});
            opcion->setForeColor(color);
            opcion->onSelect = [this] { ActualizarGrid(); };
        }
    }
    for (ui::Option* opcion : mercados_) {
        // The market options pass no command key on to the window.
        opcion->onKey = [](const ui::Key& key) { return key == Qt::Key_F5 || key == Qt::Key_Escape; };
    }
    SUIComandos.addSpacer();
    SUIComandos.add("Excel", "Excel", [this] { ExportarExcel(*this, GEXConsulta, "KOB Operaciones Cerradas"); });
    SUIComandos.add("Consultar", "Consultar", [this] { ActualizarGrid(); });
    SUIComandos.add("Salir", "Salir", [this] { unload(); }).setToolTip("Salir");

    GEXConsulta.onFormatRow = [&ctx](ui::RowFormat& formato) { cerradas::FormatoFila(formato, ctx.usuario.gCasa); };
    GEXConsulta.setIdentity({"ttr_numopc"});
    GEXConsulta.onGroupsChange = [this] {
        // Four grouping columns are kept as they are. A fifth empties the list, so the next
        // ActualizarGrid removes the whole grouping and not just the last column.
        columnasDeGrupo_ = GEXConsulta.groups().size() <= kMaximoDeGrupos ? GEXConsulta.groups() : QStringList();
    };
}

void FrmZanto250000::onLoad() {
    titularConElMercado();
    moveTo(2715, 6975);
    AplicarEsquema(*this, GEXConsulta, SUIComandos);
    agregarLeyenda();
    const bool deLaBolsa = ctx.usuario.gModulo == "M";
    // The house filter and the legend make sense for a user tied to one house, so module "M" and
    // access "O" do not get them.
    const bool deUnaCasa = !deLaBolsa && ctx.usuario.gAcceso != "O";
    Frame1.setVisible(deUnaCasa);
    Frame2.setVisible(deUnaCasa);
    // The layout depends on the user's module, so it is set here and not in the constructor, and
    // before the first fill.
    GEXConsulta.setLayout(columnas(deLaBolsa), totales());
    FillGrid();
}

// The pieces are children of Frame1, so they are shown or hidden along with it.
void FrmZanto250000::agregarLeyenda() {
    const auto agregar = [this](int indice, int izquierda, const QString& texto, ui::Color color) {
        add<ui::Picture>(&Frame1, QString("Picture2(%1)").arg(indice), {izquierda, 150, 135, 135}, color);
        add<ui::Label>(&Frame1, QString("Label1(%1)").arg(indice), {izquierda + 195, 75, 0, 285}, texto,
                       ui::Font{.bold = true})
            .setForeColor(color);
    };
    agregar(1, 120, "Ganadas", ctx.colores.gColorFG);
    agregar(0, 1185, "Ingresadas", ctx.colores.gColorFC);
    agregar(2, 2460, "Perdidas", ctx.colores.gColorFP);
}

void FrmZanto250000::onResize() {
    Pizarra::onResize();
    const ui::Place area = clientArea();
    // The strip keeps its height of 555 at the bottom and must be moved first, because the grid's
    // height is read from its new top. With an area 5000 high the strip starts at 4445, and the
    // grid is 4445 high.
    Picture3.move({0, area.height - 555, area.width, 555});
    GEXConsulta.move({0, 0, area.width, Picture3.place().top});
}

db::Sql FrmZanto250000::SelectCerradas() const {
    // Term and yield are returned for market "R" and the price for the others, with null in the
    // cells that do not apply. The agent types come from scalar subqueries, so an operation whose
    // agent is not in the view is still listed, with a null type.
    db::Sql sql = "Select TTR_NUMOPC,TTR_MERKOB,TTR_MODKOB,TTR_PLAOPE,"
                  "decode(upper(ttr_codmer),'R',ttr_diaope,null) TTR_DIAOPE,"
                  "TTR_CODMER,TTR_CODTIT,TTR_CSERIE,TTR_VALNOX,TTR_VALNOY,"
                  "decode(upper(ttr_codmer),'R',ttr_renbto,null) TTR_RENBTO,"
                  "decode(upper(ttr_codmer),'R',null,ttr_precio) TTR_PRECIO,"
                  "TTR_CODTCC,TTR_CODTCV,TTR_CODMIC,TTR_CODMIV,TTR_CODCCC,TTR_CODCCV,"
                  "TTR_SUBCCC,TTR_SUBCCV,TTR_SUBACC,TTR_SUBACV,TTR_GANPER,"
                  "(SELECT tmv_tipope FROM vtr_agentes_cb b where b.tmv_codacb=a.ttr_codmic) TTR_TIPOPC,"
                  "(SELECT tmv_tipope FROM vtr_agentes_cb c where c.tmv_codacb=a.ttr_codmiv) TTR_TIPOPV "
                  "from vtr_cerradas a where ttr_fecopc=trunc(sysdate)";
    // Each selected option adds its condition, so a market and "Propias" can apply together.
    // OptGeneral and OptTodos have no entry here and add nothing. "Propias" looks at the houses
    // that end up with each side, not at the houses of record, and binds the house twice, once for
    // each placeholder.
    const std::pair<const ui::Option&, db::Sql> filtros[] = {
        {OptReportos, "and ttr_codmer in ('r','R')"},
        {OptPrimario, "and ttr_codmer in ('p','1')"},
        {OptSecundario, "and ttr_codmer in ('s','2')"},
        {OptPropias, {"and (ttr_codccc=? or ttr_codccv=?)", ctx.usuario.gCasa, ctx.usuario.gCasa}},
    };
    for (const auto& [opcion, condicion] : filtros) {
        if (opcion.selected()) {
            sql += condicion;
        }
    }
    return sql + "order by ttr_numopc desc";
}

void FrmZanto250000::FillGrid() {
    attempt([this] { GEXConsulta.bind(cerradas::MarcarOperaciones(conexion.gOpenRS(SelectCerradas()), ctx.usuario)); });
    // This stands outside attempt, so that the connection is closed after a failed query too.
    conexion.cerrar();
}

void FrmZanto250000::ActualizarGrid() {
    GEXConsulta.setGroups(columnasDeGrupo_);
    FillGrid();
}

} // namespace kob
