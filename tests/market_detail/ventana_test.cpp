/*
 * Drives the detail window with clicks and keys against the practice exchange, and checks the
 * counter-orders that arrived there, the log, the boxes and the list. Most tests follow one path
 * through the fixture: start opens the board, openDetail goes from it to one side of an issue,
 * mark and fill prepare the transfer, and F10 sends it. Orders that a test adds are numbered from
 * 27 in the order of the calls, and the tests rely on those numbers. A run that sends several
 * counter-orders stops at each box, so boxes have to be answered in the order in which they come.
 */
#include "market_detail/ventana.h"

#include <QTableView>

#include "boards/estado_de_mercado.h"
#include "boards/pizarras.h"
#include "core/envio.h"
#include "entry_secondary/ventana_secundaria.h"

namespace kob::test {
namespace {

using testing::EndsWith;
using testing::IsEmpty;

// Keys of the board's columns with the count of sales and of purchases; a click on the header of
// one opens the detail of that side.
const char* const kVentas = "ttr_canorv";
const char* const kCompras = "ttr_canorc";
/// How the question and the box after a counter-order without confirmation name it.
const char* const kEnDuda = "acordada con orden de venta No 6 del 05/03/2025 :: Emision:VOLCAN3";
/// The box of a refusal of the first counter-order to VOLCAN3's sales, which names its offer at its head.
const char* const kSesionInactiva = "Oferta No 6 del 05/03/2025:\r\nAccion cancelada porque no esta activa la sesion";

class Detalle : public TerminalTest {
protected:
    // Leaves the market-state board in front, which openDetail needs since it searches the grid of
    // the front window. The repo tests pass "R" as the market.
    void start(const QString& user = "OPER12", const QString& market = "O") {
        enterMarket(user, market);
        open<FrmZANTO101000>();
    }
    /// Clicks the count of one half on the first line of the issue that has offers there.
    void openDetail(const QString& issue, const char* half, const QString& modality = {}) {
        // An issue can have several lines on the board, so the count must be above zero and, where
        // given, the modality must match: LITORALB is opened with "R" to reach its auction. The
        // cell click chooses the line before the header click acts on it. If no line fits, nothing
        // is clicked and the check of the window's name fails.
        for (int line = 0; line < grid().rowCount(); ++line) {
            const db::Row row = grid().row(line);
            if (row["ttr_valorx"] == issue && row[half].number() > 0 &&
                (modality.isEmpty() || row["ttr_modneg"] == modality)) {
                clickCell(line, "ttr_valorx");
                clickHeader(half);
                break;
            }
        }
        ASSERT_EQ(window().name(), ventanas::FrmZanto120000);
    }
    // The arguments go into the statement as they stand, so the text has to bring its own SQL
    // quotes.
    void offer(const QString& arguments) { exchange.query("select practice.offer(" + arguments + ")"); }
    void mark(std::initializer_list<int> lines) {
        for (const int line : lines) {
            clickCell(line, "ttr_bander");
        }
    }
    /// Has the exchange do it, and answers the main window's announcement.
    void changeSession(const QString& how, const QString& which) {
        // Waits because the notice reaches the terminal some time after the command. Were its box
        // not taken here, the next boxes.take() of the test would get it in place of the one it
        // expects.
        exchange.command({"session", how, which});
        ASSERT_TRUE(waitUntil([&] { return boxes.any() && boxes.peek().text.startsWith("La sesión de negociación"); }));
        boxes.take();
    }
    // Joins the field that has the focus once the box is answered with the message, so that one
    // comparison covers where the dealer is sent and why.
    QString refusalOfF10() {
        press(Qt::Key_F10);
        const QString message = boxes.take().text;
        return focused() + ": " + message;
    }
    void look(const QString& name) {
        EXPECT_THAT(layoutFaults(), IsEmpty()) << qPrintable(name);
        screenshot(name);
    }
    bool isOpen() const { return isLoaded(ventanas::FrmZanto120000); }
    /// Opens the detail of VOLCAN3's sales, marks those lines and names the client.
    void markSales(std::initializer_list<int> lines, const QString& client) {
        // The order of the lines matters to a test that depends on the current line, since the
        // last one marked is the current one afterwards.
        openDetail("VOLCAN3", kVentas);
        mark(lines);
        fill({{"CODCLI", client}});
    }
    /// Sends the marked offers; the first counter-order reaches the server and gets no confirmation.
    void sendTheFirstWithoutConfirmation() {
        // Shortens the wait for the missing reply to half a second. The variable stays set until
        // TearDown, so later counter-orders of the same test run under it too, while the silence
        // covers one reply.
        qputenv("KOB_LINK_TIMEOUT_MS", "500");
        exchange.command({"reply-next", "silence"});
        press(Qt::Key_F10);
    }
    void TearDown() override {
        // The variable belongs to the process and not to the fixture, and would otherwise shorten
        // the timeout of the tests that run after this one.
        qunsetenv("KOB_LINK_TIMEOUT_MS");
        TerminalTest::TearDown();
    }
    /// What the list paints in one column, top to bottom.
    QStringList painted(const QString& key) {
        QStringList texts;
        for (int line = 0; line < grid().rowCount(); ++line) {
            texts += grid().paintedText(line, key);
        }
        return texts;
    }
    /// What the market-state board under the detail shows in one column on the issue's line.
    QString onTheBoard(const QString& issue, const QString& key) const {
        // Reads the board by its window name, so it can be checked while the detail or a box is in
        // front. Exactly one line of the issue is required, as indexOf would take the first of
        // several; for an issue that is not listed, value(-1) gives an empty string.
        const QStringList issues = columnOf(ventanas::FrmZANTO101000, "ttr_valorx");
        EXPECT_EQ(issues.count(issue), 1) << qPrintable(issue);
        return columnOf(ventanas::FrmZANTO101000, key).value(issues.indexOf(issue));
    }
    // One field of the orders that reached the exchange, in the order of arrival. Comparing the
    // whole list also shows that nothing more was sent.
    QStringList sent(const QString& field) {
        QStringList values;
        for (const SentRecord& order : exchange.orders()) {
            values += order[field];
        }
        return values;
    }
    /// A purchase by OPER12 for client 120001, with the fields that differ.
    static Fields order(Fields fields) {
        // These defaults must not replace what the caller gave: a sale passes TIPORD "V" and
        // COMCCB "0", which have to stand against the "C" and ".25" here.
        fields.insert({{"CODUSU", "OPER12"},
                       {"CODMIE", "OPER12"},
                       {"CODACB", "121"},
                       {"CODCCM", "12"},
                       {"FECORD", "05/03/2025"},
                       {"FECVEN", "05/03/2025"},
                       {"TIPORD", "C"},
                       {"MODNEG", "N"},
                       {"TIPTIT", "P"},
                       {"CODCLI", "120001"},
                       {"CODSEC", "30"},
                       {"CTACLI", "12"},
                       {"CTACOD", "1001"},
                       {"CTATCU", "03"},
                       {"COMCCB", ".25"}});
        return fields;
    }
};

TEST_F(Detalle, ListsALevelInItsColoursAndOffersNoTransferOfPlainOffers) {
    offer("'OPER12B','C','TESORO5A',2,99.5,10000,'s','N','0002'");
    start();
    openDetail("TESORO5A", kCompras);
    EXPECT_EQ(window().caption(), "KOB - Detalle de Compras - Mercado Primario-Secundario");
    EXPECT_EQ(captionsOf(grid()),
              "No|Fecha|M|T +|ToN|Emision|#Acc|Monto|Precio|AC|Tasa|Pago|F. Vent.|Mínimo|Multiplo|");
    EXPECT_EQ(lineOf(grid(), 0),
              "4|05/03/25|S|2||TESORO5A||40,000.00|99.500000|161|6.250000|6|27/02/30|5,000.00|1,000.000000|");
    EXPECT_EQ(grid().cellStyle(0, "ttr_valorx").fore, ctx.colores.gColorF2);
    EXPECT_EQ(grid().cellStyle(0, "ttr_valorx").back, ctx.colores.gColorB9);
    EXPECT_EQ(grid().cellStyle(1, "ttr_valorx").back, ctx.colores.gColorB4);
    // The detail has to close first, as openDetail searches the front window and the issue's line
    // is on the board.
    press(Qt::Key_Escape);

    openDetail("TESORO5A", kVentas);
    EXPECT_EQ(window().caption(), "KOB - Detalle de Ventas  - Mercado Primario-Secundario");
    EXPECT_EQ(column("ttr_numord"), QStringList({"1", "2"}));
    EXPECT_FALSE(control("PctIngreso").visible());
    look("detalle_consulta");
    // Offers 1 and 2 are listed at this point, so the new one makes three rows once F5 has read
    // the list again.
    offer("'OPER14','V','TESORO5A',2,100.25,10000");
    press(Qt::Key_F5);
    EXPECT_EQ(grid().rowCount(), 3);
}

TEST_F(Detalle, TheRelayAfterThePanelLeadsBackToTheList) {
    start();
    openDetail("VOLCAN3", kVentas);
    EXPECT_EQ(focused(), "GEXConsulta");
    press(Qt::Key_Backtab);
    EXPECT_EQ(focused(), "GEXConsulta");
    // COMCCB is the last stop of the panel, so Return goes on from it to the list.
    click("COMCCB");
    press(Qt::Key_Return);
    EXPECT_EQ(focused(), "GEXConsulta");
}

TEST_F(Detalle, WithoutFullAccessThereAreNoMarksAndNoPanel) {
    start("CONSULTA12");
    openDetail("VOLCAN3", kVentas);
    EXPECT_EQ(window().caption(), "KOB - Detalle de Ventas - Mercado Primario-Secundario");
    EXPECT_EQ(grid().cellStyle(0, "ttr_valorx").fore, ctx.colores.gColorF6);
    // An index of -1 means that the column is not shown. Without the tick column there is no cell
    // that a click could mark.
    EXPECT_EQ(grid().displayIndex("ttr_bander"), -1);
    EXPECT_EQ(grid().displayIndex("ttr_codacb"), -1);
    EXPECT_FALSE(control("PctIngreso").visible() || command("Traslado").visible());
    // The key might still tick the current line although the column is hidden. That F10 finds no
    // marked offer shows that it does not.
    press(Qt::Key_Space);
    EXPECT_EQ(refusalOfF10(), "GEXConsulta: No existen ofertas marcadas ...Verifique");
}

TEST_F(Detalle, BuysEveryMarkedAllOrNoneSale) {
    start();
    openDetail("VOLCAN3", kVentas);
    EXPECT_EQ(window().caption(), "KOB - Detalle de Ventas - Traslado de Compras - Mercado Primario-Secundario");
    mark({0, 1});
    // All-or-none sales are taken whole, so there is no amount to type, and the counter-orders
    // carry the 20,000 and 15,000 of the offers.
    EXPECT_FALSE(control("VALNOM").enabled());
    EXPECT_EQ(refusalOfF10(),
              "CODSEC: A la oferta le falta ingresar el sector económico del Cliente que Compra ...Verifique");
    // The client number alone fills in the sector 30 and the account 12 1001 03, which the order
    // below is expected to carry.
    fill({{"CODCLI", "120001"}});
    look("detalle_todo_o_nada");
    press(Qt::Key_F10);

    // The detail closes by itself once no marked offer is left to send.
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(sent("NUMORD"), QStringList({"6", "7"}));
    EXPECT_EQ(sent("VALNOM"), QStringList({"20000", "15000"}));
    EXPECT_EQ(exchange.lastOrder().fields(), order({{"CODOPE", "9"},
                                                    {"NUMORD", "7"},
                                                    {"CODMER", "s"},
                                                    {"CODTIT", "VOLCAN"},
                                                    {"CSERIE", "3"},
                                                    {"CODEMI", "4"},
                                                    {"PLAORD", "1"},
                                                    {"VALNOM", "15000"},
                                                    {"PRECIO", "99.9"},
                                                    {"T_INDV", "0"},
                                                    {"TN_ORD", ""},
                                                    {"TN_IND", "V"}}));
    EXPECT_EQ(exchange.lastLogRow().text,
              "Traslado de orden de compra de secundario normal acordada con orden de venta No 7 del 05/03/2025 :: "
              "Emision:VOLCAN3 T+:1 Precio:99.900000 Monto:15000.00 Vigencia:05/03/2025 Cliente:120001 Sector:30 "
              "Cuenta:12 1001 03 Comision:0.250000 Todo/nada:No");
    // With both sales taken the issue leaves the board. The wait is needed because the board
    // follows the exchange some time after the reply, and column reads the board now that the
    // detail has closed.
    EXPECT_TRUE(waitUntil([&] { return !column("ttr_valorx").contains("VOLCAN3"); }));
}

// The transfer reads what it needs before the first counter-order leaves: a database lost there ends the program under
// a box that says first that no offer was sent.
TEST_F(Detalle, ADatabaseLostBeforeTheFirstCounterOrderLeavesSaysThatItWasNotSent) {
    start();
    openDetail("VOLCAN3", kVentas);
    mark({0, 1});
    fill({{"CODCLI", "120001"}});
    // The database goes down after the marks and the client, which need it themselves, so that the
    // first read to fail is the one F10 makes.
    exchange.command({"database", "down"});
    press(Qt::Key_F10);
    expectEndedUnsentByALostDatabase("La oferta no se envió.");
}

TEST_F(Detalle, EachCounterOrderTakesItsTitleDataFromItsOwnOffer) {
    start();
    openDetail("VOLCAN3", kVentas);
    mark({0});
    // This row is not marked. Its title data is made different on purpose, so an order that took
    // them from the wrong row would show "PC", 9 and 1 where "P", 4 and 0 are expected.
    const db::Row otra = grid().row(1);
    grid().setValue(otra, "ttr_codsec", "PC");
    grid().setValue(otra, "ttr_codemi", 9);
    grid().setValue(otra, "ttr_t_indv", 1);
    fill({{"CODCLI", "120001"}});
    press(Qt::Key_F10);
    const SentRecord compra = exchange.lastOrder();
    EXPECT_EQ(std::tuple(compra["NUMORD"], compra["TIPTIT"], compra["CODEMI"], compra["T_INDV"], compra["NO_MUL"]),
              std::tuple("6", "P", "4", "0", "<zero>"));
}

TEST_F(Detalle, SellsSharesToAnAllOrNonePurchaseWholeAndAbroad) {
    // Offer 10 becomes all or none, which makes the detail tick it and sets the rule on the amount
    // that is checked below.
    exchange.execute("update ttr_ordenes set ttr_tn_ord=1 where ttr_numord=10");
    start();
    openDetail("CEMENTOUN", kCompras);
    mark({0});
    fill({{"CODSEC", "30"}});
    // Ticks the international operation, which makes the reference number obligatory: the first
    // F10 is refused and leaves the focus on NUMREF, where the next line types.
    click("BANDER(1)");
    look("detalle_venta_de_acciones");
    EXPECT_EQ(refusalOfF10(),
              "NUMREF: Debe ingresar el número de referencia de la operación internacional ...Verifique");
    type("778");
    // Part of an all-or-none purchase is refused, as 100 of the 250 shares would be. An amount of
    // 0 stands for the whole, and 250 are sent.
    type("VALNOM", "100");
    EXPECT_EQ(refusalOfF10(), "VALNOM: Debe negociar todo el monto disponible para la oferta ...Verifique");
    type("VALNOM", "0");
    press(Qt::Key_F10);

    EXPECT_EQ(exchange.lastOrder().fields(), order({{"CODOPE", "9"},
                                                    {"NUMORD", "10"},
                                                    {"TIPORD", "V"},
                                                    {"CODMER", "2"},
                                                    {"CODTIT", "CEMENTO"},
                                                    {"CSERIE", "UN"},
                                                    {"CODEMI", "3"},
                                                    {"PLAORD", "3"},
                                                    {"VALNOM", "250"},
                                                    {"PRECIO", "47.25"},
                                                    {"CODCLI", ""},
                                                    {"CTACOD", "0"},
                                                    {"CTATCU", ""},
                                                    {"COMCCB", "0"},
                                                    {"T_INDV", "0"},
                                                    {"TN_ORD", ""},
                                                    {"TN_IND", "C"},
                                                    {"OP_INT", "1"},
                                                    {"NUMREF", "778"}}));
    EXPECT_EQ(exchange.lastLogRow().text,
              "Traslado de orden de venta de accionario secundario normal acordada con orden de venta No 10 del "
              "05/03/2025 :: Emision:CEMENTOUN T+:3 Precio:47.250000 Acciones:250 Vigencia:05/03/2025 Cliente: "
              "Sector:30 Cuenta: Comision:0.000000 Todo/nada:No Op.Int:Si No.Ope.Reg:778");
}

TEST_F(Detalle, TakesAPrimaryOfferInPartAndThenWhole) {
    start();
    openDetail("PUERTOA", kVentas);
    mark({0});
    // The resume reads the list again and drops the tick, so the offer has to be marked a second
    // time before the amount is typed.
    changeSession("resume", "primary");
    ASSERT_EQ(column("ttr_bander"), QStringList{"0"}) << "the order is listed again, without its mark";
    mark({0});
    // The offer has 500,000, so 498,000 would leave 2,000, less than can be dealt. The box comes
    // on leaving the field and not on F10.
    fill({{"CODCLI", "120001"}, {"VALNOM", "498000"}});
    EXPECT_EQ(boxes.take().text, "El saldo es menor al monto minimo");
    // The field is empty again and has the focus: the name followed by an empty text gives
    // "VALNOM".
    EXPECT_EQ(focused() + text("VALNOM"), "VALNOM");
    type("100500");
    EXPECT_EQ(refusalOfF10(), "VALNOM: El monto no es multiplo ...Verifique");
    type("VALNOM", "100000");
    press(Qt::Key_F10);
    EXPECT_EQ(exchange.lastOrder().fields(), order({{"CODOPE", "32"},
                                                    {"NUMORD", "12"},
                                                    {"CODMER", "p"},
                                                    {"CODTIT", "PUERTO"},
                                                    {"CSERIE", "A"},
                                                    {"CODEMI", "7"},
                                                    {"PLAORD", "2"},
                                                    {"VALNOM", "100000"},
                                                    {"PRECIO", "100"}}));

    // Taking part of the offer also closed the detail. Opened again, it shows the 400,000 that are
    // left of the 500,000.
    openDetail("PUERTOA", kVentas);
    mark({0});
    fill({{"CODCLI", "120001"}});
    press(Qt::Key_F10);
    // An empty amount on a primary offer is not taken for the whole without asking. After the No
    // nothing is sent and the focus goes to the amount; after the Yes the whole 400,000 leaves.
    EXPECT_EQ(boxes.no().text, "No ha especificado el Monto. ¿Desea negociar todo el monto disponible [400,000.00] ?");
    EXPECT_EQ(focused(), "VALNOM");
    clickCommand("Traslado");
    boxes.yes();
    EXPECT_EQ(sent("VALNOM"), QStringList({"100000", "400000"}));
    // Type "1" is the log row of an accepted counter-order; a refused one is logged as "2".
    EXPECT_EQ(exchange.lastLogRow().type, "1");
}

TEST_F(Detalle, ValuesPrimarySharesAndClearsThePanel) {
    offer("'OPER14','V','ESTRENO14',2,20,5000,'1'");
    start();
    openDetail("ESTRENO14", kVentas);
    mark({0});
    fill({{"VALNOM", "1000"}, {"CODCLI", "120001"}});
    // 1,000 shares at the price of 20.
    EXPECT_EQ(text("VALTRA"), "20,000.00");
    // F11 empties the panel but puts the account back to 12 and the focus on the amount.
    press(Qt::Key_F11);
    EXPECT_EQ(QStringList({focused(), text("VALTRA"), text("CODCLI"), text("CODSEC"), text("CTACLI")}),
              QStringList({"VALNOM", "0", "", "", "12"}));
    // For shares, the question about a missing amount speaks of their number and shows it without
    // decimals.
    press(Qt::Key_F10);
    EXPECT_EQ(boxes.no().text,
              "No ha especificado el No. Acciones. ¿Desea negociar todas las acciones disponibles [5,000] ?");
}

TEST_F(Detalle, AnswersASpecialAuctionWithItsFlagShown) {
    // Makes offer 8 a special auction, which the detail shows in a box of the panel and sends on
    // as OP_ESP.
    exchange.execute("update ttr_ordenes set ttr_op_esp=1 where ttr_numord=8");
    start();
    openDetail("LITORALB", kVentas, "R");
    EXPECT_TRUE(control<ui::CheckBox>("BANDER(0)").checked());
    look("detalle_remate");
    mark({0});
    // No amount is typed, and none is asked about: an auction offer is answered whole, here with
    // 75,000 under operation 33.
    fill({{"CODCLI", "120001"}});
    press(Qt::Key_F10);
    EXPECT_EQ(exchange.lastOrder().fields(), order({{"CODOPE", "33"},
                                                    {"NUMORD", "8"},
                                                    {"CODMER", "s"},
                                                    {"MODNEG", "R"},
                                                    {"CODTIT", "LITORAL"},
                                                    {"CSERIE", "B"},
                                                    {"CODEMI", "2"},
                                                    {"PLAORD", "2"},
                                                    {"VALNOM", "75000"},
                                                    {"PRECIO", "101"},
                                                    {"T_INDV", "0"},
                                                    {"OP_ESP", "1"}}));
    EXPECT_THAT(exchange.lastLogRow().text.toStdString(), EndsWith("Comision:0.250000 Op.Especial:Si"));
}

TEST_F(Detalle, BuysAnAmortisedSaldoAndATitleWithoutMultiple) {
    offer("'OPER14','V','AMORTA',5,100,7500,'p','n'");
    // The offer just added is 27, and the one with the title in the next statement becomes 28. The
    // flag marks 27 as dealt with the amortisation applied.
    exchange.execute("update ttr_ordenes set ttr_conamo=1 where ttr_numord=27");
    exchange.query("select practice.attach_title(practice.offer('OPER14','V','PAGARE---',1,100,12345.67),6001)");
    start();
    openDetail("AMORTA", kVentas);
    mark({0});
    // Half of the 7,500 on offer, which leaves another 3,750.
    fill({{"VALNOM", "3750"}, {"CODCLI", "120001"}});
    press(Qt::Key_F10);
    EXPECT_EQ(exchange.lastOrder()["CONAMO"], "1");
    EXPECT_EQ(exchange.lastLogRow().text,
              "Traslado de orden de compra de primario normal saldo para calzar con orden de venta No 27 del "
              "05/03/2025 :: Emision:AMORTA T+:5 Precio:100.000000 Monto:3750.00 Vigencia:05/03/2025 Cliente:120001 "
              "Sector:30 Cuenta:12 1001 03 Comision:0.250000 :: Con amortización aplicada");

    openDetail("PAGARE---", kVentas);
    mark({0});
    // The amount stays empty because the title goes whole. 12,345.67 fits no multiple, so the
    // order carries NO_MUL along with it.
    fill({{"CODCLI", "120001"}});
    press(Qt::Key_F10);
    EXPECT_EQ(exchange.lastOrder().fields(), order({{"CODOPE", "9"},
                                                    {"NUMORD", "28"},
                                                    {"CODMER", "s"},
                                                    {"CODTIT", "PAGARE"},
                                                    {"CSERIE", "---"},
                                                    {"CODEMI", "4"},
                                                    {"PLAORD", "1"},
                                                    {"VALNOM", "12345.67"},
                                                    {"PRECIO", "100"},
                                                    {"T_INDV", "1"},
                                                    {"NO_MUL", "1"}}));
}

TEST_F(Detalle, BuysPartOfARepoJudgedByTheMarkedRow) {
    offer("'OPER16','V','TESORO5A',7,4.25,10000,'r'");
    start("OPER12", "R");
    openDetail("TESORO5A", kVentas);
    EXPECT_EQ(captionsOf(grid()), "Marca|No|Emision|Monto|Rdto.|T +|Plazo|AV|Tasa|Pago|F.Vto.|Mínimo|Multiplo|");
    // With two repos ticked there is no single offer that an amount could be part of, so the field
    // is closed.
    mark({0, 1});
    EXPECT_FALSE(control("VALNOM").enabled());
    // Clicks the second line again, which takes its tick off. Offer 14 is left alone and its
    // amount can be typed.
    mark({1});
    // Client 120003 has a portfolio account, which may not take a title of more than 365 days. The
    // refusal comes as soon as the field is filled, before F10.
    fill({{"VALNOM", "50000"}, {"CODCLI", "120003"}});
    EXPECT_EQ(boxes.take().text,
              "La Cuenta de Admon de Cartera no puede adquirir titulos mayores a 365 días ...Verifique");
    fill({{"CODCLI", "120001"}});
    press(Qt::Key_F10);
    EXPECT_EQ(exchange.lastOrder().fields(), order({{"CODOPE", "9"},
                                                    {"NUMORD", "14"},
                                                    {"CODMER", "r"},
                                                    {"CODTIT", "TESORO"},
                                                    {"CSERIE", "5A"},
                                                    {"CODEMI", "1"},
                                                    {"TIPTIT", "PC"},
                                                    {"PLAORD", "7"},
                                                    {"VALNOM", "50000"},
                                                    {"PRECIO", "4.25"},
                                                    {"T_INDV", "0"},
                                                    {"RENTAX", "F"}}));
    EXPECT_EQ(exchange.lastLogRow().text,
              "Traslado de orden acordada con orden de venta No 14 del 05/03/2025 Tipo:Compra :: Emision:TESORO5A "
              "Plazo:7 Rendimiento:4.25 Monto:50000.00 Cliente:120001 Sector:30 Cuenta:12 1001 03 Comision:0.250000");
}

TEST_F(Detalle, SellsAReferenceTitleToRepoPurchasesButForAPortfolio) {
    offer("'OPER14','C','CERTI---',7,4.5,20000,'r','N','0003'");
    offer("'OPER16','C','CERTI---',7,4.5,30000,'r'");
    // Both new purchases, 27 and 28, settle one day later, so the seven days of the repo start
    // after that day.
    exchange.execute("update ttr_ordenes set ttr_plaliq=1 where ttr_numord>26");
    start("OPER12", "R");
    openDetail("CERTI---", kCompras);
    mark({0, 1});
    // It would outlast the seven days, but not the day of settlement before them.
    const QString vigencia = "Número de días a reportar excede la vigencia del título individual ...Verifique";
    type("NUMTIT", "5003");
    EXPECT_EQ(refusalOfF10(), "NUMTIT: " + vigencia);
    // Leaving the field with Return has to apply the same check as F10 and give the same message.
    press(Qt::Key_Return);
    EXPECT_EQ(boxes.take().text, vigencia);
    fill({{"NUMTIT", "5002"}, {"CODCLI", "120001"}});
    look("detalle_reporto");
    // The run goes on past an offer that its own check refuses: 27 is told in a box and not sent,
    // while 28 is sent and leaves the list. Title 5002 runs until March 2027, over 365 days, which
    // is too long for the buyer of 27.
    press(Qt::Key_F10);
    EXPECT_EQ(boxes.take().text, "La operacion con orden No 27 no se puede realizar porque el cliente comprador no "
                                 "puede adquirir titulos mayores a  365 días ...Verifique");
    EXPECT_EQ(column("ttr_numord"), QStringList{"27"});
    EXPECT_EQ(exchange.lastOrder().fields(), order({{"CODOPE", "9"},
                                                    {"NUMORD", "28"},
                                                    {"TIPORD", "V"},
                                                    {"CODMER", "r"},
                                                    {"CODTIT", "CERTI"},
                                                    {"CSERIE", "---"},
                                                    {"CODEMI", "2"},
                                                    {"PLAORD", "7"},
                                                    {"VALNOM", "30000"},
                                                    {"PRECIO", "4.5"},
                                                    {"COMCCB", ".5"},
                                                    {"T_INDV", "1"},
                                                    {"RENTAX", "F"},
                                                    {"NUMTIT", "5002"},
                                                    {"F_VENT", "03/03/2027"},
                                                    {"TASVIG", "6.75"},
                                                    {"PERIOD", "6"}}));
    EXPECT_TRUE(exchange.lastLogRow().text.contains("Tipo:Venta :: Emision:CERTI--- Título Referencia:5002 Plazo:7"));

    // The old title number is cleared before the new one is typed. Offer 27 has kept its tick, and
    // with title 5001 it passes the rule on 365 days, so the run finishes and the detail closes.
    control("NUMTIT").focus();
    press(Qt::Key_Backspace);
    fill({{"NUMTIT", "5001"}});
    press(Qt::Key_F10);
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(sent("NUMTIT"), QStringList({"5002", "5001"}));
}

TEST_F(Detalle, RefusalsAndARefreshUnderTheirBoxesLetTheOtherRowsGo) {
    offer("'OPER12B','V','VOLCAN3',1,99.9,10000,'s','N','0002'");
    exchange.execute("update ttr_ordenes set ttr_tn_ord=1 where ttr_numord=27");
    start();
    // The three offers end in three ways: 6 is refused by the exchange, 7 is dealt, and 27 is
    // stopped by the terminal's own check because client 120003 has a portfolio account.
    markSales({0, 1, 2}, "120003");
    exchange.replyNext(31);
    press(Qt::Key_F10);
    const QString reason = Manejo_Errores(31, " No 6 del 05/03/2025");
    const QString refusal = "Oferta No 6 del 05/03/2025:\r\n" + reason;
    EXPECT_EQ(boxes.peek().text, refusal);
    EXPECT_EQ(exchange.lastLogRow().type, "2");
    EXPECT_THAT(exchange.lastLogRow().text.toStdString(), EndsWith((" :: ERR-31: " + reason).toStdString()));

    // The notice's box comes once the refusal has been read.
    exchange.command({"session", "resume", "secondary"});
    // Here the condition must not come true: for 300 ms the box in front has to stay the refusal,
    // although the notice has arrived in the meantime.
    EXPECT_FALSE(waitUntil([&] { return boxes.peek().text != refusal; }, 300));
    EXPECT_EQ(boxes.take().text, refusal);
    EXPECT_EQ(boxes.take().text, "La sesión de negociación del mercado secundario ha sido reanudada");
    // The refused offer rests at the exchange, and the one that was dealt has gone.
    EXPECT_EQ(column("ttr_numord"), QStringList({"6", "27"}));
    EXPECT_EQ(column("ttr_bander"), QStringList({"0", "1"}));
    EXPECT_EQ(boxes.take().text, "La operacion con la orden  No 27 del 05/03/2025 no se puede realizar entre Cuenta "
                                 "Propia y Cuenta de Admon de Cartera  ...Verifique");
    // Offer 27 is missing because its refusal came from the check before sending, so nothing of it
    // reached the exchange.
    EXPECT_EQ(sent("NUMORD"), QStringList({"6", "7"}));
    EXPECT_EQ(column("ttr_numord"), QStringList({"6", "27"})) << "the refresh that was put off";
}

TEST_F(Detalle, AfterACounterOrderWithoutConfirmationTheNextAsksAndANoEndsTheRun) {
    offer("'OPER14','V','VOLCAN3',1,99.9,5000");
    // The added offer has to be all or none like the other two so that the detail ticks it along
    // with them.
    exchange.execute("update ttr_ordenes set ttr_tn_ord=1 where ttr_numord=27");
    start();
    markSales({0, 1, 2}, "120001");
    ASSERT_EQ(column("ttr_numord"), QStringList({"6", "7", "27"}));
    // Kept to show that a run ended by a No gives the dealer back the same field and the same
    // client.
    const QString focus = focused();
    sendTheFirstWithoutConfirmation();
    EXPECT_THAT(boxes.take().text, WarnsOfDoubtAbout(kEnDuda, kShownOnTheBoard));
    EXPECT_THAT(exchange.lastLogRow().text, HasText(":: ERR-79: "));
    // No is the default, so a hasty Return does not send an order while another one is in doubt.
    ASSERT_EQ(boxes.peek().buttons, ui::Buttons::YesNoDefaultNo);
    // The exchange never stored the first, so the list read again under the question has it back, unticked.
    EXPECT_EQ(column("ttr_numord"), QStringList({"6", "7", "27"}));
    EXPECT_EQ(column("ttr_bander"), QStringList({"0", "1", "1"}));
    const ui::Message question = boxes.no();
    EXPECT_THAT(question.text, AsksAbout(kEnDuda, kShownOnTheBoard));
    EXPECT_EQ(question.title, kTituloSinConfirmacion);
    // The offers after the one held back are neither asked about nor sent.
    EXPECT_FALSE(boxes.any());
    ASSERT_TRUE(isOpen());
    EXPECT_EQ(sent("NUMORD"), QStringList{"6"});
    EXPECT_EQ(column("ttr_bander"), QStringList({"0", "1", "1"}));
    EXPECT_EQ(std::pair(text("CODCLI"), focused()), std::pair(QString("120001"), focus));

    // Offers 7 and 27 are still ticked. One Yes covers the rest of the run, and both leave without
    // a second question.
    press(Qt::Key_F10);
    EXPECT_THAT(boxes.yes().text, AsksAbout(kEnDuda, kShownOnTheBoard));
    EXPECT_FALSE(boxes.any());
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(sent("NUMORD"), QStringList({"6", "7", "27"}));

    // Opened again, the detail still asks before the offer whose counter-order got no confirmation.
    openDetail("VOLCAN3", kVentas);
    ASSERT_EQ(column("ttr_numord"), QStringList{"6"});
    mark({0});
    fill({{"CODCLI", "120001"}});
    press(Qt::Key_F10);
    EXPECT_THAT(boxes.no().text, AsksAbout(kEnDuda, kShownOnTheBoard));
    EXPECT_EQ(sent("NUMORD"), QStringList({"6", "7", "27"}));
}

TEST_F(Detalle, TheQuestionBeforeARunCountsTheCounterOrdersThatWillLeave) {
    offer("'OPER14','V','VOLCAN3',1,99.9,5000");
    offer("'OPER14','V','VOLCAN3',1,99.9,5000");
    exchange.execute("update ttr_ordenes set ttr_tn_ord=1 where ttr_numord in (27, 28)");
    start();
    markSales({0}, "120001");
    // The exchange deals the first, and its reply is lost.
    exchange.execute("update ttr_ordenes set ttr_valnop=0, ttr_estado='O' where ttr_numord=6");
    sendTheFirstWithoutConfirmation();
    EXPECT_THAT(boxes.take().text, WarnsOfDoubtAbout(kEnDuda, kShownOnTheBoard));
    // The one marked offer has been sent, so the detail closes even though its outcome is not
    // known.
    ASSERT_FALSE(isOpen());

    markSales({0, 1, 2}, "120001");
    ASSERT_EQ(column("ttr_numord"), QStringList({"7", "27", "28"}));
    press(Qt::Key_F10);
    const QString question = boxes.no().text;
    EXPECT_THAT(question, AsksAboutBeforeSending(kEnDuda, kShownOnTheBoard,
                                                 "Traslado de orden de compra de secundario normal acordada con orden "
                                                 "de venta No 7 del 05/03/2025 "));
    EXPECT_THAT(question.toStdString(), EndsWith("\r\nDespués de él se enviarán 2 registros más.\r\n\r\n"
                                                 "¿Desea enviar los 3 registros nuevos?"));
    EXPECT_EQ(sent("NUMORD"), QStringList{"6"});
    // The No has left the three ticks in place, so the same key asks again and a Yes sends them
    // all.
    press(Qt::Key_F10);
    boxes.yes();
    EXPECT_FALSE(boxes.any());
    EXPECT_EQ(sent("NUMORD"), QStringList({"6", "7", "27", "28"}));
}

TEST_F(Detalle, UnderTheQuestionTheListShowsWhatWasStoredAndKeepsTheOtherTicks) {
    offer("'OPER14','V','VOLCAN3',1,99.9,5000");
    exchange.execute("update ttr_ordenes set ttr_tn_ord=1 where ttr_numord=27");
    start();
    markSales({0, 1, 2}, "120001");
    sendTheFirstWithoutConfirmation();
    // The box is looked at but left open, so that the changes below reach the tables before the
    // list is read again for the question.
    ASSERT_THAT(boxes.peek().text, WarnsOfDoubtAbout(kEnDuda, kShownOnTheBoard));
    // The first was dealt after all, and the owner of the last has lowered it; no notification says either.
    exchange.execute("update ttr_ordenes set ttr_valnop=0, ttr_estado='O' where ttr_numord=6");
    exchange.execute("update ttr_ordenes set ttr_valnop=4000 where ttr_numord=27");
    // Answering the warning brings up the question, and the list has been read again by then: 6
    // has gone and 27 shows 4,000.
    boxes.take();
    ASSERT_EQ(boxes.peek().buttons, ui::Buttons::YesNoDefaultNo);
    EXPECT_EQ(column("ttr_numord"), QStringList({"7", "27"}));
    EXPECT_EQ(column("ttr_valnoy"), QStringList({"15,000.00", "4,000.00"}));
    EXPECT_EQ(column("ttr_bander"), QStringList({"1", "1"}));
    EXPECT_THAT(boxes.no().text, AsksAbout(kEnDuda, kShownOnTheBoard));
    EXPECT_FALSE(boxes.any());
    EXPECT_EQ(sent("NUMORD"), QStringList{"6"});
    // A No does not change the ticks of the offers that were held back.
    EXPECT_EQ(column("ttr_bander"), QStringList({"1", "1"}));
}

TEST_F(Detalle, UnderTheBoxOfACounterOrderWithoutConfirmationTheListShowsTheOfferTakenWhole) {
    start();
    markSales({0, 1}, "120001");
    ASSERT_EQ(column("ttr_bander"), QStringList({"1", "1"}));
    // The board counts two sales before the run, and one once it has been read again under the
    // box.
    ASSERT_EQ(onTheBoard("VOLCAN3", kVentas), QString("2"));
    // The exchange deals the first, and its reply is lost; no notification reads the detail or the board again.
    exchange.execute("update ttr_ordenes set ttr_valnop=0, ttr_estado='O' where ttr_numord=6");
    sendTheFirstWithoutConfirmation();
    ASSERT_THAT(boxes.peek().text, WarnsOfDoubtAbout(kEnDuda, kShownOnTheBoard));
    // Compares what the list paints and not just the rows that it holds, since this is what the
    // dealer sees behind the box.
    EXPECT_EQ(painted("ttr_numord"), QStringList{"7"});
    EXPECT_EQ(painted("ttr_valnoy"), QStringList{"15,000.00"});
    EXPECT_EQ(column("ttr_bander"), QStringList{"1"}) << "the offer still to go keeps its tick";
    // The box points to the board too, which has been read again as well as the window that sent.
    EXPECT_EQ(onTheBoard("VOLCAN3", kVentas), QString("1"));
    boxes.take();
    EXPECT_THAT(boxes.no().text, AsksAbout(kEnDuda, kShownOnTheBoard));
    EXPECT_FALSE(boxes.any());
    EXPECT_EQ(sent("NUMORD"), QStringList{"6"});
}

TEST_F(Detalle, WithTheDealersLineGoneTheTransferButtonStillTakesTheMarkedOffers) {
    start();
    markSales({1, 0}, "120001");
    // The exchange deals the dealer's line, and its reply is lost: the list read again under the box has no line
    // current, and the run ends at the question.
    exchange.execute("update ttr_ordenes set ttr_valnop=0, ttr_estado='O' where ttr_numord=6");
    sendTheFirstWithoutConfirmation();
    boxes.take();
    boxes.no();
    ASSERT_EQ(painted("ttr_numord"), QStringList{"7"});
    // No line is current now. The transfer has to work from the ticks, and this shows that the
    // button does not depend on a current line.
    ASSERT_EQ(grid().view().currentIndex().row(), -1);
    clickCommand("Traslado");
    EXPECT_THAT(boxes.yes().text, AsksAbout(kEnDuda, kShownOnTheBoard));
    EXPECT_EQ(sent("NUMORD"), QStringList({"6", "7"}));
}

TEST_F(Detalle, UnderTheBoxOfACounterOrderWithoutConfirmationTheListShowsTheOfferTakenInPartUnticked) {
    start();
    openDetail("PUERTOA", kVentas);
    mark({0});
    fill({{"CODCLI", "120001"}, {"VALNOM", "100000"}});
    // The starting amount, from which the exchange takes 100,000 below, so that the list must come
    // to show 400,000.
    ASSERT_EQ(painted("ttr_valnoy"), QStringList{"500,000.00"});
    // The exchange takes that part of it, and its reply is lost.
    exchange.execute("update ttr_ordenes set ttr_valnop=ttr_valnop-100000 where ttr_numord=12");
    sendTheFirstWithoutConfirmation();
    ASSERT_THAT(boxes.peek().text, WarnsOfDoubtAbout("orden de venta No 12 del 05/03/2025", kShownOnTheBoard));
    EXPECT_EQ(painted("ttr_numord"), QStringList{"12"});
    EXPECT_EQ(painted("ttr_valnoy"), QStringList{"400,000.00"});
    // The offer rests with its remainder but loses its tick, since its counter-order may have been
    // dealt and another F10 would send it a second time.
    EXPECT_EQ(column("ttr_bander"), QStringList{"0"});
    boxes.take();
    // Nothing else was ticked, so the detail closes once the warning is answered, without any
    // question.
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(sent("VALNOM"), QStringList{"100000"});
}

TEST_F(Detalle, ADealingLibraryThatFailsBeforeTheCounterOrderLeavesKeepsItsTick) {
    start();
    markSales({0, 1}, "120001");
    // The first counter-order is noted, and then the library fails before it leaves.
    const link::DealingLibrary library = ctx.enlace;
    // Nothing can be loaded from this path, so the call fails in the terminal itself and the
    // exchange receives nothing.
    ctx.enlace = link::DealingLibrary("/nowhere/libnone.so");
    press(Qt::Key_F10);
    EXPECT_THAT(boxes.take().text, HasText("biblioteca de negociación"));
    EXPECT_TRUE(exchange.orders().empty());
    ASSERT_TRUE(isOpen());
    // Nothing left, so both offers keep the ticks that the dealer gave them, and the next F10 takes both.
    EXPECT_EQ(column("ttr_bander"), QStringList({"1", "1"}));
    ctx.enlace = library;
    press(Qt::Key_F10);
    // No question comes: a counter-order that did not leave is not in doubt, unlike one that left
    // and got no reply.
    EXPECT_FALSE(boxes.any());
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(sent("NUMORD"), QStringList({"6", "7"}));
}

TEST_F(Detalle, AnOfferWhoseCounterOrderGotNoConfirmationAsksAgainAfterOtherReplies) {
    offer("'OPER12B','V','VOLCAN3',1,99.9,10000,'s','N','0002'");
    exchange.execute("update ttr_ordenes set ttr_tn_ord=1 where ttr_numord=27");
    start();
    markSales({0, 1, 2}, "120003");
    sendTheFirstWithoutConfirmation();
    EXPECT_THAT(boxes.take().text, WarnsOfDoubtAbout(kEnDuda, kShownOnTheBoard));
    // After the Yes, 7 is sent and accepted, and 27 is stopped by the check on portfolio accounts
    // without being sent.
    EXPECT_THAT(boxes.yes().text, AsksAbout(kEnDuda, kShownOnTheBoard));
    EXPECT_THAT(boxes.take().text, HasText("Cuenta Propia y Cuenta de Admon de Cartera"));
    EXPECT_FALSE(boxes.any());
    EXPECT_EQ(sent("NUMORD"), QStringList({"6", "7"}));
    // The exchange never had the first, and the question read it back into the list.
    ASSERT_EQ(column("ttr_numord"), QStringList({"6", "27"}));
    ASSERT_EQ(column("ttr_bander"), QStringList({"0", "1"}));

    // The last reply was an acceptance, and still the offer of the unconfirmed one asks.
    mark({0, 1});
    press(Qt::Key_F10);
    EXPECT_THAT(boxes.no().text, AsksAbout(kEnDuda, kShownOnTheBoard));
    EXPECT_FALSE(boxes.any());
    EXPECT_EQ(sent("NUMORD"), QStringList({"6", "7"}));
    // The clicks turned both ticks over, from 0 and 1 to 1 and 0, so that offer 6, the one in
    // doubt, is the only one marked.
    EXPECT_EQ(column("ttr_bander"), QStringList({"1", "0"}));
    press(Qt::Key_F10);
    boxes.yes();
    EXPECT_FALSE(isOpen());
    // The Yes sends the same offer a second time, which is what the question leaves to the dealer.
    EXPECT_EQ(sent("NUMORD"), QStringList({"6", "7", "6"}));
}

TEST_F(Detalle, ClosedUnderABoxItSendsNoMore) {
    start();
    openDetail("VOLCAN3", kVentas);
    mark({0, 1});
    fill({{"CODCLI", "120001"}});
    // Has the exchange refuse the first counter-order, so that a box is open in the middle of the
    // run, with the second offer still to go.
    exchange.replyNext(20);
    press(Qt::Key_F10);
    boxes.peek();
    // Unloads the window from outside the run, as something other than the dealer would, while the
    // box of the refusal is still open.
    call([&] { ctx.desktop.unload(ventanas::FrmZanto120000); });
    // The refusal outlives the unloading: the window goes once it has been answered, and sends no more. It names its
    // offer in its title, and in its text as well, where no window manager cuts it.
    EXPECT_TRUE(isOpen());
    const ui::Message refusal = boxes.take();
    EXPECT_EQ(refusal.text, kSesionInactiva);
    EXPECT_EQ(refusal.title, "Oferta No 6 del 05/03/2025");
    EXPECT_FALSE(isOpen());
    EXPECT_FALSE(boxes.any());
    EXPECT_EQ(sent("NUMORD"), QStringList{"6"});
}

TEST_F(Detalle, AStopAndTheResumeUnderARefusalAreReadAfterIt) {
    start();
    openDetail("VOLCAN3", kVentas);
    mark({0});
    fill({{"CODCLI", "120001"}});
    exchange.replyNext(20);
    press(Qt::Key_F10);
    ASSERT_EQ(boxes.peek().text, kSesionInactiva);
    exchange.command({"session", "stop", "secondary"});
    // The condition never holds, so this is a plain pause of half a second that gives the stop
    // time to arrive before the resume is sent.
    waitUntil([] { return false; }, 500);
    exchange.command({"session", "resume", "secondary"});
    waitUntil([] { return false; }, 500);
    EXPECT_EQ(boxes.take().text, kSesionInactiva);
    // Both notices came while the refusal was open. They are shown after it, in the order in which
    // they arrived, and the later one does not replace the earlier.
    EXPECT_EQ(boxes.take().text, "La sesión de negociación del mercado secundario ha sido detenida");
    EXPECT_EQ(boxes.take().text, "La sesión de negociación del mercado secundario ha sido reanudada");
    EXPECT_FALSE(boxes.any());
}

/// The notices that come under the first refusal of a run, and how the run's end names the first.
struct Detencion {
    const char* nombre;
    // The issue whose two sales are marked; the test stops if the detail does not list exactly
    // two.
    const char* emision;
    std::vector<std::pair<QStringList, QString>> avisos; ///< The exchange's command and the main window's box.
    // Follows directly on "se interrumpió", so it brings its own space and full stop. It tells of
    // the first notice alone: a stop followed by the day's close still ends in a plain ".".
    const char* porque;
    /// Whether both offers still rest at the exchange once the boxes are read, or the day's close took them away.
    bool quedan;
};

// Besides the text of a failure, this also gives the last part of each test's name, so nombre may
// hold only letters, digits and underscores.
void PrintTo(const Detencion& detencion, std::ostream* out) {
    *out << detencion.nombre;
}

const std::pair<QStringList, QString> kDetencion{{"session", "stop", "secondary"},
                                                 "La sesión de negociación del mercado secundario ha sido detenida"};
const std::pair<QStringList, QString> kFin{{"session", "finish", "secondary"},
                                           "La sesión de negociación del mercado secundario ha finalizado"};
const std::pair<QStringList, QString> kReanudacion{{"session", "resume", "secondary"},
                                                   "La sesión de negociación del mercado secundario ha sido reanudada"};
const std::pair<QStringList, QString> kCierreDelDia{{"close-day"}, "Se ha realizado el cierre del día"};

class DetalleDetenido : public Detalle, public testing::WithParamInterface<Detencion> {};

// A stop or the end of the session, or the day's close, under the first refusal ends the run, even should the session
// have resumed: the second sale is not taken, and one box says which offers went and which did not.
TEST_P(DetalleDetenido, AStopUnderARefusalEndsTheRunThoughTheSessionResumes) {
    const Detencion& c = GetParam();
    // Making one side a QString compares the text; two const char* would compare addresses.
    if (c.emision == QString("CEMENTOUN")) {
        // Two sales of shares on one line, all or none so that the detail ticks them.
        offer("'OPER16','V','CEMENTOUN',3,48.5,150,'2'");
        exchange.execute("update ttr_ordenes set ttr_tn_ord=1 where ttr_valorx='CEMENTOUN' and ttr_tipord='V'");
    }
    start();
    const auto closed = [this] { return exchange.value("select count(*) from ttr_operaciones").number(); };
    // Counts the operations closed so far, so that the end of the test can show that the run added
    // none.
    const auto before = closed();
    openDetail(c.emision, kVentas);
    const QStringList offers = column("ttr_numord");
    ASSERT_EQ(offers.size(), 2);
    mark({0, 1});
    fill({{"CODCLI", "120001"}});
    // Refuses one reply, the first. A second counter-order would not be refused this way, and
    // would show in the count of operations and in what was sent.
    exchange.replyNext(20);
    press(Qt::Key_F10);
    const QString refusal =
        "Oferta No " + offers[0] + " del 05/03/2025:\r\nAccion cancelada porque no esta activa la sesion";
    ASSERT_EQ(boxes.peek().text, refusal);
    const auto& [primero, caja] = c.avisos.front();
    // The first notice goes alone, and the test waits until the session's state has changed under
    // the refusal. A resume sent too early could hide the stop that has to end the run.
    exchange.command(primero);
    // The notice is served under the refusal, and its box waits until the refusal has been read.
    ASSERT_TRUE(waitUntil([&] { return ctx.mercado.gEstadoSesionS != "A"; }));
    for (auto aviso = c.avisos.begin() + 1; aviso != c.avisos.end(); ++aviso) {
        exchange.command(aviso->first);
    }
    QStringList read;
    std::optional<QStringList> underTheEnd;
    // Takes the boxes one by one until none has come for half a second, so an unexpected box shows
    // up in the comparison as well.
    while (waitUntil([this] { return boxes.any(); }, 500)) {
        if (boxes.peek().text.startsWith("El envío terminó")) {
            // The list is read while the box is still open, as that is the moment the dealer
            // compares the two.
            underTheEnd = column("ttr_numord");
            EXPECT_EQ(grid().displayIndex("ttr_bander"), -1) << "no offer can be marked while the session stops";
            look("detalle_fin_del_envio");
        }
        read += boxes.take().text;
    }
    // Each box in the order of what it tells: the run's end before a resume that came after it.
    QStringList expected = {
        refusal,
        caja,
        QString("El envío terminó porque la sesión de negociación del mercado secundario se interrumpió") + c.porque +
            "\r\n\r\nSe envió:\r\nOferta No " + offers[0] +
            " del 05/03/2025: rechazada\r\n\r\nNo se envió:\r\nOferta No " + offers[1] + " del 05/03/2025",
    };
    // The other notices come after the run's end, in the order in which they were sent.
    for (auto aviso = c.avisos.begin() + 1; aviso != c.avisos.end(); ++aviso) {
        expected += aviso->second;
    }
    EXPECT_EQ(read, expected);
    // Both offers still rest after a stop or the end of the session, the refused one included, and
    // neither does after the day's close.
    const QStringList resting = c.quedan ? offers : QStringList();
    // Under the run's end, the refused offer and the one that did not go, as the exchange holds them then.
    if (c.avisos.size() == 1 || c.quedan) {
        // Leaves out the case in which a stop is followed by the day's close. There the final list
        // is checked below, but not the one under the run's end.
        EXPECT_EQ(underTheEnd, resting);
    }
    EXPECT_EQ(sent("NUMORD"), QStringList{offers[0]});
    // The offer that was refused and the one that did not go have closed no operation.
    EXPECT_EQ(closed(), before);
    ASSERT_TRUE(isOpen());
    // Both still wait at the exchange, unless the day's close has taken them away since.
    EXPECT_EQ(column("ttr_numord"), resting);
}

// The first argument is empty, so the tests have no prefix before the suite's name. The last one
// takes each name from PrintTo, so every nombre has to be different.
INSTANTIATE_TEST_SUITE_P(
    , DetalleDetenido,
    testing::Values(Detencion{"Stopped", "VOLCAN3", {kDetencion}, ".", true},
                    Detencion{"StoppedAndResumed", "VOLCAN3", {kDetencion, kReanudacion}, ".", true},
                    Detencion{"Finished", "VOLCAN3", {kFin}, ".", true},
                    Detencion{"StoppedInShares", "CEMENTOUN", {kDetencion}, ".", true},
                    Detencion{"TheDayClosed", "VOLCAN3", {kCierreDelDia}, " por el cierre del día.", false},
                    Detencion{"StoppedThenTheDayClosed", "VOLCAN3", {kDetencion, kCierreDelDia}, ".", false}),
    testing::PrintToStringParamName());

// Nothing refreshes the detail at the day's close. Served under the question before a counter-order, it withdraws
// the question and ends the run, which reads the list again before its box, and no tick is left that F10 could send
// into the closed day.
TEST_F(Detalle, TheDaysCloseUnderTheQuestionEndsTheRunAndLeavesNothingTicked) {
    // Offer 7 stays valid for another week and outlives the close, while 6 expires with the day.
    // This leaves one row in the list on which a remaining tick could be noticed.
    exchange.execute("update ttr_ordenes set ttr_fecven=ttr_fecven+7 where ttr_numord=7");
    start();
    markSales({0, 1}, "120001");
    sendTheFirstWithoutConfirmation();
    EXPECT_THAT(boxes.take().text, WarnsOfDoubtAbout(kEnDuda, kShownOnTheBoard));
    ASSERT_EQ(boxes.peek().buttons, ui::Buttons::YesNoDefaultNo);
    exchange.command({"close-day"});
    // The question had Yes and No. A box with just Ok in front means that it has gone without an
    // answer from the dealer.
    ASSERT_TRUE(waitUntil([this] { return boxes.peek().buttons == ui::Buttons::Ok; }))
        << "the close withdraws the question";
    QStringList read;
    std::optional<QStringList> underTheEnd;
    while (waitUntil([this] { return boxes.any(); }, 500)) {
        ASSERT_EQ(boxes.peek().buttons, ui::Buttons::Ok);
        if (boxes.peek().text.startsWith("El envío terminó")) {
            // The first expired with the day; the second, valid for a week, still waits, and cannot be marked.
            underTheEnd = column("ttr_numord");
            EXPECT_EQ(grid().displayIndex("ttr_bander"), -1);
        }
        read += boxes.take().text;
    }
    // Two boxes and no more: the close of the day and then the end of the run.
    ASSERT_EQ(read.size(), 2);
    EXPECT_EQ(read[0], "Se ha realizado el cierre del día");
    EXPECT_THAT(read[1].toStdString(), testing::StartsWith("El envío terminó"));
    EXPECT_EQ(underTheEnd, QStringList{"7"});
    ASSERT_TRUE(isOpen());
    // Offer 7 is still listed, so this refusal comes from the missing tick and not from an empty
    // list.
    EXPECT_EQ(refusalOfF10(), "GEXConsulta: No existen ofertas marcadas ...Verifique");
    EXPECT_EQ(sent("NUMORD"), QStringList{"6"});
}

TEST_F(Detalle, AStoppedSessionClosesThePickerAndThePanelUntilItResumes) {
    start();
    openDetail("VOLCAN3", kVentas);
    mark({0});
    control("CODCLI").focus();
    press(Qt::Key_F9);
    ASSERT_TRUE(isLoaded(ventanas::FrmZANTO620001));
    // The client picker is open over the detail when the stop arrives. It has to close, while the
    // detail stays with its panel and its transfer button disabled.
    changeSession("stop", "secondary");
    EXPECT_FALSE(isLoaded(ventanas::FrmZANTO620001));
    EXPECT_FALSE(control("PctIngreso").enabled() || command("Traslado").enabled());
    EXPECT_EQ(grid().displayIndex("ttr_bander"), -1);

    changeSession("resume", "secondary");
    // Offer 6 was ticked before the stop. That 7 alone is sent below shows that the stop has
    // dropped the old tick.
    mark({1});
    control("CODCLI").focus();
    press(Qt::Key_F9);
    // Return searches in the picker, and the double click takes the first client found, 120001,
    // back to the detail.
    press(Qt::Key_Return);
    doubleClickCell(0, "ttr_codcli");
    clickCommand("Traslado");
    EXPECT_EQ(sent("NUMORD"), QStringList{"7"});
    EXPECT_EQ(sent("CODCLI"), QStringList{"120001"});
}

TEST_F(Detalle, ARefusedOrFailedCheckLeavesTheOfferUnmarked) {
    start();
    openDetail("VOLCAN3", kVentas);
    // Takes away a view that the check of a mark reads, so the check itself fails. It must end in
    // an error box and not in a tick.
    exchange.execute("alter view vtr_precios rename to fuera");
    mark({0});
    EXPECT_EQ(boxes.take().title, "Error de sistema");
    exchange.execute("insert into ttr_emision_blq values ('VOLCAN3','VOLCAN','3')");
    // The view is still missing, yet the refusal is now the block, so the block is checked before
    // that view is read.
    mark({0});
    EXPECT_TRUE(boxes.take().text.contains("bloqueada por el administrador"));
    EXPECT_EQ(exchange.lastLogRow().text,
              "Se intento marcar la emisión VOLCAN3 y se encuentra bloqueada por el administrador");
    // Neither the failed check nor the refused one has left a tick behind.
    EXPECT_EQ(refusalOfF10(), "GEXConsulta: No existen ofertas marcadas ...Verifique");
    // Now the expired guarantee is told although the issue is still blocked, so it is checked
    // ahead of the block.
    ctx.usuario.gOpeGar = "N";
    mark({0});
    EXPECT_EQ(boxes.take().text, "Garantía para operar vencida");
}

TEST_F(Detalle, TheClientFieldsHaveTheDetailsOwnRules) {
    start("LIMITADO12");
    openDetail("VOLCAN3", kVentas);
    fill({{"CODCLI", "120005"}});
    EXPECT_EQ(boxes.take().text,
              "El cliente de la cuenta debe ser 12 para el sector económico especificado...Verifique");
    fill({{"CODCLI", "120004"}});
    // The focus waits on an empty sector: the name followed by an empty text gives "CODSEC".
    EXPECT_EQ(focused() + text("CODSEC"), "CODSEC") << "a pension fund's account is not seen without the right";
    fill({{"CODSEC", "40"}});
    EXPECT_EQ(boxes.take().text,
              "La Casa corredora no esta autorizada a operar con Fondos de Inversión ... Verifique ");
    fill({{"CODSEC", "31"}});
    // Two checks in one text: the focus is on CTACOD, and CTACLI already holds 12.
    EXPECT_EQ(focused() + text("CTACLI"), "CTACOD12");
    fill({{"CTATCU", "1"}});
    EXPECT_EQ(boxes.take().text, "El tipo de cuenta no corresponde al Sector Economico declarado...Verifique");
    // Sector 31 filled in the account and went past it, but sector 05 stops on CTACLI so that the
    // dealer can enter another one.
    fill({{"CODSEC", "05"}});
    EXPECT_EQ(focused(), "CTACLI");
}

TEST_F(Detalle, ACounterOrderWithoutConfirmationIsAskedAboutBeforeAnEntryWindowsOrder) {
    start();
    markSales({0}, "120001");
    sendTheFirstWithoutConfirmation();
    const QString contraorden =
        " - Traslado de orden de compra de secundario normal acordada con orden de venta No 6 del ";
    EXPECT_THAT(boxes.take().text, WarnsOfDoubtAbout(contraorden, kShownOnTheBoard));
    // With its one offer sent, the detail has closed, so the F2 below goes to the board and opens
    // the entry window.
    ASSERT_FALSE(isOpen());

    press(Qt::Key_F2);
    ASSERT_EQ(window().name(), ventanas::FrmZANTO110200);
    fill({{"VALORX", "bono"}, {"PLAORD", "2"}, {"PRECIO", "99.5"}, {"VALNOM", "25000"}, {"CODCLI", "120001"}});
    press(Qt::Key_F10);
    const ui::Message question = boxes.no();
    EXPECT_EQ(question.title, kTituloSinConfirmacion);
    EXPECT_THAT(question.text, AsksAbout(contraorden, kShownOnTheBoard));
    // The counter-order is still the only order at the exchange: the doubt is shared between the
    // windows, and the No has held back the new one.
    EXPECT_EQ(exchange.orders().size(), 1);
    EXPECT_EQ(window().name(), ventanas::FrmZANTO110200);
}

// The detail keeps the entry window open under a stop, and the window itself holds its order back until the resume.
TEST_F(Detalle, AnEntryWindowLeftOpenUnderAStopSendsNothingUntilTheResume) {
    start();
    openDetail("VOLCAN3", kVentas);
    // A new offer over the detail, as the board's F2 opens one.
    ctx.apertura.gModoIngreso = "I";
    ctx.apertura.gPantallaOrigen = "1010002";
    ctx.oferta = {};
    // The mode, the screen of origin and the empty offer are set before this call, because the
    // window takes them from ctx when it opens.
    openModal<FrmZANTO110200>();
    fill({{"VALORX", "bono"}, {"PLAORD", "2"}, {"PRECIO", "99.5"}, {"VALNOM", "25000"}, {"CODCLI", "120001"}});
    // Kept to show that the refusal under the stop does not move the dealer to another field.
    const QString campo = focused();
    changeSession("stop", "secondary");
    ASSERT_TRUE(isOpen());
    // The announcement was shown by the main window, so the entry window is brought to the front
    // again before the key is pressed.
    switchTo(ventanas::FrmZANTO110200);
    press(Qt::Key_F10);
    EXPECT_EQ(boxes.take().text, "La sesión del mercado secundario no esta activa ...Verifique");
    EXPECT_FALSE(boxes.any());
    EXPECT_THAT(exchange.orders(), IsEmpty());
    EXPECT_EQ(window().name(), ventanas::FrmZANTO110200);
    EXPECT_EQ(focused(), campo);
    screenshot("entrada-detenida");

    changeSession("resume", "secondary");
    switchTo(ventanas::FrmZANTO110200);
    // Nothing has been typed since the refusal: the order that was held back leaves as it stood,
    // and the entry window closes after it.
    press(Qt::Key_F10);
    EXPECT_FALSE(boxes.any());
    EXPECT_EQ(sent("CODCLI"), QStringList{"120001"});
    EXPECT_FALSE(isLoaded(ventanas::FrmZANTO110200));
}

} // namespace
} // namespace kob::test
