/*
 * Sends order, cancellation and signal records to a running exchange as its desks would, then
 * checks the reply code, the rows left in the database and the datagrams that listening desks
 * hear. Records are layered with operator+, where the later value wins, so a test spells out just
 * what differs from a plain offer. Within a test, new orders are numbered from 27 and deals from
 * 1005, and the expected numbers follow from counting the accepted entries. Order of entry
 * therefore matters: one more accepted offer shifts the numbers after it.
 */
#include "running_exchange.h"

namespace kob::exchange::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

/// The first order that a test enters is number 27.
class Orders : public RunningExchange {
protected:
    // The base class must start the server first, because each seat is taken through a command
    // that needs it running. A test that later calls desk() for one of these users moves that user
    // from the silent address to one that listens.
    void SetUp() override {
        RunningExchange::SetUp();
        seat({"OPER12", "OPER12B", "OPER14", "OPER14B", "OPER16", "ADMIN"});
    }

    // Reply 1 is acceptance. A failure is recorded but does not stop the test, and the printed
    // fields tell which record was turned down.
    void accept(const Fields& fields) { EXPECT_EQ(order(fields), 1) << testing::PrintToString(fields); }

    // Each line is an order's number and the nominal still open, so a sale of 20000 that has sold
    // 5000 reads "31 15000", and one that is filled or cancelled drops out.
    Lines pending() {
        return rows("ttr_numord, ttr_valnop",
                    "ttr_ordenes where ttr_numord > 26 and ttr_estado = 'P' order by ttr_numord");
    }

    // Lines read buyer's house, seller's house, amount and price. Five columns are asked for but
    // four values appear, since rows() drops nulls: a repo shows its yield where another deal
    // shows its price.
    Lines closed() {
        return rows("ttr_codccc, ttr_codccv, ttr_valnoy, ttr_precio, ttr_renbto",
                    "vtr_cerradas where ttr_numopc > 1004 order by ttr_numopc");
    }
};

// The market letter picks the repo session, "r" or "R". The defaults are a term of 7 days that
// starts 1 day after the trade.
Fields repo(const std::string& market = "r") {
    return {{"CODMER", market}, {"PLAORD", "7"}, {"PLALIQ", "1"}};
}

// Fixed to normal sales of market "s", which bounds what a sweep can reach. Code "3" is used
// together with naming() for one order; code "8" names none and sweeps.
Fields cancellation(const std::string& user, const std::string& code, const std::string& condition) {
    return {{"CODUSU", user}, {"CODOPE", code}, {"TIPORD", "V"},
            {"CODMER", "s"},  {"MODNEG", "N"},  {"CONDIC", condition}};
}

TEST_F(Orders, ANewOrderIsStoredAndAnnounced) {
    // Attached before the order goes in, since a datagram sent before the sockets are bound would
    // be lost.
    Desk& other = desk("OPER14");
    accept(offer("OPER12", "V", " 99.5", "25000"));
    EXPECT_THAT(other.heard(), ElementsAre("1"));
    EXPECT_THAT(rows("ttr_valorx, ttr_tipord, ttr_plaord, ttr_precio, ttr_valnoy, ttr_codmie, ttr_codacb, ttr_codccm, "
                     "ttr_codclc, ttr_codclb, ttr_ctacli, ttr_ctacod, ttr_ctatcu, ttr_comccb, ttr_tn_ord, ttr_fecven",
                     "vtr_orden_ao where ttr_numord = 27"),
                ElementsAre("BONO--- V 2 99.5 25000 OPER12 121 12 120001 30 12 1001 03 0.25 0 2025-03-05 00:00:00"));
}

TEST_F(Orders, TextsTravelInTheDesksCodePage) {
    Desk& other = desk("OPER14");
    // No datagram of the market carries a record's text, so a trigger announces the client of each new order as it
    // commits.
    execute("create function practice.announce_client() returns trigger language plpgsql as $$ "
            "begin perform practice.announce(new.ttr_codclc); return new; end $$");
    // One accepted order now sends two datagrams, its own "1" and the client's text. Their order
    // is not part of the check, hence the unordered matcher below.
    execute("create trigger announce_client after insert on ttr_ordenes for each row "
            "execute function practice.announce_client()");
    // Each where the code page departs from Latin-1.
    accept(offer("OPER12", "V", "99.5", "25000") + Fields{{"CODCLI", "12\x80\x8B\x9B\x9C\x99"}});
    // The five bytes after "12" fill the 7 wide CODCLI exactly. The database must hold them as the
    // characters they stand for, while the desk must hear the original bytes again.
    EXPECT_THAT(rows("ttr_codclc", "ttr_ordenes where ttr_numord = 27"), ElementsAre("12€‹›œ™"));
    EXPECT_THAT(other.heard(), UnorderedElementsAre("1", "12\x80\x8B\x9B\x9C\x99"));

    command("notify €‹›œ™");
    EXPECT_THAT(other.heard(), ElementsAre("\x80\x8B\x9B\x9C\x99"));
    // This character has no byte in the desks' code page, so the command must fail as a whole and
    // send nothing, not even a substitute. runProgram() is used because command() expects success.
    const Outcome outside = runProgram({"notify", "中"});
    EXPECT_NE(outside.status, 0);
    EXPECT_THAT(outside.error, HasSubstr("code page"));
    EXPECT_THAT(other.heard(), IsEmpty());
}

TEST_F(Orders, AnOrderMeetsTheOldestThatCrossAtTheirPrice) {
    accept(offer("OPER14", "V", "100", "10000"));
    accept(offer("OPER14", "V", "101", "10000"));
    accept(offer("OPER14", "V", "98", "10000") + Fields{{"PLAORD", "1"}});
    accept(offer("OPER14", "V", "98", "30000") + Fields{{"TN_ORD", "V"}});
    accept(offer("OPER16", "V", "99", "20000"));
    // Order 32 wants 15000 at up to 100. It takes 27 whole at 100, then 5000 of 31 at 99, each at
    // the sale's own price and in order of age, not of price. It passes over 28 as too dear, 29
    // for its other term and 30, whose mark "V" goes with an amount of 30000 that 15000 cannot
    // fill.
    accept(offer("OPER12", "C", "100", "15000"));
    EXPECT_THAT(closed(), ElementsAre("12 14 10000 100", "12 16 5000 99"));
    EXPECT_THAT(pending(), ElementsAre("28 10000", "29 10000", "30 30000", "31 15000"));

    // Marked "C", order 33 closes nothing and waits whole, although 30 and 31 together offer 45000
    // within its price.
    accept(offer("OPER12", "C", "100", "40000") + Fields{{"TN_ORD", "C"}});
    EXPECT_EQ(closed().size(), 2U);
    // 35000 is enough to take the 30000 of order 30 at 98, and 5000 stays open as order 34. Order
    // 31 at 99 is now too dear.
    accept(offer("OPER12", "C", "98", "35000"));
    EXPECT_THAT(pending(), ElementsAre("28 10000", "29 10000", "31 15000", "33 40000", "34 5000"));
}

TEST_F(Orders, ReposMeetByYieldInTheirOwnSession) {
    accept(offer("OPER14", "V", "4.5", "10000") + repo());
    accept(offer("OPER12", "C", "4.6", "10000") + repo());
    // For yields the crossing is reversed: a purchase meets a sale whose yield is at least its
    // own. Order 28 at 4.6 is above the sale's 4.5, and 29 at 4.4 would cross but differs in
    // PLALIQ.
    accept(offer("OPER12", "C", "4.4", "10000") + repo() + Fields{{"PLALIQ", "0"}});
    EXPECT_THAT(closed(), IsEmpty());
    // A colleague of the same house changes order 28 to 4.4, and the change itself sets off the
    // match, at the 4.5 of the waiting sale.
    accept(offer("OPER12B", "C", "4.4", "10000") + repo() + naming(28) + Fields{{"CODOPE", "4"}, {"CONDIC", "C"}});
    EXPECT_THAT(closed(), ElementsAre("12 14 10000 4.5"));
    // 5 March plus 1 day to settle plus a term of 7 days gives 13 March.
    EXPECT_THAT(rows("tmv_codmer, tmv_codccc, tmv_fecrec", "tmv_boleta where tmv_numope = 1005"),
                ElementsAre("r 12 2025-03-13 00:00:00"));

    // Each session takes its own market letter alone: "R" is refused before repo2 starts and "r"
    // after it. The two refusals use up no number, so the next accepted order is 30.
    EXPECT_EQ(order(offer("OPER14", "V", "5", "10000") + repo("R")), 20);
    command("session start repo2");
    EXPECT_EQ(order(offer("OPER14", "V", "5", "10000") + repo("r")), 20);
    accept(offer("OPER14", "V", "5", "10000") + repo("R") + Fields{{"PLALIQ", "0"}});
    EXPECT_THAT(pending(), ElementsAre("29 10000", "30 10000"));

    Fields counter = offer("OPER16", "C", "5", "4000") + repo("R") + naming(30) + Fields{{"CODOPE", "9"}};
    // operator+ can add or replace a field but not take one out, so PLALIQ is erased to make it
    // travel as zero bytes. The answer names order 30 and buys 4000 of its 10000.
    counter.erase("PLALIQ");
    accept(counter);
    EXPECT_THAT(pending(), ElementsAre("29 10000", "30 6000"));
}

TEST_F(Orders, ARefusedRecordLeavesNoTrace) {
    Desk& listener = desk("OPER12");
    const Fields purchase = offer("OPER12", "C", "100", "5000");
    // Answers order 6 in a way that is accepted at the end of the test. Each case below changes
    // this record or the plain purchase, so the expected code comes from that change.
    const Fields answer = offer("OPER12", "C", "99.9", "20000") + naming(6) +
                          Fields{{"CODOPE", "9"}, {"CODTIT", "VOLCAN"}, {"CSERIE", "3"}, {"PLAORD", "1"}};
    // The amounts bracket what order 6 takes: 25000 and 5000 are refused with different codes, and
    // 20000 passes. A date that the calendar lacks, 31 February, gets the same 37 as a price that
    // is no number.
    const std::pair<Fields, int> cases[] = {
        {purchase + Fields{{"CODUSU", "NADIE"}}, 8},
        {purchase + Fields{{"CODUSU", "INACTIVO12"}}, 8},
        {purchase + Fields{{"CODUSU", "OPER14"}}, 10},
        {purchase + Fields{{"CODOPE", "77"}}, 60},
        {purchase + Fields{{"TIPORD", "*"}}, 60},
        {purchase + Fields{{"CODMER", "x"}}, 58},
        {purchase + Fields{{"CODMER", "p"}}, 58},
        {purchase + Fields{{"CODTIT", "RETIRADA"}}, 70},
        {purchase + Fields{{"CODTIT", "x'; drop"}}, 70},
        {purchase + Fields{{"PRECIO", "NaN"}}, 37},
        {purchase + Fields{{"PRECIO", ""}}, 37},
        {purchase + Fields{{"VALNOM", "-5000"}}, 37},
        {purchase + Fields{{"FECVEN", "31/02/2025"}}, 37},
        {answer + naming(19), 31},
        {answer + Fields{{"FECORD", "04/03/2025"}}, 31},
        {answer + Fields{{"TIPORD", "V"}}, 60},
        {answer + Fields{{"PRECIO", "99"}}, 62},
        {answer + Fields{{"PLAORD", "2"}}, 65},
        {answer + Fields{{"VALNOM", "25000"}}, 35},
        {answer + Fields{{"VALNOM", "5000"}}, 63},
        {answer + Fields{{"CODOPE", "4"}, {"CONDIC", "C"}}, 10},
        {cancellation("OPER12", "3", "A") + naming(6), 10},
        {cancellation("OPER14B", "3", "M") + naming(6), 10},
        {cancellation("OPER12", "8", "C"), 32},
    };
    // The cases run against one exchange without a restart, so a refusal that did leave something
    // behind would also upset the later cases and the checks after the loop.
    for (const auto& [fields, code] : cases) {
        EXPECT_EQ(order(fields), code) << testing::PrintToString(fields);
    }
    wire::Request shortLength = orderRecord(purchase);
    // Entry 13, counting from 0, is VALNOM in the layout of orderRecord(). The text "5000" has
    // length 4, so a length of 3 contradicts the record and must not be read as 500.
    shortLength.lengths[13] = 3;
    EXPECT_EQ(send(shortLength), 37);

    EXPECT_THAT(listener.heard(), IsEmpty());
    EXPECT_THAT(rows("count(*)", "ttr_ordenes"), ElementsAre("26"));
    // The untouched answer still closes, which shows that order 6 survived the refusals whole and
    // that they failed for the changed field and not for the rest of the record.
    accept(answer);
    EXPECT_THAT(closed(), ElementsAre("12 14 20000 99.9"));
}

TEST_F(Orders, ACrossClosesAtOnceBetweenItsTwoClients) {
    accept(offer("OPER14", "C", "101", "10000"));
    // One record carries both sides: CODCLC 120006 buys and CODCLI 120001 sells. The waiting
    // purchase of house 14 bids 101, more than the cross at 100, and still must not be drawn in.
    accept(offer("OPER12", "*", "100", "10000") + Fields{{"CODOPE", "6"}, {"CODCLC", "120006"}, {"CODSE1", "31"}});
    EXPECT_THAT(rows("ttr_codtcc, ttr_codtcv", "vtr_cerradas where ttr_numopc > 1004"), ElementsAre("120006 120001"));
    EXPECT_THAT(pending(), ElementsAre("27 10000"));
}

TEST_F(Orders, ASaldoSaleBelongsToItsMemberAndIsBoughtInParts) {
    const Fields saldo = {{"CODOPE", "32"}, {"CODMER", "p"}, {"MODNEG", "n"}, {"CODTIT", "SALDO"}, {"CSERIE", "12"}};
    // ADMIN sends the record, but the owner fields from by() stay those of OPER12, so the sale
    // counts as house 12's.
    accept(offer("OPER12", "V", "100", "500000") + saldo + Fields{{"CODUSU", "ADMIN"}, {"CONDIC", "A"}});
    accept(offer("OPER14", "C", "100", "200000") + saldo + naming(27));
    EXPECT_THAT(closed(), ElementsAre("14 12 200000 100"));
    // 500000 offered less 200000 bought leaves 300000 available.
    EXPECT_THAT(rows("ttr_dispob", "vtr_tit_esp where ttr_codtit || ttr_cserie = 'SALDO12'"), ElementsAre("300000"));

    // The merge order matters: by() sets sender and owner to OPER12B, then CODUSU alone is
    // replaced by ADMIN. The change passes the order to OPER12B, and PLAORD, which is not named,
    // keeps its 2.
    accept(by("OPER12B") + naming(27) +
           Fields{{"CODUSU", "ADMIN"},
                  {"CODOPE", "34"},
                  {"CODMER", "p"},
                  {"MODNEG", "n"},
                  {"CONDIC", "A"},
                  {"PRECIO", " 99.5"},
                  {"VALNOM", "250000"}});
    EXPECT_THAT(rows("ttr_codmie, ttr_precio, ttr_valnop, ttr_plaord", "vtr_orden_ao where ttr_numord = 27"),
                ElementsAre("OPER12B 99.5 250000 2"));
}

TEST_F(Orders, AnAgreedPriceIsConfirmedOrRejectedByItsCounterpartyAlone) {
    const Fields agreed = {{"CODOPE", "33"}, {"MODNEG", "P"}};
    const Fields rejection = {{"CODOPE", "35"}, {"CODMER", "s"}, {"MODNEG", "P"}, {"CONDIC", "R"}};
    Desk& buyer = desk("OPER14");
    accept(offer("OPER12", "V", "100", "20000") + agreed + Fields{{"CODCCP", "14"}});
    accept(offer("OPER12", "V", "100", "30000") + agreed + Fields{{"CODCCP", "14"}});
    accept(by("OPER12") + naming(27) + agreed + Fields{{"CODOPE", "34"}, {"CODMER", "s"}, {"PRECIO", " 99"}});
    // An agreed order is meant for one counterparty, so the public board must not show it.
    EXPECT_THAT(rows("1", "vtr_ordenes_cv where ttr_valorx = 'BONO---'"), IsEmpty());

    // House 16 is not the counterparty named in CODCCP, so it can neither confirm nor reject, and
    // both attempts must leave the orders as they were for OPER14.
    EXPECT_EQ(order(offer("OPER16", "C", "99", "20000") + agreed + naming(27)), 61);
    EXPECT_EQ(order(by("OPER16") + rejection + naming(28)), 61);
    accept(offer("OPER14", "C", "99", "20000") + agreed + naming(27) + Fields{{"CODCCP", "12"}});
    accept(by("OPER14") + rejection + naming(28));
    // Terms that match order 28 exactly no longer help once it has been rejected.
    EXPECT_EQ(order(offer("OPER14", "C", "100", "30000") + agreed + naming(28)), 31);

    // Two entries, one price change, one confirmation and one rejection make five; the three
    // refused records are not announced.
    EXPECT_THAT(buyer.heard(), ElementsAre("7", "7", "7", "7", "7"));
    EXPECT_THAT(closed(), ElementsAre("14 12 20000 99"));
    EXPECT_THAT(rows("ttr_numord, ttr_estado", "vtr_orden_ao where ttr_modneg = 'P'"), ElementsAre("28 R"));
}

TEST_F(Orders, CancellingReachesAsFarAsItsCondition) {
    // Gives sales 27 and 28 to OPER12, 29 to its colleague OPER12B and 30 to house 14. The
    // purchase 31 and the agreed sale 32 lie outside the sweeps, which ask for normal sales.
    for (const char* user : {"OPER12", "OPER12", "OPER12B", "OPER14"}) {
        accept(offer(user, "V", "100", "5000"));
    }
    accept(offer("OPER12", "C", "95", "5000"));
    accept(offer("OPER12", "V", "100", "20000") + Fields{{"CODOPE", "33"}, {"MODNEG", "P"}, {"CODCCP", "14"}});

    // With "C" a colleague may cancel order 27 of OPER12. The repeat gets 31, as the order is no
    // longer pending.
    accept(cancellation("OPER12B", "3", "C") + naming(27));
    EXPECT_EQ(order(cancellation("OPER12B", "3", "C") + naming(27)), 31);
    // "M" stops at the user's own orders, so 28 goes and 29 stays. "C" then reaches the whole
    // house and takes 29, but not order 30 of house 14.
    accept(cancellation("OPER12", "8", "M"));
    EXPECT_THAT(pending(), ElementsAre("29 5000", "30 5000", "31 5000", "32 20000"));
    accept(cancellation("OPER12", "8", "C"));
    EXPECT_THAT(pending(), ElementsAre("30 5000", "31 5000", "32 20000"));

    const QString sales = "ttr_ordenes where ttr_estado = 'P' and ttr_tipord = 'V' and ttr_modneg <> 'P' order by 1";
    // The sweep is for market "s", so order 12 in market "p" must outlast it. With "A" from ADMIN
    // the sweep crosses houses, and only the sales in market "r" remain.
    accept(cancellation("OPER16", "8", "C"));
    EXPECT_THAT(rows("ttr_codmer", "ttr_ordenes where ttr_numord = 12 and ttr_estado = 'P'"), ElementsAre("p"));
    accept(cancellation("ADMIN", "8", "A"));
    EXPECT_THAT(rows("ttr_codmer", sales), ElementsAre("r", "r"));
}

TEST_F(Orders, ATitleIsBoughtByItsCharacteristicsAndARepoPositionChangesHands) {
    const Fields title = {{"CODOPE", "36"}, {"T_INDV", "1"}, {"CODTIT", "CERTI"}, {"PERIOD", "3"}, {"TASVIG", "5.5"}};
    accept(offer("OPER12", "V", "100", "5000") + title + Fields{{"NUMTIT", "5003"}, {"F_VENT", "12/03/2025"}});
    accept(offer("OPER12", "V", "100", "5000") + title + Fields{{"NUMTIT", "5001"}, {"F_VENT", "03/09/2025"}});
    // The purchase gives no NUMTIT, so the title is found by its other fields. Order 27 is older,
    // but its F_VENT differs, and 28 is the one bought.
    accept(offer("OPER14", "C", "100", "5000") + title + Fields{{"CONDIC", "C"}, {"F_VENT", "03/09/2025"}});
    EXPECT_THAT(pending(), ElementsAre("27 5000"));

    const Fields position = {{"CODOPE", "36"}, {"T_INDV", "1"}, {"PLAORD", "0"}};
    accept(offer("OPER12", "V", "99", "100250") + position + Fields{{"NUMTIT", "903"}, {"REPSEC", "S"}});
    // The buyer names neither the position 903 nor REPSEC; the same amount and price are enough to
    // meet the sale, and the position then stands in the name of house 16.
    accept(offer("OPER16", "C", "99", "100250") + position);
    EXPECT_THAT(rows("tmv_codccc, tco_codclc",
                     "tmv_msreportos join tco_boleta_cli on tco_numcon = tmv_numope where tmv_estado = 'V'"),
                ElementsAre("16 160001"));
}

TEST_F(Orders, APreviousOfferIsTransferredOnceAndOnlyByItsHolder) {
    Desk& sender = desk("OPER12");
    // A previous offer is placed straight in its table, pending and held by OPER12, as the
    // transfer below needs one to start from.
    execute(R"(insert into ttr_ordenes_p (ttr_numord, ttr_fecord, ttr_estado, ttr_codcas, ttr_tipblo, ttr_codmib)
               values (1, '05/03/2025', 'P', '12', 'T', 'OPER12'))");
    EXPECT_EQ(send(signalRecord({{"CODUSU", "OPER12"}, {"CODOPE", "28"}, {"CODCAS", "12"}})), 1);
    EXPECT_THAT(sender.heard(), ElementsAre("7"));

    const Fields transfer = repo() + naming(1) + Fields{{"CONDIC", "P"}};
    // OPER12B shares the house but does not hold the offer, so it gets 45. The holder's second
    // attempt gets the same code, because the first transfer moved the offer from "P" to "T".
    EXPECT_EQ(order(offer("OPER12B", "V", "4", "5000") + transfer), 45);
    accept(offer("OPER12", "V", "4", "5000") + transfer);
    EXPECT_EQ(order(offer("OPER12", "V", "4", "5000") + transfer), 45);
    EXPECT_THAT(sender.heard(), ElementsAre("1", "7"));
    EXPECT_THAT(pending(), ElementsAre("27 5000"));
    EXPECT_THAT(rows("ttr_estado, ftr_max_numorp('05/03/2025')", "vtr_orden_p_ar"), ElementsAre("T 1"));
}

} // namespace
} // namespace kob::exchange::test
