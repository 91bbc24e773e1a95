// Every command that sends, and the database lost under it: the box that ends the program says first what became of
// the command's records, whichever window the command is in.

#include "core/envio.h"
#include "faults/entries.h"
#include "previous_offers/traslado.h"

namespace kob::test {
namespace {

class Sends;

/// A command that sends, from a desk that has just signed in to the moment before its key, and the key.
struct Command {
    const char* name;
    std::function<void(Sends&)> reach;
    std::function<void(Sends&)> send;
    const char* unsent;   ///< What the box says first when the database is lost before anything leaves.
    const char* accepted; ///< How the log row of its accepted record begins.
};

void PrintTo(const Command& command, std::ostream* out) {
    *out << command.name;
}

class Sends : public TerminalTest, public testing::WithParamInterface<Command> {
public:
    void entry(const Entry& road) {
        enterMarket("OPER12", road.market);
        menu("Ofertas");
        press(road.key);
        fill(road.sale);
    }
    /// Cancels the house's pending sale, as its administration lists it.
    void cancellation(const char* market) {
        enterMarket("OPER14", market);
        menu("Ofertas");
        press(Qt::Key_F6);
        ASSERT_EQ(window().name(), ventanas::FrmZANTO120100);
    }
    void answerTheCancellation() {
        press(Qt::Key_F9);
        ASSERT_THAT(boxes.peek().text, HasText("Eliminar la oferta"));
        boxes.yes();
    }
    /// The detail of VOLCAN3's sales, with the first marked for a counter-order of client 120001.
    void transfer() {
        enterMarket("OPER12", "O");
        menu("Ofertas");
        for (int line = 0; line < grid().rowCount(); ++line) {
            if (grid().row(line)["ttr_valorx"] == "VOLCAN3" && grid().row(line)["ttr_canorv"].number() > 0) {
                clickCell(line, "ttr_valorx");
                clickHeader("ttr_canorv");
                break;
            }
        }
        ASSERT_EQ(window().name(), ventanas::FrmZanto120000);
        clickCell(0, "ttr_bander");
        fill({{"CODCLI", "120001"}});
    }
    /// A previous offer of the house's, marked in the transfer.
    void previousOffer() {
        exchange.execute({"insert into ttr_ordenes_p (ttr_numord, ttr_fecord, ttr_fecven, ttr_estado, ttr_tiptra, "
                          "ttr_plaord, ttr_plaliq, ttr_codmer, ttr_tipord, ttr_valorx, ttr_codtit, ttr_cserie, "
                          "ttr_codsec, ttr_codemi, ttr_rentax, ttr_valnom, ttr_rendim, ttr_codmie, ttr_codacb, "
                          "ttr_codcas, ttr_codclb, ttr_ctacli, ttr_ctacod, ttr_ctatcu, ttr_t_indv)"
                          " select 1, trunc(sysdate), trunc(sysdate), 'P', 'D', 7, 0, 'r', 'V', 'BONO---', 'BONO', "
                          "'---', 'PC', 1, 'F', 25000, 4.5, seg_codusu, seg_codacb, seg_codcas, '30', seg_codcas, "
                          "1001, '03', 0 from seg_usuario where seg_codusu='OPER12'"});
        signIn("OPER12", "R");
        openModal<FrmZanto520000>();
        press(Qt::Key_F11);
    }
    /// The auction window over an auction of 50,000 BONO between houses 14 and 16, at that step.
    void auction(const QStringList& step) {
        enterMarket("OPER12", "O");
        exchange.command({"parameter", "O", "MP", "100"});
        const Value deal =
            exchange.value("select practice.deal('OPER14', 'OPER16', 'BONO---', 2, 98.75, 50000, 's') from dual");
        exchange.command({"auction", "add", deal.text()});
        exchange.command({"auction", "open", "1"});
        if (!step.isEmpty()) {
            exchange.command(QStringList{"auction", "step", "1"} + step);
        }
        menu("Particiones_Pujas");
        if (!step.isEmpty()) {
            const QString field = step[0] == "4" ? "POSAPE" : "POSPUJ";
            ASSERT_TRUE(waitUntil([&] { return focused() == field; }));
        }
    }

    /// The first statement on the exchange's database after the central log has taken the row of the accepted record
    /// finds the database lost.
    void loseTheDatabaseAfterTheReply() {
        ctx.baseDeDatos.onStatement = [this, taken = false](const db::Sql& statement) mutable {
            if (taken) {
                ctx.baseDeDatos.onStatement = {};
                exchange.command({"database", "down"});
            } else if (statement.text.startsWith("INSERT INTO ttr_log_cliente")) {
                taken = std::ranges::any_of(statement.values, [](const Value& value) {
                    return value.text().startsWith(Sends::GetParam().accepted);
                });
            }
        };
    }
    ui::Message endingBox() {
        EXPECT_TRUE(waitUntil([this] { return boxes.any() && boxes.peek().title == "Error de Conexión"; }));
        const ui::Message box = boxes.take();
        EXPECT_EQ(exitStatus(), EXIT_FAILURE);
        exchange.command({"database", "up"});
        return box;
    }
};

constexpr char kSinConexion[] =
    "\r\n\r\nNo hay conexión con la base de datos. Contacte con el Administrador del sistema.";

// Lost in the command's checks or questions, before any record leaves: nothing was sent, and nothing reached the
// server.
TEST_P(Sends, ADatabaseLostBeforeAnythingLeavesSaysThatNothingWasSent) {
    GetParam().reach(*this);
    exchange.command({"database", "down"});
    GetParam().send(*this);
    const ui::Message box = endingBox();
    EXPECT_THAT(box.text, BeginsWith(GetParam().unsent));
    EXPECT_THAT(box.text, HasText("no se envió"));
    EXPECT_TRUE(box.text.endsWith(kSinConexion)) << box.text.toStdString();
    EXPECT_EQ(box.icon, ui::Icon::Critical);
    EXPECT_TRUE(exchange.orders().empty());
    EXPECT_TRUE(exchange.records(wire::Kind::Auction).empty());
}

// Lost once the server has accepted the record, in the refresh, the log or any step that follows the reply, until the
// command ends: the box says first that the server accepted it.
TEST_P(Sends, ADatabaseLostAfterAnAcceptedRecordSaysFirstThatTheServerAcceptedIt) {
    GetParam().reach(*this);
    loseTheDatabaseAfterTheReply();
    GetParam().send(*this);
    const ui::Message box = endingBox();
    EXPECT_THAT(box.text, BeginsWith("El servidor aceptó el registro:\r\n" + QString(GetParam().accepted)));
    EXPECT_TRUE(box.text.endsWith(kSinConexion)) << box.text.toStdString();
    EXPECT_EQ(box.icon, ui::Icon::Warning);
}

void key(Sends& sends, Qt::Key key) {
    sends.press(key);
}

INSTANTIATE_TEST_SUITE_P(
    EveryCommand, Sends,
    testing::Values(Command{"SecondaryCancellation", [](Sends& s) { s.cancellation("O"); },
                            [](Sends& s) { s.answerTheCancellation(); }, "El registro no se envió", "Baja de orden"},
                    Command{"RepoCancellation", [](Sends& s) { s.cancellation("R"); },
                            [](Sends& s) { s.answerTheCancellation(); }, "El registro no se envió", "Baja de orden"},
                    Command{"PrimaryEntry", [](Sends& s) { s.entry(kEntries[0]); },
                            [](Sends& s) { key(s, Qt::Key_F10); }, "La oferta no se envió.", "Ingreso de"},
                    Command{"SecondaryEntry", [](Sends& s) { s.entry(kEntries[1]); },
                            [](Sends& s) { key(s, Qt::Key_F10); }, "La oferta no se envió.", "Ingreso de"},
                    Command{"RepoEntry", [](Sends& s) { s.entry(kEntries[2]); }, [](Sends& s) { key(s, Qt::Key_F10); },
                            "La oferta no se envió.", "Ingreso de"},
                    Command{"MarketDetailTransfer", [](Sends& s) { s.transfer(); },
                            [](Sends& s) { key(s, Qt::Key_F10); }, "La oferta no se envió.", "Traslado de orden"},
                    Command{"PreviousOffersTransfer", [](Sends& s) { s.previousOffer(); },
                            [](Sends& s) { key(s, Qt::Key_F10); }, "La oferta no se envió.",
                            "Traslado de oferta previa"},
                    Command{"AuctionMark", [](Sends& s) { s.auction({}); },
                            [](Sends& s) { s.clickCell(0, "ttr_bander"); }, "El registro no se envió",
                            "Selección de subasta"},
                    Command{"AuctionPosition", [](Sends& s) { s.auction({"4"}); },
                            [](Sends& s) {
                                s.type("97.76");
                                key(s, Qt::Key_Return);
                            },
                            "El registro no se envió", "Envío de"},
                    Command{"AuctionBid",
                            [](Sends& s) {
                                s.auction({"2", "up"});
                            },
                            [](Sends& s) {
                                s.type("5");
                                key(s, Qt::Key_Return);
                            },
                            "El registro no se envió", "Envío de puja"},
                    Command{"AuctionStep",
                            [](Sends& s) {
                                s.auction({"2", "up"});
                            },
                            [](Sends& s) { s.press(Qt::Key_Plus, Qt::KeypadModifier); }, "El registro no se envió",
                            "Envío de puja"}),
    testing::PrintToStringParamName());

} // namespace
} // namespace kob::test
