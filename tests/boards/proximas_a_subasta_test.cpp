/*
 * Puts operations up for auction on the test exchange, opens the FrmZanto210000 window for a
 * signed-in user and compares its grid as text lines and cell colours. The columns depend on the
 * user, the market and a parameter in ctx, the rows on the market session. A change made while the
 * window is open is looked for after F5.
 */
#include "boards/proximas_a_subasta.h"

#include "boards/pizarras.h"

namespace kob::test {
namespace {

class ProximasASubasta : public TerminalTest {
protected:
    void openAs(const QString& user, const QString& market = "O") {
        signIn(user, market);
        open<FrmZanto210000>();
    }
    void auction(const QString& operation) { exchange.command({"auction", "add", operation}); }
};

TEST_F(ProximasASubasta, ListsTheWaitingOperationsWithTheHousesSide) {
    exchange.query("select practice.deal('OPER12','OPER12B','BONO---',2,100,50000)");
    exchange.execute("update ttr_ordenes set ttr_codclb='01', ttr_tn_ord=1 where ttr_numord=27");
    for (const char* operation : {"1001", "1002", "1005"}) {
        auction(operation);
    }
    openAs("OPER12");
    EXPECT_EQ(window().caption(), "KOB - Ofertas Próximas a Subasta - Mercado Primario-Secundario");
    EXPECT_EQ(captionsOf(grid()), "No|M|T +|ToN|Emision|#Acc|Monto|Precio|P|AC|AV|Tasa|Pago|F.Vto.|Minimo|Multiplo|");
    EXPECT_EQ(lineOf(grid(), 0),
              "1|S|2||TESORO5A||25,000.00|100.000000|C|121|141|6.250000|6|27/02/30|5,000.00|1,000.000000|");
    // P follows the side on which 121 stands: C in row 0, where AC is 121, and empty here, where
    // the agents are 201 and 161. The amount is shares by price: 100 x 48.00 = 4,800.00.
    EXPECT_EQ(lineOf(grid(), 1), "2|S|3||CEMENTOUN|100|4,800.00|48.000000||201|161||||10.00|1.000000|");
    EXPECT_EQ(grid().cellText(2, "propie"), "*");
    EXPECT_EQ(grid().cellStyle(1, "ttr_codacc").back, ctx.colores.gColorFijo4);
    EXPECT_FALSE(grid().cellStyle(1, "ttr_codacv").back.isSet());
    EXPECT_EQ(grid().cellStyle(0, "ttr_valorx").fore, ctx.colores.gColorF2);
    EXPECT_EQ(grid().cellStyle(2, "ttr_valorx").fore, ctx.colores.gColorF6);
    EXPECT_EQ(grid().cellStyle(2, "ttr_valorx").back, ctx.colores.gColorB9);
    EXPECT_THAT(layoutFaults(), testing::IsEmpty());
    screenshot("proximas");
    clickCommand("Salir");
    EXPECT_FALSE(isLoaded(ventanas::FrmZanto210000));
}

TEST_F(ProximasASubasta, ReposOfTheSessionWithCrossesInTheirOwnColour) {
    auction("1003");
    openAs("OPER12", "R");
    // Dealt with the window already open, so F5 has to bring it in as the second row.
    exchange.query("select practice.deal('OPER14','OPER14B','BONO---',14,5,50000,'r')");
    auction("1005");
    press(Qt::Key_F5);
    EXPECT_EQ(captionsOf(grid()), "No|T +|Emision|Monto|Rdto.|Plazo|P|AC|AV|Tasa|Pago|F.Vto.|Minimo|Multiplo|");
    EXPECT_THAT(lineOf(grid(), 0), HasText("1|0|TESORO10A|200,000.00|4.40|7|V|161|121|"));
    EXPECT_EQ(grid().cellStyle(0, "ttr_valorx").fore, ctx.colores.gColorF1);
    EXPECT_EQ(grid().cellStyle(1, "ttr_valorx").fore, ctx.colores.gColorFX);
    // The same operations are still in auction; only the session number differs, and that empties
    // the list.
    ctx.mercado.gNumSesion = 2;
    press(Qt::Key_F5);
    EXPECT_EQ(grid().rowCount(), 0);
}

TEST_F(ProximasASubasta, WhoSeesTheSideAndTheAgents) {
    // Each text must appear unbroken among the captions, so a column that should be hidden fails
    // its case by standing in between: |Precio|Tasa| leaves no room for P, AC or AV, even with
    // gParVM at S.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"MONITOR", "N", "|Precio|AC|AV|Tasa|"},
        {"CONSULTA12", "S", "|Precio|Tasa|"},
        {"OPER12", "N", "|Precio|P|Tasa|"},
    };
    for (const auto& [user, agentsShown, columns] : cases) {
        signIn(user);
        ctx.parametros.gParVM = agentsShown;
        open<FrmZanto210000>();
        EXPECT_THAT(captionsOf(grid()), HasText(columns)) << user;
        press(Qt::Key_Escape);
    }
}

} // namespace
} // namespace kob::test
