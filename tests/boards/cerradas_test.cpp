/*
 * Signs users in, opens the board of closed operations and compares the text and colours of its
 * grid, newest operation first, with what that user is entitled to see. The tests lean on the
 * seeded operations 1001 to 1004, so a deal made during a test becomes 1005 and the next 1006.
 * Grouping is driven by real drags between the grid's header and the box above it. The exports are
 * read back from the stored sheet, or from the path given in the message box.
 */
#include "boards/cerradas.h"

#include <QDir>
#include <QHeaderView>
#include <QTableView>

#include "boards/pizarras.h"
#include "platform/ui/group_box.h"
#include "support/refills.h"
#include "support/spreadsheet.h"

namespace kob::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Cerradas : public TerminalTest {
protected:
    void openAs(const QString& user) {
        signIn(user);
        open<FrmZanto250000>();
    }
    ui::GroupedGrid& grouped() { return control<ui::GroupedGrid>("GEXConsulta"); }
    // Cuts the line from its twelfth field to the end, which leaves the clients, agents and
    // whatever follows them. For "1004|S|N|2||LITORAL|B||40,000.00||100.600000|||121||GC|" that is
    // "||121||GC|".
    QString parties(int line) { return lineOf(grid(), line).section('|', 11); }

    // Takes the heading by its middle at its present position, so the column must still be shown:
    // a grouped one has display index -1. The drop at x = 600 lies right of the headings already
    // there, which makes the new group the innermost.
    void dragIntoBox(const QString& key) {
        QHeaderView& header = *grid().view().horizontalHeader();
        const int section = grid().displayIndex(key);
        const QPoint heading(header.sectionViewportPosition(section) + header.sectionSize(section) / 2, 8);
        drag(*header.viewport(), heading, grouped().box(), {600, 10});
    }
    // Dropped at the left edge of the box a heading becomes the outermost group; dropped on the
    // grid it stops grouping.
    void dragHeading(int index, QWidget& to, QPoint point) {
        drag(grouped().box(), grouped().box().headingRect(index).center(), to, point);
    }
};

TEST_F(Cerradas, AHouseSeesWhatItWonAndOnlyItsOwnClients) {
    openAs("OPER12");
    EXPECT_EQ(window().caption(), "KOB - Operaciones Cerradas - Mercado Primario-Secundario");
    EXPECT_EQ(captionsOf(grid()),
              "No|M|Mo|T +|Plazo|Titulo|Serie|#Acc|Nominal|R.Bto|Precio|Cte.Com|Cte.Vta|AC|AV|G/P|");
    EXPECT_EQ(lineOf(grid(), 0), "1004|S|N|2||LITORAL|B||40,000.00||100.600000|||121||GC|");
    EXPECT_EQ(lineOf(grid(), 1), "1003|R|N|0|7|TESORO|10A||200,000.00|4.40|||120001||121||");
    // Operation 1002 was closed between other houses, so its clients and agents stay blank while
    // the rest of the line is shown.
    EXPECT_EQ(parties(2), "|||||");
    EXPECT_EQ(parties(3), "120001||121|||");
    EXPECT_EQ(grid().cellStyle(0, "ttr_codtit").fore, ctx.colores.gColorFG);
    EXPECT_EQ(grid().cellStyle(3, "ttr_codtit").fore, ctx.colores.gColorFC);
    EXPECT_EQ(grid().cellStyle(2, "ttr_codmic").back, ctx.colores.gColorFijo4);
    EXPECT_THAT(layoutFaults(), IsEmpty());
    screenshot("cerradas");
}

TEST_F(Cerradas, ALostSideShowsTheAgentOfRecordUnlessTheOtherSideWasWon) {
    openAs("OPER14");
    EXPECT_EQ(parties(0), "||141||PC|");
    EXPECT_EQ(grid().cellStyle(0, "ttr_ganper").fore, ctx.colores.gColorFP);
    EXPECT_EQ(grid().cellStyle(0, "ttr_codmiv").fore, ctx.colores.gColorFC);

    // House 14 now holds the sale side of 1004 through agent 142, which turns the mark from PC
    // into GV. On 1001 that side goes to house 16, so house 14 sees its own agent 141 there,
    // marked PV, and not the 161 just stored.
    exchange.execute("update ttr_operaciones set ttr_codccv='14', ttr_codacv='142' where ttr_numope=1004");
    exchange.execute("update ttr_operaciones set ttr_codccv='16', ttr_codacv='161' where ttr_numope=1001");
    clickCommand("Consultar");
    EXPECT_EQ(parties(0), "||141|142|GV|");
    EXPECT_EQ(grid().cellStyle(0, "ttr_codmic").fore, ctx.colores.gColorFG);
    EXPECT_EQ(parties(3), "|||141|PV|");
    click("OptPropias");
    // A side that was lost does not make an operation one's own: 1001, marked PV, drops out of the
    // list.
    EXPECT_THAT(column("ttr_numopc"), ElementsAre("1004"));
}

TEST_F(Cerradas, TheExchangeSeesTheHousesAndHasNoHouseFilter) {
    openAs("ADMIN");
    EXPECT_THAT(captionsOf(grid()), HasText("|AC|AV|CC|CV|"));
    EXPECT_EQ(parties(0), "|160001|121|161|12|16|");
    EXPECT_EQ(parties(2), "200001|160001|201|161|20|16|");
    EXPECT_FALSE(control("OptPropias").canTakeFocus());
    EXPECT_THAT(layoutFaults(), IsEmpty());
    screenshot("cerradas-bolsa");
    press(Qt::Key_Escape);
    openAs("CONSULTA12");
    EXPECT_FALSE(control("OptPropias").canTakeFocus());
    EXPECT_EQ(parties(2), "|||||");
    press(Qt::Key_Escape);
    signIn("OPER12", "R");
    open<FrmZanto250000>();
    EXPECT_EQ(window().caption(), "KOB - Operaciones Cerradas - Mercado de Reporto");
}

TEST_F(Cerradas, FiltersCombineAndOwnReposIncludeTheSecondSession) {
    exchange.query("select practice.deal('OPER12','OPER14','BONO---',7,5,50000,'R')");
    exchange.query("select practice.deal('OPER14','OPER16','NUEVO16',2,100,50000,'p')");
    openAs("OPER12");
    // The clicks add up, so the order of the steps matters. OptPropias narrows the secondary
    // market still chosen before it, and OptReportos then lists own repos. OptTodos lifts the
    // market but keeps the ownership, which leaves out 1002 and 1006; OptGeneral lifts both.
    const std::pair<const char*, const char*> steps[] = {
        {"OptPrimario", "1006"},
        {"OptSecundario", "1004 1002 1001"},
        {"OptPropias", "1004 1001"},
        {"OptReportos", "1005 1003"},
        {"OptTodos", "1005 1004 1003 1001"},
        {"OptGeneral", "1006 1005 1004 1003 1002 1001"},
    };
    for (const auto& [option, operations] : steps) {
        click(option);
        EXPECT_EQ(column("ttr_numopc").join(' '), operations) << option;
    }
}

TEST_F(Cerradas, GroupsByADraggedHeadingAndKeepsItOverARefresh) {
    openAs("OPER12");
    dragIntoBox("ttr_codtit");
    EXPECT_EQ(grid().displayIndex("ttr_codtit"), -1);
    EXPECT_THAT(column("ttr_numopc"), ElementsAre("TITULO: CEMENTO  (1)", "1002", "TITULO: LITORAL  (1)", "1004",
                                                  "TITULO: TESORO  (2)", "1003", "1001"));
    // A group's line carries the sums of its operations: 225,000.00 for TESORO is 200,000 of 1003
    // plus 25,000 of 1001.
    EXPECT_EQ(grid().cellText(0, "ttr_valnox"), "100");
    EXPECT_EQ(grid().cellText(4, "ttr_valnoy"), "225,000.00");

    // A click on a group's line folds it. The refresh has to keep both the fold and the current
    // line, since the space bar below unfolds whatever line is current.
    clickCell(0, "ttr_cserie");
    exchange.query("select practice.deal('OPER14','OPER16','TESORO5A',2,100,5000)");
    press(Qt::Key_F5);
    EXPECT_THAT(column("ttr_numopc"), ElementsAre("TITULO: CEMENTO  (1)", "TITULO: LITORAL  (1)", "1004",
                                                  "TITULO: TESORO  (3)", "1005", "1003", "1001"));
    press(Qt::Key_Space);
    EXPECT_EQ(grid().cellText(1, "ttr_numopc"), "1002");

    // The groups are made of what the user may see.
    dragIntoBox("ttr_codtcc");
    screenshot("cerradas-grupos");
    // The buyer's client was dropped last and so sits inside the title; moving it to the left edge
    // makes it the outer group.
    dragHeading(1, grouped().box(), {2, 10});
    EXPECT_THAT(column("ttr_numopc"), ElementsAre("CTE.COM:   (4)", "TITULO: CEMENTO  (1)", "1002",
                                                  "TITULO: LITORAL  (1)", "1004", "TITULO: TESORO  (2)", "1005", "1003",
                                                  "CTE.COM: 120001  (1)", "TITULO: TESORO  (1)", "1001"));
    // The second call removes a different heading, as the title moves up to index 0 once the
    // client is gone.
    dragHeading(0, grid().view(), {300, 100});
    dragHeading(0, grid().view(), {300, 100});
    EXPECT_THAT(column("ttr_codtit"), ElementsAre("TESORO", "LITORAL", "TESORO", "CEMENTO", "TESORO"));
}

TEST_F(Cerradas, ARefreshKeepsAGroupsLineAndARowApartThoughTheyListTheSameOperation) {
    openAs("OPER12");
    dragIntoBox("ttr_codtit");
    dragIntoBox("ttr_codtcc");
    dragHeading(1, grouped().box(), {2, 10});
    ASSERT_THAT(column("ttr_numopc"),
                ElementsAre("CTE.COM:   (3)", "TITULO: CEMENTO  (1)", "1002", "TITULO: LITORAL  (1)", "1004",
                            "TITULO: TESORO  (1)", "1003", "CTE.COM: 120001  (1)", "TITULO: TESORO  (1)", "1001"));
    // A group's caption is painted across the line, past its first cell.
    const auto actual = [this] {
        const int linea = grid().view().currentIndex().row();
        // With no current line the row is -1, and the caption is left empty instead of reading a
        // cell that does not exist.
        return std::pair(linea < 0 ? QString() : grid().cellText(linea, "ttr_numopc"),
                         seenLine(grid(), "ttr_numopc").footer);
    };
    // The line of the inner group, whose first operation is that of the outer one above it too.
    clickCell(9, "ttr_cserie");
    // From row 9, operation 1001, up to row 8, the group around it. That line, the outer group's
    // and the row itself share 1001 as first operation, so the number alone cannot tell the
    // refresh which one was current.
    press(Qt::Key_Up);
    press(Qt::Key_F5);
    EXPECT_EQ(actual(), std::pair(QString("TITULO: TESORO  (1)"), QString("Registro: 9 de 10")));

    // The operation's own line, which a new operation above moves down onto the line of its group.
    press(Qt::Key_Down);
    // Operation 1005 joins the first TESORO group and pushes 1001 from row 9 to row 10. Keeping
    // the row number would therefore land on the group's caption.
    exchange.query("select practice.deal('OPER14','OPER16','TESORO5A',2,100,5000)");
    press(Qt::Key_F5);
    ASSERT_EQ(grid().cellText(9, "ttr_numopc"), "TITULO: TESORO  (1)");
    EXPECT_EQ(actual(), std::pair(QString("1001"), QString("Registro: 11 de 11")));
}

TEST_F(Cerradas, AFifthGroupingLosesThemAllAtTheNextRefresh) {
    openAs("OPER12");
    for (const char* key : {"ttr_merkob", "ttr_codtit", "ttr_cserie", "ttr_precio"}) {
        dragIntoBox(key);
    }
    // Four groups outlive a refresh. The fifth is accepted when dropped, and the refresh after it
    // goes back to the flat list.
    press(Qt::Key_F5);
    EXPECT_EQ(grouped().groups().size(), 4);
    screenshot("cerradas-cuatro-grupos");
    dragIntoBox("ttr_codmic");
    EXPECT_EQ(grouped().groups().size(), 5);
    press(Qt::Key_F5);
    EXPECT_THAT(column("ttr_numopc"), ElementsAre("1004", "1003", "1002", "1001"));
}

TEST_F(Cerradas, ExportsWhatTheUserMaySeeAsTextsAndNumbers) {
    const SpreadsheetProgram program;
    // Both client codes must reach the sheet as texts, which the expected rows mark with an
    // apostrophe: as a number 070001 would lose its zero, and =1+1 would be calculated.
    exchange.execute("update ttr_ordenes set ttr_codclc='070001' where ttr_numord=20");
    exchange.execute("update ttr_ordenes set ttr_codclc='=1+1' where ttr_numord=23");
    openAs("OPER12");
    dragIntoBox("ttr_codtit");
    // Folds the first group. Its operation 1002 is exported all the same, the captions are not,
    // and the rows keep the order of the groups.
    clickCell(0, "ttr_cserie");
    clickCommand("Excel");
    const Sheet sheet = readSheet(program.opened());
    EXPECT_EQ(sheet.name, "KOB Operaciones Cerradas");
    EXPECT_THAT(
        sheet.rows,
        ElementsAre(
            "'No|'M|'Mo|'T +|'Plazo|'Titulo|'Serie|'#Acc|'Nominal|'R.Bto|'Precio|'Cte.Com|'Cte.Vta|'AC|'AV|'G/P",
            "1002|'S|'N|3||'CEMENTO|'UN|100|4800||48", "1004|'S|'N|2||'LITORAL|'B||40000||100.6|||121||'GC",
            "1003|'R|'N|0|7|'TESORO|'10A||200000|4.4|||'=1+1||121",
            "1001|'S|'N|2||'TESORO|'5A||25000||100|'070001||121"));
    EXPECT_FALSE(QFileInfo(program.opened()).permissions() & (QFile::ReadGroup | QFile::ReadOther));
}

TEST_F(Cerradas, AnExportThatCannotBeOpenedOrStoredSaysSo) {
    const SpreadsheetProgram program;
    program.uninstall();
    openAs("OPER12");
    clickCommand("Excel");
    // With no program to open it the sheet is still stored, and the message gives its path after
    // the first line. Five rows are the headings and four operations.
    EXPECT_EQ(readSheet(boxes.take().text.section('\n', 1)).rows.size(), 5);

    // Without a temporary folder the next export has nowhere to write. The wait cursor must be
    // gone even then.
    QDir(QDir::tempPath()).removeRecursively();
    clickCommand("Excel");
    EXPECT_THAT(boxes.peek().text, HasText("No se pudo crear la hoja de cálculo"));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    boxes.take();
    EXPECT_EQ(exchange.lastLogRow().origin, window().caption());

    // No seeded operation is primary, so the list is empty and the export ends before it tries to
    // write; with the folder still missing, an attempt would raise a box.
    click("OptPrimario");
    clickCommand("Excel");
    EXPECT_FALSE(boxes.any());
}

} // namespace
} // namespace kob::test
