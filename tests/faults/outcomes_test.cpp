// A session notice that closes an entry window while its box says what the record got.

#include "core/envio.h"
#include "faults/entries.h"

namespace kob::test {
namespace {

struct Outcome {
    const char* name;
    std::function<void(Exchange&)> arrange;
    testing::Matcher<ui::Message> box;
    const char* error = ""; ///< That the central log gets, if any.
};

void PrintTo(const Outcome& outcome, std::ostream* out) {
    *out << outcome.name;
}

const Outcome kOutcomes[] = {
    {"Refused", [](Exchange& exchange) { exchange.replyNext(20); },
     testing::Field(&ui::Message::text, "Accion cancelada porque no esta activa la sesion")},
    {"WithoutConfirmation", [](Exchange& exchange) { exchange.replyNext(kSinConfirmacion); },
     testing::Field(&ui::Message::text, WarnsOfDoubtAbout("Ingreso de ", kShownOnTheBoard))},
    {"AcceptedWithoutItsRow",
     [](Exchange& exchange) {
         exchange.execute("alter table ttr_log_cliente add constraint rechazada check (ttr_suceso not like 'Ingreso "
                          "de %')");
     },
     testing::Field(&ui::Message::title, kTituloAceptadoSinFila), "violates check constraint \"rechazada\""},
};

class OutcomeUnderANotice : public WatchedTerminal, public testing::WithParamInterface<std::tuple<Entry, Outcome>> {
protected:
    const Entry& entry() const { return std::get<0>(GetParam()); }
    const Outcome& outcome() const { return std::get<1>(GetParam()); }

    void SetUp() override {
        enterMarket("OPER12", entry().market);
        menu("Ofertas");
    }
    QString session() const {
        return entry().market == QString("R")                        ? "repo1"
               : entry().window == QString(ventanas::FrmZANTO110100) ? "primary"
                                                                     : "secondary";
    }
    bool stopped() const { return ctx.mercado.gEstadoSesionP == "D" || ctx.mercado.gEstadoSesionS == "D"; }
};

// The stop closes the window only once the dealer has read what the record got, and nothing is sent after it.
TEST_P(OutcomeUnderANotice, AStopLeavesTheBoxOfWhatTheRecordGotAndClosesTheWindowAfterIt) {
    press(entry().key);
    fill(entry().sale);
    outcome().arrange(exchange);
    press(Qt::Key_F10);
    ASSERT_THAT(boxes.peek(), outcome().box);

    exchange.command({"session", "stop", session()});
    ASSERT_TRUE(waitUntil([this] { return stopped(); }));
    EXPECT_FALSE(waitUntil([this] { return !isLoaded(entry().window); }, 300));
    EXPECT_THAT(boxes.take(), outcome().box);
    EXPECT_THAT(boxes.take().text, HasText("ha sido detenida"));
    EXPECT_FALSE(isLoaded(entry().window));
    EXPECT_FALSE(boxes.any());
    EXPECT_EQ(exchange.orders().size(), 1);

    if (*outcome().error) {
        // The central log's refusal of the accepted record's row is logged as an error, as it should be.
        EXPECT_THAT(errorRows(exchange), testing::ElementsAre(HasText(outcome().error)));
        exchange.execute("delete from ttr_log_cliente where ttr_tiplog='3'");
    }
}

INSTANTIATE_TEST_SUITE_P(, OutcomeUnderANotice,
                         testing::Combine(testing::ValuesIn(kEntries), testing::ValuesIn(kOutcomes)),
                         [](const auto& tested) {
                             return std::string(std::get<0>(tested.param).name) + std::get<1>(tested.param).name;
                         });

} // namespace
} // namespace kob::test
