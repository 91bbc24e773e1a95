/*
 * Drives the agreed-prices window through keys, cells and message boxes, and checks what reaches a
 * test exchange: the order's fields, the log row and the lines left in the list. The fixture signs
 * a user in and makes offers in either direction between houses 12 and 14, so a test can take the
 * part of the seller or of the counterparty. Lists change some time after an order or a notice, so
 * the tests wait for the expected lines before they press the next key. Orders left without a
 * reply are covered too, from the list and from the entry windows it opens.
 */
#include <QScopeGuard>
#include <QTableView>

#include "offer_admin/precios_convenidos.h"
#include "support/terminal.h"

namespace kob::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Offers made during a test are numbered from 27 upwards, so the first is No 27 and the second No
// 28. The expected texts and fields count on that.
class Convenidos : public TerminalTest {
protected:
    void abrir(const QString& usuario) {
        enterMarket(usuario);
        menu("Precios_Convenidos_Secundario");
    }
    /// House 14 offers 20,000 BONO to house 12, as its own desk would.
    void ofrecerALaCasa() {
        // The arguments name no counterparty, so the update below has to point the offer at house
        // 12 before the notice goes out.
        const Value numero =
            exchange.value("select practice.offer('OPER14', 'V', 'BONO---', 2, 99.5, 20000, 's', 'P') from dual");
        exchange.execute({"update ttr_ordenes set ttr_codccp='12' where ttr_numord=?", numero});
        // The offer was written straight into the tables. Tests that call this with the window
        // already open count on the notice to bring the new line into the list.
        exchange.notify("7");
    }
    /// House 12 offers 20,000 BONO to house 14 from this window.
    void venderALaCasa14() {
        press(Qt::Key_F2);
        fill({{"CODCCP", "14"},
              {"VALORX", "bono"},
              {"PLAORD", "2"},
              {"PRECIO", "99.5"},
              {"VALNOM", "20000"},
              {"CODCLI", "120001"}});
        press(Qt::Key_F10);
    }
    // Polls instead of reading once, because the list follows the exchange with a delay. A key
    // pressed too early would act on the old lines.
    bool esperarFilas(int filas) {
        return waitUntil([&] { return grid().rowCount() == filas; });
    }
};

TEST_F(Convenidos, TheSellerEntersChangesAndDeletes) {
    abrir("OPER12");
    venderALaCasa14();
    ASSERT_TRUE(esperarFilas(1));
    // House 12 made this sale, so it can neither confirm nor reject it. Both keys end in a
    // refusal.
    press(Qt::Key_F8);
    EXPECT_EQ(boxes.take().text, "La oferta no puede ser confirmada por la casa ...Verifique");
    press(Qt::Key_F11);
    EXPECT_EQ(boxes.take().text, "No esta autorizado a rechazar esta oferta ...Verifique");

    press(Qt::Key_F3);
    type("PRECIO", "99.75");
    press(Qt::Key_F10);
    EXPECT_EQ(exchange.lastOrder()["CODOPE"], "34");
    // The new price shows only once the list has been read again, hence the wait. The column pads
    // it to six decimals: 99.75 becomes 99.750000.
    ASSERT_TRUE(waitUntil([this] { return column("ttr_precio") == QStringList{"99.750000"}; }));

    // The next order is refused with code 32. It still counts as sent, so its fields can be
    // checked below, and the offer stays in the list for F4 to delete.
    exchange.replyNext(32);
    press(Qt::Key_F6);
    boxes.yes();
    EXPECT_EQ(boxes.take().text, "No hay ofertas disponibles para eliminar");
    // An order to delete everything names no offer number, date or counterparty. Its reach is
    // given by market s, mode P, house 12 and condition C.
    EXPECT_EQ(exchange.lastOrder().fields(), (Fields{{"CODUSU", "OPER12"},
                                                     {"CODOPE", "8"},
                                                     {"TIPORD", "V"},
                                                     {"CODMER", "s"},
                                                     {"MODNEG", "P"},
                                                     {"CODCCM", "12"},
                                                     {"CONDIC", "C"}}));
    press(Qt::Key_F4);
    EXPECT_EQ(boxes.yes().text, "Esta seguro que desea Eliminar la oferta No 27 ?");
    EXPECT_EQ(exchange.lastLogRow().text,
              "Baja de orden de venta de secundario precios convenidos No 27 del 05/03/2025 Emision:BONO--- T+:2 "
              "Precio:99.750000 Monto:20000.00 Contraparte:14 Casa:12 Condición:Casa");
    EXPECT_TRUE(esperarFilas(0));
}

TEST_F(Convenidos, OnceTheDealersOfferHasGoneOnlyTheCommandsOnAllStillAct) {
    abrir("OPER12");
    venderALaCasa14();
    venderALaCasa14();
    ASSERT_TRUE(esperarFilas(2));
    // The rest depends on No 27 being the current line, since F4 acts on that one and leaves No 28
    // behind.
    ASSERT_EQ(grid().paintedText(grid().view().currentIndex().row(), "ttr_numord"), "27");
    press(Qt::Key_F4);
    EXPECT_EQ(boxes.yes().text, "Esta seguro que desea Eliminar la oferta No 27 ?");
    ASSERT_TRUE(esperarFilas(1));
    // No other offer stands in for the one deleted: F4 deletes nothing, and F6 still deletes them all.
    const std::size_t enviadas = exchange.orders().size();
    // With no current line these commands end silently. The unchanged count of orders shows that
    // No 28 was not touched in place of No 27.
    for (const Qt::Key tecla : {Qt::Key_F4, Qt::Key_F3, Qt::Key_F8}) {
        press(tecla);
        EXPECT_FALSE(boxes.any()) << tecla;
        EXPECT_EQ(exchange.orders().size(), enviadas) << tecla;
    }
    press(Qt::Key_F6);
    boxes.yes();
    EXPECT_EQ(std::pair(exchange.lastOrder()["CODOPE"], exchange.lastOrder()["MODNEG"]),
              std::pair(QString("8"), QString("P")));
}

TEST_F(Convenidos, ARecordWithoutConfirmationIsPointedToTheAgreedPrices) {
    // Runs however the test ends, also when an ASSERT returns early. Otherwise the short time
    // limit would stay in the process for the tests after this one.
    const auto patient = qScopeGuard([] { qunsetenv("KOB_LINK_TIMEOUT_MS"); });
    constexpr char kMuestran[] = "Los precios convenidos muestran si lo fue.";
    abrir("OPER12");
    // Set after the window is open, so that the short wait of half a second serves the silenced
    // order and not the sign-in.
    qputenv("KOB_LINK_TIMEOUT_MS", "500");
    exchange.command({"reply-next", "silence"});
    venderALaCasa14();
    const QString venta = " - Ingreso de orden de venta de secundario precios convenidos :: Emision:BONO--- ";
    EXPECT_THAT(boxes.take().text, WarnsOfDoubtAbout(venta, kMuestran));
    press(Qt::Key_Escape);
    ASSERT_EQ(window().name(), ventanas::FrmZanto270000);

    // Its own commands point there too.
    ofrecerALaCasa();
    // One line, not two: the silenced sale was not stored, so the list holds just the offer of
    // house 14.
    ASSERT_TRUE(esperarFilas(1));
    // Two boxes follow each other here. The first asks whether to reject the offer, the second
    // asks about the earlier sale, and answering No to the second sends nothing.
    press(Qt::Key_F11);
    boxes.yes();
    const ui::Message pregunta = boxes.no();
    EXPECT_THAT(pregunta.text, AsksAbout(venta, kMuestran));
    EXPECT_THAT(pregunta.text, testing::Not(HasText(kShownOnTheBoard)));
    EXPECT_EQ(exchange.orders().size(), 1);
    exchange.command({"reply-next", "silence"});
    // Yes to both boxes sends the rejection, the second order of the test. It gets no reply
    // either, so the warning now names the rejection and no longer the sale.
    press(Qt::Key_F11);
    boxes.yes();
    boxes.yes();
    EXPECT_THAT(
        boxes.take().text,
        WarnsOfDoubtAbout(" - Rechazo de orden de venta de secundario precios convenidos No 27 del ", kMuestran));
    EXPECT_EQ(exchange.orders().size(), 2);
}

/// An entry window that the agreed prices open on an offer of theirs, and what it takes to send its order.
struct Apertura {
    const char* nombre;
    const char* menu;
    const char* oferta; ///< The agreed sale, by house 12 to house 14 or the other way round.
    const char* contraparte;
    // A plain function pointer is enough because the lambdas in the table capture nothing. The
    // test hands itself over as the argument.
    void (*abrir)(Convenidos&);
};

// GoogleTest finds this overload by the argument's type, so a failure prints the case's name and
// not the bytes of the struct.
void PrintTo(const Apertura& apertura, std::ostream* out) {
    *out << apertura.nombre;
}

// House 12 is the signed-in user in each case. It changes the sale it made itself and confirms the
// ones house 14 made, so contraparte is the house that did not make the offer.
const Apertura kAperturas[] = {
    {"Modificacion", "Precios_Convenidos_Secundario", "'OPER12','V','BONO---',2,99.5,20000,'s','P'", "14",
     [](Convenidos& t) {
         t.press(Qt::Key_F3);
         t.type("PRECIO", "99.75");
     }},
    {"Confirmacion", "Precios_Convenidos_Secundario", "'OPER14','V','BONO---',2,99.5,20000,'s','P'", "12",
     [](Convenidos& t) {
         t.press(Qt::Key_F8);
         // A confirmation needs a client of the buying house before F10 sends it. The change above
         // gets by with a new price.
         t.fill({{"CODCLI", "120001"}});
     }},
    {"DobleClic", "Precios_Convenidos_Secundario", "'OPER14','V','BONO---',2,99.5,20000,'s','P'", "12",
     [](Convenidos& t) {
         t.doubleClickCell(0, "ttr_valorx");
         t.fill({{"CODCLI", "120001"}});
     }},
    {"ConfirmacionPrimaria", "Precios_Convenidos_Primario", "'OPER14','V','PACTO14',2,100,30000,'p','P'", "12",
     [](Convenidos& t) {
         t.press(Qt::Key_F8);
         t.fill({{"CODCLI", "120001"}});
     }},
};

class Aperturas : public Convenidos, public testing::WithParamInterface<Apertura> {};

// The sale from F2 is in ARecordWithoutConfirmationIsPointedToTheAgreedPrices.
TEST_P(Aperturas, AnOrderWithoutConfirmationFromAnEntryWindowThatTheyOpenedIsPointedToTheAgreedPrices) {
    const Apertura& apertura = GetParam();
    const auto patient = qScopeGuard([] { qunsetenv("KOB_LINK_TIMEOUT_MS"); });
    const Value numero = exchange.value(QString("select practice.offer(%1) from dual").arg(apertura.oferta));
    // Done before the market is entered, so the list shows the offer on its first reading and no
    // notice is needed.
    exchange.execute({"update ttr_ordenes set ttr_codccp=? where ttr_numord=?", apertura.contraparte, numero});
    enterMarket("OPER12");
    menu(apertura.menu);
    ASSERT_TRUE(esperarFilas(1));
    apertura.abrir(*this);
    // Makes sure an entry window has opened. Otherwise F10 would go to the list and the failure
    // would show up later, in a less clear place.
    ASSERT_NE(window().name(), ventanas::FrmZanto270000);
    qputenv("KOB_LINK_TIMEOUT_MS", "500");
    exchange.command({"reply-next", "silence"});
    press(Qt::Key_F10);
    const QString aviso = boxes.take().text;
    EXPECT_THAT(aviso, WarnsOfDoubtAbout(" precios convenidos ", "Los precios convenidos muestran si lo fue."));
    EXPECT_THAT(aviso, testing::Not(HasText(kShownOnTheBoard)));
    // The order refers to the stored offer by its number, whether it changes or confirms it.
    EXPECT_EQ(exchange.lastOrder()["NUMORD"], numero.text());
}

INSTANTIATE_TEST_SUITE_P(Convenidos, Aperturas, testing::ValuesIn(kAperturas),
                         [](const testing::TestParamInfo<Apertura>& apertura) {
                             // The name becomes part of the test's name, so it must be unique in
                             // the table and made of ASCII letters, digits and underscores.
                             return std::string(apertura.param.nombre);
                         });

TEST_F(Convenidos, TheBuyerRejectsOneAndConfirmsAnother) {
    abrir("OPER12");
    ofrecerALaCasa();
    ofrecerALaCasa();
    ASSERT_TRUE(esperarFilas(2));
    // House 12 is the counterparty here, so deleting is refused while rejecting is allowed, the
    // reverse of what the seller may do.
    press(Qt::Key_F4);
    EXPECT_EQ(boxes.take().text, "No esta autorizado a eliminar esta oferta ...Verifique");
    press(Qt::Key_F11);
    boxes.yes();
    EXPECT_EQ(exchange.lastOrder().fields(), (Fields{{"CODUSU", "OPER12"},
                                                     {"CODOPE", "35"},
                                                     {"NUMORD", "27"},
                                                     {"FECORD", "05/03/2025"},
                                                     {"TIPORD", "V"},
                                                     {"CODMER", "s"},
                                                     {"MODNEG", "P"},
                                                     {"CODCCM", "14"},
                                                     {"CODCCP", "12"},
                                                     {"CONDIC", "R"}}));
    EXPECT_EQ(exchange.lastLogRow().text,
              "Rechazo de orden de venta de secundario precios convenidos No 27 del 05/03/2025 Emision:BONO--- T+:2 "
              "Precio:99.500000 Monto:20000.00 Contraparte:12 Casa:14");
    // A rejected offer stays in the list and is told apart by its colour. F8 and F11 on it are
    // then refused, each with its own text.
    ASSERT_TRUE(waitUntil([this] { return grid().cellStyle(0, "ttr_valorx").fore == ctx.colores.gColorF5; }));
    EXPECT_THAT(layoutFaults(), IsEmpty());
    screenshot("convenidos");
    press(Qt::Key_F8);
    EXPECT_EQ(boxes.take().text, "Las ofertas rechazadas no pueden ser confirmadas ...Verifique");
    press(Qt::Key_F11);
    EXPECT_EQ(boxes.take().text, "La oferta ya se encuentra rechazada ...Verifique");

    doubleClickCell(1, "ttr_valorx");
    fill({{"CODCLI", "120001"}});
    press(Qt::Key_F10);
    // The confirmation goes out as a purchase, TIPORD C, that names sale No 28. Its amount of
    // 20000 comes from the offer, as just the client was typed.
    const SentRecord compra = exchange.lastOrder();
    EXPECT_EQ(std::tuple(compra["CODOPE"], compra["TIPORD"], compra["NUMORD"], compra["VALNOM"]),
              std::tuple("33", "C", "28", "20000"));
    // The confirmed offer leaves the list and the rejected one remains, so one line is left and it
    // is No 27.
    ASSERT_TRUE(esperarFilas(1));
    EXPECT_THAT(column("ttr_numord"), ElementsAre("27"));
}

TEST_F(Convenidos, NothingOfAnEarlierHandOverReachesTheChangeOrTheConfirmation) {
    // ctx.oferta outlives a single window. These values play the part of a title and a repo left
    // there by an earlier operation.
    const OfertaEntregada anterior{.gTitRef = "5101", .gEsCDN = "S", .gNumOpeReporto = "902"};
    abrir("OPER12");
    venderALaCasa14();
    ofrecerALaCasa();
    ASSERT_TRUE(esperarFilas(2));

    ctx.oferta = anterior;
    press(Qt::Key_F3);
    type("PRECIO", "99.75");
    press(Qt::Key_F10);
    const SentRecord cambio = exchange.lastOrder();
    EXPECT_EQ(std::tuple(cambio["CODOPE"], cambio["NUMTIT"]), std::tuple("34", "<zero>"));
    EXPECT_NE(cambio["REPSEC"], "S");

    // Filled again because the change before it has used the same ctx.oferta. Each command has to
    // clear the leftovers by itself.
    ctx.oferta = anterior;
    clickCell(1, "ttr_valorx");
    press(Qt::Key_F8);
    fill({{"CODCLI", "120001"}});
    press(Qt::Key_F10);
    const SentRecord compra = exchange.lastOrder();
    EXPECT_EQ(std::tuple(compra["CODOPE"], compra["NUMORD"], compra["NUMTIT"]), std::tuple("33", "28", "<zero>"));
    EXPECT_NE(compra["REPSEC"], "S");
}

TEST_F(Convenidos, AStoppedSessionClosesTheEntryAndTheCommands) {
    abrir("OPER12");
    press(Qt::Key_F2);
    exchange.command({"session", "stop", "secondary"});
    // The stop shows a box of its own. Once that is answered, the entry window has gone and the
    // list is in front again, with F2 disabled until the session resumes.
    boxes.take();
    EXPECT_EQ(window().name(), ventanas::FrmZanto270000);
    EXPECT_FALSE(command("F2").enabled());
    exchange.command({"session", "resume", "secondary"});
    boxes.take();
    EXPECT_TRUE(command("F11").enabled());
}

TEST_F(Convenidos, AnAuditorOnlyConsults) {
    signIn("AUDITOR");
    ofrecerALaCasa();
    // The window is opened directly and not from the menu, so the market must be set by hand. The
    // value s gives the caption its Secundario.
    ctx.apertura.gMercadoPC = "s";
    openModal<FrmZanto270000>();
    EXPECT_EQ(window().caption(), "KOB - Consulta de Precios Convenidos Secundario - Mercado Primario-Secundario");
    EXPECT_FALSE(command("F4").visible());
    // For a dealer of house 12 a double click on such a line opens the confirmation. For the
    // auditor the list stays in front.
    doubleClickCell(0, "ttr_valorx");
    EXPECT_EQ(window().name(), ventanas::FrmZanto270000);
}

} // namespace
} // namespace kob::test
