// A dealing server in trouble, and strangers on the desk's ports.

#include <QRandomGenerator>
#include <QScopeGuard>
#include <QUdpSocket>

#include "faults/entries.h"

namespace kob::test {
namespace {

class Sending : public InEachEntry {
protected:
    void holdF10() {
        press(Qt::Key_F10);
        for (int stroke = 0; stroke < 10; ++stroke) {
            repeat(Qt::Key_F10);
        }
    }
    QStringList onScreen() const {
        QStringList texts;
        for (const auto& [field, typed] : GetParam().sale) {
            texts += text(field);
        }
        return texts;
    }
    void expectKeptAfter(const QString& message) {
        const QStringList written = onScreen();
        holdF10();
        EXPECT_EQ(boxes.take().text, message);
        repeat(Qt::Key_F10);
        ASSERT_TRUE(entryIsOpen());
        EXPECT_EQ(onScreen(), written);
        EXPECT_THAT(exchange.lastLogRow().text, HasText(message.trimmed()));
    }
};

TEST_P(Sending, AServerInTroubleLeavesTheOfferOnScreenAndAHeldKeySendsItOnce) {
    const auto patient = qScopeGuard([] { qunsetenv("KOB_LINK_TIMEOUT_MS"); });
    writeSale();
    std::size_t sent = 0;
    for (const char* trouble : {"drop", "silence"}) {
        qputenv("KOB_LINK_TIMEOUT_MS", "1000");
        exchange.command({"reply-next", trouble});
        expectKeptAfter("No se puede obtener la confirmación del servidor ");
        EXPECT_EQ(exchange.orders().size(), ++sent) << trouble;
    }

    qunsetenv("KOB_LINK_TIMEOUT_MS");
    holdF10();
    EXPECT_FALSE(entryIsOpen());
    EXPECT_EQ(exchange.orders().size(), sent + 1);
    EXPECT_EQ(exchange.execute("delete from ttr_ordenes where ttr_codccm='12' and ttr_estado='P'"), 1);

    writeSale();
    exchange.kill();
    expectKeptAfter("No se puede establecer comunicacion desde el equipo");
}

INSTANTIATE_TEST_SUITE_P(Entry, Sending, testing::ValuesIn(kEntries), testing::PrintToStringParamName());

class Datagrams : public WatchedTerminal {
protected:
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
    constexpr int kLongest = 65507;
    QByteArrayList noise = {"",    " ",    "x",     "9x",
                            "27x", "x27",  "1\n",   "9 9",
                            "nan", "inf",  "0x1B",  "\xB2",
                            "-",   ".",    "28abc", QByteArray("9\0", 2),
                            "27,", "30-1", "27e",   QByteArray(kLongest - 1, '9') + 'x'};
    QRandomGenerator random(1);
    for (int size = 3; size <= kLongest; size *= 3) {
        noise += QByteArray(size, 0);
        std::ranges::generate(noise.back(), [&] { return static_cast<char>(random.bounded(256)); });
    }

    for (const char* market : {"O", "R"}) {
        enterMarket("OPER12", market);
        menu("Abrir_Todas");
        int statements = 0;
        ctx.baseDeDatos.onStatement = [&](const db::Sql&) { ++statements; };
        sendToEveryPort(1, noise);
        sendToEveryPort(3, {"1", "2", "5", "7", "8", "9", "142", "143", "17", "27", "281", "30"});
        EXPECT_EQ(statements, 0);
        EXPECT_FALSE(boxes.any());

        // The main window and the auctions still hear the server.
        for (const char* datagram : {"1", "27"}) {
            statements = 0;
            sendToEveryPort(1, {datagram});
            EXPECT_TRUE(waitUntil([&] { return statements > 0; })) << datagram;
        }
        ctx.baseDeDatos.onStatement = {};
        menu("Salida");
    }
}

} // namespace
} // namespace kob::test
