#include "core/envio.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QThread>

#include <sqlite3.h>

#include "core/store/log_local.h"
#include "core/ventana.h"
#include "support/faulty_disk.h"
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

// A lost connection that reaches the trap under a command, with its row written, ends the program under a box that says
// first that the record was not sent.
TEST_F(Envio, ALostConnectionTrappedUnderACommandSaysFirstThatNothingWasSent) {
    signIn("OPER12");
    call([this] {
        const ComandoDeEnvio comando(ctx);
        throw Error(Error::kLostConnection, "Se cortó la conexión");
    });
    const ui::Message box = boxes.take();
    EXPECT_EQ(box.title, "Error de Conexión");
    EXPECT_EQ(box.text, "El registro no se envió.\r\n\r\nNo hay conexión con la base de datos. Contacte con el "
                        "Administrador del sistema");
    EXPECT_EQ(exitStatus(), EXIT_FAILURE);
    EXPECT_EQ(exchange.lastLogRow().text, "Se cortó la conexión");
}

/// A window that sends whatever the test has it send.
struct Plain : ui::Window {
    Plain(ui::Desktop& desktop, const QString& name) : Window(desktop, {name, "Plain " + name, 3000, 2000}) {}
};

constexpr char kShown[] = "La ventana de prueba muestra si lo fue.";
/// The test window tells no refusal: the tests read it from the reply.
constexpr auto kEnLaVentana = EnviosEnDuda::Rechazos::EnLaVentana;

class Dudas : public TerminalTest {
protected:
    void SetUp() override {
        faulty_disk::install();
        signIn("OPER12");
    }

    std::shared_ptr<Plain> load(const QString& name) {
        std::shared_ptr<Plain> window;
        call([&] { (window = ctx.desktop.load<Plain>(ctx.desktop, name))->show(); });
        return window;
    }
    /// Sends the record of the row, which gets that reply. A question leaves the call waiting. `atTheReply` runs
    /// while the record is at the server.
    void send(EnviosEnDuda& enDuda, const QString& row, int reply, const std::function<void()>& atTheReply = {}) {
        result.reset();
        call([&, row, reply, atTheReply] {
            const ComandoDeEnvio comando(ctx);
            const std::optional<Respuesta> respuesta = enDuda.enviar(
                [&, row, reply] {
                    if (atTheReply) {
                        atTheReply();
                    }
                    return sent.push_back(row), reply;
                },
                {"Envio " + row, {}, row, kShown});
            result = respuesta ? std::optional(respuesta->codigo) : std::nullopt;
            shown = respuesta && respuesta->rechazo ? *respuesta->rechazo : QString();
        });
    }
    /// Answers the question, which must have "No" for default and name the row's record, and gives the reply that
    /// followed.
    std::optional<int> asked(bool yes, const QString& about) {
        EXPECT_EQ(boxes.peek().buttons, ui::Buttons::YesNoDefaultNo);
        const ui::Message question = yes ? boxes.yes() : boxes.no();
        EXPECT_EQ(question.title, kTituloSinConfirmacion);
        EXPECT_THAT(question.text, AsksAbout("Envio " + about, kShown));
        return result;
    }
    /// The records in doubt for a record of that kind and row, as the next start reads them from the file.
    QStringList inDoubtOnFile(const QString& row, ClaseDeEnvio clase = ClaseDeEnvio::Orden) {
        QStringList acciones;
        for (const RegistroEnDuda& registro : EnviosEnCurso(ctx).enDuda(clase, row)) {
            acciones << registro.accion;
        }
        return acciones;
    }
    /// Notes the row's record as the window would, and leaves it at the server, as a desk killed before the reply does.
    void leaveAtTheServer(const Plain& window, const QString& row) {
        ctx.enviosEnCurso.salida({.clase = ClaseDeEnvio::Orden,
                                  .ventana = window.name(),
                                  .fila = row,
                                  .origen = window.caption(),
                                  .accion = "Envio " + row,
                                  .muestra = kShown,
                                  .hora = ctx.enviosEnCurso.horaDeSalida(),
                                  .textoEnDuda = "Envio " + row + " :: ERR-79: sin confirmación"});
    }
    /// What the next start does with the file: it logs what was left in flight, and forwards what is kept.
    void startAgain() {
        ctx.enviosEnCurso.recuperar();
        EnvioLocLocal(ctx);
    }
    /// The central log's rows of the records sent, with their type.
    QStringList logged() {
        QStringList rows;
        for (const LogRow& row : exchange.logRows()) {
            if (row.text.startsWith("Envio ")) {
                rows << row.type + ' ' + row.text;
            }
        }
        return rows;
    }
    /// The central log's error rows, as code, origin and text.
    QStringList errorsLogged() {
        QStringList rows;
        for (const LogRow& row : exchange.logRows()) {
            if (row.type == "3") {
                rows << QString::number(row.code) + ' ' + row.origin + ": " + row.text;
            }
        }
        return rows;
    }
    /// Has the central log refuse the rows of that text, as a constraint does, until `stopRefusing`.
    void refuse(const QString& text) { refuseRowsWhere("ttr_suceso = '" + text + "'"); }
    void refuseRowsWhere(const QString& condition) {
        exchange.execute("alter table ttr_log_cliente add constraint refused check (not (" + condition + "))");
    }
    void stopRefusing() { exchange.execute("alter table ttr_log_cliente drop constraint refused"); }
    static constexpr char kRefused[] = "violates check constraint \"refused\"";

    db::Recordset local(const QString& sql) {
        return db::CipherFile(ctx.desk.file(kArchivoDeLog), ctx.desk.localLogPassword).run(sql);
    }
    /// After a failure around the row of an accepted "A": a sale "B" shows nothing, and both rows reach the central log
    /// once, as the next start finds them too, with none left waiting in the file.
    void expectTheNextSaleAndTheNextStartToLogEachOnce(EnviosEnDuda& enDuda) {
        send(enDuda, "B", kAceptado);
        EXPECT_FALSE(boxes.any());
        EXPECT_THAT(logged(), ElementsAre("1 Envio A", "1 Envio B"));
        startAgain();
        EXPECT_THAT(logged(), ElementsAre("1 Envio A", "1 Envio B"));
        EXPECT_TRUE(local("select id from ttr_log_cliente where ttr_logenv<>-1").empty());
    }

    std::vector<QString> sent;
    /// The reply to the last record, or nothing when it was held back, and what the window is to show.
    std::optional<int> result;
    QString shown;
};

TEST_F(Dudas, OnlyARecordAfterOneWithoutConfirmationIsAskedAbout) {
    const std::shared_ptr<Plain> window = load("Plain");
    EnviosEnDuda enDuda(ctx, *window, ClaseDeEnvio::Orden, {}, kEnLaVentana);

    send(enDuda, "A", kSinConfirmacion);
    EXPECT_FALSE(boxes.any());
    EXPECT_EQ(result, kSinConfirmacion);
    EXPECT_THAT(inDoubtOnFile(""), ElementsAre("Envio A"));
    // The next record asks, whichever row it is of, and "No" holds it back.
    send(enDuda, "B", kAceptado);
    EXPECT_EQ(asked(false, "A"), std::nullopt);
    send(enDuda, "B", 31);
    EXPECT_EQ(asked(true, "A"), 31);
    EXPECT_EQ(sent, std::vector<QString>({"A", "B"}));
    // A definite reply, 0 too, asks nothing of the next record; but the row in doubt asks until one of its own is.
    EXPECT_THAT(inDoubtOnFile(""), testing::IsEmpty());
    EXPECT_THAT(inDoubtOnFile("A"), ElementsAre("Envio A"));
    send(enDuda, "C", 0);
    send(enDuda, "", kAceptado);
    EXPECT_FALSE(boxes.any());
    EXPECT_EQ(result, kAceptado);
    send(enDuda, "A", 20);
    EXPECT_EQ(asked(true, "A"), 20);
    EXPECT_THAT(inDoubtOnFile("A"), testing::IsEmpty());
    send(enDuda, "A", kAceptado);
    EXPECT_FALSE(boxes.any());
    EXPECT_EQ(sent, std::vector<QString>({"A", "B", "C", "", "A", "A"}));
    EXPECT_TRUE(local("select id from ttr_envio_en_curso").empty());
}

// The pointer shows the wait while the record is at the server, and the arrow under the boxes, which wait for the
// dealer instead; whichever way the command ends, it is the dealer's own again.
TEST_F(Dudas, ThePointerShowsTheWaitForTheServerAndTheArrowUnderTheBoxes) {
    const std::shared_ptr<Plain> window = load("Plain");
    EnviosEnDuda enDuda(ctx, *window, ClaseDeEnvio::Orden);
    const auto pointer = []() -> std::optional<Qt::CursorShape> {
        const QCursor* shown = QGuiApplication::overrideCursor();
        return shown ? std::optional(shown->shape()) : std::nullopt;
    };
    std::optional<Qt::CursorShape> atTheServer;
    send(enDuda, "A", kSinConfirmacion, [&] { atTheServer = pointer(); });
    EXPECT_EQ(atTheServer, Qt::WaitCursor);
    EXPECT_THAT(boxes.peek().text, HasText("Envio A"));
    EXPECT_EQ(pointer(), Qt::ArrowCursor);
    boxes.take();
    EXPECT_EQ(pointer(), std::nullopt);

    // The dealing library fails before the record leaves: the trap's box says first that it was not sent.
    send(enDuda, "B", kAceptado, [] { throw Error(Error::kFileNotFound, "Falta la biblioteca de negociación"); });
    EXPECT_EQ(asked(true, "A"), std::nullopt);
    EXPECT_EQ(boxes.take().text, "El registro no se envió:\r\nEnvio B\r\n\r\n53 Falta la biblioteca de negociación");
    EXPECT_EQ(pointer(), std::nullopt);
    // The click that answered it ends what the command said: the next error is the system's alone.
    call([] { throw Error(4243, "Otra falla"); });
    EXPECT_EQ(boxes.take().text, "4243 Otra falla");
}

// The second record of a command fails in its question, before it leaves: the trap's box says what the first got, and
// then that the second was not sent.
TEST_F(Dudas, AnErrorBeforeTheSecondRecordLeavesIsToldAfterWhatTheFirstGot) {
    const std::shared_ptr<Plain> window = load("Plain");
    EnviosEnDuda enDuda(
        ctx, *window, ClaseDeEnvio::Orden,
        [](const std::vector<RegistroEnDuda>&, const Anotacion&) -> bool { throw Error(4242, "Falla de la pregunta"); },
        kEnLaVentana);
    call([&] {
        const ComandoDeEnvio comando(ctx);
        for (const QString row : {"A", "B"}) {
            enDuda.enviar([&] { return sent.push_back(row), kSinConfirmacion; }, {"Envio " + row, {}, row, kShown});
        }
    });
    const ui::Message box = boxes.take();
    EXPECT_EQ(box.title, "Error de sistema");
    EXPECT_TRUE(box.text.startsWith("El registro no obtuvo la confirmación del servidor")) << box.text.toStdString();
    EXPECT_THAT(box.text, HasText("Envio A"));
    EXPECT_TRUE(box.text.endsWith("\r\n\r\nEl registro no se envió:\r\nEnvio B\r\n\r\n4242 Falla de la pregunta"))
        << box.text.toStdString();
    EXPECT_EQ(sent, std::vector<QString>({"A"}));
}

TEST_F(Dudas, TheDoubtBelongsToTheKindOfRecordAndLastsTheDay) {
    const std::shared_ptr<Plain> window = load("Plain");
    const std::shared_ptr<Plain> other = load("Other");
    {
        EnviosEnDuda enDuda(ctx, *window, ClaseDeEnvio::Orden, {}, kEnLaVentana);
        send(enDuda, "", kSinConfirmacion);
        send(enDuda, "D", kSinConfirmacion);
        EXPECT_EQ(asked(true, ""), kSinConfirmacion);
    }
    // Another window that sends the same kind asks, and names both; one of another kind does not.
    EnviosEnDuda subastas(ctx, *other, ClaseDeEnvio::Subasta, {}, kEnLaVentana);
    send(subastas, "", kAceptado);
    EXPECT_FALSE(boxes.any());
    EnviosEnDuda otra(ctx, *other, ClaseDeEnvio::Orden, {}, kEnLaVentana);
    send(otra, "", kAceptado);
    EXPECT_THAT(boxes.peek().text, HasText("Los 2 registros anteriores"));
    EXPECT_EQ(asked(true, "D"), kAceptado);
    EXPECT_THAT(inDoubtOnFile(""), testing::IsEmpty());
    EXPECT_THAT(inDoubtOnFile("D"), ElementsAre("Envio D"));
    EnviosEnDuda again(ctx, *window, ClaseDeEnvio::Orden, {}, kEnLaVentana);
    send(again, "E", kAceptado);
    EXPECT_FALSE(boxes.any());
    send(again, "D", kAceptado);
    EXPECT_EQ(asked(true, "D"), kAceptado);

    // A server's clock put back is no other trading day: the doubt holds, in the file too, while a doubt of an earlier
    // day ends.
    send(again, "D", kSinConfirmacion);
    const QDate dia = ctx.mercado.gFechaServidor;
    ctx.mercado.gFechaServidor = dia.addDays(-2);
    send(again, "F", kSinConfirmacion);
    EXPECT_EQ(asked(true, "D"), kSinConfirmacion);
    ctx.mercado.gFechaServidor = dia.addDays(-1);
    send(again, "E", kAceptado);
    EXPECT_EQ(asked(true, "D"), kAceptado);
    EXPECT_THAT(inDoubtOnFile("D"), ElementsAre("Envio D"));
    EXPECT_THAT(inDoubtOnFile("F"), testing::IsEmpty());

    // Another trading day asks nothing, and forgets what the file kept of the last one.
    ctx.mercado.gFechaServidor = dia.addDays(1);
    EXPECT_THAT(inDoubtOnFile("D"), testing::IsEmpty());
    send(again, "D", kAceptado);
    EXPECT_FALSE(boxes.any());
    EXPECT_TRUE(local("select id from ttr_envio_en_curso").empty());
}

TEST_F(Dudas, TheQuestionAndTheBoxNameTheRecordsInDoubtTheLatestFirst) {
    const std::shared_ptr<Plain> window = load("Plain");
    EnviosEnDuda enDuda(ctx, *window, ClaseDeEnvio::Orden, {}, kEnLaVentana);
    send(enDuda, "A", kSinConfirmacion);
    // The box keeps the system's text and names the record, which the log row of the 79 has as the note does.
    EXPECT_THAT(shown, WarnsOfDoubtAbout(" - Envio A\r\n", kShown));
    EXPECT_EQ(exchange.lastLogRow().text, "Envio A :: ERR-79: No se puede obtener la confirmación del servidor ");
    EXPECT_EQ(local("select ttr_suceso from ttr_envio_en_curso").first()[1], exchange.lastLogRow().text);
    for (const char* row : {"B", "C", "D"}) {
        send(enDuda, row, kSinConfirmacion);
        boxes.yes();
    }
    send(enDuda, "E", kAceptado);
    const QString question = boxes.no().text;
    EXPECT_THAT(question, HasText("Los 4 registros anteriores no obtuvieron la confirmación del servidor"));
    // Each on a line of its own, after the time it left.
    EXPECT_TRUE(QRegularExpression("\r\n\\d\\d:\\d\\d:\\d\\d - Envio D\r\n").match(question).hasMatch())
        << question.toStdString();
    const qsizetype d = question.indexOf("Envio D"), c = question.indexOf("Envio C"), b = question.indexOf("Envio B");
    EXPECT_TRUE(d < c && c < b) << question.toStdString();
    EXPECT_THAT(question, testing::Not(HasText("Envio A")));
    EXPECT_THAT(question, HasText("y 1 más\r\n\r\n" + QString(kShown) +
                                  "\r\n\r\nEl registro que se enviará es uno nuevo, no uno de los anteriores:\r\n"
                                  "Envio E\r\n\r\n¿Desea enviar el registro nuevo?"));
    EXPECT_EQ(question.count(kShown), 1);

    // The words of one in doubt again are the same record again, which makes two should the earlier be stored.
    send(enDuda, "C", kAceptado);
    EXPECT_EQ(boxes.peek().buttons, ui::Buttons::YesNoDefaultNo);
    EXPECT_THAT(boxes.no().text, HasText("\r\n\r\nEl registro que se enviará es uno de los anteriores otra vez:\r\n"
                                         "Envio C\r\nSi aquel quedó registrado, con este serán dos.\r\n\r\n"
                                         "¿Desea enviarlo otra vez?"));
}

// A command that sends one record for each of several rows asks once for all those still to go, and names the first.
TEST(PreguntaSinConfirmacion, CountsTheRecordsThatAreToLeave) {
    const std::vector<RegistroEnDuda> enDuda{{"Envio A", QDateTime(QDate(2025, 3, 5), QTime(10, 0)), "Muestra A."}};
    const struct {
        const char* accion;
        int salientes;
        const char* final;
    } casos[] = {
        {"Envio B", 1, "Envio B\r\n\r\n¿Desea enviar el registro nuevo?"},
        {"Envio B", 2,
         "Envio B\r\nDespués de él se enviará 1 registro más.\r\n\r\n¿Desea enviar los 2 registros nuevos?"},
        {"Envio B", 3,
         "Envio B\r\nDespués de él se enviarán 2 registros más.\r\n\r\n¿Desea enviar los 3 registros nuevos?"},
        {"Envio A", 1, "serán dos.\r\n\r\n¿Desea enviarlo otra vez?"},
        {"Envio A", 2,
         "serán dos.\r\nDespués de él se enviará 1 registro más.\r\n\r\n¿Desea enviarlo otra vez, y después de él el "
         "otro registro?"},
        {"Envio A", 4,
         "serán dos.\r\nDespués de él se enviarán 3 registros más.\r\n\r\n¿Desea enviarlo otra vez, y después de él "
         "los otros 3 registros?"},
    };
    for (const auto& caso : casos) {
        const QString pregunta = PreguntaSinConfirmacion(enDuda, {.accion = caso.accion}, caso.salientes);
        EXPECT_TRUE(pregunta.endsWith(caso.final)) << caso.salientes << ' ' << pregunta.toStdString();
        EXPECT_THAT(pregunta, AsksAbout("Envio A", "Muestra A."));
        EXPECT_EQ(NewRecordOf(pregunta), caso.accion);
    }
}

TEST_F(Dudas, AYesAskedAheadHoldsForTheRecordOfItsOwnEventOnly) {
    const std::shared_ptr<Plain> window = load("Plain");
    EnviosEnDuda enDuda(ctx, *window, ClaseDeEnvio::Subasta, {}, kEnLaVentana);
    send(enDuda, "", kSinConfirmacion);
    // Asked ahead and let go within the event, as a mark's tick is: one question.
    call([&] {
        const ComandoDeEnvio comando(ctx);
        if (enDuda.permite({})) {
            enDuda.enviar([this] { return sent.push_back("marca"), kSinConfirmacion; }, {"Envio marca"});
        }
    });
    boxes.yes();
    EXPECT_FALSE(boxes.any());
    EXPECT_EQ(sent.back(), "marca");
    // A "Sí" whose record never left, as when a refill drops the tick, lets nothing else go later.
    call([&] { enDuda.permite({}); });
    boxes.yes();
    send(enDuda, "", kAceptado);
    EXPECT_EQ(asked(true, "marca"), kAceptado);
    // Nor does one given to a row let another row's record go, even within its event.
    send(enDuda, "", kSinConfirmacion);
    call([&] {
        const ComandoDeEnvio comando(ctx);
        if (enDuda.permite({.fila = "A"})) {
            enDuda.enviar([this] { return sent.push_back("B"), kAceptado; }, {"Envio B", {}, "B"});
        }
    });
    boxes.yes();
    EXPECT_THAT(boxes.no().text, AsksAbout("Envio ", kShown));
    EXPECT_NE(sent.back(), "B");
}

// A record cannot be doubled by one of the other market, whose windows do not show it: each market asks about its
// own, on the same day also after the dealer comes back to it.
TEST_F(Dudas, TheDoubtStaysInTheMarketOfItsRecord) {
    const std::shared_ptr<Plain> window = load("Plain");
    EnviosEnDuda enDuda(ctx, *window, ClaseDeEnvio::Orden, {}, kEnLaVentana);
    send(enDuda, "S", kSinConfirmacion);
    ctx.mercado.gMercado = "R";
    send(enDuda, "R", kSinConfirmacion);
    EXPECT_FALSE(boxes.any());
    EXPECT_THAT(inDoubtOnFile(""), ElementsAre("Envio R"));
    // A definite reply in one market ends no doubt of the other.
    send(enDuda, "", kAceptado);
    EXPECT_THAT(boxes.peek().text, testing::Not(HasText("Envio S")));
    EXPECT_EQ(asked(true, "R"), kAceptado);

    ctx.mercado.gMercado = "O";
    EXPECT_THAT(inDoubtOnFile(""), ElementsAre("Envio S"));
    send(enDuda, "", kAceptado);
    EXPECT_THAT(boxes.peek().text, testing::Not(HasText("Envio R")));
    EXPECT_EQ(asked(false, "S"), std::nullopt);
    EXPECT_EQ(sent, std::vector<QString>({"S", "R", ""}));
}

// A record in doubt is its user's: another user signed in on the desk is not asked about it, nor ends it with a
// definite reply of their own; its user, back on the desk the same day, is asked.
TEST_F(Dudas, ADoubtIsItsUsersAlone) {
    const std::shared_ptr<Plain> window = load("Plain");
    EnviosEnDuda enDuda(ctx, *window, ClaseDeEnvio::Orden, {}, kEnLaVentana);
    signIn("OPER14");
    send(enDuda, "A", kSinConfirmacion);
    signIn("OPER12");
    EXPECT_THAT(inDoubtOnFile("A"), testing::IsEmpty());
    send(enDuda, "A", kAceptado);
    EXPECT_FALSE(boxes.any());
    EXPECT_EQ(result, kAceptado);

    signIn("OPER14");
    EXPECT_THAT(inDoubtOnFile(""), ElementsAre("Envio A"));
    send(enDuda, "B", kAceptado);
    EXPECT_EQ(asked(true, "A"), kAceptado);
    EXPECT_EQ(sent, std::vector<QString>({"A", "A", "B"}));
}

TEST_F(Dudas, ARecordLeftAtTheServerIsLoggedOnceAtTheNextStartAndStaysInDoubt) {
    const std::shared_ptr<Plain> window = load("Plain");
    {
        // The program that sent them ended before the reply to F and G; H got its 79 and I its answer.
        EnviosEnDuda anterior(ctx, *window, ClaseDeEnvio::Orden, {}, kEnLaVentana);
        for (const char* row : {"F", "G"}) {
            EnviosEnCurso(ctx).salida({.clase = ClaseDeEnvio::Orden,
                                       .ventana = "Plain",
                                       .fila = row,
                                       .origen = "Origen",
                                       .accion = "Envio " + QString(row),
                                       .muestra = kShown,
                                       .hora = QDateTime::currentDateTime(),
                                       .textoEnDuda = "Envio " + QString(row) + " :: ERR-79: sin confirmación"});
        }
        send(anterior, "H", kSinConfirmacion);
        boxes.yes();
    }
    const auto kept = [&] {
        QStringList rows;
        for (const db::Row& row :
             local("select ttr_tiplog||' '||ttr_orilog||' '||ttr_codusu||' '||ttr_codcas||' '||ttr_suceso "
                   "from ttr_log_cliente where ttr_logenv=0 order by id")) {
            rows << row[1].text();
        }
        return rows;
    };
    EXPECT_THAT(kept(), testing::IsEmpty());
    // Read from the file, as a new start does.
    EnviosEnCurso(ctx).recuperar();
    EnviosEnCurso(ctx).recuperar();
    EXPECT_THAT(kept(), ElementsAre("2 Origen OPER12 12 Envio F :: ERR-79: sin confirmación",
                                    "2 Origen OPER12 12 Envio G :: ERR-79: sin confirmación"));
    call([&] { EnvioLocLocal(ctx); });
    EXPECT_EQ(exchange.lastLogRow().text, "Envio G :: ERR-79: sin confirmación");
    EXPECT_EQ(exchange.lastLogRow().origin, "Origen");

    ctx.enviosEnCurso.recuperar();
    EnviosEnDuda enDuda(ctx, *window, ClaseDeEnvio::Orden, {}, kEnLaVentana);
    send(enDuda, "J", kAceptado);
    EXPECT_THAT(boxes.peek().text, HasText("Los 3 registros anteriores"));
    EXPECT_EQ(asked(true, "H"), kAceptado);
    EXPECT_THAT(inDoubtOnFile("F"), ElementsAre("Envio F"));
    send(enDuda, "F", kAceptado);
    EXPECT_EQ(asked(true, "F"), kAceptado);
    send(enDuda, "F", kAceptado);
    EXPECT_FALSE(boxes.any());
}

// A record that the desk's store cannot note does not leave, and its box says so before what the system says, which is
// logged as any other error.
TEST_F(Dudas, ARecordThatCannotBeNotedDoesNotLeaveAndItsBoxSaysSo) {
    const std::shared_ptr<Plain> window = load("Plain");
    EnviosEnDuda enDuda(ctx, *window, ClaseDeEnvio::Orden, {}, kEnLaVentana);
    {
        const faulty_disk::Failing full(SQLITE_FULL);
        send(enDuda, "A", kAceptado);
        EXPECT_EQ(boxes.take().text, "El registro no se envió:\r\nEnvio A\r\n\r\n75 No se puede usar la base de datos "
                                     "local: el disco está lleno");
    }
    EXPECT_THAT(errorsLogged(),
                ElementsAre("75 Plain Plain: No se puede usar la base de datos local: el disco está lleno"));
    ASSERT_TRUE(QFile::remove(ctx.desk.file(kArchivoDeLog)));
    send(enDuda, "B", kAceptado);
    const QString box = boxes.take().text;
    EXPECT_TRUE(box.startsWith("El registro no se envió:\r\nEnvio B\r\n\r\n")) << box.toStdString();
    EXPECT_THAT(box, HasText("No se puede usar la base de datos local"));
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(result, std::nullopt);
}

// What the question, or the reading of the windows before it, fails with is logged and told by the trap, whose box says
// first that the record was not sent. An error already shown is neither logged nor shown again.
TEST_F(Dudas, AFailedQuestionIsToldByTheTrapAfterSayingThatTheRecordWasNotSent) {
    const std::shared_ptr<Plain> window = load("Plain");
    bool shownAlready = false;
    EnviosEnDuda enDuda(
        ctx, *window, ClaseDeEnvio::Orden,
        [&](const std::vector<RegistroEnDuda>&, const Anotacion&) {
            Error error(Error::kInvalidArgument, "La lista no se puede leer");
            if (shownAlready) {
                ctx.desktop.showBox({"La lista no se puede leer", "Lista"});
                error.reported = true;
            }
            throw error;
            return true;
        },
        kEnLaVentana);
    send(enDuda, "A", kSinConfirmacion);
    send(enDuda, "B", kAceptado);
    EXPECT_EQ(boxes.take().text, "El registro no se envió:\r\nEnvio B\r\n\r\n" +
                                     QString::number(Error::kInvalidArgument) + " La lista no se puede leer");
    EXPECT_EQ(errorsLogged().filter("La lista").size(), 1);
    shownAlready = true;
    send(enDuda, "B", kAceptado);
    EXPECT_EQ(boxes.take().title, "Lista");
    EXPECT_FALSE(boxes.any());
    EXPECT_EQ(errorsLogged().filter("La lista").size(), 1);
    EXPECT_THAT(sent, ElementsAre("A"));
}

TEST_F(Dudas, AFailedLibraryLeavesNothingInDoubt) {
    const std::shared_ptr<Plain> window = load("Plain");
    EnviosEnDuda enDuda(ctx, *window, ClaseDeEnvio::Orden, {}, kEnLaVentana);
    ctx.enlace = link::DealingLibrary("/nowhere/libnone.so");
    call([&] {
        const ComandoDeEnvio comando(ctx);
        enDuda.enviar([&] { return EnviarOrden(ctx, {}); }, {"Envio"});
    });
    EXPECT_THAT(boxes.take().text, HasText("biblioteca de negociación"));
    EXPECT_THAT(inDoubtOnFile(""), testing::IsEmpty());
    EXPECT_TRUE(local("select id from ttr_envio_en_curso").empty());
    send(enDuda, "", kAceptado);
    EXPECT_FALSE(boxes.any());
    EXPECT_EQ(result, kAceptado);
}

// The local log that cannot keep the reply's row with the note's close takes nothing; the central log gets the row
// before the box says what the server made of the record, where its row is and then what went wrong, so that a desk
// ended under the box leaves nothing in doubt either. The next start, and the next note, finding the row there, neither
// log the record again nor ask about it.
TEST_F(Dudas, AReplyThatTheLocalLogCannotKeepIsLoggedOnceBeforeItsBoxAndLeavesNoDoubt) {
    const std::shared_ptr<Plain> window = load("Plain");
    EnviosEnDuda enDuda(ctx, *window, ClaseDeEnvio::Orden, {}, kEnLaVentana);
    const QString full = "\r\n\r\nLa respuesta quedó anotada en el log central.\r\n\r\n75 No se puede usar la base de "
                         "datos local: el disco está lleno";
    // Over an accepted record the box warns that its row could not be kept; over a refused one it is an error.
    const struct {
        int reply;
        QString row, logRow, box, title;
        ui::Icon icon;
    } cases[] = {
        {kAceptado, "A", "1 Envio A", "El servidor aceptó el registro:\r\nEnvio A" + full, "Registro aceptado",
         ui::Icon::Warning},
        {31, "B", "2 Envio B :: ERR-31: Operación no realizada. Oferta  no está disponible",
         "El servidor rechazó el registro:\r\nEnvio B\r\nOperación no realizada. Oferta  no está disponible" + full,
         "Error de sistema", ui::Icon::Critical},
        {kAceptado, "C", "1 Envio C", "El servidor aceptó el registro:\r\nEnvio C" + full, "Registro aceptado",
         ui::Icon::Warning},
    };
    qsizetype logged75 = 0;
    for (const auto& [reply, row, logRow, box, title, icon] : cases) {
        send(enDuda, row, reply, [] { faulty_disk::failWrites(SQLITE_FULL); });
        EXPECT_EQ(boxes.peek().text, box);
        EXPECT_EQ(boxes.peek().title, title);
        EXPECT_EQ(boxes.peek().icon, icon);
        EXPECT_EQ(logged().count(logRow), 1) << "under the box";
        EXPECT_EQ(errorsLogged().filter("el disco está lleno").size(), ++logged75) << "under the box";
        // The last ends the program under the box, its file still full.
        const bool ends = row == "C";
        if (ends) {
            call([this] { ctx.desktop.endAtOnce(0); });
            // Nothing answers it any more: it goes with the program.
            QApplication::activeModalWidget()->hide();
        } else {
            boxes.take();
        }
        faulty_disk::heal();
        EXPECT_EQ(result, ends ? std::nullopt : std::optional(reply));
        EXPECT_EQ(local("select en_vuelo from ttr_envio_en_curso").first()[1], 1) << row.toStdString();

        if (!ends) {
            send(enDuda, row + "2", kAceptado);
            EXPECT_FALSE(boxes.any());
            EXPECT_EQ(result, kAceptado);
            EXPECT_EQ(logged().count(logRow), 1) << "after the next note";
        }
        startAgain();
        EXPECT_EQ(logged().count(logRow), 1);
        EXPECT_THAT(inDoubtOnFile(row), testing::IsEmpty());
        EXPECT_TRUE(local("select id from ttr_envio_en_curso").empty());
    }
    EXPECT_THAT(logged(), testing::Not(testing::Contains(HasText("ERR-79"))));
    EXPECT_EQ(errorsLogged().filter("el disco está lleno").size(), logged75);
}

// A reply's row that the central log refuses waits in the desk, and the box says so after what the server made of the
// record, and then the refusal, which is logged. The row goes once, after the reply of the first note after the refusal
// has ended.
TEST_F(Dudas, AnAcceptedRecordsRowThatTheCentralLogRefusesWaitsInTheDeskAndArrivesOnce) {
    const std::shared_ptr<Plain> window = load("Plain");
    EnviosEnDuda enDuda(ctx, *window, ClaseDeEnvio::Orden, {}, kEnLaVentana);
    refuse("Envio A");
    send(enDuda, "A", kAceptado);
    const QString box = boxes.take().text;
    EXPECT_TRUE(
        box.startsWith("El servidor aceptó el registro:\r\nEnvio A\r\n\r\nLa respuesta quedó guardada en la base "
                       "de datos local, y pasará al log central en cuanto este la acepte o al volver a ingresar "
                       "al sistema.\r\n\r\n-2147217900 "))
        << box.toStdString();
    EXPECT_THAT(box, HasText(kRefused));
    EXPECT_EQ(result, kAceptado);
    EXPECT_EQ(errorsLogged().filter(kRefused).size(), 1);

    send(enDuda, "B", kAceptado);
    EXPECT_FALSE(boxes.any());
    stopRefusing();
    send(enDuda, "C", kAceptado);
    EXPECT_FALSE(boxes.any());
    EXPECT_THAT(logged(), ElementsAre("1 Envio B", "1 Envio C", "1 Envio A"));
    startAgain();
    EXPECT_THAT(logged(), ElementsAre("1 Envio B", "1 Envio C", "1 Envio A"));
    EXPECT_EQ(errorsLogged().filter(kRefused).size(), 1);
}

// The logger that cannot sign in to the central log at the reply shows nothing of its own: the one box says what the
// server made of the record, that its row waits in the desk, and then why.
TEST_F(Dudas, AReplyWhoseLoggerCannotSignInGetsOneBox) {
    const std::shared_ptr<Plain> window = load("Plain");
    EnviosEnDuda enDuda(ctx, *window, ClaseDeEnvio::Orden, {}, kEnLaVentana);
    const QString clave = ctx.config.gClaveBD;
    send(enDuda, "A", kAceptado, [this] { ctx.config.gClaveBD = "otra"; });
    ctx.config.gClaveBD = clave;
    const ui::Message box = boxes.take();
    EXPECT_TRUE(
        box.text.startsWith("El servidor aceptó el registro:\r\nEnvio A\r\n\r\nLa respuesta quedó guardada en la "
                            "base de datos local"))
        << box.text.toStdString();
    EXPECT_THAT(box.text, testing::Not(HasText("otra")));
    EXPECT_FALSE(boxes.any());
    send(enDuda, "B", kAceptado);
    EXPECT_FALSE(boxes.any());
    EXPECT_THAT(logged(), testing::UnorderedElementsAre("1 Envio A", "1 Envio B"));
}

// A reply's row that neither log takes is tried on both, at every note and at the end of the program, and goes once to
// the first that takes it; the box promises only that. So do the errors of the reply.
TEST_F(Dudas, AReplyThatNeitherLogTakesGoesOnceToTheFirstThatDoes) {
    const std::shared_ptr<Plain> window = load("Plain");
    const QString neither =
        "\r\n\r\nLa respuesta no pudo guardarse en la base de datos local ni anotarse en el log central. "
        "Se intentará de nuevo en los dos, y quedará en el primero que la acepte.\r\n\r\n";
    const QString kept =
        "\r\n\r\nLa respuesta quedó guardada en la base de datos local, y pasará al log central en cuanto "
        "este la acepte o al volver a ingresar al sistema.\r\n\r\n";
    struct Case {
        const char* first; ///< What comes back first.
        std::function<void(EnviosEnDuda&, const QString&)> then;
        std::function<QStringList(const QString&)> rows; ///< The central log's, once both are back.
        qsizetype refusals;                              ///< Logged errors of the central log.
    };
    const Case cases[] = {
        {"the local log",
         [&](EnviosEnDuda& enDuda, const QString& n) {
             faulty_disk::heal();
             // The reply's row and errors go into the file, and so do those of the next record.
             send(enDuda, "B" + n, kAceptado);
             EXPECT_THAT(boxes.take().text, HasText("El servidor aceptó el registro:\r\nEnvio B" + n + kept));
             EXPECT_EQ(local("select count(*) from ttr_log_cliente where ttr_tiplog='3' and ttr_logenv=3 and "
                             "ttr_suceso like '%refused%'")
                           .first()[1],
                       2);
             stopRefusing();
             send(enDuda, "C" + n, kAceptado);
             EXPECT_FALSE(boxes.any());
         },
         [](const QString& n) {
             return QStringList{"1 Envio A" + n, "1 Envio B" + n, "1 Envio C" + n};
         },
         2},
        {"the central log",
         [&](EnviosEnDuda& enDuda, const QString& n) {
             stopRefusing();
             send(enDuda, "B" + n, kAceptado);
             EXPECT_THAT(boxes.take().text, HasText("El registro no se envió:\r\nEnvio B" + n + "\r\n\r\n"));
             EXPECT_THAT(logged(), ElementsAre("1 Envio A" + n)) << "before the local log";
             EXPECT_EQ(errorsLogged().filter(kRefused).size(), 1) << "before the local log";
             faulty_disk::heal();
             send(enDuda, "C" + n, kAceptado);
             EXPECT_FALSE(boxes.any());
         },
         [](const QString& n) {
             return QStringList{"1 Envio A" + n, "1 Envio C" + n};
         },
         1},
        {"the central log, at the end",
         [&](EnviosEnDuda&, const QString&) {
             stopRefusing();
             call([this] { ctx.desktop.endAtOnce(0); });
             faulty_disk::heal();
         },
         [](const QString& n) { return QStringList{"1 Envio A" + n}; }, 1},
    };
    int n = 0;
    for (const auto& [first, then, rows, refusals] : cases) {
        SCOPED_TRACE(first);
        const QString row = QString::number(++n);
        exchange.execute("delete from ttr_log_cliente");
        ctx.enviosEnCurso.recuperar();
        EnviosEnDuda enDuda(ctx, *window, ClaseDeEnvio::Orden, {}, kEnLaVentana);
        refuseRowsWhere("ttr_codusu = 'OPER12'");
        send(enDuda, "A" + row, kAceptado, [] { faulty_disk::failWrites(SQLITE_IOERR_WRITE); });
        const QString box = boxes.take().text;
        EXPECT_TRUE(box.startsWith("El servidor aceptó el registro:\r\nEnvio A" + row + neither)) << box.toStdString();
        EXPECT_THAT(box, HasText(kRefused));
        EXPECT_EQ(result, kAceptado);
        EXPECT_THAT(exchange.logRows(), testing::IsEmpty());

        then(enDuda, row);
        // A row that waited may follow the reply of the note at which the central log took rows again.
        EXPECT_THAT(logged(), testing::UnorderedElementsAreArray(rows(row)));
        startAgain();
        EXPECT_THAT(logged(), testing::UnorderedElementsAreArray(rows(row)));
        EXPECT_THAT(inDoubtOnFile("A" + row), testing::IsEmpty());
        EXPECT_TRUE(local("select id from ttr_envio_en_curso").empty());
        EXPECT_EQ(errorsLogged().filter(kRefused).size(), refusals);
        EXPECT_THAT(errorsLogged(),
                    testing::Contains(HasText("75 EnviosEnCurso: No se puede usar la base de datos local")));
    }
}

// A close taken at a later note is out of the list before its row leaves: a program that a lost database ends on the
// way does not take the close again at its end, and the next start forwards the row once.
TEST_F(Dudas, ACloseTakenLateIsTakenOnceWhenTheProgramEndsWhileItsRowLeaves) {
    const std::shared_ptr<Plain> window = load("Plain");
    EnviosEnDuda enDuda(ctx, *window, ClaseDeEnvio::Orden, {}, kEnLaVentana);
    refuse("Envio A");
    send(enDuda, "A", kAceptado, [] { faulty_disk::failWrites(SQLITE_IOERR_WRITE); });
    boxes.take();
    faulty_disk::heal();
    stopRefusing();
    // At a later command, whose box says nothing of the sale's.
    press(Qt::Key_Shift);
    exchange.command({"database", "down"});
    call([this] { ctx.enviosEnCurso.cerrarPendientes(); });
    EXPECT_EQ(boxes.take().text, "No hay conexión con la base de datos. Contacte con el Administrador del sistema.");
    EXPECT_EQ(exitStatus(), 1);
    exchange.command({"database", "up"});
    startAgain();
    EXPECT_THAT(logged(), ElementsAre("1 Envio A"));
}

// A send's row is kept as handed over: should the file fail to mark it sent once the central log took it, the box says
// so after what the server made of the record, and the next note, as the next start, asks that log before it forwards
// the row, and finds it there.
TEST_F(Dudas, AReplysRowWhoseSentMarkFailsIsLoggedOnce) {
    const std::shared_ptr<Plain> window = load("Plain");
    EnviosEnDuda enDuda(ctx, *window, ClaseDeEnvio::Orden, {}, kEnLaVentana);
    local("create trigger marked before update of ttr_logenv on ttr_log_cliente when new.ttr_logenv=-1 "
          "begin select raise(abort, 'disk I/O error'); end");
    send(enDuda, "A", kAceptado);
    const QString box = boxes.take().text;
    EXPECT_TRUE(box.startsWith("El servidor aceptó el registro:\r\nEnvio A\r\n\r\nLa respuesta quedó anotada en el log "
                               "central.\r\n\r\n"))
        << box.toStdString();
    EXPECT_THAT(box, HasText("No se puede usar la base de datos local"));
    local("drop trigger marked");
    EXPECT_EQ(result, kAceptado);
    expectTheNextSaleAndTheNextStartToLogEachOnce(enDuda);
}

// A record that never left, whose note the file could not forget, is forgotten at the next note: the next start does
// not take it for one left at the server.
TEST_F(Dudas, ARecordThatNeverLeftIsForgottenEvenWhenTheFileFailsAtFirst) {
    const std::shared_ptr<Plain> window = load("Plain");
    EnviosEnDuda enDuda(ctx, *window, ClaseDeEnvio::Orden, {}, kEnLaVentana);
    send(enDuda, "A", kAceptado, [] {
        faulty_disk::failWrites(SQLITE_IOERR_WRITE);
        throw Error(Error::kFileNotFound, "No se encuentra la biblioteca de negociación");
    });
    EXPECT_THAT(boxes.take().text, HasText("No se puede usar la base de datos local"));
    EXPECT_THAT(boxes.take().text, HasText("biblioteca de negociación"));
    faulty_disk::heal();
    send(enDuda, "B", kAceptado);
    EXPECT_FALSE(boxes.any());
    startAgain();
    EXPECT_THAT(logged(), ElementsAre("1 Envio B"));
    EXPECT_THAT(inDoubtOnFile("A"), testing::IsEmpty());
}

// Under the exchange's clock, which stands, a record with the same words as an accepted one and left at the server is
// still told from it: it leaves a millisecond later, and its reply is looked for at its own time.
TEST_F(Dudas, ARecordLikeAnAcceptedOneUnderAClockThatStandsStaysInDoubt) {
    const std::shared_ptr<Plain> window = load("Plain");
    EnviosEnDuda enDuda(ctx, *window, ClaseDeEnvio::Orden, {}, kEnLaVentana);
    send(enDuda, "A", kAceptado);
    leaveAtTheServer(*window, "A");
    startAgain();
    EXPECT_THAT(logged(), ElementsAre("1 Envio A", "2 Envio A :: ERR-79: sin confirmación"));
    send(enDuda, "A", kAceptado);
    EXPECT_THAT(boxes.peek().text, HasText("\r\n\r\nEl registro que se enviará es el mismo otra vez:\r\nEnvio A\r\n"
                                           "Si el anterior quedó registrado, con este serán dos.\r\n\r\n"
                                           "¿Desea enviarlo otra vez?"));
    EXPECT_EQ(asked(false, "A"), std::nullopt);
}

// A record's time is the server's, also once the server's clock has gone back, in the program that saw the later time
// and after a new start: its log row and the question carry it. Only a millisecond that another record of the desk
// holds moves it, to the next free one.
TEST_F(Dudas, ARecordLeavesAtTheServersTimeOnceItsClockHasGoneBack) {
    const std::shared_ptr<Plain> window = load("Plain");
    EnviosEnDuda enDuda(ctx, *window, ClaseDeEnvio::Orden, {}, kEnLaVentana);
    const auto leftAt = [this](const QString& row) {
        return exchange
            .value({"select to_char(ttr_feclog,'hh24:mi:ss.ff3') from ttr_log_cliente where ttr_suceso like ?",
                    "Envio " + row + "%"})
            .text();
    };
    exchange.command({"clock", "2025-03-05", "11:00:00"});
    send(enDuda, "A", kAceptado);
    exchange.command({"clock", "2025-03-05", "10:00:00"});
    send(enDuda, "B", kSinConfirmacion);
    EXPECT_EQ(leftAt("A"), "11:00:00.000");
    EXPECT_EQ(leftAt("B"), "10:00:00.000");
    send(enDuda, "C", kAceptado);
    EXPECT_THAT(boxes.peek().text, HasText("\r\n10:00:00 - Envio B\r\n"));
    EXPECT_EQ(asked(true, "B"), kAceptado);
    EXPECT_EQ(leftAt("C"), "10:00:00.001");

    ctx.enviosEnCurso.recuperar();
    exchange.command({"clock", "2025-03-05", "09:00:00"});
    send(enDuda, "D", kSinConfirmacion);
    EXPECT_EQ(leftAt("D"), "09:00:00.000");
    send(enDuda, "E", kAceptado);
    EXPECT_THAT(boxes.peek().text, HasText("\r\n09:00:00 - Envio D\r\n"));
    EXPECT_EQ(asked(true, "D"), kAceptado);
    EXPECT_EQ(leftAt("E"), "09:00:00.001");
}

// The desk's file keeps the time of each record after the record's rows have left it: when the row of an accepted
// record went straight to the central log, and when a start under a clock a day ahead forgot the real day's rows. A
// later record with the same words under a clock that stands then leaves at a millisecond of its own, so that its
// reply is looked for at its own time: one left at the server is asked about at the next start, and one accepted whose
// row the central log refused once gets a row of its own.
TEST_F(Dudas, AMillisecondIsNeverGivenTwiceOnceTheFileHasLostItsRow) {
    const std::shared_ptr<Plain> window = load("Plain");
    EnviosEnDuda enDuda(ctx, *window, ClaseDeEnvio::Orden, {}, kEnLaVentana);
    const struct {
        const char* how;
        std::function<void()> lose;  ///< Sends "Envio A", accepted, and loses its row from the file.
        const char* leftAtTheServer; ///< The millisecond of the record then left at the server.
    } ways[] = {
        {"its row went straight to the central log",
         [&] {
             send(enDuda, "A", kAceptado, [] { faulty_disk::failWrites(SQLITE_IOERR_WRITE); });
             EXPECT_THAT(boxes.take().text, HasText("La respuesta quedó anotada en el log central."));
             faulty_disk::heal();
             // The next note takes the close, which keeps no row.
             send(enDuda, "B", kAceptado);
         },
         ".002"},
        {"a start under a clock a day ahead",
         [&] {
             send(enDuda, "A", kAceptado);
             const QDate adelantado = ctx.mercado.gFechaServidor.addDays(1);
             startAgain();
             BorrarLogEnviado(ctx, adelantado);
             ctx.enviosEnCurso.olvidarHorasViejas();
         },
         ".001"},
    };
    const auto leftAt = [this](const QString& text) {
        QStringList times;
        for (const db::Row& row :
             exchange.query({"select to_char(ttr_feclog,'hh24:mi:ss.ff3') from ttr_log_cliente where ttr_suceso like ? "
                             "order by ttr_feclog",
                             text + "%"})) {
            times << row[1].text();
        }
        return times;
    };
    int hour = 9;
    for (const auto& [how, lose, leftAtTheServer] : ways) {
        SCOPED_TRACE(how);
        for (const bool inFlight : {true, false}) {
            SCOPED_TRACE(inFlight ? "left at the server" : "accepted, its row refused once");
            exchange.execute("delete from ttr_log_cliente");
            // The server's day is the desk's, so that a start a day later forgets the rows of this one.
            const QString clock = QString("%1:00:00").arg(++hour, 2, 10, QChar('0'));
            exchange.command({"clock", ctx.mercado.gFechaServidor.toString(Qt::ISODate), clock});
            lose();
            if (inFlight) {
                leaveAtTheServer(*window, "A");
                startAgain();
                EXPECT_THAT(leftAt("Envio A"), ElementsAre(clock + ".000", clock + leftAtTheServer));
                EXPECT_THAT(logged(), testing::Contains("2 Envio A :: ERR-79: sin confirmación"));
                EXPECT_THAT(inDoubtOnFile("A"), ElementsAre("Envio A"));
                send(enDuda, "A", kAceptado);
                if (boxes.any()) {
                    EXPECT_EQ(asked(true, "A"), kAceptado);
                } else {
                    ADD_FAILURE() << "not asked about the record left at the server";
                }
            } else {
                exchange.execute("alter table ttr_log_cliente add constraint refused check (ttr_suceso <> 'Envio A') "
                                 "not valid");
                send(enDuda, "A", kAceptado);
                EXPECT_THAT(boxes.take().text, HasText(kRefused));
                stopRefusing();
                send(enDuda, "C", kAceptado);
                EXPECT_FALSE(boxes.any());
                startAgain();
                EXPECT_EQ(logged().count("1 Envio A"), 2);
            }
        }
    }
}

// A row that the central log refuses at a start is named in the start's box, waits in the desk, and arrives after the
// first note after the refusal ends; while it lasts, two refusals in a row end the rows' turn after a note, however
// many wait, and none of them arrives twice.
TEST_F(Dudas, ARowRefusedAtAStartArrivesAtTheFirstNoteAfterTheRefusalEnds) {
    const std::shared_ptr<Plain> window = load("Plain");
    EnviosEnDuda enDuda(ctx, *window, ClaseDeEnvio::Orden, {}, kEnLaVentana);
    exchange.command({"clock", "2025-03-05", "10:00:00"});
    refuseRowsWhere("ttr_suceso like 'Envio A%'");
    for (const char* row : {"A1", "A2", "A3"}) {
        send(enDuda, row, kAceptado);
        EXPECT_THAT(boxes.take().text, HasText(kRefused));
    }
    call([this] { startAgain(); });
    const ui::Message box = boxes.take();
    EXPECT_EQ(box.title, "Log central");
    EXPECT_TRUE(box.text.startsWith("El log central no aceptó las filas de 3 registros:\r\n10:00:00 - Envio A1\r\n"
                                    "y las de otros 2\r\n\r\nLas filas quedan guardadas en la base de datos local, y "
                                    "pasarán al log central en cuanto este las acepte o al volver a ingresar al "
                                    "sistema.\r\n\r\n-2147217900 "))
        << box.text.toStdString();
    EXPECT_THAT(box.text, HasText(kRefused));
    EXPECT_FALSE(boxes.any());

    qsizetype retries = 0;
    ctx.baseDeDatos.onStatement = [&](const db::Sql& sent) {
        retries +=
            std::ranges::any_of(sent.values, [](const Value& value) { return value.text().startsWith("Envio A"); });
    };
    send(enDuda, "B", kAceptado);
    EXPECT_FALSE(boxes.any());
    // The central log took "B" again in a transaction that went back, so the rows were refused on their own.
    EXPECT_EQ(retries, 3) << "two refusals in a row ask whether the central log takes rows, and it does";
    ctx.baseDeDatos.onStatement = {};
    EXPECT_THAT(logged(), ElementsAre("1 Envio B"));

    stopRefusing();
    send(enDuda, "C", kAceptado);
    EXPECT_FALSE(boxes.any());
    EXPECT_THAT(logged(),
                testing::UnorderedElementsAre("1 Envio A1", "1 Envio A2", "1 Envio A3", "1 Envio B", "1 Envio C"));
    startAgain();
    EXPECT_EQ(logged().size(), 5);
    EXPECT_TRUE(local("select id from ttr_log_cliente where ttr_logenv<>-1").empty());
}

// The database lost once the server has replied: the one box that ends the program says first what the server made
// of the record and where its row is, and then that the database is gone; the lost connection is logged once, and the
// next start finds the row and no doubt.
class BaseCaida : public Dudas {
protected:
    void loseTheDatabaseAtTheReply(int reply, const QString& row, const QString& said, const QString& logRow) {
        const std::shared_ptr<Plain> window = load("Plain");
        EnviosEnDuda enDuda(ctx, *window, ClaseDeEnvio::Orden, {}, kEnLaVentana);
        send(enDuda, row, reply, [this] { exchange.command({"database", "down"}); });
        const ui::Message box = boxes.take();
        EXPECT_EQ(box.title, "Error de Conexión");
        EXPECT_TRUE(box.text.startsWith(said + "\r\n\r\nLa respuesta quedó guardada en la base de datos local, y "
                                               "pasará al log central en cuanto este la acepte o al volver a "
                                               "ingresar al sistema.\r\n\r\n-2147467259 "))
            << box.text.toStdString();
        EXPECT_TRUE(box.text.endsWith(
            "\r\n\r\nNo hay conexión con la base de datos. Contacte con el Administrador del sistema."))
            << box.text.toStdString();
        EXPECT_FALSE(boxes.any());
        EXPECT_EQ(exitStatus(), EXIT_FAILURE);
        EXPECT_EQ(lostConnections(), 1);

        exchange.command({"database", "up"});
        startAgain();
        EXPECT_EQ(logged().filter(logRow).size(), 1);
        EXPECT_THAT(logged(), testing::Not(testing::Contains(HasText("ERR-79"))));
        EXPECT_THAT(inDoubtOnFile(row), testing::IsEmpty());
    }

    qint64 lostConnections() {
        return local(QString("select count(*) from ttr_log_cliente where ttr_idsuce=%1").arg(Error::kLostConnection))
            .first()[1]
            .integer();
    }
};

TEST_F(BaseCaida, AfterAnAcceptedReplyTheBoxSaysThatTheSaleWasAccepted) {
    loseTheDatabaseAtTheReply(kAceptado, "A", "El servidor aceptó el registro:\r\nEnvio A", "1 Envio A");
}

TEST_F(BaseCaida, AfterARefusalTheBoxNamesTheRefusal) {
    loseTheDatabaseAtTheReply(5, "B", "El servidor rechazó el registro:\r\nEnvio B\r\n" + Manejo_Errores(5),
                              "2 Envio B :: ERR-5: ");
}

/// A list of stored orders whose reading runs `alLeer` first.
struct Listado : ListaDeOrdenes<Ventana> {
    explicit Listado(Contexto& ctx) : ListaDeOrdenes(ctx, {"Listado", "Listado", 3000, 2000}) {}
    void FillGrid() override {
        if (alLeer) {
            alLeer();
        }
        conexion.gOpenRS("select 1 from dual");
    }
    std::function<void()> alLeer;
};

// The database lost while the lists are read before the box of a record without confirmation: the box that ends the
// program says first that the record may be stored, and that its row is in the central log.
TEST_F(BaseCaida, WhileTheListsAreReadAfterA79TheBoxSaysThatTheRecordMayBeStored) {
    const std::shared_ptr<Plain> window = load("Plain");
    std::shared_ptr<Listado> listado;
    call([&] { (listado = ctx.desktop.load<Listado>(ctx))->show(); });
    EnviosEnDuda enDuda(ctx, *window, ClaseDeEnvio::Orden, {}, kEnLaVentana);
    send(enDuda, "A", kSinConfirmacion, [&] { listado->alLeer = [this] { exchange.command({"database", "down"}); }; });
    EXPECT_EQ(
        boxes.take().text,
        "El registro no obtuvo la confirmación del servidor y puede haber quedado registrado:\r\nEnvio A\r\n\r\nLa "
        "respuesta quedó anotada en el log central.\r\n\r\nNo hay conexión con la base de datos. Contacte con el "
        "Administrador del sistema.");
    EXPECT_FALSE(boxes.any());
    EXPECT_EQ(exitStatus(), EXIT_FAILURE);
    EXPECT_EQ(lostConnections(), 1);
    exchange.command({"database", "up"});
    startAgain();
    EXPECT_THAT(inDoubtOnFile("A"), ElementsAre("Envio A"));
}

// Both logs failed at the reply; the local one heals, and the database is lost. The end of the program takes the close
// into the file, and keeps there the reply's errors, with no box: the next start logs the sale once, with its errors,
// and asks nothing.
TEST_F(BaseCaida, AtTheEndTheWaitingCloseIsTakenByTheLocalLog) {
    const std::shared_ptr<Plain> window = load("Plain");
    EnviosEnDuda enDuda(ctx, *window, ClaseDeEnvio::Orden, {}, kEnLaVentana);
    refuseRowsWhere("ttr_codusu = 'OPER12'");
    send(enDuda, "A", kAceptado, [] { faulty_disk::failWrites(SQLITE_IOERR_WRITE); });
    EXPECT_THAT(boxes.take().text, HasText("ni anotarse en el log central"));
    faulty_disk::heal();
    stopRefusing();
    exchange.command({"database", "down"});
    call([this] { ctx.desktop.endAtOnce(0); });
    EXPECT_FALSE(boxes.any());
    EXPECT_EQ(exitStatus(), 0);
    EXPECT_EQ(lostConnections(), 0);

    exchange.command({"database", "up"});
    startAgain();
    EXPECT_THAT(logged(), ElementsAre("1 Envio A"));
    EXPECT_THAT(inDoubtOnFile("A"), testing::IsEmpty());
    EXPECT_EQ(errorsLogged().filter(kRefused).size(), 1);
    EXPECT_EQ(errorsLogged().filter("No se puede usar la base de datos local").size(), 1);
}

// The local log locked or failing, and the central log refusing the accepted sale's row, from the reply until the exit:
// the end names the sale in its one box, says that the server accepted it and that its reply is lost, once nothing is
// left to keep; the next start logs it without confirmation and asks about it, as the box said.
class NingunLogAlTerminar : public Dudas, public testing::WithParamInterface<int> {};

TEST_P(NingunLogAlTerminar, TheEndNamesTheAcceptedRecordWhoseRowNeitherLogTook) {
    const std::shared_ptr<Plain> window = load("Plain");
    EnviosEnDuda enDuda(ctx, *window, ClaseDeEnvio::Orden, {}, kEnLaVentana);
    refuse("Envio A");
    send(enDuda, "A", kAceptado, [] { faulty_disk::failWrites(GetParam()); });
    EXPECT_THAT(boxes.take().text, HasText("ni anotarse en el log central"));
    call([this] { ctx.desktop.endAtOnce(EXIT_SUCCESS); });
    const ui::Message box = boxes.take();
    EXPECT_EQ(box.text, "El servidor aceptó el registro:\r\nEnvio A\r\n\r\nLa respuesta no pudo guardarse en la base "
                        "de datos local ni anotarse en el log central antes del fin del programa, y se perdió. Al "
                        "volver a ingresar al sistema, el registro quedará anotado sin la confirmación del servidor, y "
                        "se preguntará por él antes del próximo.");
    EXPECT_EQ(box.title, kTituloAceptadoSinFila);
    EXPECT_EQ(box.icon, ui::Icon::Warning);
    EXPECT_FALSE(boxes.any());
    EXPECT_EQ(exitStatus(), EXIT_SUCCESS);

    faulty_disk::heal();
    stopRefusing();
    startAgain();
    EXPECT_THAT(logged(), ElementsAre(HasText("Envio A :: ERR-79: ")));
    EXPECT_THAT(inDoubtOnFile("A"), ElementsAre("Envio A"));
}

INSTANTIATE_TEST_SUITE_P(LocalLog, NingunLogAlTerminar, testing::Values(SQLITE_BUSY, SQLITE_IOERR_WRITE),
                         [](const testing::TestParamInfo<int>& info) {
                             return info.param == SQLITE_BUSY ? "Locked" : "Failing";
                         });

// Of several replies that neither log took, the box names each with what it got.
TEST(AvisoDeRespuestasPerdidas, NamesEachRecordWithWhatItGot) {
    const ui::Message box = AvisoDeRespuestasPerdidas(
        {"Envio A", TextoDeRechazo("Envio B", 5), TextoDeRechazo("Envio C", kSinConfirmacion)});
    EXPECT_EQ(box.text,
              "El servidor aceptó el registro:\r\nEnvio A\r\n\r\nEl servidor rechazó el registro:\r\nEnvio "
              "B\r\n" +
                  Manejo_Errores(5) +
                  "\r\n\r\nEl registro no obtuvo la confirmación del servidor y puede haber quedado "
                  "registrado:\r\nEnvio C\r\n\r\nLas respuestas no pudieron guardarse en la base de datos "
                  "local ni anotarse en el log central antes del fin del programa, y se perdieron. Al volver "
                  "a ingresar al sistema, los registros quedarán anotados sin la confirmación del servidor, y "
                  "se preguntará por ellos antes del próximo.");
    EXPECT_EQ(box.icon, ui::Icon::Critical);
}

// Whether the program ends at once, or the close is taken at the next note or at the end, the 79 is logged once and
// stays in doubt.
TEST_F(Dudas, ANoteWhoseCloseFailsAfterA79IsLoggedOnceAndStaysInDoubt) {
    const std::shared_ptr<Plain> window = load("Plain");
    const std::function<void(EnviosEnDuda&)> ends[] = {
        [](EnviosEnDuda&) {},
        [this](EnviosEnDuda& enDuda) {
            send(enDuda, "Otra", kAceptado);
            boxes.yes();
            EXPECT_EQ(local("select en_vuelo from ttr_envio_en_curso").first()[1], 0);
        },
        [this](EnviosEnDuda&) {
            call([this] { ctx.desktop.endAtOnce(0); });
            EXPECT_EQ(local("select en_vuelo from ttr_envio_en_curso").first()[1], 0);
        },
    };
    ctx.enviosEnCurso.recuperar();
    for (const auto& end : ends) {
        local("delete from ttr_envio_en_curso");
        ctx.enviosEnCurso.recuperar();
        EnviosEnDuda enDuda(ctx, *window, ClaseDeEnvio::Orden, {}, kEnLaVentana);
        local("create trigger closed before update of en_vuelo on ttr_envio_en_curso "
              "begin select raise(abort, 'disk I/O error'); end");
        const qsizetype before = exchange.logRows().size();
        send(enDuda, "A", kSinConfirmacion);
        const QString box = boxes.take().text;
        EXPECT_TRUE(
            box.startsWith("El registro no obtuvo la confirmación del servidor y puede haber quedado "
                           "registrado:\r\nEnvio A\r\n\r\nLa respuesta quedó anotada en el log central.\r\n\r\n"))
            << box.toStdString();
        EXPECT_THAT(box, HasText("No se puede usar la base de datos local"));
        EXPECT_THAT(shown, WarnsOfDoubtAbout(" - Envio A\r\n", kShown));
        local("drop trigger closed");
        end(enDuda);

        startAgain();
        std::vector<LogRow> rows = exchange.logRows();
        rows.erase(rows.begin(), rows.begin() + before);
        EXPECT_EQ(
            std::ranges::count_if(rows, [](const LogRow& row) { return row.text.startsWith("Envio A :: ERR-79"); }), 1);
        EXPECT_THAT(inDoubtOnFile("A"), ElementsAre("Envio A"));
    }
}

// A desk's file from before the notes kept their kind, words and window: its records in flight are logged once, and
// each is asked about by the next record of its kind, named with where it shows as its window tells.
TEST_F(Dudas, ANoteOfAnEarlierFileIsLoggedOnceAndAskedAboutWithWhereItShows) {
    const QString orden = "Ingreso de orden de venta No 0 Emision:BONO--- Plazo:2 Precio:99.5 Monto:25000";
    const QString precio = "Ingreso de precio convenido de venta Emision:BONO--- Plazo:2 Precio:99.5 Monto:25000";
    const QString traslado = "Traslado de oferta previa No 7 Emision:BONO--- Plazo:2 Precio:99.5 Monto:25000";
    const QString marca = "Selección de subasta secundario normal No 1 para pujar Emision:BONO--- Plazo:2 "
                          "Precio:98.50 Monto:50000.00";
    local("CREATE TABLE ttr_envio_en_curso (id INTEGER PRIMARY KEY, ventana TEXT, fila TEXT, dia TEXT, "
          "de_la_clase INTEGER, en_vuelo INTEGER, ttr_tiplog TEXT, ttr_feclog TEXT, ttr_orilog TEXT, ttr_idsuce "
          "INTEGER, ttr_modulo TEXT, ttr_acceso TEXT, ttr_suceso TEXT, ttr_codusu TEXT, ttr_numipe TEXT, "
          "ttr_codcas TEXT, ttr_tipmer TEXT, ttr_numses TEXT)");
    const std::pair<QString, QString> notes[] = {{ventanas::FrmZANTO110200, orden},
                                                 {ventanas::FrmZanto270000, precio},
                                                 {ventanas::FrmZanto520000, traslado},
                                                 {ventanas::FrmZanto230000, marca}};
    for (const auto& [window, action] : notes) {
        db::CipherFile(ctx.desk.file(kArchivoDeLog), ctx.desk.localLogPassword)
            .run({"INSERT INTO ttr_envio_en_curso VALUES (NULL,?,'',?,1,1,'2','2025-03-05 09:59:00','KOB',0,'M','O',?,"
                  "'OPER12',?,'12','O','1')",
                  window, ctx.mercado.gFechaServidor.toString(Qt::ISODate),
                  action + " :: ERR-79: No se puede obtener la confirmación del servidor ", ctx.config.gIpLocal});
    }
    startAgain();
    startAgain();
    for (const auto& [window, action] : notes) {
        EXPECT_EQ(
            exchange.value({"select count(*) from ttr_log_cliente where ttr_suceso like ?", action + " :: ERR-79%"}),
            1);
    }

    const std::shared_ptr<Plain> window = load("Plain");
    const std::tuple<ClaseDeEnvio, QStringList, QStringList> kinds[] = {
        {ClaseDeEnvio::Orden,
         {orden, precio, traslado},
         {"La pizarra o la administración de ofertas muestran si lo fue.", "Los precios convenidos muestran si lo fue.",
          "Las ofertas previas muestran si lo fue."}},
        {ClaseDeEnvio::Subasta, {marca}, {"La columna Pujar de la subasta No 1 en la lista muestra si lo fue."}},
    };
    for (const auto& [kind, actions, shows] : kinds) {
        EnviosEnDuda enDuda(ctx, *window, kind, {}, kEnLaVentana);
        send(enDuda, "", kAceptado);
        const QString question = boxes.no().text;
        for (qsizetype i = 0; i < actions.size(); ++i) {
            EXPECT_THAT(question, AsksAbout("09:59:00 - " + actions[i] + "\r\n", shows[i]));
        }
        // And the notes of today's layout go beside them.
        send(enDuda, "", kSinConfirmacion);
        boxes.yes();
        EXPECT_THAT(shown, WarnsOfDoubtAbout(" - Envio \r\n", kShown));
    }
}

TEST_F(Envio, ARefusalIsLoggedWithItsCodeAndMessage) {
    signIn("OPER12");
    EXPECT_EQ(AnotarRespuesta(ctx, "Ventana", "Baja", 31, "1234"),
              "Operación no realizada. Oferta 1234 no está disponible");
    EXPECT_EQ(exchange.lastLogRow().text, "Baja :: ERR-31: Operación no realizada. Oferta 1234 no está disponible");
    EXPECT_EQ(exchange.lastLogRow().type, "2");
    EXPECT_EQ(Manejo_Errores(33), "Opción Invalida .... Revise la version de su programa.");
}

// The statements of the central log that carry a text, as the desk sends them; `atIt` runs before each one reaches
// the database, and may store it there itself.
class AlLogCentral : public Dudas {
protected:
    void watch(const QString& text, std::function<void(const db::Sql&, int)> atIt) {
        seen = 0;
        ctx.baseDeDatos.onStatement = [this, text, atIt = std::move(atIt)](const db::Sql& sent) {
            if (sent.text.contains("ttr_log_cliente", Qt::CaseInsensitive) &&
                std::ranges::any_of(sent.values, [&](const Value& value) { return value.text().startsWith(text); })) {
                atIt(sent, ++seen);
            }
        };
    }
    void unwatch() { ctx.baseDeDatos.onStatement = {}; }
    /// Stores the statement as the database would, and then loses its reply: the desk gets an error for a row that
    /// the central log has.
    void storeAndLoseTheReply(const db::Sql& sent) {
        exchange.execute(sent);
        throw Error(Error::kStatementFailed, "server closed the connection unexpectedly");
    }
    /// Sends rows that the central log refuses, each kept in the desk to wait for it.
    void keepRefused(EnviosEnDuda& enDuda, const QStringList& rows) {
        for (const QString& row : rows) {
            send(enDuda, row, kAceptado);
            EXPECT_THAT(boxes.take().text, HasText(kRefused));
        }
    }
    int seen = 0;
};

// Once the central log takes rows again, the rows that waited follow the reply, one in each turn of the event loop: an
// event posted while the first leaves runs before the second, as keys and datagrams do. Each arrives once, also when
// the program is killed between the central log's commit and the desk's mark, as the next start finds them.
TEST_F(AlLogCentral, TheRowsThatWaitedFollowOneTurnAtATimeAndEachArrivesOnce) {
    const std::shared_ptr<Plain> window = load("Plain");
    EnviosEnDuda enDuda(ctx, *window, ClaseDeEnvio::Orden, {}, kEnLaVentana);
    refuseRowsWhere("ttr_suceso like 'Envio A%'");
    keepRefused(enDuda, {"A1", "A2", "A3", "A4", "A5"});
    stopRefusing();
    std::optional<int> servedAfter;
    watch("Envio A", [&](const db::Sql&, int row) {
        if (row == 1) {
            ctx.desktop.post(nullptr, [&] { servedAfter = seen; });
        }
    });
    send(enDuda, "B", kAceptado);
    unwatch();
    EXPECT_FALSE(boxes.any());
    EXPECT_EQ(servedAfter, 1) << "rows that waited forwarded in one event";
    EXPECT_THAT(logged(),
                ElementsAre("1 Envio B", "1 Envio A1", "1 Envio A2", "1 Envio A3", "1 Envio A4", "1 Envio A5"));
    EXPECT_TRUE(local("select id from ttr_log_cliente where ttr_logenv<>-1").empty()) << "not marked sent in the file";

    refuseRowsWhere("ttr_suceso like 'Envio C%'");
    keepRefused(enDuda, {"C1", "C2", "C3"});
    stopRefusing();
    watch("Envio C", [&](const db::Sql& sent, int row) {
        if (row == 2) {
            exchange.execute(sent);
            ctx.desktop.endAtOnce(9);
        }
    });
    send(enDuda, "D", kAceptado);
    unwatch();
    EXPECT_EQ(exitStatus(), 9);
    startAgain();
    EXPECT_THAT(logged(),
                testing::UnorderedElementsAre("1 Envio B", "1 Envio A1", "1 Envio A2", "1 Envio A3", "1 Envio A4",
                                              "1 Envio A5", "1 Envio C1", "1 Envio C2", "1 Envio C3", "1 Envio D"));
    EXPECT_TRUE(local("select id from ttr_log_cliente where ttr_logenv<>-1").empty());
}

// A row that the central log refuses for good, at the head of those that wait, holds back no other: once the refusal
// of the others ends, they arrive after the next note, and the row refused for good waits behind them, tried once.
TEST_F(AlLogCentral, ARowRefusedForGoodHoldsBackNoOtherBeyondTheNextNote) {
    const std::shared_ptr<Plain> window = load("Plain");
    EnviosEnDuda enDuda(ctx, *window, ClaseDeEnvio::Orden, {}, kEnLaVentana);
    refuseRowsWhere("ttr_suceso like 'Envio R%' or ttr_suceso like 'Envio A%'");
    keepRefused(enDuda, {"R", "A1", "A2"});
    stopRefusing();
    refuse("Envio R");
    send(enDuda, "B", kAceptado);
    EXPECT_FALSE(boxes.any());
    EXPECT_THAT(logged(), ElementsAre("1 Envio B", "1 Envio A1", "1 Envio A2"));

    watch("Envio R", [](const db::Sql&, int) {});
    send(enDuda, "C", kAceptado);
    EXPECT_EQ(seen, 1) << "the row refused for good, tried once after the note";
    unwatch();
    stopRefusing();
    send(enDuda, "E", kAceptado);
    EXPECT_THAT(logged(), ElementsAre("1 Envio B", "1 Envio A1", "1 Envio A2", "1 Envio C", "1 Envio E", "1 Envio R"));
}

// A close that the file takes late asks the central log before it forwards the reply's row: a row whose insert was
// stored there while its reply was lost arrives once.
TEST_F(AlLogCentral, ALateCloseAsksFirstAndARowStoredWhileItsReplyWasLostArrivesOnce) {
    const std::shared_ptr<Plain> window = load("Plain");
    EnviosEnDuda enDuda(ctx, *window, ClaseDeEnvio::Orden, {}, kEnLaVentana);
    watch("Envio A", [this](const db::Sql& sent, int row) {
        if (row == 1) {
            storeAndLoseTheReply(sent);
        }
    });
    send(enDuda, "A", kAceptado, [] { faulty_disk::failWrites(SQLITE_IOERR_WRITE); });
    unwatch();
    EXPECT_THAT(boxes.take().text, HasText("La respuesta no pudo guardarse en la base de datos local ni anotarse en "
                                           "el log central."));
    EXPECT_THAT(logged(), ElementsAre("1 Envio A"));
    faulty_disk::heal();
    expectTheNextSaleAndTheNextStartToLogEachOnce(enDuda);
}

// An event's or an error's row takes its time before its insert, and its kept copy that very time: a row whose insert
// was stored while its reply was lost arrives once at the next start, and once at the one after it.
TEST_F(AlLogCentral, AKeptEventOrErrorRowWhoseInsertWasStoredWhileItsReplyWasLostArrivesOnce) {
    const struct {
        const char* text;
        std::function<void(Contexto&)> log;
        bool box;
    } cases[] = {
        {"Perdida evento", [](Contexto& ctx) { WriteLogEvento(ctx, 0, "Origen", "Perdida evento"); }, true},
        {"Perdida anotada",
         [](Contexto& ctx) {
             AnotarError(ctx, {4242, "Perdida anotada"});
         },
         false},
        {"Perdida atrapada",
         [](Contexto& ctx) {
             WriteLogError(ctx, {4243, "Perdida atrapada"}, false);
         },
         true},
    };
    for (const auto& [text, log, box] : cases) {
        SCOPED_TRACE(text);
        watch(text, [this](const db::Sql& sent, int row) {
            if (row == 1) {
                storeAndLoseTheReply(sent);
            }
        });
        call([&] { log(ctx); });
        unwatch();
        if (box) {
            boxes.take();
        }
        EXPECT_FALSE(boxes.any());
        const db::Sql copies("select count(*) from ttr_log_cliente where ttr_suceso = ?", QString(text));
        EXPECT_EQ(exchange.value(copies), 1);
        for (int start = 0; start < 2; ++start) {
            startAgain();
            EXPECT_FALSE(boxes.any());
            EXPECT_EQ(exchange.value(copies), 1);
        }
        EXPECT_TRUE(local("select id from ttr_log_cliente where ttr_logenv<>-1").empty());
    }
}

// Any row that the central log takes brings the rows that waited, an event's as well as a send's: a dealer who only
// watches the boards does not keep them all day.
TEST_F(AlLogCentral, AnEventsRowThatTheCentralLogTakesBringsTheRowsThatWaitedWithoutASend) {
    const std::shared_ptr<Plain> window = load("Plain");
    EnviosEnDuda enDuda(ctx, *window, ClaseDeEnvio::Orden, {}, kEnLaVentana);
    refuseRowsWhere("ttr_suceso like 'Envio A%'");
    keepRefused(enDuda, {"A1", "A2", "A3"});
    stopRefusing();
    call([this] { WriteLogEvento(ctx, 1, "Origen"); });
    EXPECT_FALSE(boxes.any());
    EXPECT_THAT(logged(), ElementsAre("1 Envio A1", "1 Envio A2", "1 Envio A3"));
    EXPECT_TRUE(local("select id from ttr_log_cliente where ttr_logenv<>-1").empty());
}

// Rows refused for good, two and more together ahead of the others, hold back none of them beyond the next note: the
// pass asks whether the central log takes rows, and it does.
TEST_F(AlLogCentral, RowsRefusedForGoodHoldBackNoOtherHoweverManyStandTogether) {
    const std::shared_ptr<Plain> window = load("Plain");
    EnviosEnDuda enDuda(ctx, *window, ClaseDeEnvio::Orden, {}, kEnLaVentana);
    for (const int together : {2, 3}) {
        SCOPED_TRACE(together);
        const QString run = QString::number(together);
        QStringList rows;
        QStringList good;
        for (int group = 1; group <= 3; ++group) {
            for (int refused = 1; refused <= together; ++refused) {
                rows << QString("R%1.%2.%3").arg(run).arg(group).arg(refused);
            }
            good << QString("G%1.%2").arg(run).arg(group);
            rows << good.back();
        }
        refuseRowsWhere("ttr_suceso like 'Envio R" + run + "%' or ttr_suceso like 'Envio G" + run + "%'");
        keepRefused(enDuda, rows);
        stopRefusing();
        refuseRowsWhere("ttr_suceso like 'Envio R%'");
        send(enDuda, "B" + run, kAceptado);
        EXPECT_FALSE(boxes.any());
        QStringList expected{"1 Envio B" + run};
        for (const QString& row : good) {
            expected << "1 Envio " + row;
        }
        EXPECT_THAT(logged().filter(QRegularExpression("Envio [BG]" + run)), testing::ElementsAreArray(expected));
        stopRefusing();
    }
    // Once the central log takes them, they arrive too, each once.
    send(enDuda, "C", kAceptado);
    EXPECT_EQ(logged().filter("Envio R").size(), 2 * 3 + 3 * 3);
    EXPECT_TRUE(local("select id from ttr_log_cliente where ttr_logenv<>-1").empty());
}

// Two refusals in a row have the pass ask whether the central log takes rows, by the row that it took last: when it
// refuses that one too, the pass ends there, and the rows wait for the next row that it takes, each arriving once.
TEST_F(AlLogCentral, ACentralLogThatRefusesRowsAgainEndsThePassAtTwoRefusals) {
    const std::shared_ptr<Plain> window = load("Plain");
    EnviosEnDuda enDuda(ctx, *window, ClaseDeEnvio::Orden);
    refuseRowsWhere("ttr_suceso like 'Envio A%'");
    keepRefused(enDuda, {"A1", "A2", "A3", "A4", "A5"});
    stopRefusing();
    // The sale's row goes in, and from then on the central log refuses every row.
    watch("Envio A", [this](const db::Sql&, int row) {
        if (row == 1) {
            exchange.execute("alter table ttr_log_cliente add constraint refused check (false) not valid");
        }
    });
    send(enDuda, "B", kAceptado);
    EXPECT_EQ(seen, 2) << "rows tried after the central log refused rows again";
    unwatch();
    EXPECT_FALSE(boxes.any());
    stopRefusing();
    send(enDuda, "C", kAceptado);
    EXPECT_FALSE(boxes.any());
    EXPECT_THAT(logged(), testing::UnorderedElementsAre("1 Envio B", "1 Envio C", "1 Envio A1", "1 Envio A2",
                                                        "1 Envio A3", "1 Envio A4", "1 Envio A5"));
}

// Rows that the central log refused while it took others wait apart, tried after all the others, and two refusals
// among them end a pass: however they came apart, alone before a row that went in or two together before the
// question, a later pass costs two of them, however many there are.
TEST_F(AlLogCentral, RowsRefusedOnTheirOwnCostALaterPassTwoRefusals) {
    const std::shared_ptr<Plain> window = load("Plain");
    EnviosEnDuda enDuda(ctx, *window, ClaseDeEnvio::Orden);
    refuseRowsWhere("ttr_suceso like 'Envio R%' or ttr_suceso like 'Envio G%'");
    keepRefused(enDuda, {"R1", "G1", "R2", "G2", "R3", "R4", "R5", "G3"});
    stopRefusing();
    refuseRowsWhere("ttr_suceso like 'Envio R%'");
    send(enDuda, "B", kAceptado);
    EXPECT_THAT(logged(), ElementsAre("1 Envio B", "1 Envio G1", "1 Envio G2", "1 Envio G3"));

    watch("Envio R", [](const db::Sql&, int) {});
    send(enDuda, "C", kAceptado);
    EXPECT_EQ(seen, 2) << "rows refused on their own, tried after the next note";
    unwatch();
    stopRefusing();
    send(enDuda, "D", kAceptado);
    EXPECT_FALSE(boxes.any());
    EXPECT_EQ(logged().filter("Envio R").size(), 5);
    EXPECT_TRUE(local("select id from ttr_log_cliente where ttr_logenv<>-1").empty());
}

// Under a clock that stands, a second run's sign-in row would fall on the first run's, alike in every column. It takes
// a millisecond of its own, which the file keeps across runs: kept when its insert never reached the central log, it
// is no copy of the first run's row there, and arrives at the next start.
TEST_F(AlLogCentral, ASecondRunUnderAClockThatStandsKeepsItsSignInRowApartFromTheFirstRuns) {
    exchange.command({"clock", "2025-03-05", "10:00:00"});
    call([this] { WriteLogEvento(ctx, 1, "Origen"); });
    // The next run knows only what the file keeps.
    ctx.relojDelServidor = RelojDelServidor();
    ctx.enviosEnCurso.recuperar();
    watch("Ingreso al sistema",
          [](const db::Sql&, int) { throw Error(Error::kStatementFailed, "could not send data to server"); });
    call([this] { WriteLogEvento(ctx, 1, "Origen"); });
    unwatch();
    EXPECT_THAT(boxes.take().text, BeginsWith("El log central no aceptó la fila del registro:\r\nIngreso al sistema"));
    startAgain();
    EXPECT_FALSE(boxes.any());
    EXPECT_EQ(exchange.value("select string_agg(to_char(ttr_feclog,'hh24:mi:ss.ff3') || ' ' || "
                             "decode(ttr_f_tran,null,'own','forwarded'), ', ' order by id) from ttr_log_cliente "
                             "where ttr_suceso = 'Ingreso al sistema'"),
              "10:00:00.000 own, 10:00:00.001 forwarded");
}

// The rows that the catch-up forwards are marked sent a slice at a time: a mark of its own for each would be a commit
// of its own, as the frames of the file's write-ahead log show.
TEST_F(AlLogCentral, TheCatchUpMarksTheRowsSentASliceAtATime) {
    const std::shared_ptr<Plain> window = load("Plain");
    EnviosEnDuda enDuda(ctx, *window, ClaseDeEnvio::Orden, {}, kEnLaVentana);
    constexpr int kRows = 200;
    const FirmaDeLog firma(ctx);
    {
        db::CipherFile file(ctx.desk.file(kArchivoDeLog), ctx.desk.localLogPassword);
        file.transaction([&] {
            for (int row = 0; row < kRows; ++row) {
                const db::Row columnas =
                    db::Recordset(kColumnasDeLog, {{"1", QString("2025-03-05 09:00:00.%1").arg(row, 3, 10, QChar('0')),
                                                    "Plain", 0, firma.modulo, firma.acceso, QString(), firma.usuario,
                                                    firma.direccion, firma.casa, firma.mercado, firma.sesion}})
                        .first();
                GuardarFilaPropia(file, FilaPropia(columnas, TipoLog::Informacion, "Envio K" + QString::number(row)));
            }
        });
    }
    refuseRowsWhere("ttr_suceso like 'Envio K%'");
    call([this] { startAgain(); });
    boxes.take();
    stopRefusing();
    db::CipherFile file(ctx.desk.file(kArchivoDeLog), ctx.desk.localLogPassword);
    file.checkpoint();
    send(enDuda, "B", kAceptado);
    EXPECT_FALSE(boxes.any());
    EXPECT_EQ(logged().filter("Envio K").size(), kRows);
    EXPECT_TRUE(local("select id from ttr_log_cliente where ttr_logenv<>-1").empty());
    // The sale's own note and close take a few commits; a mark of its own for each row would take a frame or more.
    const qint64 page = file.run("PRAGMA page_size").first()[1].integer();
    const qint64 frames = (QFileInfo(ctx.desk.file(kArchivoDeLog) + "-wal").size() - 32) / (page + 24);
    EXPECT_LT(frames, kRows / 4);
}

// A file from before the times were kept gets the times of its notes and rows: under a clock that stands, the next
// record leaves at a millisecond that none of them has.
TEST_F(Dudas, AFileFromBeforeTheTimesWereKeptGivesNoneOfItsTimesAgain) {
    const std::shared_ptr<Plain> window = load("Plain");
    EnviosEnDuda enDuda(ctx, *window, ClaseDeEnvio::Orden, {}, kEnLaVentana);
    exchange.command({"clock", "2025-03-05", "10:00:00"});
    send(enDuda, "A", kAceptado);
    leaveAtTheServer(*window, "L");
    local("DROP TABLE ttr_hora_tomada");
    ctx.enviosEnCurso.recuperar();
    send(enDuda, "L", kAceptado);
    EXPECT_EQ(asked(true, "L"), kAceptado);
    EXPECT_EQ(exchange.value("select string_agg(to_char(ttr_feclog,'hh24:mi:ss.ff3'), ',' order by ttr_feclog) "
                             "from ttr_log_cliente where ttr_suceso like 'Envio %'"),
              "10:00:00.000,10:00:00.002");
}

// A record whose time the file cannot take is not noted at all: it does not leave, and the next start finds nothing
// of it in flight.
TEST_F(Dudas, ARecordWhoseTimeCannotBeTakenLeavesNoNote) {
    const std::shared_ptr<Plain> window = load("Plain");
    EnviosEnDuda enDuda(ctx, *window, ClaseDeEnvio::Orden, {}, kEnLaVentana);
    ctx.enviosEnCurso.recuperar();
    local("CREATE TRIGGER untaken BEFORE INSERT ON ttr_hora_tomada BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END");
    send(enDuda, "A", kAceptado);
    EXPECT_THAT(boxes.take().text, HasText("El registro no se envió:\r\nEnvio A\r\n\r\n"));
    EXPECT_TRUE(sent.empty());
    local("DROP TRIGGER untaken");
    startAgain();
    EXPECT_THAT(logged(), testing::IsEmpty());
    EXPECT_THAT(inDoubtOnFile("A"), testing::IsEmpty());
}

// Under a clock that stands, a record steps over every taken millisecond in a row, however long the run, and no
// further: the times taken later, as a clock ahead leaves them, play no part.
TEST_F(Dudas, ARecordStepsOverARunOfTakenTimesToTheFirstFreeOne) {
    const std::shared_ptr<Plain> window = load("Plain");
    EnviosEnDuda enDuda(ctx, *window, ClaseDeEnvio::Orden, {}, kEnLaVentana);
    ctx.enviosEnCurso.recuperar();
    local("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i+1 FROM n WHERE i<39) INSERT INTO ttr_hora_tomada "
          "SELECT printf('2025-03-05 10:00:00.%03d', i) FROM n UNION ALL SELECT '2025-03-05 10:00:00.041' UNION ALL "
          "SELECT '2025-03-13 10:00:00.000'");
    exchange.command({"clock", "2025-03-05", "10:00:00"});
    send(enDuda, "A", kAceptado);
    EXPECT_EQ(exchange.value("select to_char(ttr_feclog,'hh24:mi:ss.ff3') from ttr_log_cliente "
                             "where ttr_suceso = 'Envio A'"),
              "10:00:00.040");
}

/// The times to the millisecond, as the central log has them, of the forwarded rows of that event or error code.
QStringList forwardedTimes(Exchange& exchange, int code) {
    QStringList times;
    for (const db::Row& row : exchange.query({"select to_char(ttr_feclog,'yyyy-mm-dd hh24:mi:ss.ff3') from "
                                              "ttr_log_cliente where ttr_idsuce=? and ttr_f_tran is not null",
                                              code})) {
        times << row[1].text();
    }
    return times;
}

/// Whether a time of the server's clock, which stands at `clock` on 2025-03-05, was taken at most `span` milliseconds
/// after it was set.
testing::AssertionResult takenFrom(const QString& time, const QString& clock, qint64 span) {
    const QDateTime set = QDateTime::fromString("2025-03-05 " + clock + ".000", "yyyy-MM-dd HH:mm:ss.zzz");
    const QDateTime taken = QDateTime::fromString(time, "yyyy-MM-dd HH:mm:ss.zzz");
    if (taken.isValid() && set <= taken && set.msecsTo(taken) <= span) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << time.toStdString() << " is not within " << span << " ms of "
                                       << clock.toStdString();
}

// Event and error rows that the desk keeps for the central log reach it at the server's time of their moment, to the
// millisecond, as a send's row does: refused here at the start too, they arrive as forwarded rows at the first note
// that the central log takes, each once, and neither with the desk's clock nor with the time of a later reading.
TEST_F(Dudas, KeptEventAndErrorRowsReachTheCentralLogAtTheServersTimeOfTheirMoment) {
    const std::shared_ptr<Plain> window = load("Plain");
    EnviosEnDuda enDuda(ctx, *window, ClaseDeEnvio::Orden, {}, kEnLaVentana);
    QElapsedTimer since;
    since.start();
    exchange.command({"clock", "2025-03-05", "10:00:00"});
    call([this] { WriteLogEvento(ctx, 0, "Origen", "Antes"); });
    exchange.command({"clock", "2025-03-05", "10:30:00"});
    refuseRowsWhere("ttr_idsuce in (1, 4242)");
    call([this] { WriteLogEvento(ctx, 1, "Origen"); });
    // The box names the event by its own text, which its caller did not give.
    EXPECT_THAT(boxes.take().text,
                BeginsWith("El log central no aceptó la fila del registro:\r\nIngreso al sistema\r\n\r\n"));
    call([this] { WriteLogError(ctx, {4242, "Falla guardada"}, false); });
    EXPECT_EQ(boxes.take().text, "4242 Falla guardada");
    const qint64 span = since.elapsed();

    exchange.command({"clock", "2025-03-05", "11:00:00"});
    call([this] { startAgain(); });
    EXPECT_THAT(boxes.take().text, BeginsWith("El log central no aceptó las filas de 2 registros:"));
    stopRefusing();
    send(enDuda, "A", kAceptado);
    EXPECT_FALSE(boxes.any());
    for (const int code : {1, 4242}) {
        const QStringList times = forwardedTimes(exchange, code);
        ASSERT_EQ(times.size(), 1) << code;
        EXPECT_TRUE(takenFrom(times[0], "10:30:00", span)) << code;
        EXPECT_EQ(local(QString("select ttr_feclog from ttr_log_cliente where ttr_idsuce=%1").arg(code)).first()[1],
                  times[0])
            << code;
        EXPECT_EQ(exchange.value({"select count(*) from ttr_log_cliente where ttr_idsuce=?", code}), 1) << code;
    }
    startAgain();
    EXPECT_EQ(forwardedTimes(exchange, 1).size(), 1);
}

class RelojPerdido : public Dudas {
protected:
    RelojPerdido() { since.start(); }

    /// Keeps an event while the database is lost, once the desk has read the server's clock at 10:00:00 and, with
    /// `aSend`, a send has read it at 10:30:00. Gives the time with which the next start forwards it.
    QString keptUnderALostDatabase(bool aSend, int pause = 0) {
        const std::shared_ptr<Plain> window = load("Plain");
        EnviosEnDuda enDuda(ctx, *window, ClaseDeEnvio::Orden, {}, kEnLaVentana);
        // The clock stands at 10:00:00 from the fixture on; the desk may have read it before the test.
        exchange.command({"clock", "2025-03-05", "10:00:00"});
        call([this] { WriteLogEvento(ctx, 0, "Origen", "Antes"); });
        if (aSend) {
            exchange.command({"clock", "2025-03-05", "10:30:00"});
            since.start();
            send(enDuda, "A", kAceptado);
            // Logged by a later command, whose box says nothing of the sale's.
            press(Qt::Key_Shift);
        }
        QThread::msleep(pause);
        exchange.command({"database", "down"});
        call([this] { WriteLogEvento(ctx, 4, "Origen"); });
        span = since.elapsed();
        EXPECT_EQ(boxes.take().text,
                  "No hay conexión con la base de datos. Contacte con el Administrador del sistema.");
        EXPECT_EQ(exitStatus(), EXIT_FAILURE);
        exchange.command({"database", "up"});
        exchange.command({"clock", "2025-03-05", "11:00:00"});
        startAgain();
        const QStringList times = forwardedTimes(exchange, 4);
        EXPECT_EQ(times.size(), 1);
        return times.value(0);
    }

    QElapsedTimer since; ///< Since the clock was last set.
    qint64 span = 0;     ///< From then until the event was kept.
};

// A row kept while the database is lost takes the server's time from the desk's last reading of it, carried forward by
// the desk's own monotonic clock: the first log row of the run reads it, and every send.
TEST_F(RelojPerdido, ARowKeptUnderALostDatabaseTakesTheServersTimeFromTheFirstLogRow) {
    const QString kept = keptUnderALostDatabase(false);
    EXPECT_TRUE(takenFrom(kept, "10:00:00", span));
}

TEST_F(RelojPerdido, ARowKeptUnderALostDatabaseTakesTheServersTimeFromTheLastSend) {
    const QString kept = keptUnderALostDatabase(true);
    EXPECT_TRUE(takenFrom(kept, "10:30:00", span));
}

// The reading is carried forward by what the desk's monotonic clock counted since: a row kept a while after it is that
// much later.
TEST_F(RelojPerdido, ARowKeptAWhileAfterTheReadingIsThatMuchLater) {
    constexpr int kPause = 400;
    const QString kept = keptUnderALostDatabase(false, kPause);
    EXPECT_TRUE(takenFrom(kept, "10:00:00", span));
    EXPECT_GE(QDateTime::fromString("2025-03-05 10:00:00.000", "yyyy-MM-dd HH:mm:ss.zzz")
                  .msecsTo(QDateTime::fromString(kept, "yyyy-MM-dd HH:mm:ss.zzz")),
              kPause)
        << kept.toStdString();
}

// The database lost under the send before the record leaves: the box that ends the program says first that the record
// was not sent, and the next start finds nothing of it.
TEST_F(BaseCaida, BeforeTheRecordLeavesTheBoxSaysThatItWasNotSent) {
    const std::shared_ptr<Plain> window = load("Plain");
    EnviosEnDuda enDuda(ctx, *window, ClaseDeEnvio::Orden, {}, kEnLaVentana);
    exchange.command({"database", "down"});
    send(enDuda, "A", kAceptado);
    const ui::Message box = boxes.take();
    EXPECT_EQ(box.text, "El registro no se envió:\r\nEnvio A\r\n\r\nNo hay conexión con la base de datos. Contacte "
                        "con el Administrador del sistema.");
    EXPECT_EQ(box.title, "Error de Conexión");
    EXPECT_EQ(box.icon, ui::Icon::Critical);
    EXPECT_EQ(exitStatus(), EXIT_FAILURE);
    EXPECT_TRUE(sent.empty());

    exchange.command({"database", "up"});
    startAgain();
    EXPECT_THAT(logged(), testing::IsEmpty());
    EXPECT_TRUE(local("select id from ttr_envio_en_curso").empty());
}

// A command that sends, and the database lost at some step of it or after it: the box that ends the program says
// first what became of the command's records, from its start until the dealer's next key.
struct StepOfACommand {
    const char* name;
    /// The command's sends, each of an "Envio" row with its reply; the database is lost after the last of them.
    std::vector<std::pair<const char*, int>> sends;
    bool lostInTheCommand = true; ///< Else after it, before any key.
    bool keyBetween = false;      ///< A key between the command and the loss.
    std::string boxBegins;
    ui::Icon icon;
};

void PrintTo(const StepOfACommand& step, std::ostream* out) {
    *out << step.name;
}

class BaseCaidaEnUnComando : public BaseCaida, public testing::WithParamInterface<StepOfACommand> {
protected:
    void command(EnviosEnDuda& enDuda, const std::function<void()>& after) {
        call([&] {
            const ComandoDeEnvio comando(ctx, kOfertaNoEnviada);
            for (const auto& [row, reply] : GetParam().sends) {
                enDuda.enviar([reply] { return reply; }, {"Envio " + QString(row), {}, row, kShown});
            }
            after();
        });
    }
    void loseTheDatabase() {
        exchange.command({"database", "down"});
        ctx.gConexion.gOpenRS("select 1 from dual");
    }
};

TEST_P(BaseCaidaEnUnComando, TheBoxSaysFirstWhatTheCommandsRecordsGot) {
    const std::shared_ptr<Plain> window = load("Plain");
    EnviosEnDuda enDuda(ctx, *window, ClaseDeEnvio::Orden, {}, kEnLaVentana);
    const StepOfACommand& step = GetParam();
    command(enDuda, [&] {
        if (step.lostInTheCommand) {
            loseTheDatabase();
        }
    });
    if (step.keyBetween) {
        press(Qt::Key_Shift);
    }
    if (!step.lostInTheCommand) {
        call([&] { loseTheDatabase(); });
    }
    const ui::Message box = boxes.take();
    EXPECT_EQ(box.title, "Error de Conexión");
    EXPECT_EQ(box.text.toStdString(),
              step.boxBegins + "No hay conexión con la base de datos. Contacte con el Administrador del sistema."s);
    EXPECT_EQ(box.icon, step.icon);
    EXPECT_EQ(exitStatus(), EXIT_FAILURE);
}

constexpr char kAceptadoA[] =
    "El servidor aceptó el registro:\r\nEnvio A\r\n\r\nLa respuesta quedó anotada en el log central.\r\n\r\n";

INSTANTIATE_TEST_SUITE_P(
    Steps, BaseCaidaEnUnComando,
    testing::Values(
        StepOfACommand{"InItsChecks", {}, true, false, "La oferta no se envió.\r\n\r\n", ui::Icon::Critical},
        StepOfACommand{"AfterAnAcceptedRecord", {{"A", kAceptado}}, true, false, kAceptadoA, ui::Icon::Warning},
        StepOfACommand{"AfterTheCommandBeforeAKey", {{"A", kAceptado}}, false, false, kAceptadoA, ui::Icon::Warning},
        StepOfACommand{"AfterTheCommandAndAKey", {{"A", kAceptado}}, false, true, "", ui::Icon::Critical},
        StepOfACommand{"AfterA79",
                       {{"A", kSinConfirmacion}},
                       false,
                       false,
                       "El registro no obtuvo la confirmación del servidor y puede haber quedado registrado:\r\nEnvio "
                       "A\r\n\r\nLa respuesta quedó anotada en el log central.\r\n\r\n",
                       ui::Icon::Critical},
        StepOfACommand{"AfterARefusedAndAnAcceptedRecord",
                       {{"A", 5}, {"B", kAceptado}},
                       true,
                       false,
                       "El servidor rechazó el registro:\r\nEnvio A\r\n" + Manejo_Errores(5).toStdString() +
                           "\r\n\r\nLa respuesta quedó anotada en el log central.\r\n\r\nEl servidor aceptó el "
                           "registro:\r\nEnvio B\r\n\r\nLa respuesta quedó anotada en el log central.\r\n\r\n",
                       ui::Icon::Critical}),
    testing::PrintToStringParamName());

// Of a run, a record lost before it leaves is not sent, and those before it got their replies; the command's own words
// for a record not yet sent hold no more.
TEST_F(BaseCaida, ARecordLostBeforeItLeavesFollowsWhatTheRecordsBeforeItGot) {
    const std::shared_ptr<Plain> window = load("Plain");
    EnviosEnDuda enDuda(ctx, *window, ClaseDeEnvio::Orden, {}, kEnLaVentana);
    call([&] {
        const ComandoDeEnvio comando(ctx, kOfertaNoEnviada);
        enDuda.enviar([] { return kAceptado; }, {"Envio A", {}, "A", kShown});
        exchange.command({"database", "down"});
        enDuda.enviar([] { return kAceptado; }, {"Envio B", {}, "B", kShown});
    });
    const ui::Message box = boxes.take();
    EXPECT_EQ(box.text.toStdString(),
              kAceptadoA + "El registro no se envió:\r\nEnvio B\r\n\r\nNo hay conexión con la base de datos. "
                           "Contacte con el Administrador del sistema."s);
    EXPECT_EQ(box.icon, ui::Icon::Warning);
    EXPECT_EQ(exitStatus(), EXIT_FAILURE);
}

// Only a command that sends may send: a record outside one, whose box could not say what became of it, never leaves.
TEST_F(Dudas, ARecordOutsideACommandThatSendsNeverLeaves) {
    const std::shared_ptr<Plain> window = load("Plain");
    EnviosEnDuda enDuda(ctx, *window, ClaseDeEnvio::Orden, {}, kEnLaVentana);
    call([&] { enDuda.enviar([this] { return sent.push_back("A"), kAceptado; }, {"Envio A", {}, "A", kShown}); });
    EXPECT_THAT(boxes.take().text, HasText("fuera de un comando de envío"));
    EXPECT_TRUE(sent.empty());
}

// Over an accepted record the box that ends the program warns, as the box of its failed close does: the sale stands.
// Over a refused one it is an error.
struct ReplyUnderALostDatabase {
    const char* name;
    int reply;
    const char* boxBegins;
    ui::Icon icon;
};

void PrintTo(const ReplyUnderALostDatabase& reply, std::ostream* out) {
    *out << reply.name;
}

class BaseCaidaTrasLaRespuesta : public BaseCaida, public testing::WithParamInterface<ReplyUnderALostDatabase> {};

TEST_P(BaseCaidaTrasLaRespuesta, TheBoxWarnsOnlyOverAnAcceptedRecord) {
    const std::shared_ptr<Plain> window = load("Plain");
    EnviosEnDuda enDuda(ctx, *window, ClaseDeEnvio::Orden, {}, kEnLaVentana);
    send(enDuda, "A", GetParam().reply, [this] { exchange.command({"database", "down"}); });
    const ui::Message box = boxes.take();
    EXPECT_THAT(box.text, BeginsWith(GetParam().boxBegins));
    EXPECT_EQ(box.icon, GetParam().icon);
    EXPECT_EQ(exitStatus(), EXIT_FAILURE);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, BaseCaidaTrasLaRespuesta,
    testing::Values(ReplyUnderALostDatabase{"Accepted", kAceptado, "El servidor aceptó el registro:\r\nEnvio A\r\n",
                                            ui::Icon::Warning},
                    ReplyUnderALostDatabase{"Refused", 5, "El servidor rechazó el registro:\r\nEnvio A\r\n",
                                            ui::Icon::Critical}),
    testing::PrintToStringParamName());

// A step of the send that has told its own failure already is told no more: no second box, no row of it, and the
// record does not leave.
TEST_F(Dudas, AFailureThatItsStepHasShownIsNeitherShownNorLoggedAgain) {
    const std::shared_ptr<Plain> window = load("Plain");
    EnviosEnDuda enDuda(ctx, *window, ClaseDeEnvio::Orden, {}, kEnLaVentana);
    bool armed = true;
    ctx.baseDeDatos.onStatement = [&](const db::Sql& statement) {
        if (armed && statement.text.contains("systimestamp")) {
            armed = false;
            ctx.desktop.showBox({"La hora no se puede leer", "Hora"});
            Error told(Error::kInvalidArgument, "La hora no se puede leer");
            told.reported = true;
            throw told;
        }
    };
    send(enDuda, "A", kAceptado);
    EXPECT_EQ(boxes.take().title, "Hora");
    ctx.baseDeDatos.onStatement = {};
    EXPECT_FALSE(boxes.any());
    EXPECT_THAT(errorsLogged().filter("La hora"), testing::IsEmpty());
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(result, std::nullopt);
    EXPECT_TRUE(local("select id from ttr_envio_en_curso").empty());
}

} // namespace
} // namespace kob::test
