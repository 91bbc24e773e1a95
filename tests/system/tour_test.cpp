// The windows that a trading day does not need, in both markets: each comes up with the keyboard, and gives it back.

#include "system/real_desk.h"

namespace kob::test {
namespace {

// Runs each test once per market, with an exchange and a desk of its own. The title given to a
// press is the window that must follow, so it both checks the step and paces the next.
class Tour : public testing::TestWithParam<Market> {
protected:
    void SetUp() override {
        desk.start();
        desk.signIn("OPER12");
        desk.enter(market);
    }
    void TearDown() override {
        // max() gives one row even when nothing matches, and its null reads as an empty text. A
        // row of a type other than '1' thus fails the test and shows its message.
        EXPECT_EQ(exchange.value("select max(ttr_suceso) from ttr_log_cliente where ttr_tiplog<>'1'").text(), "");
    }
    // The prefix keeps the two markets' pictures apart.
    void photograph(const QString& name) { desk.screenshot((repos ? "repos_" : "ordinary_") + name); }

    const Market& market = GetParam();
    const bool repos = market.name == kRepos.name;
    Exchange exchange;
    RealDesk desk{exchange};
};

TEST_P(Tour, TheBoards) {
    exchange.command({"auction", "add", repos ? "1003" : "1002"});
    // One menu item opens three windows; each Escape uncovers the next: auctions, near auction,
    // board.
    desk.press(item::kAllBoards, market.auctions());
    photograph("boards");
    desk.press("Escape", market.window("Ofertas Próximas a Subasta"));
    desk.expectWriting({120, 33});
    desk.press("Escape", market.board());

    desk.click({75, 67}); // The heading "Emision".
    desk.expect("KOB - Detalle de la Emisión");
    photograph("offer");
    desk.press("Escape", market.board());

    desk.menu(item::kClosed, market.window("Operaciones Cerradas"));
    constexpr QPoint kBelowTheLastLine{355, 117};
    // Waits for the lines to be drawn, or the check below would pass on a list still empty.
    desk.expectWriting({200, 60});
    EXPECT_FALSE(desk.hasWriting(kBelowTheLastLine));
    desk.drag({190, 40}, {300, 14}); // The heading "Titulo", into the band above.
    // The drag lengthens the list: this point was bare before and must carry writing now.
    desk.expectWriting(kBelowTheLastLine);
    photograph("closed");
    desk.press("Escape", market.mainWindow());
}

TEST_P(Tour, AnOfferIsTakenFromALinesDetail) {
    desk.press(item::kBoard, market.board());
    if (!repos) {
        desk.click({500, 220}); // Two all-or-none sales.
    }
    desk.click({repos ? 582 : 787, 67}); // The heading "#Ofs" of the sales.
    desk.expect(market.window("Detalle de Ventas - Traslado de Compras"));
    desk.click({25, 33});   // The first offer's mark.
    desk.click({500, 261}); // The client.
    desk.type("120001\n");
    photograph("detail");
    desk.press("F10", market.board());
    // The deal joins the sale taken, 14 in repos or 6 otherwise, to house 12, that of OPER12.
    EXPECT_EQ(exchange.value("select ttr_numorv||' '||ttr_codccc from ttr_operaciones where ttr_numope=1005").text(),
              repos ? "14 12" : "6 12");
}

TEST_P(Tour, TheLookupsFillAnOffer) {
    const QString entry = repos ? kRepoEntry + " Ingreso de Oferta" : kSecondaryEntry + "Ingreso Venta Normal";
    const QString issues = "KOB - Emisiones inscritas en DORV";
    desk.press(item::kBoard, market.board());
    desk.press("F2", entry);
    desk.press("Return F9", issues);
    desk.click({310, 285}); // "Filtro".
    desk.expect("KOB Parametros de Busqueda");
    desk.type("ultramar");
    photograph("search");
    desk.press("Return", issues);
    desk.click({240, 285}); // "Detalle".
    desk.expect("KOB - Detalle de la Emisión");
    photograph("issue");
    desk.press("Escape", issues);
    desk.click({50, 61}, 2);
    desk.expect(entry);

    // The lookup has filled in the issue, so typing goes on at the field after it. The last, empty
    // line passes over a field to reach the client, where F9 opens the picker.
    desk.type(repos ? "0\n7\n4.5\n25000\n\n" : "2\n99.5\n25000\n\n");
    desk.press("F9", "KOB - Informacion Auxiliar de Clientes");
    desk.type("120006\n");
    photograph("picker");
    desk.press("Return", entry);
    desk.press("F10", market.board());
    // Neither code was typed into the entry itself, so both lookups must have handed over their
    // choice.
    EXPECT_EQ(exchange.lastOrder()["CODTIT"], "EXTERNO");
    EXPECT_EQ(exchange.lastOrder()["CODCLI"], "120006");

    desk.press(repos ? "F4" : "F6",
               market.window(repos ? "Administración de Ofertas de Compra" : "Administración de Ofertas de Venta"));
    photograph("administration");
    desk.press("Escape", market.board());
}

TEST_P(Tour, TheClientsAndTheAboutBox) {
    const QString clients = "KOB - Información Auxiliar de Clientes";
    desk.press(item::kClients, clients);
    desk.press("F2", "Nuevo Cliente");
    desk.press("Tab F9", "Lista de Valores de Sectores de Mercado");
    photograph("clients");
    desk.press("Escape", "Nuevo Cliente");
    desk.press("F12", clients);
    desk.press("Escape", market.mainWindow());

    desk.press(item::kAbout, "Acerca del KOB");
    photograph("about");
    desk.press("Return", market.mainWindow());
}

// Names go by position in Values: index 0 is kOrdinary, giving TheBoards/Ordinary. Reordering the
// markets would mislabel both.
INSTANTIATE_TEST_SUITE_P(, Tour, testing::Values(kOrdinary, kRepos),
                         [](const auto& run) { return run.index == 0 ? "Ordinary" : "Repos"; });

} // namespace
} // namespace kob::test
