/*
 * Drives the auction window by keys, clicks and notices against a practice exchange, and checks
 * what is sent, what is logged and what the dealer sees. A test creates its auctions with abrir or
 * dosSubastas, moves them on with "auction step" commands and waits for a focus or a text, since
 * notices arrive while events are processed. Many tests call sinConfirmacion so that the next
 * record goes unanswered, then follow the doubt: the message tells it, the next record asks before
 * it leaves, and the list or the last bid read again shows what was stored. Updates run straight
 * on the tables stand for changes that no notice announces.
 */
#include <QUdpSocket>

#include "core/envio.h"
#include "entry_secondary/ventana_secundaria.h"
#include "support/refills.h"
#include "support/terminal.h"

namespace kob::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The expected texts are compared as they stand, including the two spaces after "subasta", which a
// repo's text does not have.
constexpr char kMarcaParaPartir[] =
    "Selección de subasta  de secundario normal No 1 para partir Emision:BONO--- Plazo:2 Precio:98.75 Monto:50000.00";
constexpr char kMuestraLaColumnaPartir[] = "La columna Partir de la subasta No 1 en la lista muestra si lo fue.";
constexpr char kMarcaParaPujar[] =
    "Selección de subasta  de secundario normal No 1 para pujar Emision:BONO--- Plazo:2 Precio:98.75 Monto:50000.00";
constexpr char kMuestraLaColumnaPujar[] = "La columna Pujar de la subasta No 1 en la lista muestra si lo fue.";
// Five points up from 98.75 lie past the whole unit, so the bid's position is 99.05.
constexpr char kPujaEnLaSubasta1[] = "Envío de puja No 1 posición No 0 de la subasta No 1 de secundario normal "
                                     "Emision:BONO--- Plazo:2 Puja Ingresada:5 Precio:99.05";

/// House 12 watches an operation of 50,000 BONO between houses 14 and 16, at a price of 98.75 or a yield of 4.5.
class Subastas : public TerminalTest {
protected:
    // Leaves the window open on auction 1. A step given in paso is taken before the window opens,
    // so the window finds the phase by reading the auction; a test that wants it to come by notice
    // calls the step afterwards.
    void abrir(const QString& mercado = "O", const QString& usuario = "OPER12", const QStringList& paso = {}) {
        enterMarket(usuario, mercado);
        const bool reportos = mercado == "R";
        // The deal's number, returned by the select, is what the exchange needs to put the
        // operation up for auction.
        const Value operacion =
            exchange.value({"select practice.deal('OPER14', 'OPER16', 'BONO---', ?, ?, 50000, ?) from dual",
                            reportos ? 7 : 2, reportos ? 4.5 : 98.75, reportos ? "r" : "s"});
        exchange.command({"auction", "add", operacion.text()});
        exchange.command({"auction", "open", "1"});
        if (!paso.isEmpty()) {
            exchange.command(QStringList{"auction", "step", "1"} + paso);
        }
        menu("Particiones_Pujas");
    }

    // An ASSERT in a helper ends the helper and not the test, so after a timeout the test goes on
    // and may report further failures that follow from the first.
    void esperarFoco(const QString& campo) {
        ASSERT_TRUE(waitUntil([&] { return focused() == campo; }));
    }
    void esperar(const QString& control, const QString& texto) {
        EXPECT_TRUE(waitUntil([&] { return text(control).contains(texto); })) << text(control).toStdString();
    }
    /// Two auctions of the secondary market, both opened, before the window is.
    void dosSubastas() {
        // Both deals are equal, and the auctions are numbered in the order they are added. The
        // window is left to the test, which can change the auctions before it is first read.
        enterMarket("OPER12", "O");
        for (const char* subasta : {"1", "2"}) {
            const Value operacion =
                exchange.value("select practice.deal('OPER14', 'OPER16', 'BONO---', 2, 98.75, 50000, 's') from dual");
            exchange.command({"auction", "add", operacion.text()});
            exchange.command({"auction", "open", subasta});
        }
    }
    // Counts what reached the exchange, so a record that was never answered is among them.
    std::vector<SentRecord> enviados() { return exchange.records(wire::Kind::Auction); }
    /// The next record reaches the server, which never answers it.
    void sinConfirmacion() {
        // Call this right before the action that sends. The silence is used up by one record,
        // while the short timeout stays until TearDown.
        qputenv("KOB_LINK_TIMEOUT_MS", "500");
        exchange.command({"reply-next", "silence"});
    }
    void TearDown() override {
        // The environment belongs to the whole process, so a timeout left set would reach the
        // tests that run later.
        qunsetenv("KOB_LINK_TIMEOUT_MS");
        TerminalTest::TearDown();
    }
    /// What the message area shows after its time, its lines ended as a box's are.
    QString mensaje() { return text("TDBMensaje").section(" : ", 1).trimmed().replace('\n', "\r\n"); }

    // Adds the fields common to the auction records to those given in propios. The codes in use
    // are 20 for a mark, 21 for a partition or position and 22 for a bid. The auction is fixed at
    // 1 and the user at OPER12, so records of others need their own check.
    static Fields registro(const QString& codigo, const QString& mercado, Fields propios) {
        propios.insert({{"CODUSU", "OPER12"},
                        {"CODOPE", codigo},
                        {"NUMSUB", "1"},
                        {"FECSUB", "05/03/2025"},
                        {"CODMER", mercado},
                        {"MODNEG", "N"},
                        {"CODMIE", "OPER12"},
                        {"CODACB", "121"},
                        {"CODCAS", "12"}});
        return propios;
    }
};

// Follows one auction from the mark to the first bid, with each record compared field by field.
// The order matters: the fields for partition and bid get the focus only as the auction reaches
// their phase.
TEST_F(Subastas, AMarkAPartitionAndABidGoOutExactly) {
    abrir();
    EXPECT_EQ(window().place().top, 2340);
    EXPECT_THAT(column("ttr_valorx"), ElementsAre("BONO---"));
    clickCell(0, "ttr_bander");
    EXPECT_EQ(enviados().at(0).fields(), registro("20", "s", {{"TIPSEL", "1"}}));
    EXPECT_EQ(exchange.lastLogRow().text, "Selección de subasta  de secundario normal No 1 para partir Emision:BONO--- "
                                          "Plazo:2 Precio:98.75 Monto:50000.00");

    exchange.command({"auction", "step", "1", "1"});
    esperarFoco("MONPAR");
    // Enter on an empty partition neither moves on nor sends.
    press(Qt::Key_Return);
    EXPECT_EQ(focused(), "MONPAR");
    // 7,500 is refused because it lies between two multiples, and the message offers both
    // neighbours, 7,000 and 8,000.
    type("7500");
    press(Qt::Key_Return);
    EXPECT_EQ(mensaje(),
              "La operación no puede ser partida porque el valor de partición (7,500.00) no es múltiplo. Los valores "
              "próximos son [7,000.00 - 8,000.00]  ...Verifique");
    EXPECT_THAT(layoutFaults(), IsEmpty());
    screenshot("subasta-particion");
    type("20000");
    press(Qt::Key_Return);
    type("98.9");
    // Qt::Key_Enter is the keypad's key, and Key_Return the main one; both must send.
    press(Qt::Key_Enter);
    EXPECT_EQ(enviados().at(1).fields(),
              registro("21", "s", {{"MONPAR", "20000"}, {"POSICI", "98.9"}, {"NUMPAR", "1"}}));
    EXPECT_EQ(exchange.lastLogRow().text,
              "Envío de  posición No 1 de la subasta No 1 de secundario normal Emision:BONO--- Plazo:2 Posicion "
              "Inicial:98.90 Partición:20,000.00");

    // The position of 98.90 is above the original 98.75, so the bids go up.
    esperarFoco("POSPUJ");
    EXPECT_EQ(text("PHACI2"), "ARRIBA");
    // The dealer types points and the record carries the position: 5 points up from 98.90 is
    // 99.05.
    type("5");
    press(Qt::Key_Return);
    EXPECT_EQ(enviados().at(2).fields(), registro("22", "s", {{"POSICI", "99.05"}, {"NUMPAR", "1"}, {"NUMPUJ", "1"}}));
    EXPECT_EQ(exchange.lastLogRow().text,
              "Envío de puja No 1 partición No 1 de la subasta No 1 de secundario normal Emision:BONO--- Plazo:2 Puja "
              "Ingresada:5 Precio:99.05");
    esperar("POSPU2", "99.05");
    EXPECT_EQ(text("CODMIP"), "OPER12");
}

// A mark is checked against the database before it leaves: one lost there ends the program under a box that says first
// that the record was not sent.
TEST_F(Subastas, ADatabaseLostBeforeAMarkLeavesSaysThatItWasNotSent) {
    abrir();
    // The database goes down once the list is on screen, so it is the mark's own check that meets
    // the loss.
    exchange.command({"database", "down"});
    clickCell(0, "ttr_bander");
    expectEndedUnsentByALostDatabase("El registro no se envió.", wire::Kind::Auction);
}

// Here the mark is for pujar, so no partition is asked for and the position travels with MONPAR 0.
// The yield moves down from 4.50 to 4.00, and the bids after it go down too.
TEST_F(Subastas, ARepoIsMarkedPositionedAndBidDownByTheKeypad) {
    exchange.command({"parameter", "R", "VM", "N"});
    abrir("R");
    clickCell(0, "ttr_bande2");
    EXPECT_EQ(enviados().at(0).fields(), registro("20", "r", {{"TIPSEL", "2"}}));
    EXPECT_EQ(exchange.lastLogRow().text, "Selección de subasta de reporto No 1 para pujar Emision:BONO--- T + :0 "
                                          "Plazo:7 Rendimiento:4.50 Monto:50000.00");

    exchange.command({"auction", "step", "1", "4"});
    esperarFoco("POSAPE");
    type("4");
    press(Qt::Key_Return);
    // The answer is logged as "Rechazó" or "Aceptó" before the same movement text. After "No"
    // nothing has been sent, and the position is typed again.
    const ui::Message pregunta = boxes.no();
    EXPECT_EQ(pregunta.title, "KOB - PUJA HACIA ABAJO");
    EXPECT_EQ(pregunta.text, "El Rendimiento disminuirá en una unidad o más.\r\n¿Desea ingresar su postura?");
    const QString movimiento =
        "disminuir 0.50 puntos el rendimiento para la posición No 1 de la subasta No 1 de reporto Emision:BONO--- "
        "Plazo:7 Rendimiento Original:4.50 Posicion digitada:4.00";
    EXPECT_EQ(exchange.lastLogRow().text, "Rechazó " + movimiento);
    type("4");
    press(Qt::Key_Return);
    boxes.yes();
    EXPECT_EQ(enviados().at(1).fields(), registro("21", "r", {{"MONPAR", "0"}, {"POSICI", "4"}, {"NUMPAR", "1"}}));
    EXPECT_EQ(exchange.lastLogRow().text, "Aceptó " + movimiento);

    esperarFoco("POSPUJ");
    // The keypad's plus bids one point in the auction's direction, here from 4 down to 3.99. The
    // repeats of a held key must not bid again, so the count stays at three: mark, position and
    // bid.
    press(Qt::Key_Plus, Qt::KeypadModifier);
    repeat(Qt::Key_Plus, Qt::KeypadModifier);
    ASSERT_EQ(enviados().size(), 3);
    EXPECT_EQ(enviados().back().fields(), registro("22", "r", {{"POSICI", "3.99"}, {"NUMPAR", "1"}, {"NUMPUJ", "1"}}));
    EXPECT_THAT(layoutFaults(), IsEmpty());
    screenshot("subasta-reporto");
}

// Tells two failures apart. A server's refusal comes after the tick is set and leaves it there; a
// check that fails in the database comes before the tick and before any record.
TEST_F(Subastas, ARefusedMarkStaysTickedAndAFailedCheckTicksNothing) {
    abrir();
    exchange.replyNext(19);
    clickCell(0, "ttr_bander");
    EXPECT_EQ(mensaje(), "Operación no realizada.Oferta fuera de tiempo");
    EXPECT_EQ(exchange.lastLogRow().type, "2");
    // The tick left for partir blocks the mark for pujar without a record being sent.
    clickCell(0, "ttr_bande2");
    EXPECT_EQ(mensaje(), "Marcada para partir ...Verifique");

    // The list is read again while the view still exists, which drops the refused tick; otherwise
    // that tick would stop the next click before it reached the failing check.
    press(Qt::Key_F5);
    exchange.execute("alter view vtr_tit_esp rename to gone");
    clickCell(0, "ttr_bande2");
    EXPECT_EQ(boxes.take().title, "Error de sistema");
    EXPECT_THAT(column("ttr_bande2"), ElementsAre("0"));
    EXPECT_EQ(enviados().size(), 1);
}

// Follows the doubt across a refresh: F5 drops the tick, but the unconfirmed record is still
// remembered and the next mark has to ask.
TEST_F(Subastas, AMarkAfterOneWithoutConfirmationAsksBeforeItIsTicked) {
    abrir();
    sinConfirmacion();
    clickCell(0, "ttr_bander");
    EXPECT_THAT(mensaje(), WarnsOfDoubtAbout(kMarcaParaPartir, kMuestraLaColumnaPartir));
    EXPECT_THAT(exchange.lastLogRow().text, HasText(":: ERR-79: "));
    // The server never had it.
    press(Qt::Key_F5);
    ASSERT_THAT(column("ttr_bander"), ElementsAre("0"));

    clickCell(0, "ttr_bande2");
    // peek leaves the box open, so that its default button can be checked before it is answered.
    EXPECT_EQ(boxes.peek().buttons, ui::Buttons::YesNoDefaultNo);
    const ui::Message pregunta = boxes.no();
    // The mark in doubt is for partir, and the one about to leave is for pujar, the column that was clicked.
    EXPECT_THAT(pregunta.text, AsksAboutBeforeSending(kMarcaParaPartir, kMuestraLaColumnaPartir, kMarcaParaPujar));
    EXPECT_THAT(pregunta.text, testing::Not(HasText("Ultima Puja")));
    EXPECT_EQ(pregunta.title, "Confirmación");
    EXPECT_FALSE(boxes.any());
    // The tick waits for the answer: after "No" the column is unchanged and the count of records
    // is still one.
    EXPECT_THAT(column("ttr_bande2"), ElementsAre("0"));
    EXPECT_EQ(enviados().size(), 1);
    clickCell(0, "ttr_bande2");
    boxes.yes();
    EXPECT_FALSE(boxes.any());
    ASSERT_EQ(enviados().size(), 2);
    EXPECT_EQ(enviados().back()["TIPSEL"], "2");
    EXPECT_THAT(column("ttr_bande2"), ElementsAre(testing::Ne("0")));
}

/// A tick of the list, and what the box and the question say of its mark.
struct Marca {
    // Also the ending of the test's name and of its screenshot, so it must be unique and made of
    // letters and digits.
    const char* nombre;
    const char* mercado;
    const char* columna;
    const char* encabezado;
    // The mark's kind as sent in the record, 1 for partir and 2 for pujar.
    const char* tipsel;
    const char* accion;
    const char* muestra;
};

// GoogleTest finds this by the type's namespace and prints the name when a case fails, instead of
// the bytes of the struct.
void PrintTo(const Marca& marca, std::ostream* out) {
    *out << marca.nombre;
}

// The texts follow from the deal that abrir makes for the market. A repo's mark speaks of a yield,
// a term of 7 and "T + :0", so it cannot share the constants.
const Marca kMarcas[] = {
    {"Partir", "O", "ttr_bander", "Partir", "1", kMarcaParaPartir, kMuestraLaColumnaPartir},
    {"Pujar", "O", "ttr_bande2", "Pujar", "2", kMarcaParaPujar, kMuestraLaColumnaPujar},
    {"PujarUnReporto", "R", "ttr_bande2", "Pujar", "2",
     "Selección de subasta de reporto No 1 para pujar Emision:BONO--- T + :0 Plazo:7 Rendimiento:4.50 Monto:50000.00",
     kMuestraLaColumnaPujar},
};

// Subastas already brings in testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would add a second Test base.
class MarcaSinConfirmacion : public Subastas, public testing::WithParamInterface<Marca> {};

TEST_P(MarcaSinConfirmacion, ShowsWhatWasStoredAndCanBeMadeAgainOnceAsked) {
    const Marca& marca = GetParam();
    abrir(marca.mercado);
    // The hint names the column by its caption and the click uses its field name, so this makes
    // sure that both mean the same column.
    ASSERT_EQ(grid().columns().at(grid().displayIndex(marca.columna)).caption, marca.encabezado);
    sinConfirmacion();
    clickCell(0, marca.columna);
    // The box points to the column that was clicked, which shows by then that the server never had it.
    EXPECT_THAT(mensaje(), WarnsOfDoubtAbout(marca.accion, marca.muestra));
    // Without any F5, the tick is gone once the wait is over, because the row has been read again
    // and the server had stored nothing.
    EXPECT_THAT(column("ttr_bander"), ElementsAre("0"));
    EXPECT_THAT(column("ttr_bande2"), ElementsAre("0"));
    EXPECT_THAT(layoutFaults(), IsEmpty());
    screenshot(QString("subasta-marca-sin-confirmacion-") + marca.nombre);

    clickCell(0, marca.columna);
    EXPECT_EQ(boxes.peek().buttons, ui::Buttons::YesNoDefaultNo);
    EXPECT_THAT(boxes.yes().text, AsksAboutBeforeSending(marca.accion, marca.muestra, marca.accion));
    EXPECT_FALSE(boxes.any());
    // The unanswered mark and its repetition; the question itself adds no record.
    ASSERT_EQ(enviados().size(), 2);
    EXPECT_EQ(enviados().back()["TIPSEL"], marca.tipsel);
    EXPECT_THAT(column(marca.columna), ElementsAre(testing::Ne("0")));
}

INSTANTIATE_TEST_SUITE_P(Columnas, MarcaSinConfirmacion, testing::ValuesIn(kMarcas),
                         [](const testing::TestParamInfo<Marca>& marca) { return std::string(marca.param.nombre); });

// Two moments at which a stored mark comes to light: when the wait for the confirmation ends, and
// when the next record's question opens.
TEST_F(Subastas, AMarkStoredWithoutConfirmationShowsItsTickByTheBoxOrUnderTheQuestion) {
    dosSubastas();
    menu("Particiones_Pujas");
    // Writes what the server would store for a mark by this desk, without a notice, so the window
    // can learn of it only by reading.
    const auto guardarLaMarca = [this](int subasta) {
        exchange.execute({"update ttr_subastas set ttr_bander=-1, ttr_codccm='12', ttr_codmim='OPER12', "
                          "ttr_codacm='121' where ttr_numsub=?",
                          subasta});
    };
    // The server stores the first auction's mark, as the list, read before, does not show, and never answers it.
    guardarLaMarca(1);
    sinConfirmacion();
    clickCell(0, "ttr_bander");
    EXPECT_THAT(mensaje(), WarnsOfDoubtAbout(kMarcaParaPartir, kMuestraLaColumnaPartir));
    EXPECT_THAT(column("ttr_bander"), ElementsAre(testing::Ne("0"), "0"));

    // The second's mark is not stored, and then it is after all, and no notification says so: the next mark's
    // question comes with its row read again, where the user is.
    sinConfirmacion();
    // The first auction's mark is still in doubt, so this click asks before its own record leaves
    // and goes unanswered in turn.
    clickCell(1, "ttr_bander");
    boxes.yes();
    const QString marcaDeLaSegunda = "Selección de subasta  de secundario normal No 2 para partir ";
    const QString muestraLaSegunda = "La columna Partir de la subasta No 2 en la lista muestra si lo fue.";
    EXPECT_THAT(mensaje(), WarnsOfDoubtAbout(marcaDeLaSegunda, muestraLaSegunda));
    EXPECT_THAT(column("ttr_bander"), ElementsAre(testing::Ne("0"), "0"));
    guardarLaMarca(2);
    clickCell(1, "ttr_bande2");
    EXPECT_THAT(boxes.peek().text,
                AsksAboutBeforeSending(marcaDeLaSegunda, muestraLaSegunda,
                                       "Selección de subasta  de secundario normal No 2 para pujar "));
    // Checked while the question is still open: the dealer must see the second tick before
    // answering, with the current line unmoved.
    EXPECT_THAT(column("ttr_bander"), ElementsAre(testing::Ne("0"), testing::Ne("0")));
    EXPECT_EQ(grid().currentLine(), 1);
    boxes.no();
    // The tick just read refuses this mark before the question is reached, so no box appears
    // although the doubt remains.
    clickCell(1, "ttr_bande2");
    EXPECT_FALSE(boxes.any());
    EXPECT_EQ(mensaje(), "Marcada para partir ...Verifique");
    EXPECT_EQ(enviados().size(), 2);
}

// The rereading under the question belongs to auction records. A question about an order must
// neither refill the auction list nor move its current line, even when the table has changed
// meanwhile.
TEST_F(Subastas, AnOrdersQuestionLeavesTheListOfAuctionsAsItWas) {
    dosSubastas();
    menu("Particiones_Pujas");
    clickCell(1, "ttr_valorx");
    // Someone marks the second auction, and this desk does not hear of it.
    exchange.execute("update ttr_subastas set ttr_bander=-1 where ttr_numsub=2");

    // The entry window takes its mode and origin from ctx, so these are set before it opens.
    ctx.apertura.gModoIngreso = "I";
    ctx.apertura.gPantallaOrigen = "1010002";
    ctx.oferta = {};
    openModal<FrmZANTO110200>();
    fill({{"VALORX", "bono"}, {"PLAORD", "2"}, {"PRECIO", "99.5"}, {"VALNOM", "25000"}, {"CODCLI", "120001"}});
    sinConfirmacion();
    press(Qt::Key_F10);
    EXPECT_THAT(boxes.take().text, WarnsOfDoubtAbout(" - Ingreso de ", kShownOnTheBoard));
    press(Qt::Key_F10);
    ASSERT_EQ(boxes.peek().buttons, ui::Buttons::YesNoDefaultNo);
    // The second auction's mark is in the table by now, so a "0" here proves that the list was not
    // read again.
    EXPECT_THAT(columnOf(ventanas::FrmZanto230000, "ttr_bander"), ElementsAre("0", "0"));
    EXPECT_EQ(window(ventanas::FrmZanto230000).control<ui::Grid>("GEXConsulta").currentLine(), 1);
    boxes.no();
    EXPECT_EQ(exchange.orders().size(), 1);
}

// A "Sí" is valid for the record it was asked about. If that record is then not sent, the answer
// must not stay behind and let the next one pass.
TEST_F(Subastas, AYesForAMarkWhoseTickARefillDroppedLetsNoLaterRecordGoUnasked) {
    abrir();
    sinConfirmacion();
    clickCell(0, "ttr_bander");
    press(Qt::Key_F5);
    ASSERT_THAT(column("ttr_bander"), ElementsAre("0"));

    // The session's start refills the list under the question, so the mark's tick is dropped.
    clickCell(0, "ttr_bande2");
    EXPECT_THAT(boxes.peek().text, AsksAboutBeforeSending(kMarcaParaPartir, kMuestraLaColumnaPartir, kMarcaParaPujar));
    // The notice of the session opens its own box above the question and refills the list; the
    // question is answered after that box is gone.
    exchange.command({"session", "start", "secondary"});
    ASSERT_TRUE(waitUntil([&] { return boxes.peek().text.startsWith("La sesión de negociación"); }));
    boxes.take();
    boxes.yes();
    EXPECT_THAT(column("ttr_bande2"), ElementsAre("0"));
    ASSERT_EQ(enviados().size(), 1);

    // Later, a bid on the same auction: the doubt still stands, and the "Sí" was for the mark.
    exchange.command({"auction", "step", "1", "2", "up"});
    // The step is the auction's own, so the bid is possible without the mark, and it has to ask
    // about the same old record.
    esperarFoco("POSPUJ");
    type("5");
    press(Qt::Key_Return);
    ASSERT_TRUE(boxes.any());
    EXPECT_THAT(boxes.no().text, AsksAboutBeforeSending(kMarcaParaPartir, kMuestraLaColumnaPartir, "Envío de puja "));
    EXPECT_EQ(enviados().size(), 1);
}

// The question has to come on both ways to send a bid, the keypad's step and Enter, and "No" must
// leave the typed 5 and the focus in place so that the dealer can go on.
TEST_F(Subastas, ABidAfterOneWithoutConfirmationAsksAndANoLeavesTheField) {
    abrir("O", "OPER12", {"2", "up"});
    EXPECT_EQ(focused(), "POSPUJ");
    sinConfirmacion();
    type("5");
    press(Qt::Key_Return);
    EXPECT_THAT(mensaje(),
                WarnsOfDoubtAbout(kPujaEnLaSubasta1, "La Ultima Puja de la subasta No 1 muestra si lo fue."));
    ASSERT_EQ(enviados().size(), 1);
    screenshot("subasta-sin-confirmacion");

    // Neither the keypad's step nor Enter sends without a word, and "No" leaves the bid that was there.
    const QString alPrecioOriginal = "La Ultima Puja de la subasta No 1, ahora 98.75, muestra si lo fue.";
    press(Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(boxes.peek().buttons, ui::Buttons::YesNoDefaultNo);
    // The outgoing text is not checked here, because a keypad step from 98.75 is another bid than
    // the 5 in the field.
    EXPECT_THAT(boxes.no().text, AsksAbout(kPujaEnLaSubasta1, alPrecioOriginal));
    EXPECT_EQ(std::pair(text("POSPUJ"), focused()), std::pair(QString("5"), QString("POSPUJ")));
    press(Qt::Key_Return);
    EXPECT_THAT(boxes.no().text, AsksAboutBeforeSending(kPujaEnLaSubasta1, alPrecioOriginal, kPujaEnLaSubasta1));
    EXPECT_EQ(std::pair(text("POSPUJ"), focused()), std::pair(QString("5"), QString("POSPUJ")));
    EXPECT_EQ(enviados().size(), 1);

    // Stored after all, and no notification said so: the question comes with the auction read again, whose last
    // bid shows it.
    const QString ultima = text("POSPU2");
    exchange.execute("update ttr_subastas set ttr_posult=99.05");
    // Prepares the refusal for the bid that leaves after "Sí"; the question before it does not use
    // up the reply.
    exchange.replyNext(19);
    press(Qt::Key_Return);
    // Read while the box is open: the last bid has already changed from 98.75 to 99.05 on the
    // window behind it.
    EXPECT_EQ(text("POSPU2"), "99.05");
    EXPECT_EQ(ultima, "98.75");
    EXPECT_THAT(boxes.yes().text,
                AsksAbout(kPujaEnLaSubasta1, "La Ultima Puja de la subasta No 1, ahora 99.05, muestra si lo fue."));
    EXPECT_EQ(mensaje(), "Operación no realizada.Oferta fuera de tiempo");
    ASSERT_EQ(enviados().size(), 2);
    // The position was worked out from 98.75 before the auction was read again. Five points from
    // 99.05 would be 99.05 itself, which is refused as no move.
    EXPECT_EQ(enviados().back()["POSICI"], "99.05");
    // After a definite refusal nothing is asked.
    type("POSPUJ", "6");
    press(Qt::Key_Return);
    EXPECT_FALSE(boxes.any());
    EXPECT_EQ(enviados().size(), 3);
}

// The auction's notices reset its phase, and leave what the dealer's bid got until the dealer does something here.
TEST_F(Subastas, WhatABidGotStaysThroughTheAuctionsNoticesUntilTheDealersNextKey) {
    abrir("O", "OPER12", {"2", "up"});
    sinConfirmacion();
    type("5");
    press(Qt::Key_Return);
    // Kept with its time, so that a message written again with the same words would be noticed as
    // well.
    const QString loQueObtuvo = text("TDBMensaje");
    ASSERT_THAT(mensaje(),
                WarnsOfDoubtAbout(kPujaEnLaSubasta1, "La Ultima Puja de la subasta No 1 muestra si lo fue."));

    // Another house bids, and the notice reads the auction again; then a discard is told under the outcome.
    exchange.notify("34", 0);
    // The emptied field is the sign that the notice has been handled; checking the message earlier
    // would prove nothing.
    ASSERT_TRUE(waitUntil([this] { return text("POSPUJ").isEmpty(); }));
    EXPECT_EQ(text("TDBMensaje"), loQueObtuvo);
    exchange.notify("29040000", 0);
    esperar("TDBMensaje", "descartada por el servidor");
    // The discard is added below the outcome instead of replacing it.
    EXPECT_THAT(text("TDBMensaje").toStdString(), testing::StartsWith(loQueObtuvo.toStdString()));
    screenshot("subasta-sin-confirmacion-tras-un-aviso");

    // A key in another window is none of this one's.
    switchTo(ventanas::FrmZANTOMenu);
    ASSERT_EQ(window().name(), ventanas::FrmZANTOMenu);
    press(Qt::Key_Shift);
    switchTo(ventanas::FrmZanto230000);
    ASSERT_EQ(focused(), "POSPUJ");
    EXPECT_THAT(text("TDBMensaje").toStdString(), testing::StartsWith(loQueObtuvo.toStdString()));
    // The first key in this window removes the outcome and reaches the field as well, and the
    // discard alone remains.
    press(Qt::Key_7);
    EXPECT_EQ(text("POSPUJ"), "7");
    EXPECT_EQ(mensaje(), "Puja de la subasta No  40000 descartada por el servidor");
    EXPECT_THAT(enviados(), testing::SizeIs(1));
}

// A partition takes two fields, and the question comes at the second Enter, once both values are
// known. The mark at the start is confirmed, so it leaves no doubt and is merely the first of the
// records counted.
TEST_F(Subastas, APartitionAfterOneWithoutConfirmationAsksFirst) {
    abrir();
    clickCell(0, "ttr_bander");
    exchange.command({"auction", "step", "1", "1"});
    esperarFoco("MONPAR");
    const auto particion = [this] {
        type("MONPAR", "20000");
        press(Qt::Key_Return);
        type("98.9");
        press(Qt::Key_Enter);
    };
    sinConfirmacion();
    particion();
    const QString enviada = "Envío de  posición No 1 de la subasta No 1 de secundario normal Emision:BONO--- Plazo:2 "
                            "Posicion Inicial:98.90 Partición:20,000.00";
    EXPECT_THAT(mensaje(), WarnsOfDoubtAbout(enviada, "La Ultima Puja de la subasta No 1 muestra si lo fue."));
    ASSERT_EQ(enviados().size(), 2);

    // Nobody has a position yet.
    const QString sinPosicion = "La Ultima Puja de la subasta No 1, ahora 0.00, muestra si lo fue.";
    particion();
    EXPECT_EQ(boxes.peek().buttons, ui::Buttons::YesNoDefaultNo);
    EXPECT_THAT(boxes.no().text, AsksAboutBeforeSending(enviada, sinPosicion, enviada));
    EXPECT_FALSE(boxes.any());
    EXPECT_EQ(enviados().size(), 2);
    // Both fields are typed again, since the helper does not rely on what a "No" leaves in them.
    particion();
    EXPECT_THAT(boxes.yes().text, AsksAbout(enviada, sinPosicion));
    ASSERT_EQ(enviados().size(), 3);
    EXPECT_EQ(enviados().back()["MONPAR"], "20000");
}

// With records in doubt from two auctions, the last bid shown for one must never be that of the
// other. A closed auction gets the sentence that it is no longer in process.
TEST_F(Subastas, TheQuestionGivesTheLastBidOfEachRecordsOwnAuction) {
    dosSubastas();
    exchange.command({"auction", "step", "1", "2", "up"});
    menu("Particiones_Pujas");
    esperarFoco("POSPUJ");
    sinConfirmacion();
    type("5");
    press(Qt::Key_Return);
    ASSERT_EQ(enviados().size(), 1);

    // The first auction closes, and the second has its round: the bid's auction has no last bid any more.
    exchange.command({"auction", "close", "1"});
    exchange.command({"auction", "step", "2", "4"});
    esperarFoco("POSAPE");
    // The focus alone does not tell which auction is in process; NUMSU2 confirms it is the second.
    esperar("NUMSU2", "2");
    const QString cerrada = "La Ultima Puja de la subasta No 1 mostraba si lo fue; la subasta ya no está en proceso.";
    sinConfirmacion();
    type("98.9");
    press(Qt::Key_Return);
    const QString primera = boxes.yes().text;
    const QString posicion = "Envío de  posición No 1 de la subasta No 2 ";
    // The record in doubt is of the first auction; the one about to leave, of the second.
    EXPECT_THAT(primera, AsksAboutBeforeSending(kPujaEnLaSubasta1, cerrada, posicion));
    // The question is cut before the part on the outgoing record, which rightly names auction 2;
    // the part on the earlier record must not.
    EXPECT_THAT(primera.section("El registro que se enviará", 0, 0), testing::Not(HasText("subasta No 2")));
    EXPECT_THAT(mensaje(), WarnsOfDoubtAbout(posicion, "La Ultima Puja de la subasta No 2 muestra si lo fue."));
    ASSERT_EQ(enviados().size(), 2);

    // Stored after all: the second auction's last bid shows it, and the first's still has none.
    exchange.execute("update ttr_subastas set ttr_posult=98.9 where ttr_numsub=2");
    type("POSAPE", "98.9");
    press(Qt::Key_Return);
    const QString segunda = boxes.no().text;
    // Each record keeps its own hint: 98.90 is read for the second auction, while the first still
    // has no last bid to give.
    EXPECT_THAT(segunda, AsksAbout(posicion, "La Ultima Puja de la subasta No 2, ahora 98.90, muestra si lo fue."));
    EXPECT_THAT(segunda, AsksAbout(kPujaEnLaSubasta1, cerrada));
    EXPECT_THAT(segunda, HasText("Los 2 registros anteriores"));
    EXPECT_EQ(text("POSPU2"), "98.90");
    EXPECT_EQ(enviados().size(), 2);
}

// Covers what must not send a bid: a notice that arrives while it is typed, a question overtaken
// by a notice, leaving an emptied field, and Escape.
TEST_F(Subastas, ABidIsSentOnlyWhenTheDealerMeansIt) {
    abrir("O", "OPER12", {"2", "up"});
    EXPECT_EQ(focused(), "POSPUJ");
    type("80");
    int consultas = 0;
    ctx.baseDeDatos.onStatement = [&](const db::Sql&) { ++consultas; };
    exchange.notify("34", 0);
    ASSERT_TRUE(waitUntil([this] { return text("POSPUJ").isEmpty(); }));
    // The notice costs one statement and keeps the focus, though the typed 80 is thrown away.
    EXPECT_EQ(std::pair(consultas, focused()), std::pair(1, QString("POSPUJ")));
    // The hook refers to a local counter, so it is removed before the test returns.
    ctx.baseDeDatos.onStatement = {};

    // 50 points up from 98.75 is 99.50, a move of 0.75, which is large enough here to be asked
    // about.
    type("50");
    press(Qt::Key_Return);
    EXPECT_EQ(boxes.peek().title, "KOB - PUJA HACIA ARRIBA");
    exchange.notify("34", 0);
    // The notice takes the question away unanswered, since the position it was based on may have
    // changed. Neither "Aceptó" nor "Rechazó" is logged.
    ASSERT_TRUE(waitUntil([this] { return !boxes.any(); }));
    EXPECT_THAT(enviados(), IsEmpty());
    EXPECT_THAT(exchange.logRows(), IsEmpty());

    exchange.replyNext(1);
    type("80");
    // The first Tab sends the bid; the second and the click must not send it again.
    press(Qt::Key_Tab);
    press(Qt::Key_Tab);
    clickCell(0, "ttr_valorx");
    EXPECT_EQ(enviados().size(), 1);

    type("POSPUJ", "81");
    press(Qt::Key_Escape);
    EXPECT_FALSE(isLoaded(ventanas::FrmZanto230000));
    EXPECT_EQ(enviados().size(), 1);
}

// The limit itself is included: 98.75 to 97.75 is exactly 1.00 and asks, while 97.76 is a move of
// 0.99 and goes out at once.
TEST_F(Subastas, OnlyAMoveOfTheWholeThresholdIsAskedAbout) {
    exchange.command({"parameter", "O", "MP", "100"});
    abrir("O", "OPER12", {"4"});
    esperarFoco("POSAPE");
    type("97.75");
    press(Qt::Key_Return);
    EXPECT_EQ(boxes.no().title, "KOB - PUJA HACIA ABAJO");
    EXPECT_THAT(enviados(), IsEmpty());
    EXPECT_THAT(exchange.lastLogRow().text, HasText("Rechazó disminuir 1.00 puntos el precio para la"));
    type("97.76");
    press(Qt::Key_Return);
    EXPECT_FALSE(boxes.any());
    ASSERT_EQ(enviados().size(), 1);
    EXPECT_EQ(enviados().front()["POSICI"], "97.76");
}

// Notices that queue up behind one being handled must be worked through in turn. If one were lost,
// the window would stay in the earlier phase and never offer the position.
TEST_F(Subastas, AStepWhoseNoticesLandBehindAnotherStillLeadsToTheBid) {
    enterMarket("OPER12");
    const Value operacion =
        exchange.value("select practice.deal('OPER14', 'OPER16', 'BONO---', 2, 98.75, 50000, 's') from dual");
    exchange.command({"auction", "add", operacion.text()});
    menu("Particiones_Pujas");
    call([&] {
        // The opening's "27" is read and waits for its turn, as the step's "27" and "32" land behind it.
        exchange.command({"auction", "open", "1"});
        QCoreApplication::processEvents();
        exchange.command({"auction", "step", "1", "4"});
    });
    esperarFoco("POSAPE");
    type("98.9");
    press(Qt::Key_Return);
    ASSERT_EQ(enviados().size(), 1);
    // The position's "34" opens the bids.
    esperarFoco("POSPUJ");
    EXPECT_EQ(text("PHACI2"), "ARRIBA");
}

// A notice counts only when its whole text fits: neither " 31" nor "27x" may act as 31 or 27, so
// the focus stays in the partition field.
TEST_F(Subastas, DiscardsAreToldAndOtherDatagramsDoNothing) {
    abrir("O", "OPER12", {"3"});
    exchange.notify("29040000", 0);
    esperar("TDBMensaje", "05/03/2025 10:00:00 : Puja de la subasta No  40000 descartada por el servidor");
    for (const char* ajeno : {"26", "35", " 31", "abc", "27x", "28"}) {
        exchange.notify(ajeno, 0);
    }
    // This discard came without an auction number, hence the gap after "No".
    esperar("TDBMensaje", "Particion");
    EXPECT_EQ(exchange.lastLogRow().text,
              "Mensaje del servidor: Particion - Posicion de la subasta No  descartada por el servidor");
    EXPECT_EQ(focused(), "MONPAR");

    // The plain "27" does act: it empties the auction on show and closes its fields.
    exchange.notify("27", 0);
    ASSERT_TRUE(waitUntil([this] { return text("VALORX").isEmpty(); }));
    EXPECT_FALSE(control("POSAPE").enabled());
}

// Taking 48,000 of 50,000 leaves 2,000, short of the minimum. The focus returns to the partition,
// which is at fault, and the position typed is kept.
TEST_F(Subastas, ARefusalAtEntryStaysVisibleAndKeepsThePosition) {
    abrir("O", "OPER12", {"5"});
    type("MONPAR", "48000");
    type("POSAPE", "99");
    press(Qt::Key_Return);
    EXPECT_THAT(mensaje(), HasText("(48,000.00) no cubre el mínimo de contratación  ...Verifique"));
    EXPECT_EQ(std::pair(focused(), text("POSAPE")), std::pair(QString("MONPAR"), QString("99.00")));

    // With 47,000 already taken, the remaining 3,000 cannot be split, so the refresh says so and
    // closes the field before anything is typed.
    exchange.execute("update ttr_subastas set ttr_monacu=47000");
    press(Qt::Key_F5);
    EXPECT_EQ(mensaje(), "Partición no permitida por estar en valores mínimos");
    EXPECT_FALSE(control("MONPAR").enabled());
}

// The reference that forbids a lower price is in the second auction's row, while the current row
// is the first's. A check that read the current row would let 98.50 through.
TEST_F(Subastas, TheChecksReadTheListRowOfTheAuctionInProcessNotTheCurrentOne) {
    dosSubastas();
    // The second sells a repo operation in the secondary market: its price may only rise.
    exchange.execute("update ttr_ordenes set ttr_siesrs='S', ttr_titref=7 where ttr_numord=(select ttr_numorv from "
                     "ttr_operaciones join ttr_subastas using (ttr_numope) where ttr_numsub=2)");
    exchange.command({"auction", "step", "2", "4"});
    menu("Particiones_Pujas");
    esperarFoco("POSAPE");
    ASSERT_EQ(grid().currentRow().value()["ttr_numsub"], 1);
    ASSERT_EQ(exchange.value("select count(ttr_titref) from vtr_subasta_o where ttr_numsub=2"), 1);

    type("98.5");
    press(Qt::Key_Return);
    EXPECT_EQ(mensaje(), "Puja hacia abajo no es permitida ...Verifique");
    // The refused position has been emptied, and Tab on the empty field neither hides the reason
    // nor moves the focus.
    press(Qt::Key_Tab);
    EXPECT_EQ(mensaje(), "Puja hacia abajo no es permitida ...Verifique");
    EXPECT_EQ(std::pair(focused(), text("POSAPE")), std::pair(QString("POSAPE"), QString()));
    EXPECT_THAT(enviados(), IsEmpty());
}

// Marking depends on the state of the first auction in the list as read by the last refresh, and
// the current line has no say in it. Both directions are tried, since either alone would also pass
// if the rule looked for any open auction.
TEST_F(Subastas, AfterARefreshTheFirstAuctionDecidesWhatMayBeMarkedWhicheverLineIsCurrent) {
    dosSubastas();
    menu("Particiones_Pujas");
    clickCell(1, "ttr_valorx");
    // The dealer's auction leaves the marking, and the first stays open to it.
    exchange.execute("update ttr_subastas set ttr_situac='X' where ttr_numsub=2");
    press(Qt::Key_F5);
    ASSERT_EQ(seenLine(grid(), "ttr_numsub").current, "2");
    clickCell(0, "ttr_bande2");
    ASSERT_EQ(enviados().size(), 1);
    EXPECT_EQ(enviados().at(0).fields(), registro("20", "s", {{"TIPSEL", "2"}}));
    EXPECT_THAT(column("ttr_bande2"), ElementsAre(testing::Ne("0"), "0"));

    // And the other way round: the first leaves the marking, the dealer's line stays open to it.
    exchange.execute("update ttr_subastas set ttr_situac=case ttr_numsub when 1 then 'X' else 'R' end");
    clickCell(1, "ttr_valorx");
    press(Qt::Key_F5);
    ASSERT_EQ(seenLine(grid(), "ttr_numsub").current, "2");
    clickCell(1, "ttr_bande2");
    EXPECT_EQ(enviados().size(), 1);
    EXPECT_THAT(column("ttr_bande2"), ElementsAre(testing::Ne("0"), "0"));
}

// The user sees the auction move and its direction, but clicks send nothing and the bid field
// stays closed. The list has the ttr_codacm column for this user.
TEST_F(Subastas, AMonitoringUserOnlyWatches) {
    abrir("O", "ADMIN");
    clickCell(0, "ttr_bande2");
    exchange.command({"auction", "step", "1", "2", "down"});
    esperar("PHACI2", "ABAJO");
    EXPECT_FALSE(control("POSPUJ").enabled());
    EXPECT_THAT(enviados(), IsEmpty());
    EXPECT_GE(grid().displayIndex("ttr_codacm"), 0);
    EXPECT_THAT(layoutFaults(), IsEmpty());
    screenshot("subasta-monitoreo");
}

TEST_F(Subastas, AHouseUserWithoutOperatingAccessGetsNoPhaseFromANotification) {
    abrir("O", "REGISTRO12", {"3"});
    exchange.execute("update ttr_subastas set ttr_monacu=47000"); // so that a partition would be told it is refused
    for (const char* fase : {"31", "33", "34"}) {
        // The 27 empties VALORX first, so that its text proves the next notice was handled;
        // without it, the wait would be met by the text of the round before.
        exchange.notify("27", 0);
        ASSERT_TRUE(waitUntil([this] { return text("VALORX").isEmpty(); }));
        exchange.notify(fase, 0);
        esperar("VALORX", "BONO---");
        for (const char* campo : {"MONPAR", "POSAPE", "POSPUJ"}) {
            EXPECT_FALSE(control(campo).enabled()) << fase << ' ' << campo;
        }
        // The amounts are set so that a user who may partition would be told of a refusal, so the
        // silence shows that the phase was never worked out for this user.
        EXPECT_EQ(text("TDBMensaje"), "") << fase;
    }
    press(Qt::Key_Return);
    EXPECT_THAT(enviados(), IsEmpty());
}

// The port is taken before the window opens. The failure is told and logged, and the list is
// filled all the same, as it comes from the database and not from the notices.
TEST_F(Subastas, ATakenPortIsToldAndTheListStillShows) {
    QUdpSocket otro;
    ASSERT_TRUE(otro.bind(QHostAddress(exchange.address(2)), 52120));
    abrir();
    EXPECT_EQ(mensaje(), "Existe una Aplicación Activa ...Verifique");
    // 10048 is the Windows sockets code for an address already in use.
    EXPECT_EQ(exchange.lastLogRow().code, 10048);
    EXPECT_EQ(grid().rowCount(), 1);
}

} // namespace
} // namespace kob::test
