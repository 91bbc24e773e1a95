#include "core/envio.h"

#include <QFile>

#include "core/log_local.h"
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

/// A window of a kind of its own, that sends whatever the test has it send.
struct Plain : ui::Window {
    Plain(ui::Desktop& desktop, const QString& name) : Window(desktop, {name, "Plain " + name, 3000, 2000}) {}
};

class Dudas : public TerminalTest {
protected:
    void SetUp() override { signIn("OPER12"); }

    std::shared_ptr<Plain> load(const QString& name) {
        std::shared_ptr<Plain> window;
        call([&] { (window = ctx.desktop.load<Plain>(ctx.desktop, name))->show(); });
        return window;
    }
    /// Sends the record of the row, which gets that reply. A question leaves the call waiting.
    void send(EnviosEnDuda& enDuda, const QString& row, int reply) {
        result = -1;
        call([&, row, reply] {
            result =
                enDuda.enviar([this, row, reply] { return sent.push_back(row), reply; }, {"Envio " + row, {}, row});
        });
    }
    /// Answers the question, which must be the plain one with "No" for default, and gives the reply that followed.
    std::optional<int> asked(bool yes) {
        EXPECT_EQ(boxes.peek().buttons, ui::Buttons::YesNoDefaultNo);
        const ui::Message question = yes ? boxes.yes() : boxes.no();
        EXPECT_EQ(std::pair(question.text, question.title),
                  std::pair(QString(kPreguntaSinConfirmacion), QString(kTituloSinConfirmacion)));
        return result;
    }
    db::Recordset local(const QString& sql) {
        return db::CipherFile(ctx.desk.file(kArchivoDeLog), ctx.desk.localLogPassword).run(sql);
    }

    std::vector<QString> sent;
    /// The reply to the last record, or nothing when it was held back.
    std::optional<int> result;
};

TEST_F(Dudas, OnlyARecordAfterOneWithoutConfirmationIsAskedAbout) {
    const std::shared_ptr<Plain> window = load("Plain");
    EnviosEnDuda enDuda(ctx, *window);

    send(enDuda, "A", kSinConfirmacion);
    EXPECT_FALSE(boxes.any());
    EXPECT_EQ(result, kSinConfirmacion);
    // The next record asks, whichever row it is of, and "No" holds it back.
    send(enDuda, "B", kAceptado);
    EXPECT_EQ(asked(false), std::nullopt);
    send(enDuda, "B", 31);
    EXPECT_EQ(asked(true), 31);
    EXPECT_EQ(sent, std::vector<QString>({"A", "B"}));
    // A definite reply, 0 too, asks nothing of the next record; but the row in doubt asks until one of its own is.
    send(enDuda, "C", 0);
    send(enDuda, "", kAceptado);
    EXPECT_FALSE(boxes.any());
    EXPECT_EQ(result, kAceptado);
    send(enDuda, "A", 20);
    EXPECT_EQ(asked(true), 20);
    send(enDuda, "A", kAceptado);
    EXPECT_FALSE(boxes.any());
    EXPECT_EQ(sent, std::vector<QString>({"A", "B", "C", "", "A", "A"}));
    EXPECT_TRUE(local("select id from ttr_envio_en_curso").empty());
}

TEST_F(Dudas, TheDoubtBelongsToTheKindOfWindowAndLastsTheDay) {
    const std::shared_ptr<Plain> window = load("Plain");
    const std::shared_ptr<Plain> other = load("Other");
    {
        EnviosEnDuda enDuda(ctx, *window);
        send(enDuda, "", kSinConfirmacion);
        send(enDuda, "D", kSinConfirmacion);
        EXPECT_EQ(asked(true), kSinConfirmacion);
    }
    // A window of the same kind opened again asks, and one of another kind does not.
    EnviosEnDuda otra(ctx, *other);
    send(otra, "", kAceptado);
    EXPECT_FALSE(boxes.any());
    EnviosEnDuda again(ctx, *window);
    send(again, "", kAceptado);
    EXPECT_EQ(asked(true), kAceptado);
    send(again, "E", kAceptado);
    EXPECT_FALSE(boxes.any());
    send(again, "D", kAceptado);
    EXPECT_EQ(asked(true), kAceptado);

    // Another trading day asks nothing, and forgets what the file kept of the last one.
    send(again, "D", kSinConfirmacion);
    ctx.mercado.gFechaServidor = ctx.mercado.gFechaServidor.addDays(1);
    send(again, "D", kAceptado);
    EXPECT_FALSE(boxes.any());
    EXPECT_TRUE(local("select id from ttr_envio_en_curso").empty());
}

TEST_F(Dudas, ARecordLeftAtTheServerIsLoggedOnceAtTheNextStartAndStaysInDoubt) {
    const std::shared_ptr<Plain> window = load("Plain");
    {
        // The program that sent it ended before the reply.
        EnviosEnCurso anterior(ctx);
        anterior.salida({"Plain", "F", "Origen", "Envio F :: ERR-79: sin confirmación"});
    }
    const auto kept = [&] {
        return local("select ttr_tiplog||' '||ttr_orilog||' '||ttr_codusu||' '||ttr_codcas||' '||ttr_suceso "
                     "from ttr_log_cliente where ttr_logenv=0");
    };
    EXPECT_TRUE(kept().empty());
    ctx.enviosEnCurso.recuperar();
    ctx.enviosEnCurso.recuperar();
    ASSERT_EQ(kept().size(), 1);
    EXPECT_EQ(kept().first()[1], "2 Origen OPER12 12 Envio F :: ERR-79: sin confirmación");
    call([&] { EnvioLocLocal(ctx); });
    EXPECT_EQ(exchange.lastLogRow().text, "Envio F :: ERR-79: sin confirmación");
    EXPECT_EQ(exchange.lastLogRow().origin, "Origen");

    EnviosEnDuda enDuda(ctx, *window);
    send(enDuda, "G", kAceptado);
    EXPECT_EQ(asked(true), kAceptado);
    send(enDuda, "F", kAceptado);
    EXPECT_EQ(asked(true), kAceptado);
    send(enDuda, "F", kAceptado);
    EXPECT_FALSE(boxes.any());
}

TEST_F(Dudas, ARecordThatCannotBeNotedDoesNotLeave) {
    const std::shared_ptr<Plain> window = load("Plain");
    EnviosEnDuda enDuda(ctx, *window);
    ASSERT_TRUE(QFile::remove(ctx.desk.file(kArchivoDeLog)));
    send(enDuda, "", kAceptado);
    EXPECT_THAT(boxes.take().text, HasText("No se puede usar la base de datos local"));
    EXPECT_TRUE(sent.empty());
}

TEST_F(Dudas, AFailedLibraryLeavesNothingInDoubt) {
    const std::shared_ptr<Plain> window = load("Plain");
    EnviosEnDuda enDuda(ctx, *window);
    ctx.enlace = link::DealingLibrary("/nowhere/libnone.so");
    call([&] { enDuda.enviar([&] { return EnviarOrden(ctx, {}); }, {"Envio"}); });
    EXPECT_THAT(boxes.take().text, HasText("biblioteca de negociación"));
    send(enDuda, "", kAceptado);
    EXPECT_FALSE(boxes.any());
    EXPECT_EQ(result, kAceptado);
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
