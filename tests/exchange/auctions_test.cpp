/*
 * Runs auctions against a live exchange: tests send records as several users, move the auction on
 * with `command`, and check the answer code of each record, the messages the desks heard and the
 * rows left in the database. The order of commands counts, since an auction has to be opened and
 * then stepped before a bid is taken: sent too early it is answered 19, afterwards 1.
 */
#include "running_exchange.h"

namespace kob::exchange::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Auctions : public RunningExchange {
protected:
    void SetUp() override {
        RunningExchange::SetUp();
        seat({"OPER12", "OPER16", "REMOTO20"});
    }

    std::optional<int> enter(const std::string& user, const std::string& code, const Fields& fields) {
        const Fields head = {{"CODUSU", user}, {"CODOPE", code}, {"NUMSUB", "1"}, {"FECSUB", "05/03/2025"}};
        return send(auctionRecord(head + fields), 52120);
    }

    std::optional<int> bid(const std::string& user, const std::string& round, const std::string& number,
                           const std::string& position) {
        return enter(user, "22", {{"NUMPAR", round}, {"NUMPUJ", number}, {"POSICI", position}});
    }

    // The bound of 1004 keeps the list to operations made by the test itself; the deal struck in
    // the repo test, for one, is added to the auction as 1005.
    Lines closed() {
        return rows("ttr_codccc, ttr_subccc, ttr_codccv, ttr_subccv, ttr_valnoy, ttr_precio, ttr_renbto",
                    "vtr_cerradas where ttr_numopc > 1004 order by ttr_numopc");
    }
};

TEST_F(Auctions, AnAnsweredAuctionSaleGoesToTheLastBidder) {
    Desk& third = desk("OPER16");
    Desk& buyer = desk("OPER12", 3);
    EXPECT_EQ(order(offer("OPER12", "C", "101", "75000") + naming(8) +
                    Fields{{"CODOPE", "33"}, {"MODNEG", "R"}, {"CODTIT", "LITORAL"}, {"CSERIE", "B"}}),
              1);
    EXPECT_THAT(third.heard(), ElementsAre("1", "2"));
    EXPECT_THAT(rows("ttr_numsub, ttr_codccc, ttr_codccv", "vtr_orden_subao"), ElementsAre("1 12 14"));
    EXPECT_THAT(closed(), IsEmpty());

    command("auction open 1");
    EXPECT_EQ(enter("OPER12", "20", {{"TIPSEL", "2"}}), 10);
    EXPECT_EQ(enter("OPER16", "20", {{"TIPSEL", "1"}}), 58);
    EXPECT_EQ(enter("OPER16", "20", {{"TIPSEL", "2"}}), 1);
    EXPECT_THAT(rows("ttr_estado, ttr_bander, ttr_bande2", "vtr_subasta_o"), ElementsAre("R 0 -1"));
    EXPECT_EQ(bid("OPER16", "0", "1", "101.1"), 19);

    command("auction step 1 2");
    EXPECT_THAT(third.heard(0), ElementsAre("27", "27", "27", "34"));
    EXPECT_THAT(buyer.heard(0), ElementsAre("27", "27", "27", "30"));
    // House 12 started the auction by answering the sale, and is refused here at a price that
    // house 20 may bid right after it.
    EXPECT_EQ(bid("OPER12", "0", "1", "101.1"), 19);
    EXPECT_EQ(bid("REMOTO20", "0", "1", "101.1"), 1);
    EXPECT_EQ(bid("OPER16", "0", "1", "101.2"), 1);
    // Number 2 is taken at 101.1 although 101.2 came before it, and again at 101.3; that last bid
    // sets the closing price.
    EXPECT_EQ(bid("OPER16", "0", "2", "101.1"), 1);
    EXPECT_EQ(bid("OPER16", "0", "2", "101.3"), 1);
    EXPECT_THAT(third.heard(0), ElementsAre("34", "291", "291", "34"));
    EXPECT_THAT(buyer.heard(0), ElementsAre("30", "30"));

    command("auction close 1");
    // House 16 takes the place of 12 in `ttr_codccc`, while 12 stays in `ttr_subccc` as the house
    // that answered the sale.
    EXPECT_THAT(closed(), ElementsAre("16 12 14 14 75000 101.3"));
    EXPECT_THAT(command("auction list"), IsEmpty());
    EXPECT_EQ(bid("OPER16", "0", "3", "101.4"), 31);
}

TEST_F(Auctions, ARepoIsPartitionedRoundByRound) {
    Desk& marker = desk("OPER12");
    Desk& other = desk("REMOTO20", 3);
    execute("select practice.deal('OPER14', 'OPER16', 'BONO---', 7, 4.5, 100000, 'r')");
    EXPECT_THAT(command("auction add 1005"), ElementsAre("1"));
    command("auction open 1");
    EXPECT_EQ(enter("OPER12", "20", {{"TIPSEL", "1"}}), 1);
    command("auction step 1 1");
    EXPECT_EQ(enter("REMOTO20", "21", {{"MONPAR", "30000"}, {"POSICI", "4.4"}, {"NUMPAR", "1"}}), 19);
    // 130000 is more than the 100000 of the deal, so the request that passes with 30000 is
    // answered 35.
    EXPECT_EQ(enter("OPER12", "21", {{"MONPAR", "130000"}, {"POSICI", "4.4"}, {"NUMPAR", "1"}}), 35);
    EXPECT_EQ(enter("OPER12", "21", {{"MONPAR", "30000"}, {"POSICI", "4.4"}, {"NUMPAR", "1"}}), 1);
    EXPECT_THAT(rows("ttr_estado, ttr_phacia, ttr_partir, ttr_monpar, ttr_posult", "vtr_estado_r"),
                ElementsAre("2 0 1 30000 4.4"));

    command("auction step 1 5");
    // What is left for the next round is 100000 - 30000 = 70000.
    EXPECT_THAT(rows("ttr_monacu, ttr_monnue, ftr_cuenta_particion(1, '05/03/2025', '12')", "vtr_estado_r"),
                ElementsAre("30000 70000 1"));
    EXPECT_EQ(enter("REMOTO20", "21", {{"MONPAR", "20000"}, {"POSICI", "4.7"}, {"NUMPAR", "2"}}), 1);
    EXPECT_EQ(enter("OPER12", "21", {{"MONPAR", "0"}, {"POSICI", "4.3"}, {"NUMPAR", "2"}}), 1);
    EXPECT_EQ(bid("OPER16", "2", "1", "4.8"), 19);
    EXPECT_THAT(marker.heard(2), ElementsAre("27", "27", "27", "31", "34", "27", "32", "34", "281"));
    EXPECT_THAT(other.heard(2), ElementsAre("27", "27", "27", "30", "34", "27", "33", "34"));
    EXPECT_THAT(marker.heard(0), IsEmpty());

    command("close-day");
    // The three parts add up to the deal: 50000 + 30000 + 20000 = 100000. The part nobody took
    // keeps houses 14 and 16 and the 4.5, round 1 puts 12 in the place of 14 at 4.4, and round 2
    // puts 20 in the place of 16 at 4.7.
    EXPECT_THAT(closed(), ElementsAre("14 14 16 16 50000 4.5", "12 14 16 16 30000 4.4", "14 14 20 16 20000 4.7"));
}

} // namespace
} // namespace kob::exchange::test
