/*
 * Runs one test over four list windows. Each is opened with at least two rows, its last row is
 * clicked, the list is refreshed by F5 or through streamOf, and what the dealer sees of that row
 * has to be the same afterwards. The table entry carries the lambdas that open and refresh its
 * window, so the test body knows nothing of any one window.
 */
#include "boards/estado_de_mercado.h"
#include "support/refills.h"

namespace kob::test {
namespace {

/// One list window, opened with a few rows, and how it is refreshed without being told where to go.
struct Lista {
    const char* nombre; ///< The test's.
    std::function<void(TerminalTest&)> abrir;
    QString clave; ///< The column that names the row.
    std::function<void(TerminalTest&)> refrescar;
};

void PrintTo(const Lista& lista, std::ostream* out) {
    *out << lista.nombre;
}

// practice.offer returns the number of the new order, which then picks the row whose ttr_codccp is
// set. It has to run before the window is opened, as abrir does.
void ofrecerConvenido(TerminalTest& t, double precio) {
    const Value numero =
        t.exchange.value({"select practice.offer('OPER14', 'V', 'BONO---', 2, ?, 20000, 's', 'P') from dual", precio});
    t.exchange.execute({"update ttr_ordenes set ttr_codccp='12' where ttr_numord=?", numero});
}

const Lista kListas[] = {
    {"ProximasASubasta",
     [](TerminalTest& t) {
         for (const char* operacion : {"1001", "1002"}) {
             t.exchange.command({"auction", "add", operacion});
         }
         t.enterMarket("OPER12");
         t.menu("Proximas_Subasta");
     },
     "ttr_numsub", [](TerminalTest& t) { streamOf(t, "2", "vtr_orden_subao"); }},
    {"PreciosConvenidos",
     [](TerminalTest& t) {
         ofrecerConvenido(t, 99.5);
         ofrecerConvenido(t, 99.75);
         t.enterMarket("OPER12");
         t.menu("Precios_Convenidos_Secundario");
     },
     "ttr_numord", [](TerminalTest& t) { streamOf(t, "7", "vtr_orden_ao"); }},
    {"Detalle",
     [](TerminalTest& t) {
         t.enterMarket("OPER12");
         t.open<FrmZANTO101000>();
         // The cell click chooses the line on which the header click then acts, so the two cannot
         // change places.
         t.clickCell(static_cast<int>(t.column("ttr_valorx").indexOf("TESORO5A")), "ttr_valorx");
         t.clickHeader("ttr_canorv");
     },
     "ttr_numord", [](TerminalTest& t) { t.press(Qt::Key_F5); }},
    {"Cerradas",
     [](TerminalTest& t) {
         t.enterMarket("OPER12");
         t.menu("Cerradas");
     },
     "ttr_numopc", [](TerminalTest& t) { t.press(Qt::Key_F5); }},
};

class Refrescos : public TerminalTest, public testing::WithParamInterface<Lista> {};

TEST_P(Refrescos, APlainRefreshKeepsTheDealersLastLine) {
    const Lista& lista = GetParam();
    lista.abrir(*this);
    // With a single row the last line would also be the first, and a refresh that jumps to the top
    // would go unnoticed.
    ASSERT_GE(grid().rowCount(), 2);
    clickCell(grid().rowCount() - 1, lista.clave);
    const SeenLine ultima = seenLine(grid(), lista.clave);
    ASSERT_EQ(ultima.footer, QString("Registro: %1 de %1").arg(grid().rowCount()));
    lista.refrescar(*this);
    EXPECT_EQ(seenLine(grid(), lista.clave), ultima);
}

INSTANTIATE_TEST_SUITE_P(Listas, Refrescos, testing::ValuesIn(kListas),
                         [](const testing::TestParamInfo<Lista>& info) { return std::string(info.param.nombre); });

} // namespace
} // namespace kob::test
