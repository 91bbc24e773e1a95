/*
 * Lists the house's clients from a single query and opens the editor for a new one. After a save,
 * nuevoCliente fills the grid again and moves to the client just stored; after a cancel it leaves
 * the grid as it was.
 */
#include "client_admin/lista_de_clientes.h"

#include "client_admin/editor_de_cliente.h"

namespace kob {
namespace {

using ui::Align;

// The keys "sector", "cuenta" and "mercado" are aliases that SelectClientes gives to its computed
// columns.
const std::vector<ui::Column> kColumnas = {
    {"ttr_codcli", "Código", 840},
    {"sector", "Sector Económico", 3600},
    {"cuenta", "Cuenta", 1440},
    {"ttr_ctadef", "Def.", 480, Align::Center},
    {"mercado", "Mercado", 1950},
    {"ttr_comccc", "Com. Compra", 1200, Align::Right, mascara::kTasa},
    {"ttr_comccv", "Com. Venta", 1200, Align::Right, mascara::kTasa},
};

// Builds a decode that turns each code of kMercados into its name, "s" into "Secundario" for
// example; a code not in the list is shown as it is. The pairs are bound before the house,
// matching the order of the question marks.
db::Sql SelectClientes(const QString& casa) {
    db::Sql mercado = "decode(ttr_codmer";
    for (const auto& [codigo, nombre] : clientes::kMercados) {
        mercado += {",?,?", codigo, nombre};
    }
    return db::Sql("select ttr_codcli, ttr_codclb||' '||tmv_nomcli sector, ttr_ctadef, ttr_comccc, ttr_comccv,"
                   " ttr_ctacli||' '||ttr_ctacod||' '||ttr_ctatcu cuenta,") +
           mercado +
           db::Sql(",ttr_codmer) mercado from vtr_inform_cli left join tmv_clientes on ttr_codclb=tmv_codcli"
                   " where ttr_codcas=? order by ttr_codcli, cuenta, mercado",
                   casa);
}

} // namespace

frmZANTO610000b::frmZANTO610000b(Contexto& ctx)
    : VentanaDeLista(ctx, ventanas::frmZANTO610000b, "KOB - Información Auxiliar de Clientes", 11100, 6360) {
    GEXConsulta.setColumns(kColumnas);
    SUIComandos.add("F2", "Nuevo Cliente", [this] { nuevoCliente(); });
    agregarSalir();
}

void frmZANTO610000b::FillGrid() {
    attempt([this] { GEXConsulta.bind(conexion.gOpenRS(SelectClientes(ctx.usuario.gCasa))); });
}

void frmZANTO610000b::nuevoCliente() {
    const auto editor = desktop().load<frmZANTO610001b>(ctx);
    editor->showModal();
    // An empty code means that the editor closed without storing.
    if (editor->guardado().isEmpty()) {
        return;
    }
    FillGrid();
    for (const db::Row& fila : GEXConsulta.recordset()) {
        // A client can fill several lines, one for each account and market; the search does not
        // stop at the first, so the last match ends up current.
        if (fila["ttr_codcli"] == editor->guardado()) {
            GEXConsulta.setCurrentLine(fila.index());
        }
    }
}

} // namespace kob
