// A dealing server in trouble, and strangers on the desk's ports.

#include <QRandomGenerator>
#include <QScopeGuard>
#include <QUdpSocket>

#include "core/envio.h"
#include "faults/entries.h"

namespace kob::test {
namespace {

class Sending : public InEachEntry {
protected:
    // One press and ten repeats: a window that sent at each stroke would leave eleven orders, or a
    // second box, for the checks that follow.
    void holdF10() {
        press(Qt::Key_F10);
        for (int stroke = 0; stroke < 10; ++stroke) {
            repeat(Qt::Key_F10);
        }
    }
    /// The fields and the focus.
    QStringList onScreen() const {
        // The focus goes last, after the fields in the sale's order, so one comparison of two such
        // lists covers both.
        QStringList texts;
        for (const auto& [field, typed] : GetParam().sale) {
            texts += text(field);
        }
        return texts << focused();
    }
    /// Holds F10 down and expects one refusal of that code, shown and logged, with the window as it was. A 79's box
    /// also names the order and says that it may be stored.
    void expectKeptAfter(int code, const QString& message) {
        // Taken before the key, since it is what the dealer typed that has to survive the refusal.
        const QStringList written = onScreen();
        holdF10();
        if (code == kSinConfirmacion) {
            EXPECT_THAT(boxes.take().text, WarnsOfDoubtAbout(" - Ingreso de ", kShownOnTheBoard));
        } else {
            EXPECT_EQ(boxes.take().text, message);
        }
        // The key is still down when the box goes. This further repeat must neither send again nor
        // close the window.
        repeat(Qt::Key_F10);
        ASSERT_TRUE(entryIsOpen());
        EXPECT_EQ(onScreen(), written);
        // The log carries code and message whichever box was shown: a code of 0 is looked for as
        // ":: ERR-0: " and then the message.
        EXPECT_THAT(exchange.lastLogRow().text, HasText(QString(":: ERR-%1: %2").arg(code).arg(message)));
        EXPECT_EQ(exchange.lastLogRow().type, "2");
    }
    /// Holds F10 down and expects the question about the sale before, with "No" for default.
    void expectAsked() {
        // Only peeks at the question, so it is still open on return and the caller must answer it
        // with boxes.yes() or boxes.no().
        holdF10();
        const ui::Message question = boxes.peek();
        EXPECT_EQ(question.buttons, ui::Buttons::YesNoDefaultNo);
        EXPECT_EQ(question.title, kTituloSinConfirmacion);
        EXPECT_THAT(question.text, AsksAbout(" - Ingreso de ", kShownOnTheBoard));
    }
};

TEST_P(Sending, AnUnknownOutcomeIsAskedAboutBeforeTheNextSendAndAHeldKeySendsOnce) {
    // The variable belongs to the whole process, so the guard removes it even when an assertion
    // leaves the test early.
    const auto patient = qScopeGuard([] { qunsetenv("KOB_LINK_TIMEOUT_MS"); });
    const QString unknown = "No se puede obtener la confirmación del servidor ";
    qputenv("KOB_LINK_TIMEOUT_MS", "1000");
    writeSale();
    exchange.command({"reply-next", "drop"});
    expectKeptAfter(kSinConfirmacion, unknown);
    // The exchange has the order although its reply was dropped, which is why the desk cannot tell
    // what became of it. It is one order for all the strokes of the held key.
    EXPECT_EQ(exchange.orders().size(), 1);

    // "No", the default, sends nothing and changes nothing, and the next send asks again.
    const QStringList written = onScreen();
    expectAsked();
    boxes.no();
    EXPECT_FALSE(boxes.any());
    ASSERT_TRUE(entryIsOpen());
    EXPECT_EQ(onScreen(), written);
    EXPECT_EQ(exchange.orders().size(), 1);
    // Counted after the "No", so that the single row added below belongs to the send that "Yes"
    // allows; asking the question logs nothing.
    const std::size_t rows = exchange.logRows().size();

    expectAsked();
    exchange.command({"reply-next", "silence"});
    boxes.yes();
    EXPECT_THAT(boxes.take().text, WarnsOfDoubtAbout(" - Ingreso de ", kShownOnTheBoard));
    EXPECT_EQ(exchange.orders().size(), 2);
    EXPECT_EQ(exchange.logRows().size(), rows + 1);

    // After a definite refusal nothing is asked.
    expectAsked();
    exchange.replyNext(20);
    boxes.yes();
    EXPECT_EQ(boxes.take().text, "Accion cancelada porque no esta activa la sesion");
    qunsetenv("KOB_LINK_TIMEOUT_MS");
    holdF10();
    EXPECT_FALSE(boxes.any());
    EXPECT_FALSE(entryIsOpen());
    // The four are the dropped reply, the silence, the refusal with 20 and the send just accepted:
    // orders() counts what reached the exchange, not what it accepted. Only one of them is a
    // pending row of house 12, as the delete shows.
    EXPECT_EQ(exchange.orders().size(), 4);
    EXPECT_EQ(exchange.execute("delete from ttr_ordenes where ttr_codccm='12' and ttr_estado='P'"), 1);

    // Nor after a server that is not there, whose 0 is definite.
    writeSale();
    exchange.kill();
    // The second attempt is the one that matters: had the first left a doubt, the question would
    // come up here in place of the refusal. Each attempt adds one log row, however many strokes it
    // has.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const std::size_t rows = exchange.logRows().size();
        expectKeptAfter(0, "No se puede establecer comunicacion desde el equipo");
        EXPECT_EQ(exchange.logRows().size(), rows + 1);
    }
}

TEST_P(Sending, AWindowOpenedAfterAnUnknownOutcomeAsksWithTheBoardReadAgain) {
    const auto patient = qScopeGuard([] { qunsetenv("KOB_LINK_TIMEOUT_MS"); });
    qputenv("KOB_LINK_TIMEOUT_MS", "500");
    writeSale();
    exchange.command({"reply-next", "silence"});
    press(Qt::Key_F10);
    EXPECT_THAT(boxes.take().text, WarnsOfDoubtAbout(" - Ingreso de ", kShownOnTheBoard));
    // The window that met the doubt is closed here, so the question further down shows that the
    // doubt outlives it.
    press(Qt::Key_Escape);
    ASSERT_FALSE(entryIsOpen());

    // Stored after all, and no notification said so.
    const bool repos = QString(GetParam().market) == "R";
    exchange.query({"select practice.offer('OPER14', 'V', 'LETRAA', ?, 99.9, 10000, ?)", repos ? 7 : 2,
                    repos ? Value("r") : Value()});
    // The board must still lack the offer at this point, or finding it there later would not prove
    // that the board was read again.
    ASSERT_FALSE(column("ttr_valorx").contains("LETRAA"));
    writeSale();
    expectAsked();
    // Checked while the question is still open: the dealer has the fresh board in view before
    // choosing an answer.
    EXPECT_TRUE(columnOf(ventanas::FrmZANTO101000, "ttr_valorx").contains("LETRAA"));
    boxes.no();
    EXPECT_EQ(exchange.orders().size(), 1);
    expectAsked();
    boxes.yes();
    EXPECT_FALSE(entryIsOpen());
    EXPECT_EQ(exchange.orders().size(), 2);
}

INSTANTIATE_TEST_SUITE_P(Entry, Sending, testing::ValuesIn(kEntries), testing::PrintToStringParamName());

class Datagrams : public WatchedTerminal {
protected:
    // Binds to the exchange's address of that number, because the desk tells the server from a
    // stranger by the sender. Each datagram goes to all three ports, and the stage then runs so
    // that the desk can take it in before the next. An assertion that fails here leaves only this
    // helper, not the test.
    void sendToEveryPort(int from, const QByteArrayList& datagrams) {
        QUdpSocket sender;
        ASSERT_TRUE(sender.bind(QHostAddress(exchange.address(from))));
        for (const QByteArray& datagram : datagrams) {
            for (const int port : {ctx.config.gPuerto0, ctx.config.gPuerto1, ctx.config.gPuerto2}) {
                ASSERT_EQ(sender.writeDatagram(datagram, QHostAddress(ctx.config.gIpLocal), port), datagram.size());
            }
            stage.run({});
        }
    }
};

TEST_F(Datagrams, NoiseAndStrangersHaveNoEffect) {
    // The largest UDP payload over IPv4: 65535 less 20 bytes of IP header and 8 of UDP header. The
    // last text of the list fills it exactly, with 65506 nines and an x. The "9\0" needs its
    // explicit length, or it would shrink to a plain "9".
    constexpr int kLongest = 65507;
    QByteArrayList noise = {"",    " ",    "x",     "9x",
                            "27x", "x27",  "1\n",   "9 9",
                            "nan", "inf",  "0x1B",  "\xB2",
                            "-",   ".",    "28abc", QByteArray("9\0", 2),
                            "27,", "30-1", "27e",   QByteArray(kLongest - 1, '9') + 'x'};
    // A fixed seed, so that a failure comes back with the same bytes. The sizes run 3, 9, 27 and
    // so on up to 59049, ten datagrams in all.
    QRandomGenerator random(1);
    for (int size = 3; size <= kLongest; size *= 3) {
        noise += QByteArray(size, 0);
        std::ranges::generate(noise.back(), [&] { return static_cast<char>(random.bounded(256)); });
    }

    for (const char* market : {"O", "R"}) {
        enterMarket("OPER12", market);
        menu("Abrir_Todas");
        int statements = 0;
        // Set once the windows are open, so that their own reading is not counted.
        ctx.baseDeDatos.onStatement = [&](const db::Sql&) { ++statements; };
        // Two separate reasons to ignore a datagram: the noise has the server's address but no
        // valid content, while the plain numbers come from another address.
        sendToEveryPort(1, noise);
        sendToEveryPort(3, {"1", "2", "5", "7", "8", "9", "142", "143", "17", "27", "281", "30"});
        EXPECT_EQ(statements, 0);
        EXPECT_FALSE(boxes.any());

        // The main window and the auctions still hear the server.
        for (const char* datagram : {"1", "27"}) {
            // Also proves that the zero above was not due to ports that hear nothing. The count
            // restarts for each datagram, so that the first cannot answer for the second.
            statements = 0;
            sendToEveryPort(1, {datagram});
            EXPECT_TRUE(waitUntil([&] { return statements > 0; })) << datagram;
        }
        // The handler refers to a counter that ends with this round, so it must go before the
        // round does; leaving the market may run statements too.
        ctx.baseDeDatos.onStatement = {};
        menu("Salida");
    }
}

} // namespace
} // namespace kob::test
