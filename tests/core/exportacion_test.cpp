/*
 * Exports a sorted grid to a spreadsheet, then reads back the opened file to check its name,
 * headings, row order and cell values.
 */
#include "core/exportacion.h"

#include "support/spreadsheet.h"
#include "support/terminal.h"

namespace kob::test {
namespace {

struct Lista : Ventana {
    explicit Lista(Contexto& ctx) : Ventana(ctx, {"Lista", "Lista", 6000, 3000}) {}

    ui::Grid GEXConsulta{this, "GEXConsulta", {0, 0, 6000, 3000}};
};

using Exportacion = TerminalTest;

TEST_F(Exportacion, WritesTheShownColumnsInTheShownOrderWithBoxesAsWordsAndDatesAsDates) {
    const SpreadsheetProgram program;
    const auto lista = open<Lista>();
    call([&] {
        grid().setColumns({{"numero", "No"},
                           {.key = "marca", .caption = "Marca", .kind = ui::CellKind::Box},
                           {.key = "fecha", .caption = "Fecha", .format = "dd/mm/yyyy"}});
        // The fields come in another order than the columns, and "oculta" has no column, so it
        // must not reach the sheet.
        grid().bind({{"oculta", "fecha", "marca", "numero"},
                     {{"x", QDate(2025, 3, 5), -1, 2}, {"x", Date(), 0, 3}, {"x", Date(), Number(), 1}}});
        grid().sortBy("numero", true);
        ExportarExcel(*lista, grid(), "KOB Administración de Ofertas");
    });
    const Sheet sheet = readSheet(program.opened());
    EXPECT_EQ(sheet.name, "KOB Administración de Ofertas");
    // Day 45721 is 5 March 2025 counted from 30 December 1899; an empty date leaves no cell, and a
    // null box reads as No, like 0.
    EXPECT_THAT(sheet.rows, testing::ElementsAre("'No|'Marca|'Fecha", "1|'No", "2|'Si|45721", "3|'No"));
}

} // namespace
} // namespace kob::test
