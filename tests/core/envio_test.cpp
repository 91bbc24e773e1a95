#include "core/envio.h"

#include "support/terminal.h"

namespace kob::test {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;
using Envio = TerminalTest;

TEST(Registro, WrittenFieldsArePaddedAndTheOthersStayZero) {
    RegistroOrden orden;
    orden.texto(orden.CODOPE, "6");
    orden.texto(orden.TIPORD, "V");
    orden.texto(orden.CSERIE, "AÑ€");
    orden.texto(orden.CODCCP, "");
    orden.numero(orden.COMCCB, 0.25);
    orden.numero(orden.PRECIO, 99.5, " ");
    orden.texto(orden.REPSEC, "N");

    QByteArray expected(300, '\0');
    expected.replace(21, 3, "6  ").replace(42, 1, "V").replace(61, 13, "A\xD1\x80          ");
    expected.replace(104, 15, " 99.5          ").replace(175, 12, ".25         ");
    expected.replace(248, 3, "   ").replace(299, 1, "N");
    EXPECT_EQ(orden.image(), expected);
    std::vector<std::int32_t> lengths(48);
    lengths[1] = 1, lengths[8] = 3, lengths[14] = 5, lengths[23] = 3, lengths[47] = 1;
    EXPECT_EQ(orden.lengths(), lengths);
}

TEST(Registro, OnlyDecimalsAreEverDropped) {
    RegistroOrden orden;
    orden.numero(orden.COMCCB, 1234.123456789);
    EXPECT_EQ(orden[orden.COMCCB], "1234.1234567");
    EXPECT_EQ(orden.lengths()[orden.COMCCB], 12);
    orden.numero(orden.CTACOD, 123456.7);
    EXPECT_EQ(orden[orden.CTACOD], "123456");
    EXPECT_THROW(orden.numero(orden.CTACOD, 1234567), Error);
    EXPECT_THROW(orden.numero(orden.CTACOD, {}), Error);
    EXPECT_THROW(orden.texto(orden.CODCCP, "1234"), Error);
    EXPECT_THROW(orden.texto(orden.CODCCP, "中"), Error);
}

TEST_F(Envio, SessionAndSignalRecordsArriveByteForByte) {
    signIn("OPER12");
    EXPECT_EQ(EnviarSesion(ctx, OperacionSesion::Ingreso), kAceptado);
    EXPECT_EQ(EnviarSesion(ctx, OperacionSesion::SalidaDelMercado), kAceptado);
    EXPECT_EQ(EnviarSenal(ctx), kAceptado);

    const std::vector<SentRecord> sent = exchange.records(wire::Kind::Session);
    const std::string user = "OPER12               ";
    const std::string common = user + exchange.address(2).leftJustified(16).toStdString() + user + "12 OC";
    EXPECT_EQ(std::tuple(sent.at(0).record, sent[0].operation, sent[0].flag), std::tuple(common + '\0', 1, 1));
    EXPECT_EQ(std::tuple(sent.at(1).record, sent[1].operation, sent[1].flag), std::tuple(common + 'O', 31, 0));
    EXPECT_THAT(sent[0].lengths, ElementsAre(6, exchange.address(2).size(), 6, 2, 0, 0, 0));
    EXPECT_EQ(exchange.records(wire::Kind::Signal).at(0).record, user + "28 12 \0"s);
}

TEST_F(Envio, ATroubledServerGetsEachRecordAtMostOnce) {
    signIn("OPER12");
    qputenv("KOB_LINK_TIMEOUT_MS", "1500");
    for (const char* trouble : {"silence", "drop"}) {
        exchange.command({"reply-next", trouble});
        EXPECT_EQ(EnviarOrden(ctx, {}), 79) << trouble;
    }
    qunsetenv("KOB_LINK_TIMEOUT_MS");
    EXPECT_EQ(exchange.orders().size(), 2);
    ctx.config.gIpServidor = exchange.address(9);
    EXPECT_EQ(EnviarOrden(ctx, {}), 0);

    ctx.enlace = link::DealingLibrary("/nowhere/libnone.so");
    call([this] { EnviarOrden(ctx, {}); });
    EXPECT_THAT(boxes.take().text, HasText("biblioteca de negociación"));
}

TEST_F(Envio, OnlyARecordAfterOneWithoutConfirmationIsAskedAbout) {
    struct Plain : ui::Window {
        explicit Plain(ui::Desktop& desktop) : Window(desktop, {"Plain", "Plain", 3000, 2000}) {}
    };
    std::shared_ptr<Plain> window;
    call([&] { (window = ctx.desktop.load<Plain>(ctx.desktop))->show(); });
    EnviosEnDuda enDuda(ctx, *window);
    std::vector<QString> sent;
    // The reply to the record of the row, or nothing when it was held back. A question leaves the call waiting.
    std::optional<int> result;
    const auto send = [&](const QString& row, int reply) {
        result = -1;
        call([&, row, reply] {
            result = enDuda.enviar([&sent, row, reply] { return sent.push_back(row), reply; }, row);
        });
    };
    const auto asked = [&](bool yes) {
        const ui::Message question = yes ? boxes.yes() : boxes.no();
        EXPECT_EQ(std::pair(question.text, question.title),
                  std::pair(QString(kPreguntaSinConfirmacion), QString(kTituloSinConfirmacion)));
        return result;
    };

    send("A", kSinConfirmacion);
    EXPECT_FALSE(boxes.any());
    EXPECT_EQ(result, kSinConfirmacion);
    // The next record asks, whichever row it is of, and "No" holds it back.
    send("B", kAceptado);
    EXPECT_EQ(asked(false), std::nullopt);
    send("B", 31);
    EXPECT_EQ(asked(true), 31);
    EXPECT_EQ(sent, std::vector<QString>({"A", "B"}));
    // A definite reply, 0 too, asks nothing of the next record; but the row in doubt asks until one of its own is.
    send("C", 0);
    send("", kAceptado);
    EXPECT_FALSE(boxes.any());
    EXPECT_EQ(result, kAceptado);
    send("A", 20);
    EXPECT_EQ(asked(true), 20);
    send("A", kAceptado);
    EXPECT_FALSE(boxes.any());
    EXPECT_EQ(sent, std::vector<QString>({"A", "B", "C", "", "A", "A"}));

    // The same window opened again knows nothing of its last reply, but still of the row in doubt.
    send("D", kSinConfirmacion);
    EnviosEnDuda again(ctx, *window);
    call([&] { result = again.enviar([] { return kAceptado; }, "E"); });
    EXPECT_FALSE(boxes.any());
    result = -1;
    call([&] { result = again.enviar([] { return kAceptado; }, "D"); });
    EXPECT_EQ(asked(true), kAceptado);
}

TEST_F(Envio, ARefusalIsLoggedWithItsCodeAndMessage) {
    signIn("OPER12");
    EXPECT_EQ(AnotarRespuesta(ctx, "Ventana", "Baja", 31, "1234"),
              "Operación no realizada. Oferta 1234 no está disponible");
    EXPECT_EQ(exchange.lastLogRow().text, "Baja :: ERR-31: Operación no realizada. Oferta 1234 no está disponible");
    EXPECT_EQ(exchange.lastLogRow().type, "2");
    EXPECT_EQ(Manejo_Errores(33), "Opción Invalida .... Revise la version de su programa.");
}

} // namespace
} // namespace kob::test
