/*
 * Exercises the window that administers pending offers, where a dealer or the administrator
 * changes, cancels one, cancels all or exports. Most tests work through keys and boxes and then
 * compare the order sent, the log row and the list; a few call the admin functions directly to run
 * through tables of users, markets and rows. Much of it concerns a cancellation that gets no
 * reply: what the boxes say, what the next order asks first, and when the list is read again. The
 * fixture's helpers that silence a reply also shorten the time limit, and the test that calls them
 * has to restore it.
 */
#include <QScopeGuard>

#include "core/envio.h"
#include "core/store/log_local.h"
#include "offer_admin/bajas.h"
#include "offer_admin/entregas.h"
#include "support/refills.h"
#include "support/spreadsheet.h"
#include "support/terminal.h"

namespace kob::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Pendientes : public TerminalTest {
protected:
    // Sends no notice, so offers have to be made before abrir, whose first reading of the list
    // then includes them.
    void ofrecer(const QString& argumentos) { exchange.query("select practice.offer(" + argumentos + ") from dual"); }
    // The last key picks the side: F6 lists the sales and F4 the purchases. Market O is primary
    // and secondary together, R the repos.
    void abrir(const QString& usuario, const QString& mercado = "O", Qt::Key lado = Qt::Key_F6) {
        enterMarket(usuario, mercado);
        menu("Ofertas");
        press(lado);
    }
    // The number must be in the list. A missing one gives line -1 and leaves no offer chosen.
    void elegir(const QString& numero) {
        clickCell(static_cast<int>(column("ttr_numord").indexOf(numero)), "ttr_valorx");
    }
    bool esperar(const QString& columna, const QStringList& valores) {
        return waitUntil([&] { return column(columna) == valores; });
    }
    /// A house with two sales, whose cancellation of the first gets no confirmation. Gives the box that says so.
    QString cancelarSinConfirmacion() {
        // Made first, so this one is No 27 and the current line when the window opens. It belongs
        // to another user, OPER12B, and OPER12 can still cancel it for the house.
        ofrecer("'OPER12B', 'V', 'BONO---', 2, 98.5, 100000");
        ofrecer("'OPER12', 'V', 'ACCIONUN', 3, 20, 300");
        abrir("OPER12");
        // Stays set when the helper returns. Each caller holds a scope guard that unsets it,
        // created before the call so that an early end is covered.
        qputenv("KOB_LINK_TIMEOUT_MS", "500");
        exchange.command({"reply-next", "silence"});
        // EXPECT and not ASSERT, because a GoogleTest ASSERT returns without a value and so cannot
        // stand in a function that returns a QString.
        EXPECT_EQ(grid().currentRow().value()["ttr_numord"], 27);
        press(Qt::Key_F9);
        boxes.yes();
        return boxes.take().text;
    }

    /// A house with two sales, whose cancellation of the first the exchange stores while its reply is lost, and no
    /// notification reads the list again. `antes` runs before the dealer presses F9.
    void cancelarSinRespuesta(const std::function<void()>& antes = {}) {
        ofrecer("'OPER12B', 'V', 'BONO---', 2, 98.5, 100000");
        ofrecer("'OPER12', 'V', 'ACCIONUN', 3, 20, 300");
        abrir("OPER12");
        if (antes) {
            antes();
        }
        qputenv("KOB_LINK_TIMEOUT_MS", "500");
        exchange.command({"reply-next", "silence"});
        press(Qt::Key_F9);
        // This helper returns void, so ASSERT is possible, but it leaves just the helper. The test
        // goes on, and its own first check of the box has to notice.
        ASSERT_EQ(boxes.peek().text, "Esta seguro que desea Eliminar la oferta  No 27 del 05/03/2025?");
        // Done while the question is still open. The silenced exchange does not store the
        // cancellation, so the update does it by hand, and without a notice just a reading by the
        // window itself can show it.
        exchange.execute("update ttr_ordenes set ttr_estado='B' where ttr_numord=27");
        boxes.yes();
    }

    /// Runs a statement on the desk's own log.
    void enElLogLocal(const QString& sql) {
        db::CipherFile(ctx.desk.file(kArchivoDeLog), ctx.desk.localLogPassword).run(sql);
    }

    // The part of the text that the warning after the cancellation and the question before the
    // next order share. It names the offer that is in doubt.
    static constexpr char kCancelacion[] =
        " - Baja de orden de venta de secundario normal No 27 del 05/03/2025 Emision:BONO--- ";
};

TEST_F(Pendientes, AHouseSeesItsOwnSalesAndCancelsOne) {
    ofrecer("'OPER12B', 'V', 'BONO---', 2, 98.5, 100000");
    ofrecer("'OPER12', 'V', 'ACCIONUN', 3, 20, 300");
    ofrecer("'OPER12', 'C', 'LETRAA', 2, 95, 5000");
    abrir("OPER12");
    EXPECT_EQ(window().caption(), "KOB - Administración de Ofertas de Venta - Mercado Primario-Secundario");
    // Two values for three offers: the purchase of LETRAA is not among the sales. The bond has no
    // amount in this column, and the shares have their 300.
    EXPECT_THAT(column("ttr_valnox"), ElementsAre("", "300"));
    // An index of -1 means the column is not shown. A house sees its own offers here, so the
    // selling house would be the same on each line.
    EXPECT_EQ(grid().displayIndex("ttr_codccm"), -1);

    press(Qt::Key_F9);
    // The helper gives back the box it answers, so the text is checked and the No is given in one
    // step. Nothing may be sent after it.
    EXPECT_EQ(boxes.no().text, "Esta seguro que desea Eliminar la oferta  No 27 del 05/03/2025?");
    EXPECT_THAT(exchange.orders(), IsEmpty());
    press(Qt::Key_F9);
    boxes.yes();
    // The offer was made by OPER12B and is cancelled by OPER12, so the condition is C, the house,
    // and the order carries house 12.
    EXPECT_EQ(exchange.lastOrder().fields(), (Fields{{"CODUSU", "OPER12"},
                                                     {"CODOPE", "3"},
                                                     {"NUMORD", "27"},
                                                     {"FECORD", "05/03/2025"},
                                                     {"TIPORD", "V"},
                                                     {"CODMER", "s"},
                                                     {"MODNEG", "N"},
                                                     {"CODCCM", "12"},
                                                     {"CONDIC", "C"}}));
    EXPECT_EQ(exchange.lastLogRow().text,
              "Baja de orden de venta de secundario normal No 27 del 05/03/2025 Emision:BONO--- T+:2 Precio:98.500000 "
              "Monto:100000.00 Casa:12 Condición:Casa");
    EXPECT_TRUE(esperar("ttr_numord", {"28"}));
}

TEST_F(Pendientes, ACancellationAfterOneWithoutConfirmationAsksFirst) {
    const auto patient = qScopeGuard([] { qunsetenv("KOB_LINK_TIMEOUT_MS"); });
    EXPECT_THAT(cancelarSinConfirmacion(), WarnsOfDoubtAbout(kCancelacion, kShownOnTheBoard));
    // An order without a reply is logged all the same, with the error appended to its text.
    EXPECT_THAT(exchange.lastLogRow().text, HasText(":: ERR-79: "));
    ASSERT_EQ(exchange.orders().size(), 1);

    press(Qt::Key_F9);
    // The usual question comes first and the one about the unconfirmed cancellation second. No to
    // the second keeps the count of orders at one and No 27 as the current line.
    EXPECT_EQ(boxes.yes().text, "Esta seguro que desea Eliminar la oferta  No 27 del 05/03/2025?");
    const ui::Message pregunta = boxes.no();
    EXPECT_EQ(pregunta.title, kTituloSinConfirmacion);
    EXPECT_THAT(pregunta.text, AsksAbout(kCancelacion, kShownOnTheBoard));
    EXPECT_FALSE(boxes.any());
    EXPECT_EQ(exchange.orders().size(), 1);
    EXPECT_EQ(grid().currentRow().value()["ttr_numord"], 27);

    // A refusal with code 31 is still an answer from the exchange. It settles the doubt, so the F9
    // after it shows the usual question and nothing more.
    exchange.replyNext(31);
    press(Qt::Key_F9);
    boxes.yes();
    EXPECT_THAT(boxes.yes().text, AsksAbout(kCancelacion, kShownOnTheBoard));
    EXPECT_EQ(boxes.take().text, "Operación no realizada. Oferta  No 27 del 05/03/2025 no está disponible");
    EXPECT_EQ(exchange.orders().size(), 2);

    // Neither a refusal nor an acceptance leaves anything to ask.
    press(Qt::Key_F9);
    boxes.yes();
    EXPECT_FALSE(boxes.any());
    // The three orders so far are the silenced one, the refused one and the accepted one, all for
    // No 27.
    EXPECT_EQ(exchange.orders().size(), 3);
    ASSERT_TRUE(esperar("ttr_numord", {"28"}));
    // The dealer's offer has gone, and no other stands in for it until the dealer chooses one.
    EXPECT_EQ(seenLine(grid(), "ttr_numord").footer, "Registro: 0 de 1");
    press(Qt::Key_F9);
    EXPECT_FALSE(boxes.any());
    EXPECT_EQ(exchange.orders().size(), 3);
    // Down makes No 28 the current line, and F9 works again. That cancellation is the fourth
    // order.
    press(Qt::Key_Down);
    press(Qt::Key_F9);
    boxes.yes();
    EXPECT_FALSE(boxes.any());
    EXPECT_EQ(exchange.orders().size(), 4);
    EXPECT_EQ(exchange.lastOrder()["NUMORD"], "28");
}

TEST_F(Pendientes, UnderTheBoxOfACancellationWithoutConfirmationTheListShowsItStored) {
    const auto patient = qScopeGuard([] { qunsetenv("KOB_LINK_TIMEOUT_MS"); });
    cancelarSinRespuesta();
    // The box is looked at and left open. What counts is that the list behind it has been read
    // again before the dealer answers.
    ASSERT_THAT(boxes.peek().text, WarnsOfDoubtAbout(kCancelacion, kShownOnTheBoard));
    // No 27 was marked as cancelled in the tables, so a fresh reading drops it. A list that had
    // not been read again would still show both.
    EXPECT_THAT(column("ttr_numord"), ElementsAre("28"));
    boxes.take();
}

// The desk's log takes the note of the cancellation but not its close, and the box that says so comes before the one
// of the reply. The window gives no turn between the note and the reply, so a trigger fails the close as a disk would.
TEST_F(Pendientes, UnderTheBoxOfAFailedCloseAfterACancellationWithoutConfirmationTheListShowsItStored) {
    const auto patient = qScopeGuard([] { qunsetenv("KOB_LINK_TIMEOUT_MS"); });
    // Guards run in reverse order, so the trigger goes first and the time limit after it. The
    // words if exists matter because the helper can return before the trigger is made.
    const auto healed = qScopeGuard([this] { enElLogLocal("drop trigger if exists sin_cierre"); });
    cancelarSinRespuesta([this] {
        // The start reads the desk's log, and so makes its tables, before the trigger can go on one.
        ctx.enviosEnCurso.recuperar();
        // It fires on an update of en_vuelo alone. Writing the note is an insert and passes, while
        // closing it is an update and is aborted, which is the failure wanted here.
        enElLogLocal("create trigger sin_cierre before update of en_vuelo on ttr_envio_en_curso "
                     "begin select raise(abort, 'disk I/O error'); end");
    });
    const ui::Message cierre = boxes.peek();
    ASSERT_EQ(cierre.title, "Error de sistema");
    ASSERT_TRUE(cierre.text.startsWith("El registro no obtuvo la confirmación del servidor y puede haber quedado "
                                       "registrado:\r\nBaja de orden de venta de secundario normal No 27 del "))
        << cierre.text.toStdString();
    // Checked under the first of the two boxes: the list has to be up to date by then, not just
    // when the warning about the reply appears.
    EXPECT_THAT(column("ttr_numord"), ElementsAre("28"));
    boxes.take();
    EXPECT_THAT(boxes.take().text, WarnsOfDoubtAbout(kCancelacion, kShownOnTheBoard));
}

TEST_F(Pendientes, AChangeOfAnotherOfferAfterACancellationWithoutConfirmationAsksAboutTheCancellation) {
    const auto patient = qScopeGuard([] { qunsetenv("KOB_LINK_TIMEOUT_MS"); });
    cancelarSinConfirmacion();
    ASSERT_EQ(exchange.orders().size(), 1);

    // The change concerns No 28, while the doubt is about No 27. The question must name the
    // earlier cancellation and not the offer now being changed.
    elegir("28");
    press(Qt::Key_F7);
    ASSERT_EQ(window().name(), ventanas::FrmZANTO110200);
    type("PRECIO", "21");
    press(Qt::Key_F10);
    const ui::Message pregunta = boxes.no();
    EXPECT_EQ(pregunta.title, kTituloSinConfirmacion);
    EXPECT_THAT(pregunta.text, AsksAbout(kCancelacion, kShownOnTheBoard));
    EXPECT_EQ(exchange.orders().size(), 1);
    // After the No the entry window stays open with nothing sent, so the dealer does not lose what
    // was typed.
    EXPECT_EQ(window().name(), ventanas::FrmZANTO110200);
}

TEST_F(Pendientes, AChangeOpenedAgainAfterOneWithoutConfirmationAsksWithTheListReadAgain) {
    const auto patient = qScopeGuard([] { qunsetenv("KOB_LINK_TIMEOUT_MS"); });
    ofrecer("'OPER12', 'V', 'BONO---', 2, 98.5, 100000");
    abrir("OPER12");
    // An ASSERT inside this lambda leaves the lambda and not the test. The checks after each call
    // have to catch a window that did not open.
    const auto cambiar = [this](const QString& precio) {
        press(Qt::Key_F7);
        ASSERT_EQ(window().name(), ventanas::FrmZANTO110200);
        type("PRECIO", precio);
        press(Qt::Key_F10);
    };
    qputenv("KOB_LINK_TIMEOUT_MS", "500");
    exchange.command({"reply-next", "silence"});
    cambiar("98.75");
    EXPECT_THAT(boxes.take().text,
                WarnsOfDoubtAbout(" - Actualización de orden de venta de secundario normal No 27 del 05/03/2025",
                                  kShownOnTheBoard));
    // The entry window is still open after the warning. It is closed here so that the second
    // change starts from the list.
    press(Qt::Key_Escape);
    ASSERT_EQ(window().name(), ventanas::FrmZANTO120100);

    // Stored after all, and no notification said so.
    exchange.execute("update ttr_ordenes set ttr_precio=98.75 where ttr_numord=27");
    // Confirms the starting point: the stored price has not reached the list yet. Otherwise the
    // check under the question would prove nothing.
    ASSERT_THAT(column("ttr_precio").join(' '), testing::Not(HasText("98.75")));
    cambiar("99");
    EXPECT_EQ(boxes.peek().buttons, ui::Buttons::YesNoDefaultNo);
    // Read from the list while the question is open above the entry window. The 98.75 there tells
    // the dealer that the first change was stored after all.
    EXPECT_THAT(columnOf(ventanas::FrmZANTO120100, "ttr_precio").join(' '), HasText("98.75"));
    EXPECT_THAT(
        boxes.no().text,
        AsksAbout(" - Actualización de orden de venta de secundario normal No 27 del 05/03/2025", kShownOnTheBoard));
    EXPECT_EQ(exchange.orders().size(), 1);
    // The entry window kept its 99 after the No, so F10 alone tries again. This time the doubt is
    // answered with Yes and the second order goes out.
    press(Qt::Key_F10);
    boxes.yes();
    EXPECT_FALSE(boxes.any());
    EXPECT_EQ(exchange.orders().size(), 2);
    EXPECT_EQ(exchange.lastOrder()["PRECIO"], "99");
}

TEST_F(Pendientes, AnAmountWiderThanItsColumnShowsWhole) {
    ofrecer("'OPER12', 'V', 'BONO---', 2, 98.5, 98765432000");
    abrir("OPER12");
    // The amount 98765432000 is shown with grouping and two decimals. If that text were missing
    // the index would be -1, which the next check stops before the line is used.
    const int linea = static_cast<int>(column("ttr_valnoy").indexOf("98,765,432,000.00"));
    ASSERT_GE(linea, 0);
    EXPECT_TRUE(grid().showsWhole(linea, "ttr_valnoy"));
    EXPECT_THAT(layoutFaults(), IsEmpty());
    screenshot("administracion-monto-ancho");
}

TEST_F(Pendientes, TheAdministratorSeesEveryHouseAndCancelsAnything) {
    abrir("ADMIN");
    EXPECT_THAT(layoutFaults(), IsEmpty());
    screenshot("administracion");
    elegir("13");
    press(Qt::Key_F9);
    boxes.yes();
    // The administrator's condition is A and no house is given: CODCCM stays at zero, and the log
    // row has no Casa part.
    EXPECT_EQ(std::pair(exchange.lastOrder()["CONDIC"], exchange.lastOrder()["CODCCM"]),
              std::pair(QString("A"), QString("<zero>")));
    EXPECT_EQ(exchange.lastLogRow().text,
              "Baja de orden de venta de primario remate No 13 del 05/03/2025 Emision:PUERTOB T+:2 Precio:100.000000 "
              "Monto:200000.00 Condición:Administrador");

    press(Qt::Key_F12);
    EXPECT_EQ(boxes.yes().text, "Esta seguro que desea Eliminar todas las ofertas?");
    // Neither house nor number is named. The order says market s, yet the list it empties held
    // primary offers as well, such as No 12.
    EXPECT_EQ(
        exchange.lastOrder().fields(),
        (Fields{
            {"CODUSU", "ADMIN"}, {"CODOPE", "8"}, {"TIPORD", "V"}, {"CODMER", "s"}, {"MODNEG", "N"}, {"CONDIC", "A"}}));
    ASSERT_TRUE(esperar("ttr_numord", {}));
    // On an empty list neither cancelling everything nor changing has anything to act on, and both
    // end without a box.
    press(Qt::Key_F12);
    press(Qt::Key_F7);
    EXPECT_FALSE(boxes.any());
}

TEST_F(Pendientes, TheAdministratorChangesAPrimaryOffer) {
    abrir("ADMIN");
    elegir("12");
    press(Qt::Key_F7);
    // Primary offers open their own entry window, FrmZANTO110100, where the tests on secondary
    // offers expect FrmZANTO110200. The issue is locked, and the client comes from the offer.
    EXPECT_EQ(window().name(), ventanas::FrmZANTO110100);
    EXPECT_THAT(window().caption().toStdString(), testing::HasSubstr(" Modificación Venta Normal"));
    EXPECT_FALSE(control("VALORX").enabled());
    EXPECT_EQ(text("CODCLI"), "160006");
    type("VALNOM", "400000");
    press(Qt::Key_F10);
    const SentRecord cambio = exchange.lastOrder();
    EXPECT_EQ(std::tuple(cambio["CODOPE"], cambio["NUMORD"], cambio["VALNOM"]), std::tuple("34", "12", "400000"));
    // The line is looked up again on each try, since a new reading of the list may move it. The
    // cell is compared as a number, so its format does not matter.
    EXPECT_TRUE(waitUntil(
        [this] { return grid().row(static_cast<int>(column("ttr_numord").indexOf("12")))["ttr_valnop"] == 400000; }));
}

TEST_F(Pendientes, ARepoIsChangedAndCancelledByItsOwner) {
    abrir("OPER14", "R", Qt::Key_F4);
    EXPECT_THAT(layoutFaults(), IsEmpty());
    screenshot("administracion-reportos");
    press(Qt::Key_F7);
    EXPECT_FALSE(control("VALORX").enabled());
    type("RENDIM", "5.25");
    press(Qt::Key_F10);
    // The change of a repo goes out with code 4, as does the change of a normal secondary offer
    // further down. The primary change above used 34.
    EXPECT_EQ(exchange.lastOrder()["CODOPE"], "4");
    ASSERT_TRUE(esperar("ttr_rendim", {"5.25"}));

    // Refused with 31, so the repo stays in the list and F12 still finds something to cancel. The
    // refusal is logged with its error at the end.
    exchange.replyNext(31);
    press(Qt::Key_F9);
    boxes.yes();
    EXPECT_EQ(boxes.take().text, "Operación no realizada. Oferta  No 17 del 05/03/2025 no está disponible");
    EXPECT_THAT(exchange.lastLogRow().text,
                HasText("Baja de orden de compra de reporto No 17 Emision:LITORALB Plazo:28 Rendimiento:5.25 "
                        "Monto:60000.00 Condición: Casa:14Miembro :: ERR-31: "));
    press(Qt::Key_F12);
    boxes.yes();
    // The reach here is M, the user's own offers, although the house is sent along. The log row
    // says del usuario to match.
    EXPECT_EQ(exchange.lastOrder().fields(), (Fields{{"CODUSU", "OPER14"},
                                                     {"CODOPE", "8"},
                                                     {"TIPORD", "C"},
                                                     {"CODMER", "r"},
                                                     {"MODNEG", "N"},
                                                     {"CODCCM", "14"},
                                                     {"CONDIC", "M"}}));
    EXPECT_EQ(exchange.lastLogRow().text,
              "Baja general de ordenes de compra del usuario en el estado de mercado de reportos");
}

TEST_F(Pendientes, ARepoNeedsItsSectorToBeChangedAndItsDateToBeCancelled) {
    abrir("OPER14", "R", Qt::Key_F4);
    // The value is put straight into the current line of the grid, and the entry window then shows
    // it as its sector.
    grid().setValue(*grid().currentRow(), "ttr_codclb", "A1");
    press(Qt::Key_F7);
    EXPECT_EQ(window().name(), ventanas::FrmZanto110000);
    EXPECT_EQ(text("CODSEC"), "A1");
    press(Qt::Key_Escape);

    // The order has to carry the offer's date. With an empty one the cancellation ends in a system
    // error box before anything is sent.
    grid().setValue(*grid().currentRow(), "ttr_fecord", Date());
    press(Qt::Key_F9);
    EXPECT_EQ(boxes.take().title, "Error de sistema");
    EXPECT_THAT(exchange.orders(), IsEmpty());
}

TEST_F(Pendientes, ASecondaryOfferIsChangedWithNothingLeftOverFromAnEarlierOne) {
    abrir("OPER14");
    // Leftovers of an earlier repo operation. The fields not named here go back to their defaults,
    // so the starting state is known in full.
    ctx.oferta = {.gEsCDN = "S", .gNumOpeReporto = "902"};
    press(Qt::Key_F7);
    EXPECT_EQ(text("CODCLI"), "140001");
    type("PRECIO", "100.5");
    press(Qt::Key_F10);
    const SentRecord cambio = exchange.lastOrder();
    EXPECT_EQ(std::tuple(cambio["CODOPE"], cambio["NUMORD"], cambio["PRECIO"]), std::tuple("4", "1", "100.5"));
    EXPECT_NE(cambio["REPSEC"], "S");
    ASSERT_TRUE(waitUntil([this] { return column("ttr_precio").first() == "100.500000"; }));

    elegir("18");
    // Called directly, with no window in between, to see what would be handed over for an
    // individual title: its reference, maturity, rate and period. The maturity is passed as text,
    // day first.
    const OfertaEntregada titulo = admin::ParaModificar(*grid().currentRow(), false);
    EXPECT_EQ(std::tuple(titulo.gTIndv, titulo.gTitRef, titulo.gFVent, titulo.gTasVig, titulo.gPeriod, titulo.gTnOrd),
              std::tuple(1, "5101", "03/12/2025", 5.1, "3", 1));
}

TEST_F(Pendientes, TheListIsExportedAsItIsShown) {
    // Takes the place of the spreadsheet program and keeps what the export opened. It has to exist
    // before the Excel command is clicked.
    const SpreadsheetProgram program;
    abrir("OPER14", "R");
    clickCommand("Excel");
    const Sheet sheet = readSheet(program.opened());
    // One heading line and one offer are expected. The headings and the issue carry a leading
    // apostrophe, while 150000, 4.25 and 7 come without it.
    EXPECT_EQ(sheet.name, "KOB Administración de Ofertas");
    EXPECT_THAT(sheet.rows,
                ElementsAre("'No|'Fecha|'T +|'Emision|'Monto|'Rdto.|'Plazo|'AV|'Tasa|'Pago|'F.Vto.|'Minimo|'Multiplo",
                            HasText("|0|'TESORO5A|150000|4.25|7|")));
}

// A stop of the session that the cancellation is dealt in, served under its question, ends it: the "Sí" sends nothing,
// and a box says so. The primary session's stop leaves a cancellation of the secondary market's offers alone.
TEST_F(Pendientes, AStopUnderTheQuestionOfCancellingEverythingEndsItInItsSessionAlone) {
    ofrecer("'OPER12', 'V', 'ACCIONUN', 3, 20, 300");
    abrir("OPER12");
    // The order of the two passes matters. The secondary session is stopped and resumed within the
    // first one, so in the second pass the stop of the primary session is the one thing that
    // differs.
    for (const auto& [session, sent] : {std::pair("secondary", 0), std::pair("primary", 1)}) {
        SCOPED_TRACE(session);
        const std::size_t before = exchange.orders().size();
        press(Qt::Key_F12);
        ASSERT_EQ(boxes.peek().text, "Esta seguro que desea Eliminar todas las ofertas?");
        exchange.command({"session", "stop", session});
        // The notice of the stop appears above the question, which is still open. It has to be
        // answered first, and the Yes after it goes to the question underneath.
        ASSERT_TRUE(waitUntil([&] { return boxes.any() && boxes.peek().text.endsWith("ha sido detenida"); }));
        boxes.take();
        boxes.yes();
        if (sent == 0) {
            EXPECT_EQ(boxes.take().text, "El envío terminó porque la sesión de negociación del mercado secundario se "
                                         "interrumpió.\r\n\r\nNo se envió:\r\nBaja general de ordenes de venta de la "
                                         "casa en el estado de mercado de primario-secundario");
            exchange.command({"session", "resume", session});
            ASSERT_TRUE(waitUntil([&] { return boxes.any() && boxes.peek().text.endsWith("ha sido reanudada"); }));
            boxes.take();
        }
        EXPECT_FALSE(boxes.any());
        // Nothing is added in the secondary pass and one order in the primary pass. The number in
        // the pair doubles as the expected increase.
        EXPECT_EQ(exchange.orders().size(), before + sent);
    }
    EXPECT_EQ(exchange.lastLogRow().text,
              "Baja general de ordenes de venta de la casa en el estado de mercado de primario-secundario");
}

// The refusal's box says what the cancellation got: the window unloaded from outside goes only once it is answered.
TEST_F(Pendientes, ClosedUnderTheBoxOfARefusedCancellationItWaitsForTheAnswer) {
    ofrecer("'OPER12', 'V', 'ACCIONUN', 3, 20, 300");
    abrir("OPER12");
    exchange.replyNext(31);
    press(Qt::Key_F9);
    boxes.yes();
    ASSERT_THAT(boxes.peek().text, HasText(" No 27 del 05/03/2025"));
    // The window is told to unload while the refusal's box is open. It stays loaded until the box
    // is answered and goes right after, with no further box.
    call([&] { ctx.desktop.unload(ventanas::FrmZANTO120100); });
    EXPECT_TRUE(isLoaded(ventanas::FrmZANTO120100));
    EXPECT_EQ(boxes.take().text, Manejo_Errores(31, " No 27 del 05/03/2025"));
    EXPECT_FALSE(isLoaded(ventanas::FrmZANTO120100));
    EXPECT_FALSE(boxes.any());
    EXPECT_EQ(exchange.orders().size(), 1);
}

TEST_F(Pendientes, CancellingEverythingReachesAsFarAsTheUserAndSaysSo) {
    using enum CamposDeOrden::Campo;
    signIn("OPER12");
    // One line with one empty value. Cancelling everything works from the user and the market, so
    // the row just fills its place in the request.
    const db::Row ninguna = db::Recordset({"ttr_numord"}, {{Value()}}).first();
    // Module and access, gParcas, market, session, the side or the agreed prices' market.
    const std::tuple<const char*, const char*, const char*, int, const char*, const char*, const char*, const char*,
                     QString>
        casos[] = {
            {"MC", "S", "O", 1, "V", "A", "", "s",
             "Baja general de ordenes de venta en el estado de mercado de primario-secundario"},
            {"OC", "S", "O", 1, "C", "C", "12", "s",
             "Baja general de ordenes de compra de la casa en el estado de mercado de primario-secundario"},
            {"OC", "N", "R", 2, "V", "M", "12", "R",
             "Baja general de ordenes de venta del usuario en el estado de mercado de reportos"},
            {"OC", "X", "R", 1, "C", "", "", "r",
             "Baja general de ordenes de compra del usuario en el estado de mercado de reportos"},
            {"MC", "S", "O", 1, "p", "A", "", "p",
             "Baja general de ordenes de venta de precios convenidos del mercado primario"},
            {"OC", "S", "O", 1, "s", "C", "12", "s",
             "Baja general de ordenes de venta de precios convenidos del mercado secundario de la casa 12"},
            {"OC", "N", "O", 1, "p", "M", "12", "p",
             "Baja general de ordenes de venta de precios convenidos del mercado primario del usuario OPER12"},
        };
    for (const auto& [tipo, parcas, mercado, sesion, lado, condicion, casa, codmer, texto] : casos) {
        SCOPED_TRACE(qPrintable(texto));
        ctx.usuario.gModulo = QString(tipo[0]);
        ctx.usuario.gAcceso = QString(tipo[1]);
        ctx.usuario.gParcas = parcas;
        ctx.mercado.gMercado = mercado;
        ctx.mercado.gNumSesion = sesion;
        // A lower-case side marks the agreed prices, where p and s name the market. V and C in
        // capitals are the sides of the ordinary offers.
        const bool convenidos = QString(lado).isLower();
        ctx.apertura.gTipOrdAdm = lado;
        ctx.apertura.gMercadoPC = lado;
        const admin::Baja baja = convenidos ? admin::EliminarTodosLosConvenidos({ctx, ninguna})
                                            : admin::EliminarTodasOfertas({ctx, ninguna});
        EXPECT_EQ(
            std::tuple(baja.orden[CODOPE], baja.orden[CONDIC], baja.orden[CODCCM], baja.orden[CODMER], baja.accion),
            std::tuple("8", condicion, casa, codmer, texto));
        EXPECT_EQ(baja.orden[MODNEG], convenidos ? "P" : "N");
    }
}

TEST_F(Pendientes, TheChecksThatGuardACancellationOrAConfirmation) {
    using enum CamposDeOrden::Campo;
    signIn("OPER12");
    // Keys and values run in parallel, eighteen of each. A new column has to be added at the same
    // place in both lists.
    const QStringList claves = {"ttr_codmer", "ttr_modneg", "ttr_tipord", "ttr_numord", "ttr_fecord", "ttr_plaord",
                                "ttr_valorx", "ttr_precio", "ttr_valnop", "ttr_valnox", "ttr_valnoy", "ttr_codmie",
                                "ttr_codccm", "ttr_codccp", "ttr_estado", "ttr_t_indv", "ttr_f_vent", "ttr_titref"};
    // House 14 offers 20,000 BONO to house 12 at an agreed price.
    const auto fila = [&](const std::map<QString, Value>& cambios) {
        std::vector<Value> valores = {"s",  "P",   "V",     27,     QDate(2025, 3, 5), 2,    "BONO---",
                                      99.5, 20000, Value(), 20000,  "OPER14",          "14", "12",
                                      "P",  0,     Value(), Value()};
        for (const auto& [clave, valor] : cambios) {
            // The key must be one of claves. For an unknown one indexOf gives -1, which is no
            // valid position in the vector.
            valores[claves.indexOf(clave)] = valor;
        }
        return db::Recordset(claves, {valores}).first();
    };
    // This one leaves gOpeGar alone, while operador sets it to S. The case that sets it to N is
    // therefore followed by cases for operador, which undo it.
    const auto administrador = [this] { ctx.usuario.gModulo = "M", ctx.usuario.gCasa = "99"; };
    const auto operador = [this] { ctx.usuario.gModulo = "O", ctx.usuario.gCasa = "12", ctx.usuario.gOpeGar = "S"; };
    const auto sinPrimario = [&] { administrador(), ctx.mercado.gEstadoSesionP = "D"; };
    using Cambios = std::map<QString, Value>;
    // Each case starts from the same agreed sale and names just what differs. An empty message
    // means the action is allowed. The amounts come in pairs around the limit: 999,999,999.99
    // passes and 1,000,000,000 does not, and with market 2 the count of shares stops at
    // 999,999,999.
    const std::tuple<admin::Permiso, std::function<void()>, Cambios, const char*> casos[] = {
        {admin::PuedeEliminar,
         sinPrimario,
         {{"ttr_codmer", "p"}, {"ttr_modneg", "N"}},
         "La sesión del mercado primario no esta activa ...Verifique"},
        {admin::PuedeEliminar, sinPrimario, {{"ttr_modneg", "N"}}, ""},
        {admin::PuedeEliminarConvenido,
         administrador,
         {{"ttr_estado", "R"}},
         "Las ofertas rechazadas no pueden ser eliminadas ...Verifique"},
        {admin::PuedeEliminarConvenido,
         administrador,
         {{"ttr_estado", Value()}},
         "Las ofertas rechazadas no pueden ser eliminadas ...Verifique"},
        {admin::PuedeEliminarConvenidos,
         operador,
         {{"ttr_codmer", "1"}},
         "Ofertas solo pueden ser eliminada por el administrador ...Verifique"},
        {admin::PuedeRechazar, [&] { administrador(), ctx.usuario.gOpeGar = "N"; }, {}, "Garantía para operar vencida"},
        {admin::PuedeConfirmar, operador, {{"ttr_valnop", 999'999'999.99}}, ""},
        {admin::PuedeConfirmar,
         operador,
         {{"ttr_valnop", 1'000'000'000}},
         "El Monto no debe de exceder de 999,999,999.99"},
        {admin::PuedeConfirmar, operador, {{"ttr_codmer", "2"}, {"ttr_valnop", 999'999'999}}, ""},
        {admin::PuedeConfirmar,
         operador,
         {{"ttr_codmer", "2"}, {"ttr_valnop", 1'000'000'000}},
         "El Número de acciones no debe de exceder de 999,999,999"},
        {admin::PuedeConfirmar,
         operador,
         {{"ttr_precio", 0}},
         "La oferta no pueden ser confirmada por falta de información ...Verifique"},
        {admin::PuedeConfirmar,
         operador,
         {{"ttr_t_indv", 1}, {"ttr_titref", 5101}},
         "Faltan características específicas del título individual"},
    };
    for (const auto& [permiso, usuario, cambios, mensaje] : casos) {
        SCOPED_TRACE(mensaje);
        // Both sessions are opened again before the user is set, because sinPrimario closes the
        // primary one and that would otherwise last into the next case.
        ctx.mercado.gEstadoSesionP = ctx.mercado.gEstadoSesionS = "A";
        usuario();
        const Veredicto veredicto = permiso({ctx, fila(cambios)});
        // The result holds a value when there is an objection and is empty when the action may go
        // ahead, which is compared as an empty text.
        EXPECT_EQ(veredicto ? veredicto->mensaje : QString(), mensaje);
    }

    // A house user whose reach is neither the house nor the own offers names no condition, only the house.
    operador();
    ctx.usuario.gParcas = "X";
    const db::Row propia = fila({{"ttr_modneg", "N"}, {"ttr_codccm", "12"}, {"ttr_codmie", ctx.usuario.gCodUsuario}});
    EXPECT_FALSE(admin::PuedeEliminar({ctx, propia}));
    const admin::Baja baja = admin::EliminarOferta({ctx, propia});
    // With gParcas at X the order has an empty condition and still carries house 12 and No 27. The
    // log text ends in Miembro nevertheless.
    EXPECT_EQ(std::tuple(baja.orden[CONDIC], baja.orden[CODCCM], baja.orden[NUMORD]), std::tuple("", "12", "27"));
    EXPECT_EQ(baja.orden.image().at(251), '\0'); // the condition travels as a zero byte
    EXPECT_THAT(baja.accion.toStdString(), testing::EndsWith(" Monto:20000.00 Casa:12 Condición:Miembro"));
}

TEST_F(Pendientes, WhoMayNotIsToldWhy) {
    abrir("OPER16");
    // What a case changes in ctx stays for the ones after it, so their order counts. By the last
    // one the secondary session is already closed, and closing the primary one too leaves no
    // active session.
    const std::tuple<const char*, Qt::Key, std::function<void()>, const char*> casos[] = {
        {"12", Qt::Key_F7, [] {}, "La oferta solo puede ser modificada por el administrador ...Verifique"},
        {"12", Qt::Key_F9, [] {}, "La oferta solo pueden ser eliminada por el administrador ...Verifique"},
        {"2", Qt::Key_F7, [this] { grid().setValue(*grid().currentRow(), "ttr_codclb", {}); },
         "La oferta no pueden ser presentada por falta de información ...Verifique"},
        {"7", Qt::Key_F9, [this] { ctx.usuario.gCodUsuario = "OTRO", ctx.usuario.gParcas = "N"; },
         "Usuario No esta autorizado a eliminar ofertas que no sean propias ...Verifique"},
        {"7", Qt::Key_F7, [this] { ctx.usuario.gOpeGar = "N"; }, "Garantía para operar vencida"},
        {"7", Qt::Key_F9, [this] { ctx.mercado.gEstadoSesionS = "D"; },
         "La sesión del mercado secundario no esta activa ...Verifique"},
        {"7", Qt::Key_F12, [this] { ctx.mercado.gEstadoSesionP = "D"; }, "No hay sesión activa ...Verifique"},
    };
    for (const auto& [numero, tecla, preparar, mensaje] : casos) {
        // The offer is chosen before preparar runs, since one of the cases empties a cell of the
        // current line.
        elegir(numero);
        preparar();
        press(tecla);
        EXPECT_EQ(boxes.take().text, mensaje);
    }
    EXPECT_THAT(exchange.orders(), IsEmpty());
}

TEST_F(Pendientes, TheRecordNamesTheOfferAskedAboutEvenWithoutItsPriceOrAfterARefresh) {
    abrir("OPER14");
    elegir("6");
    // Without a price the cancellation still goes out, and the log row writes it as 0.000000.
    grid().setValue(*grid().currentRow(), "ttr_precio", Number());
    press(Qt::Key_F9);
    // While the question about No 6 is open, No 1 disappears, the list is read again and another
    // line becomes the current one. The Yes must still cancel No 6, the offer that was asked
    // about.
    exchange.execute("update ttr_ordenes set ttr_estado='B' where ttr_numord=1");
    exchange.notify("1");
    ASSERT_TRUE(waitUntil([this] { return column("ttr_numord").first() == "6"; }));
    grid().setCurrentLine(1);
    boxes.yes();
    EXPECT_EQ(exchange.lastOrder()["NUMORD"], "6");
    EXPECT_THAT(exchange.lastLogRow().text, HasText(" Precio:0.000000 "));

    press(Qt::Key_F9);
    exchange.command({"block", "OPER14"});
    // The question from F9 is open already, so waiting for just any box would pass at once. A box
    // with a single Ok button is the notice of the block.
    ASSERT_TRUE(waitUntil([this] { return boxes.peek().buttons == ui::Buttons::Ok; }));
    boxes.take();
    EXPECT_FALSE(isLoaded(ventanas::FrmZANTO120100));
    // Still the one order for No 6: the question that was open when the user was blocked ended
    // without sending anything.
    EXPECT_EQ(exchange.orders().size(), 1);
}

TEST_F(Pendientes, UnderAStreamOfRefreshesTheChosenOfferStaysAndIsTheOneChangedOrCancelled) {
    abrir("OPER14");
    // The last offer is chosen and checked to differ from the first. If a refresh fell back to the
    // first line, the comparison would notice.
    const QString elegida = column("ttr_numord").last();
    ASSERT_NE(elegida, column("ttr_numord").first());
    elegir(elegida);
    const SeenLine antes = seenLine(grid(), "ttr_numord");
    streamOf(*this, "1", "vtr_orden_ao");
    EXPECT_EQ(seenLine(grid(), "ttr_numord"), antes);

    press(Qt::Key_F7);
    ASSERT_EQ(window().name(), ventanas::FrmZANTO110200);
    type("PRECIO", "100.5");
    press(Qt::Key_F10);
    EXPECT_EQ(exchange.lastOrder()["NUMORD"], elegida);
    // The second stream must run with the list in front again, so the return from the entry window
    // is awaited first.
    ASSERT_TRUE(waitUntil([&] { return window().name() == ventanas::FrmZANTO120100; }));

    streamOf(*this, "1", "vtr_orden_ao");
    // The chosen line looks the same as before both streams, although the offer has been changed
    // in between. F9 then asks about that same number and cancels it.
    EXPECT_EQ(seenLine(grid(), "ttr_numord"), antes);
    press(Qt::Key_F9);
    EXPECT_EQ(boxes.yes().text, "Esta seguro que desea Eliminar la oferta  No " + elegida + " del 05/03/2025?");
    EXPECT_EQ(exchange.lastOrder()["NUMORD"], elegida);
}

} // namespace
} // namespace kob::test
