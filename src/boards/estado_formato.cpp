/*
 * Decides how the market-state grid looks and what its lines and halves are recognised by.
 * FormatoGrid defines the styles, sets the columns and the identity for the market and the kind of
 * user, and installs FormatoFila to style the rows. Both halves are described by the same code
 * through Mitad, and SeguirMitad can be called again later to change which half comes first.
 */
#include "boards/estado_formato.h"

#include "boards/linea.h"

namespace kob::estado {
namespace {

using enum ui::Align;
using Columnas = std::vector<ui::Column>;

// columnasDe builds some of these names by adding '1' to the base title, so each pair has to keep
// its spelling.
void DefinirEstilos(const Colores& colores, ui::Grid& grid) {
    // An underlined heading opens a window.
    grid.addStyle("Titulos1", {.bold = true, .underline = true});
    grid.addStyle("Titulos-Compras", {.back = colores.gColorB5, .bold = true});
    grid.addStyle("Titulos-Compras1", {.back = colores.gColorB5, .bold = true, .underline = true});
    grid.addStyle("Titulos-Ventas", {.back = colores.gColorB6, .bold = true});
    grid.addStyle("Titulos-Ventas1", {.back = colores.gColorB6, .bold = true, .underline = true});
    grid.addStyle("Division", {.back = colores.gColorB3});
    grid.addStyle("Nuevo7", {.back = colores.gColorB3});
    grid.addStyle("EsOperacionReportoS", {.fore = colores.gColorFijo5, .bold = true, .italic = true});
    grid.addStyle("Estilo_CDN", {.fore = colores.gColorFijo6, .bold = true, .italic = true});
}

/// From the outer edge to the divider in the middle.
Columnas columnasDe(const Mitad& mitad, bool reportos, bool deLaBolsa) {
    // Compared by address: the caller must pass kCompra or kVenta, not a copy.
    const bool compra = &mitad == &kCompra;
    const QString titulo = compra ? "Titulos-Compras" : "Titulos-Ventas";
    const int ancho = reportos ? 685 : 540;
    // The exchange sees the agent here and a house the number of offers. Of the half's titles, the
    // count alone gets the underlined style, since a click on that heading opens the offers.
    const ui::Column ofertas =
        deLaBolsa ? ui::Column{mitad.agente, "Agte", ancho, Center, "0##", titulo}
                  : ui::Column{mitad.ofertas, compra ? "#Ofs" : "#Ofs ", ancho, Center, mascara::kEntero, titulo + '1'};
    if (reportos) {
        return {
            {mitad.liquidacion, "T +", 435, Center, mascara::kEntero, titulo},
            ofertas,
            {mitad.nominal, "Monto", 1545, Right, mascara::kMonto, titulo},
            {mitad.rendimiento, "Rdto.", 700, Right, mascara::kRendimiento, titulo},
            {mitad.plazo, "Plazo", 600, Center, mascara::kEntero, titulo},
        };
    }
    return {
        ofertas,
        {mitad.tipoDeOperador, compra ? "Ope." : "OPe.", 540, Center, "", titulo},
        {mitad.nominal, "#Acc", 1050, Right, mascara::kAcciones, titulo},
        {mitad.monto, "Monto", 1545, Right, mascara::kMonto, titulo},
        {mitad.precio, "Precio", 1245, Right, mascara::kPrecio, titulo},
    };
}

Columnas columnas(bool reportos, bool deLaBolsa) {
    const auto division = [](const char* clave) { return ui::Column{clave, "", 25, Center, "", "Division", "Nuevo7"}; };
    Columnas todas;
    if (!reportos) {
        todas = {{"ttr_merkob", "M", 270, Center, "", "Titulos"},
                 {"ttr_plaord", "T +", 435, Center, mascara::kEntero, "Titulos"}};
    }
    todas.push_back({"ttr_valorx", "Emision", 1455, Left, "", "Titulos1"});
    todas.push_back(division("L1"));
    std::ranges::copy(columnasDe(kCompra, reportos, deLaBolsa), std::back_inserter(todas));
    todas.push_back(division("L2"));
    // Reversed, so that the sale half mirrors the purchase half around L2. In the ordinary market
    // the purchase ends with amount and price, and the sale begins with price and amount.
    std::ranges::reverse_copy(columnasDe(kVenta, reportos, deLaBolsa), std::back_inserter(todas));
    return todas;
}

/// What tells a line from the others: its issue and its conditions, the prices of both halves and, for the lines of a
/// single order, which ones.
QStringList identidad(bool reportos, bool deLaBolsa) {
    if (reportos) {
        QStringList claves{"ttr_valorx", "ttr_codmer", "ttr_modneg", "ttr_rencom", "ttr_renven",
                           "ttr_placom", "ttr_plaven", "ttr_plalic", "ttr_plaliv"};
        // A house's repo query does not select these order columns.
        return deLaBolsa ? claves + QStringList{"ttr_numven", "ttr_fecorv", "ttr_numcom", "ttr_fecorc"} : claves;
    }
    return {"ttr_valorx", "ttr_codmer", "ttr_plaord", "ttr_modneg", "ttr_tn_ord", "ttr_t_indv",
            "ttr_titref", "ttr_f_vent", "ttr_tasvig", "ttr_period", "ttr_precom", "ttr_preven",
            "ttr_numorv", "ttr_fecorv", "ttr_numorc", "ttr_fecorc"};
}

/// What tells a half from those of the other lines: its first order, or in a house's repo board, which lists no orders,
/// its yield and terms, since the board has one line for each of them.
QStringList identidadDe(const Mitad& mitad, bool reportos, bool deLaBolsa) {
    const bool compra = &mitad == &kCompra;
    if (!reportos) {
        return compra ? QStringList{"ttr_numorc", "ttr_fecorc"} : QStringList{"ttr_numorv", "ttr_fecorv"};
    }
    if (deLaBolsa) {
        return compra ? QStringList{"ttr_numcom", "ttr_fecorc"} : QStringList{"ttr_numven", "ttr_fecorv"};
    }
    return {"ttr_valorx", "ttr_codmer", mitad.rendimiento, mitad.plazo, mitad.liquidacion};
}

struct EstiloDeLinea {
    QString fila;
    QString cuentaPropia; ///< For the cells of a half that is the house's own account.
};

EstiloDeLinea estiloOrdinario(const db::Row& linea) {
    const bool conReferencia = !linea["ttr_titref"].isNull();
    const QString estilo = EstiloDeOferta(linea, conReferencia);
    // With ttr_tn_ord 1 and ttr_siesrs 0, ttr_sicdns 1 gives Estilo_CDN and 0 keeps Estilo_F6;
    // both use Estilo_F6B9 for the own account. Any other mix does not return here but falls to
    // the repo test at the end, where an individual title with ttr_plaord 0 and ttr_siesrs 1
    // becomes EsOperacionReportoS.
    if (estilo == "Estilo_F6") {
        const bool todoONada = linea["ttr_tn_ord"] == 1 && linea["ttr_siesrs"] == 0;
        if (todoONada && (linea["ttr_sicdns"] == 0 || linea["ttr_sicdns"] == 1)) {
            return {linea["ttr_sicdns"] == 1 ? "Estilo_CDN" : estilo, "Estilo_F6B9"};
        }
    } else if (estilo == "Estilo_F2" || (conReferencia && !estilo.isEmpty())) {
        // The own-account style is the line's style with B9 added, so Estilo_F2 pairs with
        // Estilo_F2B9.
        return {estilo, estilo + "B9"};
    }
    const bool deReporto = EsTituloIndividual(linea) && linea["ttr_plaord"] == 0 && linea["ttr_siesrs"] == 1;
    return {deReporto ? "EsOperacionReportoS" : ""};
}

void FormatoFila(ui::RowFormat& formato, bool reportos, bool deLaBolsa) {
    const EstiloDeLinea estilo = reportos ? EstiloDeLinea{"Estilo_F1", "Estilo_F1B9"} : estiloOrdinario(formato.row);
    formato.style = estilo.fila;
    // The braces copy both halves, so in this loop a half can't be told by its address; its fields
    // are used instead.
    for (const Mitad& mitad : {kCompra, kVenta}) {
        // Each half is judged by itself, so one may be marked and the other not. Four of its cells
        // change; the settlement cell of a repo keeps the line's style.
        if (formato.row[mitad.cuentaPropia] == 1) {
            for (const char* celda :
                 {deLaBolsa ? mitad.agente : mitad.ofertas, mitad.nominal, reportos ? mitad.rendimiento : mitad.monto,
                  reportos ? mitad.plazo : mitad.precio}) {
                formato.setCellStyle(celda, estilo.cuentaPropia);
            }
        }
        // Repo halves have no operator column to mark.
        if (!reportos) {
            MarcarOperadorRemoto(formato, mitad.tipoDeOperador, mitad.tipoDeOperador);
        }
    }
}

} // namespace

void FormatoGrid(const Contexto& ctx, ui::Grid& grid) {
    const bool reportos = ctx.mercado.esReportos();
    const bool deLaBolsa = ctx.usuario.gModulo == "M";
    DefinirEstilos(ctx.colores, grid);
    grid.setColumns(columnas(reportos, deLaBolsa));
    grid.setIdentity(identidad(reportos, deLaBolsa));
    // The sale half comes first until the dealer takes a cell or heading of the other.
    SeguirMitad(ctx, grid, kVenta);
    // Both flags are captured by value because they are locals, gone by the time the grid formats
    // its rows. A change of market or module therefore needs another FormatoGrid.
    grid.onFormatRow = [=](ui::RowFormat& formato) { FormatoFila(formato, reportos, deLaBolsa); };
}

void SeguirMitad(const Contexto& ctx, ui::Grid& grid, const Mitad& primera) {
    const bool reportos = ctx.mercado.esReportos();
    const bool deLaBolsa = ctx.usuario.gModulo == "M";
    const Mitad& otra = &primera == &kCompra ? kVenta : kCompra;
    // The order carries the meaning: the half to follow goes first, the other one second.
    grid.setParts({identidadDe(primera, reportos, deLaBolsa), identidadDe(otra, reportos, deLaBolsa)});
}

} // namespace kob::estado
