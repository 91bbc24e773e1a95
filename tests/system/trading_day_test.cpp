/*
 * Plays one trading day on three desks that run side by side against one exchange, first in the
 * ordinary market and then in repos. The fixture's methods are the steps of that day; each relies
 * on the windows and offers that the one before left, so their order is fixed. Between steps the
 * pending offers in the database are polled until they match, which also holds the script back
 * until the server has done its work. The single test runs the steps, then checks the deals and
 * other traces they leave.
 */
#include "system/real_desk.h"

namespace kob::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Points of the windows, in pixels.
constexpr QPoint kFirstSale{540, 87}; ///< Its price, on the board.
constexpr QPoint kFirstRepoSale{555, 87};
constexpr QPoint kFirstListed{120, 33}; ///< The first line of any other list.
constexpr QPoint kAuctionBox{107, 17};  ///< "Remate", in the secondary entry.
// On the first line of the auctions list; a click here enters the user as a bidder, in ttr_codmim.
constexpr QPoint kBidMark{746, 33};
constexpr QPoint kIssueInAuction{318, 208};
constexpr QPoint kBidDirection{633, 264};

/// Three houses, on boards that start empty. No desk ever asks for a refresh: what one sees of another's doing was
/// brought by the exchange's notifications.
class TradingDay : public testing::Test {
protected:
    void theDesksSignIn() {
        // Comes before any desk starts, so that no board loads old offers. expectPending compares
        // the whole list, and a leftover would fail it.
        exchange.execute("delete from ttr_ordenes");
        for (RealDesk* desk : desks) {
            terminals[desk] = &desk->start();
        }
        altamar.signIn("OPER12");
        ceiba.signIn("OPER14");
        mirador.signIn("OPER16");
        everybodyEnters(kOrdinary);
    }

    void altamarOffersABondAndCeibaAnswers() {
        altamar.press("F2", kSecondaryEntry + "Ingreso Venta Normal");
        accept(altamar, "\nbono\n2\n99.5\n25000\n\n120001\n", kOrdinary.board());
        expectPending({"12 V BONO--- 25000 at 99.5"});

        answer(ceiba, kFirstSale, kSecondaryEntry + "Ingreso Compra Normal");
        // The double click brought the offer's terms along: three empty lines keep them, and only
        // the client is typed.
        accept(ceiba, "\n\n\n140001\n", kOrdinary.board());
        expectPending({});
    }

    void ceibaPlacesANewIssueAndMiradorBuysIt() {
        ceiba.press("F3", kPrimaryEntry + "Ingreso Venta Normal");
        // No amount or price is typed, yet the offer must show 500000 at 100: the entry supplies
        // both for this issue.
        accept(ceiba, "\nnuevo14\n140006\n", kOrdinary.board());
        expectPending({"14 V NUEVO14 500000 at 100"});

        answer(mirador, kFirstSale, kPrimaryEntry + "Ingreso Compra Normal");
        accept(mirador, "500000\n160001\n", kOrdinary.board());
        expectPending({});
    }

    void miradorChangesAnOfferAndCancelsIt() {
        mirador.press("F2", kSecondaryEntry + "Ingreso Venta Normal");
        accept(mirador, "\ntesoro5a\n2\n101\n40000\n\n160001\n", kOrdinary.board());

        const QString sales = kOrdinary.window("Administración de Ofertas de Venta");
        mirador.press("F6", sales);
        mirador.press("F7", kSecondaryEntry + "Modificación Venta Normal");
        // The entry opens on the price, so the new one is typed at once and the amount stays
        // 40000. It returns to the administration window, where F7 was pressed.
        accept(mirador, "100.5", sales);
        expectPending({"16 V TESORO5A 40000 at 100.5"});

        // Only asks; the offer stays pending until alt+s answers the question.
        mirador.press("F9", kQuestion);
        photograph(mirador);
        mirador.press("alt+s", sales);
        expectPending({});
        mirador.press("Escape", kOrdinary.board());
    }

    void altamarAndMiradorAgreeOnAPrice() {
        const QString agreed = kOrdinary.window("Administración de Precios Convenidos");
        altamar.menu(item::kAgreedPrices, agreed);
        mirador.menu(item::kAgreedPrices, agreed);
        altamar.press("F2", kSecondaryEntry + "Ingreso Venta Precios Convenidos");
        // The first field names the other house: 16 is mirador's, which finds the offer in its own
        // list.
        accept(altamar, "16\nbono\n2\n99.25\n20000\n120001\n", agreed);
        expectPending({"12 V BONO--- 20000 at 99.25"});

        // F8 answers a listed offer, so the notification must have brought it first.
        mirador.expectWriting(kFirstListed);
        mirador.press("F8", kSecondaryEntry + "Ingreso Compra Precios Convenidos");
        accept(mirador, "160001\n", agreed);
        expectPending({});
        altamar.press("Escape", kOrdinary.mainWindow());
        mirador.press("Escape", kOrdinary.mainWindow());
    }

    void altamarSellsByAuctionAndCeibaAnswers() {
        // The last step left the main window in front, and F2 has to reach the board.
        altamar.click({500, 146}); // The title bar of the board, under the main window.
        altamar.expect(kOrdinary.board());
        altamar.press("F2", kSecondaryEntry + "Ingreso Venta Normal");
        altamar.click(kAuctionBox);
        // The box turns the entry into another one with a different order of fields; typing before
        // the title changes could fill the wrong ones.
        altamar.expect(kSecondaryEntry + "Ingreso Venta Remate");
        accept(altamar, "\n\nbono\n2\n98.75\n50000\n120001\n", kOrdinary.board());

        // Opened before ceiba answers, so that the line awaited below can only arrive by
        // notification.
        mirador.menu(item::kNearAuction, kOrdinary.window("Ofertas Próximas a Subasta"));
        answer(ceiba, kFirstSale, kSecondaryEntry + "Ingreso Compra Remate");
        accept(ceiba, "140001\n", kOrdinary.board());
        mirador.expectWriting(kFirstListed);
    }

    void miradorOutbidsCeiba() {
        mirador.menu(item::kAuctions, kOrdinary.auctions());
        photograph(mirador);
        exchange.command({"auction", "open", "1"});
        mirador.expectWriting(kFirstListed);
        mirador.click(kBidMark);
        // The mark must be recorded before the auction moves on, or mirador would not be among the
        // bidders.
        expectRows("select ttr_codmim from ttr_subastas", {"OPER16"});

        exchange.command({"auction", "step", "1", "4"});
        mirador.expectWriting(kIssueInAuction);
        mirador.type("98.9\n");
        mirador.expectWriting(kBidDirection);
        // Only the decimals are typed: after 98.9, an entry of 95 is recorded as 98.95.
        mirador.type("95\n");
        expectRows("select ttr_codmip||' '||ttr_posult from ttr_subastas", {"OPER16 98.95"});
        photograph(mirador);
        exchange.command({"auction", "close", "1"});
    }

    void theDesksMoveToTheRepoMarket() {
        for (RealDesk* desk : desks) {
            desk->menu(item::kLeave, kChooser);
        }
        everybodyEnters(kRepos);
    }

    void ceibaTransfersAPreviousOfferAndAltamarDealsIt() {
        const QString previous = kRepos.name + " - KOB - Administración de Ofertas Previas";
        ceiba.menu(item::kPreviousOffers, previous);
        ceiba.press("F4", kRepoEntry + "Ingreso de Oferta Previa");
        accept(ceiba, "\nbono\n0\n7\n4.5\n75000\n\n140001\n", previous);
        ceiba.press("Escape", kRepos.mainWindow());
        // A previous offer is kept in ttr_ordenes_p, so nothing is pending until the transfer
        // below.
        expectPending({});

        ceiba.menu(item::kTransfer, "KOB - Traslado de Ofertas Previas");
        ceiba.press("F11");
        photograph(ceiba);
        ceiba.press("F10");
        expectPending({"14 V BONO--- 75000 at 4.5"});
        ceiba.press("Escape", kRepos.mainWindow());

        answer(altamar, kFirstRepoSale, kRepoEntry + " Ingreso de Oferta");
        // Seven empty lines keep the seven fields that come before the client, the same seven that
        // ceiba went through in the previous offer.
        accept(altamar, "\n\n\n\n\n\n\n120001\n", kRepos.board());
        expectPending({});
    }

    void theDayClosesAndEverybodyLeaves() {
        exchange.command({"close-day"});
        for (RealDesk* desk : desks) {
            desk->expect(kNotice);
            // The notice gives back the window it covered. Ceiba had closed its windows down to
            // the main one; the other two were on the board.
            desk->press("Return", desk == &ceiba ? kRepos.mainWindow() : kRepos.board());
            desk->menu(item::kLeave, kChooser);
            desk->press("Down Return");
            EXPECT_EQ(desk->exitStatus(*terminals.at(desk)), 0);
        }
        EXPECT_THAT(exchange.command({"desks"}), IsEmpty());
    }

    // Reads one column, counted from 1, so each query joins what it compares into a single text.
    // No rows give an empty list.
    QStringList rows(const db::Sql& sql) {
        QStringList texts;
        for (const db::Row& row : exchange.query(sql)) {
            texts += row[1].text();
        }
        return texts;
    }

    // Declared before the desks, which refer to it and so must be destroyed first.
    Exchange exchange;

private:
    void everybodyEnters(const Market& market) {
        for (RealDesk* desk : desks) {
            desk->enter(market);
            desk->press(item::kBoard, market.board());
        }
    }

    /// Double-clicks on an offer as soon as it shows.
    static void answer(RealDesk& desk, QPoint offer, const QString& entry) {
        // A double click on a line not yet drawn would open nothing.
        desk.expectWriting(offer);
        desk.click(offer, 2);
        desk.expect(entry);
    }

    /// An entry window closes, and so returns to its opener, only when its offer has been taken.
    void accept(RealDesk& desk, const QString& typed, const QString& opener) {
        desk.type(typed);
        photograph(desk);
        desk.press("F10", opener);
    }

    void expectRows(const db::Sql& sql, const QStringList& expected) {
        // Polls, since the server may write after the desk's window has moved on. The order of
        // rows counts too; the pending queries, which have no "order by", expect one row at most.
        RealDesk::waitUntil([&] { return rows(sql) == expected; }, '[' + expected.join(", ") + "] from " + sql.text);
    }

    void expectPending(const QStringList& offers) {
        expectRows("select ttr_codccm||' '||ttr_tipord||' '||ttr_valorx||' '||ttr_valnop||' at '||ttr_precio "
                   "from ttr_ordenes where ttr_estado='P'",
                   offers);
    }

    // One counter serves all desks, so the pictures sort in the order of the day: day_01, day_02.
    void photograph(RealDesk& desk) { desk.screenshot(QString::asprintf("day_%02d", ++pictures)); }

    RealDesk altamar{exchange, 2};
    RealDesk ceiba{exchange, 3};
    RealDesk mirador{exchange, 4};
    const std::array<RealDesk*, 3> desks{&altamar, &ceiba, &mirador};
    std::map<RealDesk*, QProcess*> terminals;
    int pictures = 0;
};

// One test rather than ten, because no step could start from an empty exchange.
TEST_F(TradingDay, OnThreeDesks) {
    theDesksSignIn();
    altamarOffersABondAndCeibaAnswers();
    ceibaPlacesANewIssueAndMiradorBuysIt();
    miradorChangesAnOfferAndCancelsIt();
    altamarAndMiradorAgreeOnAPrice();
    altamarSellsByAuctionAndCeibaAnswers();
    miradorOutbidsCeiba();
    theDesksMoveToTheRepoMarket();
    ceibaTransfersAPreviousOfferAndAltamarDealsIt();
    theDayClosesAndEverybodyLeaves();

    // One line per deal, in the order made. The fourth shows who won the auction: offered at
    // 98.75, it went to 16 at 98.95 and not to ceiba.
    EXPECT_THAT(rows("select ttr_codmer||ttr_modneg||' '||ttr_valorx||' '||ttr_valnom||' at '||ttr_precio||"
                     "' from '||ttr_codccv||' to '||ttr_codccc "
                     "from practice.operations where ttr_estado='C' order by ttr_numope"),
                ElementsAre("sN BONO--- 25000 at 99.5 from 12 to 14", "pN NUEVO14 500000 at 100 from 14 to 16",
                            "sP BONO--- 20000 at 99.25 from 12 to 16", "sR BONO--- 50000 at 98.95 from 12 to 16",
                            "rN BONO--- 75000 at 4.5 from 14 to 12"));
    EXPECT_THAT(rows("select ttr_valorx from ttr_ordenes where ttr_estado='B'"), ElementsAre("TESORO5A"));
    // The previous offer stays in its table after the transfer, with its state changed.
    EXPECT_THAT(rows("select ttr_estado from ttr_ordenes_p"), ElementsAre("T"));
    // An exact count, so an order sent twice would show even if the deals came out right.
    EXPECT_EQ(exchange.orders().size(), 13);
    EXPECT_THAT(rows("select ttr_suceso from ttr_log_cliente where ttr_tiplog<>'1'"), IsEmpty());
}

} // namespace
} // namespace kob::test
