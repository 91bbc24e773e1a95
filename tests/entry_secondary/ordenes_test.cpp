/*
 * Works the secondary-market entry windows with keys and clicks and compares what reaches the
 * practice exchange, the log text and the boxes with expected values. A case signs in, opens an
 * entry from the board, the menu or a hand-over made by orden, fills it and sends it with aceptar,
 * which yields the fields sent. Expected orders are layered with con, where a later layer wins.
 * Steps within a case share the exchange's state: an order entered early is changed or answered
 * later under its number, often 27, so they cannot be reordered. EsperaCorta shortens the database
 * limits to see a sending cut off.
 */
#include <QCursor>
#include <QGuiApplication>

#include "core/store/log_local.h"
#include "secundario.h"

namespace kob::test {
namespace {

// The stretch of the action text common to the cases that trade BONO--- on kVenta's terms. Prices
// are written with six decimals and amounts with two, unlike the order fields, where the same
// price goes out as 99.5.
const QString kTerminos = " :: Emision:BONO--- T+:2 Precio:99.500000 Monto:25000.00 Vigencia:05/03/2025";
// Starts at the colon because the words before it differ: " Cliente" in a plain sale, " Cliente
// Venta" in a cross, where the buyer's data follow.
const QString kVende = ":120001 Sector:30 Cuenta:12 1001 03 Comision:0.500000";

// Laid over a sale or purchase entered by OPER14 instead of a user of house 12. It must come after
// the layers that bring house 12's values, or those would win.
const Fields kDeOtraCasa = {{"CODUSU", "OPER14"}, {"CODMIE", "OPER14"}, {"CODACB", "141"},
                            {"CODCCM", "14"},     {"CTACLI", "14"},     {"CODCLI", "140001"}};
// Both sides travel in one order. The seller's fields are those of kVenta, and the ones added here
// from CODCLC on are the buyer's. Each cross still adds its own TN_ORD, and the one from the menu
// MODNEG and OP_ESP too.
const Fields kCruce = con(kVenta, {{"CODOPE", "6"},
                                   {"TIPORD", "*"},
                                   {"CODCLC", "120006"},
                                   {"CODSE1", "31"},
                                   {"CTACLC", "12"},
                                   {"CTACOC", "3101"},
                                   {"CTATCC", "03"},
                                   {"COMCCC", ".25"}});
// Auctions and agreed prices share these fields and are told apart by MODNEG, R or P, which each
// case adds. A new order of either kind goes out with code 33 and its change with 34.
const Fields kEspecial = {{"CODOPE", "33"}, {"OP_ESP", "0"}, {"TN_ORD", kSinEscribir}};
// The base for individual titles, CDNs and titles described by hand. Code 36 is for a new one; its
// change goes out with 37.
const Fields kTitulo = con(kVenta, {{"CODOPE", "36"},
                                    {"CODTIT", "CERTI"},
                                    {"CODEMI", "2"},
                                    {"TIPTIT", "P"},
                                    {"T_INDV", "1"},
                                    {"NO_MUL", "0"},
                                    {"NUMTIT", "5001"},
                                    {"F_VENT", "03/09/2025"},
                                    {"TASVIG", "5.5"},
                                    {"PERIOD", "3"},
                                    {"TN_ORD", "V"},
                                    {"CONDIC", "I"}});
// Leaves CODOPE out on purpose, since the change of a normal order carries 4 and that of a title
// 37. Where the number or the condition is another, a further layer replaces it, as with order
// 70000.
const Fields kCambio = {{"NUMORD", "27"}, {"FECORD", kHoy}, {"CONDIC", "C"}, {"PRECIO", "99.75"}};

class Ordenes : public Secundario {
protected:
    // Sends the values to whichever control has the focus and moves on with Enter, so the list
    // must follow the window's own focus order. An empty entry is just an Enter: the validity date
    // passed over this way still goes out as 05/03/2025.
    void teclear(const QStringList& valores) {
        for (const QString& valor : valores) {
            type(valor);
            press(Qt::Key_Return);
        }
    }
    // Opens the answer to an offer on the board. It waits for the issue because the board fills in
    // its own time, then takes the first row with it if several match. The column chooses the
    // side: ttr_preven leads to a purchase, ttr_precom to a sale. The assertions return from this
    // helper alone, so a failure here is recorded but the calling test runs on.
    void responder(const QString& emision, const QString& columna = "ttr_preven") {
        ASSERT_TRUE(waitUntil([&] { return column("ttr_valorx").contains(emision); }));
        doubleClickCell(static_cast<int>(column("ttr_valorx").indexOf(emision)), columna);
        ASSERT_TRUE(abierta());
    }
    /// The same desk, now with a user of another house.
    void pasarALaCasa14() {
        // The board is opened under the new user, and responder looks for its rows there, so this
        // has to come before any answer by house 14.
        signIn("OPER14");
        menu("Ofertas");
    }
};

// The sale is first refused by the exchange and then sent again from the same window, which shows
// that a refusal loses nothing that was typed. The two attempts leave log rows of type 2, with the
// error appended, and type 1, with the action alone.
TEST_F(Ordenes, ASaleAndAPurchaseGoFromTheBoardByKeyboardAlone) {
    enterMarket("OPER12");
    menu("Ofertas");
    press(Qt::Key_F2);
    EXPECT_EQ(window().place().top, window(ventanas::FrmZANTOMenu).place().bottom());
    mirar("nueva");
    teclear({"", "bono", "2", "99.5", "25000", "", "120001"});
    EXPECT_EQ(focused(), "COMCCB");
    mirar("venta");

    // The reply is queued before F10 because the next sending is the one that takes it. The window
    // stays open with the focus in COMCCB, so aceptar needs no retyping.
    exchange.replyNext(20);
    press(Qt::Key_F10);
    const QString venta =
        "Ingreso de venta de secundario normal" + kTerminos + " Cliente" + kVende + " Op.Int:No Todo/nada:No";
    EXPECT_EQ(boxes.take().text, "Accion cancelada porque no esta activa la sesion");
    EXPECT_THAT(exchange.lastLogRow(),
                testing::FieldsAre("2", 0, "KOB - MSecundario - Ingreso Venta Normal",
                                   venta + " :: ERR-20: Accion cancelada porque no esta activa la sesion"));
    EXPECT_EQ(focused(), "COMCCB");
    EXPECT_EQ(aceptar(), kVenta);
    EXPECT_THAT(exchange.lastLogRow(), testing::FieldsAre("1", 0, "KOB - MSecundario - Ingreso Venta Normal", venta));
    EXPECT_TRUE(waitUntil([&] { return column("ttr_valorx").contains("BONO---"); }));

    press(Qt::Key_F2);
    // Left turns the entry from a sale into a purchase before the first Enter leaves the option,
    // which is why the expected fields start from kCompra.
    press(Qt::Key_Left);
    // The term is passed over with Enter and goes out as 3, and the date typed without slashes as
    // 10/03/2025. VALTRA is price by quantity: 12.5 x 1000 = 12,500.00. Without a client the
    // sector has to be typed, and the account number and commission go out as 0.
    teclear({"", "accion", "", "12.5", "1000", "10032025", "", "30"});
    EXPECT_EQ(textos({"lblPrecio", "lblMonto", "VALNOM", "VALTRA"}), "Precio $|No. Acciones|1,000|12,500.00");
    // In a normal entry this box means all or none, and TN_ORD then carries the side that asked
    // for it: C here, V when a sale ticks it.
    click("BANDER(0)");
    mirar("acciones");
    EXPECT_EQ(aceptar(), con(kCompra, {{"CODMER", "2"},
                                       {"CODTIT", "ACCION"},
                                       {"CSERIE", "UN"},
                                       {"CODEMI", "2"},
                                       {"TIPTIT", "P"},
                                       {"PLAORD", "3"},
                                       {"PRECIO", "12.5"},
                                       {"VALNOM", "1000"},
                                       {"FECVEN", "10/03/2025"},
                                       {"CODCLI", ""},
                                       {"CTACLI", ""},
                                       {"CTACOD", "0"},
                                       {"CTATCU", ""},
                                       {"COMCCB", "0"},
                                       {"TN_ORD", "C"}}));
    EXPECT_EQ(accion(), "Ingreso de compra de accionario secundario normal :: Emision:ACCIONUN T+:3 Precio:12.500000 "
                        "Acciones:1000 Vigencia:10/03/2025 Cliente: Sector:30 Cuenta: Comision:0.000000 Todo/nada:Si");
}

TEST_F(Ordenes, TheSameSaleAfterOneWithoutConfirmationIsAskedAboutAsTheSameAgainAndNoHoldsItBack) {
    const QString venta =
        "Ingreso de venta de secundario normal" + kTerminos + " Cliente" + kVende + " Op.Int:No Todo/nada:No";
    enterMarket("OPER12");
    nueva();
    vender();
    // With this reply the exchange keeps the order but the desk gets no confirmation. That is why
    // one order is already there after No has held the second sending back.
    exchange.replyNext(kSinConfirmacion);
    press(Qt::Key_F10);
    EXPECT_THAT(boxes.take().text, WarnsOfDoubtAbout(venta, kShownOnTheBoard));
    ASSERT_TRUE(abierta());

    // The practice exchange's clock stands at ten. The same words again are no new record: sent, they may make two.
    press(Qt::Key_F10);
    const ui::Message pregunta = boxes.no();
    EXPECT_EQ(pregunta.text,
              QStringList({"El registro anterior no obtuvo la confirmación del servidor y puede haber "
                           "quedado registrado:",
                           "", "10:00:00 - " + venta, "", kShownOnTheBoard, "",
                           "El registro que se enviará es el mismo otra vez:", venta,
                           "Si el anterior quedó registrado, con este serán dos.", "", "¿Desea enviarlo otra vez?"})
                  .join("\r\n"));
    EXPECT_EQ(pregunta.title, kTituloSinConfirmacion);
    EXPECT_EQ(pregunta.buttons, ui::Buttons::YesNoDefaultNo);
    EXPECT_FALSE(boxes.any());
    ASSERT_TRUE(abierta());
    EXPECT_EQ(exchange.orders().size(), 1);

    // No does not settle the doubt: the next F10 asks again in the same words. Yes then sends the
    // sale a second time, which leaves two orders and closes the window.
    press(Qt::Key_F10);
    EXPECT_EQ(boxes.yes().text, pregunta.text);
    EXPECT_FALSE(abierta());
    EXPECT_EQ(exchange.orders().size(), 2);
    EXPECT_EQ(exchange.lastOrder().fields(), kVenta);
}

/// A desk whose statements wait half a second at most for a lock, and a second and a half in all.
class EsperaCorta : public Secundario {
protected:
    // The lock's limit has to be the shorter of the two. At 500 ms a wait for a lock is cut long
    // before 1500 ms, so it is reported as a lock; a slow read without a lock runs into the 1500
    // ms instead.
    EsperaCorta()
        : Secundario({{"database", "lock_timeout_ms", "500"}, {"database", "statement_timeout_ms", "1500"}}) {}

    /// F10, whose read of the sale's issue another session holds back with a lock: the box that follows.
    ui::Message aceptarBloqueada() {
        db::Connection otra = exchange.connect();
        ui::Message caja;
        // The lock lasts as long as this transaction, so F10 is pressed and the box taken inside
        // it. Once the lambda ends the lock is gone and the same sale can be sent again.
        otra.transaction([&] {
            // Should the desk wait on, the lock goes in ten seconds, and the sale with it.
            otra.execute("set local idle_in_transaction_session_timeout = 10000");
            otra.execute("lock table vtr_tit_esp in access exclusive mode");
            press(Qt::Key_F10);
            caja = boxes.take();
        });
        return caja;
    }
    /// The sale was not sent, and its box and its error row say why, in the desk's words.
    void expectNotSentFor(const ui::Message& caja, const QString& motivo) {
        // The box shows the error number and its words together, while the log row's text holds
        // the words without the number. The number is therefore put in front of the row's text
        // before comparing.
        const QString error = QString::number(Error::kStatementFailed) + ' ' + motivo;
        EXPECT_EQ(caja.title, "Error de sistema");
        EXPECT_EQ(caja.text, QString(kOfertaNoEnviada) + "\r\n\r\n" + error);
        const LogRow fila = exchange.lastLogRow();
        EXPECT_EQ(fila.type, "3");
        EXPECT_EQ(fila.origin, window().caption());
        EXPECT_EQ(QString::number(Error::kStatementFailed) + ' ' + fila.text, error);
        EXPECT_TRUE(exchange.orders().empty());
        EXPECT_TRUE(abierta());
    }
};

// A cut by the lock's limit and a cut by the statement's limit carry the same error number,
// kStatementFailed, so these two texts are what tells them apart.
const QString kEsperaPorBloqueo =
    "La instrucción esperó más del tiempo máximo por datos que otra sesión tiene bloqueados";
const QString kInstruccionLenta = "La base de datos no terminó la instrucción dentro del tiempo máximo de espera";

// Another session holds the issues while F10 reads the sale's issue again: the lock's limit cuts the statement before
// the statement's own, the box says first that the sale was not sent, the pointer shows the wait meanwhile, and nothing
// leaves until F10 is pressed again without the lock.
TEST_F(EsperaCorta, ALockHeldPastItsLimitEndsTheSaleUnsentUnderTheLocksWordsAndTheBusyPointer) {
    signIn("OPER12");
    nueva();
    vender();
    std::vector<std::pair<QString, std::optional<Qt::CursorShape>>> punteros;
    // Notes each statement together with the pointer in force at that moment; nullopt stands for
    // no override at all. The shape has to be caught here, since the pointer is back to normal by
    // the time the box is taken.
    ctx.baseDeDatos.onStatement = [&](const db::Sql& sql) {
        const QCursor* puntero = QGuiApplication::overrideCursor();
        punteros.emplace_back(sql.text, puntero ? std::optional(puntero->shape()) : std::nullopt);
    };
    const ui::Message caja = aceptarBloqueada();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // The hook refers to the local vector, so it is removed before the search. A statement noted
    // after that could move the elements and leave cortada pointing nowhere, and the vector itself
    // ends with the test.
    ctx.baseDeDatos.onStatement = {};
    expectNotSentFor(caja, kEsperaPorBloqueo);
    const auto cortada =
        std::ranges::find_if(punteros, [](const auto& sql) { return sql.first.contains("vtr_tit_esp"); });
    ASSERT_NE(cortada, punteros.end());
    EXPECT_EQ(cortada->second, Qt::WaitCursor);
    EXPECT_EQ(aceptar(), kVenta);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// No lock holds it, but the issue takes longer to read than a statement may run.
TEST_F(EsperaCorta, ASlowStatementEndsTheSaleUnsentUnderTheStatementsWords) {
    signIn("OPER12");
    nueva();
    vender();
    // The real view is set aside and one of the same name put in its place that sleeps four
    // seconds, well over the 1500 ms limit. The swap comes after vender so that the slow read
    // falls on F10 and not on the filling of the window.
    exchange.execute("alter view vtr_tit_esp rename to vtr_tit_esp_pronta");
    exchange.execute(
        "create view vtr_tit_esp as select * from vtr_tit_esp_pronta where (select true from pg_sleep(4))");
    press(Qt::Key_F10);
    expectNotSentFor(boxes.take(), kInstruccionLenta);
}

// The database goes as the cut statement's error row is written: the box that ends the program says first that the
// sale was not sent, and the error waits in the desk.
TEST_F(EsperaCorta, ADatabaseLostAsTheCutStatementIsLoggedEndsTheProgramWithTheSaleUnsent) {
    signIn("OPER12");
    nueva();
    vender();
    // The statement after the cut one reads the server's clock for the error's row.
    bool cortada = false;
    bool caida = false;
    // The test on cortada comes before its update, so the statement that names vtr_tit_esp passes
    // untouched and the one after it takes the database down. The other way round, the loss would
    // hit the cut statement itself. std::exchange makes sure the command is given once, however
    // many statements follow.
    ctx.baseDeDatos.onStatement = [&](const db::Sql& sql) {
        if (cortada && !std::exchange(caida, true)) {
            exchange.command({"database", "down"});
        }
        cortada = cortada || sql.text.contains("vtr_tit_esp");
    };
    // The loss of the database ends this session too, and its lock with it.
    db::Connection otra = exchange.connect();
    otra.execute("begin");
    otra.execute("set local idle_in_transaction_session_timeout = 10000");
    otra.execute("lock table vtr_tit_esp in access exclusive mode");
    press(Qt::Key_F10);
    expectEndedUnsentByALostDatabase(kOfertaNoEnviada);
    ctx.baseDeDatos.onStatement = {};
    // With the server gone, the error row can be found in the desk's own encrypted file. The query
    // selects a single column, read with index 1: columns count from one here.
    const db::Recordset guardado = db::CipherFile(ctx.desk.file(kArchivoDeLog), ctx.desk.localLogPassword)
                                       .run("select ttr_idsuce || ' ' || ttr_suceso from ttr_log_cliente");
    ASSERT_EQ(guardado.size(), 1);
    EXPECT_EQ(guardado.first()[1].text(), QString::number(Error::kStatementFailed) + ' ' + kEsperaPorBloqueo);
}

TEST_F(Ordenes, AnAnswerByDoubleClickClosesAnOperation) {
    exchange.query("select practice.offer('OPER14', 'V', 'BONO---', 2, 99.5, 25000)");
    enterMarket("OPER12");
    // Opened before the answers so that the window is there to switch to at the end, where F5
    // brings in what they closed.
    menu("Cerradas");
    menu("Ofertas");
    responder("BONO---");
    // These are the fields left open in the answer to a normal offer. The issue is not among them:
    // an answer cannot move to another one.
    EXPECT_EQ(abiertos(), "PLAORD PRECIO VALNOM CODCLI CODSEC CTACLI CTACOD CTATCU COMCCB");
    EXPECT_FALSE(control("siCDN").visible());
    mirar("respuesta");
    fill({{"CODCLI", "120001"}});
    EXPECT_EQ(aceptar(), kCompra);

    // Answering from the ttr_precom column makes this a sale. The term, price and amount are not
    // typed but come from the offer on the board: 1, 97.8 and 250000.
    responder("TESORO10A", "ttr_precom");
    fill({{"CODCLI", "120001"}});
    // Ticking the international box moves the focus to the reference, so the 123 typed next lands
    // in NUMREF.
    click("BANDER(2)");
    type("123");
    mirar("internacional");
    EXPECT_EQ(aceptar(), con(kVenta, {{"CODTIT", "TESORO"},
                                      {"CSERIE", "10A"},
                                      {"PLAORD", "1"},
                                      {"PRECIO", "97.8"},
                                      {"VALNOM", "250000"},
                                      {"OP_INT", "1"},
                                      {"NUMREF", "123"}}));
    EXPECT_THAT(accion(), HasText("Ingreso de venta de secundario normal :: "));
    EXPECT_THAT(accion(), HasText(" Op.Int:Si No.Ope.Reg:123 Todo/nada:No"));

    switchTo(ventanas::FrmZanto250000);
    press(Qt::Key_F5);
    // Each of the two answers closed one operation. Other operations may be in the list, hence the
    // superset.
    EXPECT_THAT(column("ttr_numopc"), testing::IsSupersetOf({"1005", "1006"}));
}

TEST_F(Ordenes, ACrossFromTheOptionsAndFromTheMenu) {
    const QString partes =
        " Cliente Venta" + kVende + " Cliente Compra:120006 Sector:31 Cuenta:12 3101 03 Comision:0.250000 Op.Int:No";
    enterMarket("OPER12");
    nueva();
    // Makes the entry a cross, which opens the buyer's fields beside the seller's.
    click("OptCVC(1)");
    vender();
    fill({{"CODCLC", "120006"}});
    // All or none for the buyer's side. It disables the seller's box, as a cross cannot ask for it
    // on both sides, and TN_ORD goes out as C.
    click("BANDER(1)");
    EXPECT_FALSE(control("BANDER(0)").enabled());
    mirar("cruce");
    EXPECT_EQ(aceptar(), con(kCruce, {{"TN_ORD", "C"}}));
    EXPECT_EQ(accion(), "Ingreso de operación cruzada de secundario normal" + kTerminos + partes +
                            " Todo/nada venta:No Todo/nada compra:Si");

    menu("Cruces_Secundario");
    EXPECT_FALSE(control("OptCVC(3)").visible());
    vender();
    fill({{"CODCLC", "120001"}});
    // F11 gives up the entry without closing the window: the term returns to 0 and the buyer's
    // fields empty, except the account's 12, the house's own number. The cross is then filled
    // anew.
    press(Qt::Key_F11);
    EXPECT_EQ(textos({"PLAORD", "CODCLC", "CODSE1", "CTACLC", "CTACOC", "CTATCC", "COMCCC"}), "0|||12|||");
    vender();
    fill({{"CODCLC", "120006"}});
    // In a cross from the menu this same box marks a special operation instead of all or none.
    // Once ticked it locks and cannot be taken back.
    click("BANDER(0)");
    EXPECT_FALSE(control("BANDER(0)").enabled());
    mirar("cruce_del_menu");
    EXPECT_EQ(aceptar(), con(kCruce, {{"MODNEG", "C"}, {"OP_ESP", "1"}, {"TN_ORD", kSinEscribir}}));
    EXPECT_EQ(accion(), "Ingreso de operación cruzada de secundario cruce" + kTerminos + partes + " Op.Especial:Si");
}

TEST_F(Ordenes, AnAuctionSaleItsChangeAndItsAnswer) {
    enterMarket("OPER12");
    nueva();
    // Choosing an auction proposes a term of 1, the lowest an auction allows, and leaves the focus
    // in the counterpart, where the 14 typed next goes. vender then puts the term at 2.
    click("REMATE");
    EXPECT_EQ(text("PLAORD"), "1");
    teclear({"14"});
    vender();
    mirar("remate");
    EXPECT_EQ(aceptar(), con(con(kVenta, kEspecial), {{"MODNEG", "R"}, {"CODCCP", "14"}}));
    EXPECT_EQ(accion(), "Ingreso de orden de venta de secundario remate" + kTerminos + " Cliente" + kVende +
                            " Op.Int:No Contraparte:14 Op.Especial:No");

    // The change is made by another user of the same house. The action text shows this by giving
    // the present user and agent first and the original ones in brackets: OPER12B (OPER12), 122
    // (121).
    signIn("OPER12B");
    abrir("M", "1201001", orden(27));
    EXPECT_EQ(clase(), "Modificación Venta Remate");
    mirar("cambio_de_remate");
    // The set is written out in full because a change with code 34 carries no client, term or
    // amount. The price has a leading blank here, which changes with code 4 or 37 do not have. The
    // outer brackets are needed: without them the macro would split its arguments at the commas
    // between the braces.
    EXPECT_EQ(aceptar(), (Fields{{"CODUSU", "OPER12B"},
                                 {"CODOPE", "34"},
                                 {"NUMORD", "27"},
                                 {"FECORD", kHoy},
                                 {"TIPORD", "V"},
                                 {"CODMER", "s"},
                                 {"MODNEG", "R"},
                                 {"CODTIT", "BONO"},
                                 {"CSERIE", "---"},
                                 {"PRECIO", " 99.5"},
                                 {"CODMIE", "OPER12B"},
                                 {"CODACB", "122"},
                                 {"CODCCM", "12"},
                                 {"OP_ESP", "0"},
                                 {"CONDIC", "C"}}));
    EXPECT_EQ(accion(),
              "Actualización de orden de venta de secundario remate No 27 del 05/03/2025 :: Emision:BONO--- T+:2 "
              "Precio:99.500000 Monto:25000.00 Op.Especial:No :: Casa:12 Us  uario:OPER12B (OPER12) Agente:122 (121) "
              "Condición:Casa");

    pasarALaCasa14();
    responder("BONO---");
    // Unlike the answer to a normal offer, this one leaves term, price and amount closed; the
    // buyer can state just the party.
    EXPECT_EQ(abiertos(), "CODCLI CODSEC CTACLI CTACOD CTATCU COMCCB");
    fill({{"CODCLI", "140006"}});
    // F11 takes back what was typed, the client, but keeps what came with the offer, and the
    // account's 14 returns. The focus goes to the client, where the next value is typed.
    press(Qt::Key_F11);
    EXPECT_EQ(textos({"VALORX", "PRECIO", "CODCLI", "CTACLI"}), "BONO---|99.500000||14");
    teclear({"140001"});
    mirar("compra_de_remate");
    EXPECT_EQ(aceptar(),
              con(con(con(kCompra, kEspecial), kDeOtraCasa), {{"MODNEG", "R"}, {"NUMORD", "27"}, {"FECORD", kHoy}}));
    EXPECT_THAT(
        accion(),
        HasText("Ingreso de orden de compra de secundario remate para calzar con orden de venta No 27 del 05/03/2025" +
                kTerminos));

    // The answer to an auction that is a special operation is one too, and cannot be taken back.
    signIn("OPER16");
    OfertaEntregada especial = orden(8);
    // Set on the hand-over before the window opens, so that the box is found ticked and locked
    // from the start.
    especial.gOpEsp = 1;
    abrir("C", "1010004", especial);
    EXPECT_TRUE(marcada("BANDER(0)") && !control("BANDER(0)").enabled());
    fill({{"CODCLI", "160001"}});
    EXPECT_THAT(aceptar(), testing::IsSupersetOf(Fields{{"CODOPE", "33"}, {"NUMORD", "8"}, {"OP_ESP", "1"}}));
    EXPECT_TRUE(accion().endsWith(" Op.Especial:Si")) << accion().toStdString();
}

TEST_F(Ordenes, AnAgreedPriceItsChangeAndItsConfirmation) {
    signIn("OPER12");
    abrir("I", "2700001");
    EXPECT_EQ(rechazo("CODCCP", "18"), "Código de casa no encontrado. Presione F9 para Lista de Valores.");
    EXPECT_EQ(rechazo("CODCCP", "12"), "No se permite colocar la casa que vende como contraparte ...Verifique");
    vender();
    press(Qt::Key_F10);
    EXPECT_EQ(boxes.take().text, "A la oferta le falta ingresar la Casa Corredora Contraparte ...Verifique");
    press(Qt::Key_F9);
    // The list leaves out 12, the seller's own house, which typing is refused above as well.
    EXPECT_THAT(column("itmCod", "GridEX1"), testing::ElementsAre("14", "16", "20"));
    doubleClickCell(0, "itmCod", "GridEX1");
    // A house chosen into one already accepted gives that one up, and the next choice stays.
    press(Qt::Key_Return);
    click("CODCCP");
    // Row 1 is house 16 and row 0 is house 14. Choosing 16 over the accepted 14 leaves the field
    // empty; choosing 14 into the empty field fills it.
    for (const auto& [fila, queda] : {std::pair(1, ""), std::pair(0, "14")}) {
        press(Qt::Key_F9);
        doubleClickCell(fila, "itmCod", "GridEX1");
        EXPECT_EQ(text("CODCCP"), queda);
    }
    mirar("convenida");
    EXPECT_EQ(aceptar(), con(con(kVenta, kEspecial), {{"MODNEG", "P"}, {"CODCCP", "14"}}));

    abrir("M", "2700003", orden(27));
    EXPECT_EQ(abiertos(), "PRECIO");
    EXPECT_FALSE(control("siCDN").enabled());
    type("PRECIO", "99.75");
    EXPECT_THAT(aceptar(), testing::IsSupersetOf(Fields{{"CODOPE", "34"}, {"PRECIO", " 99.75"}, {"CODCCP", "14"}}));
    EXPECT_THAT(
        accion(),
        HasText(" precios convenidos No 27 del 05/03/2025 :: Emision:BONO--- T+:2 Precio:99.750000 (99.500000) "));

    signIn("OPER14");
    OfertaEntregada venta = orden(27);
    abrir("C", "2700002", venta);
    EXPECT_FALSE(control("siCDN").enabled());
    fill({{"CODCLI", "140001"}});
    EXPECT_EQ(aceptar(),
              con(con(con(kCompra, kEspecial), kDeOtraCasa),
                  {{"MODNEG", "P"}, {"PRECIO", "99.75"}, {"NUMORD", "27"}, {"FECORD", kHoy}, {"CODCCP", "14"}}));

    // The hand-over was read before the first answer took the offer, as with a board that is
    // behind. The window still opens and takes a client; the refusal comes when F10 sends it.
    abrir("C", "2700002", venta);
    fill({{"CODCLI", "140001"}});
    press(Qt::Key_F10);
    EXPECT_EQ(boxes.take().text, "Operación no realizada. Oferta  No 27 del 05/03/2025 no está disponible");
}

TEST_F(Ordenes, AChangeOfPriceIsSentOnlyWhenThePriceChanges) {
    exchange.query("select practice.offer('OPER14', 'C', 'BONO---', 2, 99.5, 25000)");
    // 70000 is above 65535, so an order number held in sixteen bits anywhere on the way would not
    // come back intact.
    exchange.execute("update ttr_ordenes set ttr_numord = 70000 where ttr_numord = 27");
    signIn("OPER14");
    abrir("M", "1201001", orden(70000));
    type("PRECIO", "98");
    // F11 brings back the original price in place of 98, so F10 finds no change. It closes the
    // window with a notice and sends nothing.
    press(Qt::Key_F11);
    press(Qt::Key_F10);
    EXPECT_EQ(boxes.take().text, "La oferta mantiene los valores originales");
    EXPECT_FALSE(abierta());
    EXPECT_THAT(exchange.orders(), testing::IsEmpty());

    abrir("M", "1201001", orden(70000));
    type("PRECIO", "99.75");
    mirar("cambio");
    EXPECT_EQ(aceptar(),
              con(con(con(kCompra, kDeOtraCasa), kCambio), {{"CODOPE", "4"}, {"NUMORD", "70000"}, {"CONDIC", "M"}}));
    EXPECT_EQ(
        accion(),
        "Actualización de orden de compra de secundario normal No 70000 del 05/03/2025 :: Emision:BONO--- T+:2 "
        "Precio:99.750000 (99.500000) Monto:25000.00 Vigencia:05/03/2025 Cliente:140001 Sector:30 Cuenta:14 1001 03 "
        "Comision:0.250000 Todo/nada:No :: Casa:14 Usuario:OPER14 Agente:141 Condición:Miembro");

    // What the order is besides its price goes with the change: international, with its reference, and all or none.
    signIn("OPER12");
    nueva();
    vender();
    fill({{"PRECIO", "100.5"}});
    click("BANDER(0)");
    click("BANDER(2)");
    type("123");
    const Fields internacional =
        con(kVenta, {{"PRECIO", "100.5"}, {"OP_INT", "1"}, {"NUMREF", "123"}, {"TN_ORD", "V"}});
    EXPECT_EQ(aceptar(), internacional);
    // The number of the new order is not known beforehand, so it is looked up: the highest among
    // the international orders is the one just entered.
    const db::Row ultima = exchange.query("select max(ttr_numord) n from ttr_ordenes where ttr_op_int = 1").first();
    const int numero = int(ultima["n"].number().value());
    abrir("M", "1201001", orden(numero));
    EXPECT_TRUE(marcada("BANDER(0)") && marcada("BANDER(2)") && !control("NUMREF").enabled());
    type("PRECIO", "100.25");
    EXPECT_EQ(aceptar(), con(con(internacional, kCambio),
                             {{"CODOPE", "4"}, {"NUMORD", QString::number(numero)}, {"PRECIO", "100.25"}}));
    EXPECT_THAT(accion(), HasText(" Op.Int:Si No.Ope.Reg:123 Todo/nada:Si :: Casa:12 Usuario:OPER12 "));
}

TEST_F(Ordenes, AnIndividualTitleIsSoldChangedAndBought) {
    enterMarket("OPER12");
    nueva();
    fill({{"VALORX", "certi"}});
    // Title 5101 exists, but under DEPOSITO, so it is not found for CERTI. The apostrophe in the
    // next number must reach the search as plain data: the answer is the same message, not a
    // database error.
    EXPECT_EQ(rechazo("NUMTIT", "5101"), "Título de referencia no encontrado ...Verifique");
    EXPECT_EQ(rechazo("NUMTIT", "50'1"), "Título de referencia no encontrado ...Verifique");
    teclear({"5001", "2", "99.5", "25000", "", "120001"});
    mirar("titulo");
    EXPECT_EQ(aceptar(), kTitulo);
    EXPECT_THAT(accion(), HasText("Emision:CERTI--- Título Referencia:5001 T+:2 "));

    // The hand-over says 6 while the title is registered at 5.5, so the change is refused before a
    // window is left open. A fresh orden(27) then opens normally.
    OfertaEntregada alterada = orden(27);
    alterada.gTasVig = 6;
    abrir("M", "1201001", alterada);
    EXPECT_EQ(boxes.take().text,
              "La tasa vigente del titulo individual no coincide con la definida en el sistema ...Verifique");
    EXPECT_FALSE(abierta());
    abrir("M", "1201001", orden(27));
    type("PRECIO", "99.75");
    EXPECT_EQ(aceptar(), con(con(kTitulo, kCambio), {{"CODOPE", "37"}}));

    pasarALaCasa14();
    const Fields compra =
        con(con(kTitulo, kDeOtraCasa), {{"TIPORD", "C"}, {"COMCCB", ".25"}, {"OP_INT", kSinEscribir}});
    responder("CERTI---");
    // Bought at the offered price, the title keeps the seller's characteristics: TN_IND goes out
    // as V and the log adds them after the buyer's own data.
    fill({{"CODCLI", "140001"}});
    EXPECT_EQ(aceptar(), con(compra, {{"PRECIO", "99.75"}, {"CONDIC", "C"}, {"TN_IND", "V"}}));
    EXPECT_THAT(accion(),
                HasText(" Todo/nada:Si :: Características Venta: F.Vto:03/09/2025 Tasa:5.500000 Pagos:3 Todo/nada:Si"));

    // At another price it is no longer that very title.
    responder("DEPOSITO---");
    fill({{"PRECIO", "99.5"}, {"VALNOM", "25000"}, {"CODCLI", "140001"}});
    EXPECT_EQ(aceptar(), con(compra, {{"CODTIT", "DEPOSITO"},
                                      {"NUMTIT", "5101"},
                                      {"PLAORD", "1"},
                                      {"F_VENT", kSinEscribir},
                                      {"TASVIG", kSinEscribir},
                                      {"PERIOD", kSinEscribir}}));
}

TEST_F(Ordenes, ATitleMayBeDescribedInsteadOfNamed) {
    signIn("OPER12");
    nueva();
    fill({{"VALORX", "pagare"}});
    EXPECT_FALSE(control("BANDER(0)").enabled());
    click("cmdDetalle");
    type("F_VENT", "04062025");
    // This F10 accepts the title's details and not the sale: the values typed next still go into
    // the same entry. The amount of 12345.67 fits no round multiple, and NO_MUL goes out as 1.
    press(Qt::Key_F10);
    teclear({"2", "99.5", "12345.67", "", "120001"});
    EXPECT_EQ(aceptar(), con(kTitulo, {{"CODTIT", "PAGARE"},
                                       {"CODEMI", "4"},
                                       {"VALNOM", "12345.67"},
                                       {"NO_MUL", "1"},
                                       {"NUMTIT", ""},
                                       {"F_VENT", "04/06/2025"},
                                       {"TASVIG", "0"},
                                       {"PERIOD", "0"},
                                       {"TN_ORD", kSinEscribir}}));
    EXPECT_THAT(accion(), HasText("PAGARE--- Características: F.Vto:04/06/2025 Tasa:0.000000 Pagos:0 :: T+:2 "));
}

TEST_F(Ordenes, ACdnBringsItsIssueItsAmountAndItsSeller) {
    enterMarket("OPER12");
    nueva();
    click("siCDN");
    // Fields serves here as plain pairs of a CDN number and the reason it is refused.
    for (const auto& [numero, motivo] : Fields{{"7002", "la cuenta registrada es mancomunada"},
                                               {"7003", "la cuenta registrada es de un menor de edad"},
                                               {"7004", "no se ha encontrado cuenta registrada en el KOB"}}) {
        EXPECT_EQ(rechazo("NUMTIT", numero), "Para el CDN " + numero + ' ' + motivo + ", favor de verificar");
    }
    // The number alone brings the issue, the term, the amount of 25000 and the client 120001. Just
    // the price is left to type.
    fill({{"NUMTIT", "7001"}});
    teclear({"99.5"});
    mirar("cdn");
    const Fields cdn = con(kTitulo, {{"CODTIT", "CDN"},
                                     {"PLAORD", "3"},
                                     {"NO_MUL", "1"},
                                     {"NUMTIT", "7001"},
                                     {"TASVIG", "4.5"},
                                     {"PERIOD", "1"},
                                     {"TN_ORD", kSinEscribir}});
    EXPECT_EQ(aceptar(), cdn);

    OfertaEntregada perdido = orden(27);
    // With a number that cannot be found, two boxes come one after the other, first about the
    // account and then about the title. gEsCDN must be empty afterwards, since ctx outlives the
    // refused window.
    perdido.gTitRef = "7009";
    abrir("M", "1201001", perdido);
    EXPECT_EQ(boxes.take().text, "El cliente casa de la cuenta 12-01001-03 no se ha encontrado, favor de verificar");
    EXPECT_EQ(boxes.take().text, "Título de referencia no encontrado ...Verifique");
    EXPECT_EQ(ctx.oferta.gEsCDN, "");

    pasarALaCasa14();
    responder("CDN---");
    EXPECT_TRUE(marcada("siCDN"));
    EXPECT_EQ(textos({"NUMTIT", "CDNTASA", "CDNFVENCIMIENTO", "CDNVALNOM"}), "7001|4.500000|03/09/2025|25,000.00");
    fill({{"CODCLI", "140001"}});
    EXPECT_EQ(aceptar(),
              con(con(cdn, kDeOtraCasa),
                  {{"TIPORD", "C"}, {"COMCCB", ".25"}, {"OP_INT", kSinEscribir}, {"CONDIC", "C"}, {"TN_IND", ""}}));
}

TEST_F(Ordenes, ARepoPositionIsSoldOnceADayByItsOperationNumber) {
    const QString tope = "El monto ingresado debe ser menor a 100 para operaciones de Secundario Reportos...Verifique";
    enterMarket("OPER12");
    nueva();
    press(Qt::Key_Right);
    teclear({"903"});
    // The limit is strict: 100 itself is refused. It is checked on leaving the field and again by
    // F10, which can be pressed without leaving it.
    EXPECT_EQ(rechazo("PRECIO", "100"), tope);
    type("100");
    press(Qt::Key_F10);
    EXPECT_EQ(boxes.take().text, tope);
    type("NUMTIT", " 901"); // The order names it without the blank.
    press(Qt::Key_F10);
    EXPECT_EQ(boxes.take().text,
              "Las características del título de referencia no han sido asignadas ...Presione <Enter> ");
    // The Enter on the number loads the position, which brings BONO---, the amount of 100250 and
    // the title's date. Without it, as just seen, F10 refuses the sale.
    teclear({"", "4.5"});
    mirar("reporto");
    const Fields reporto = con(kVenta, {{"CODOPE", "36"},
                                        {"PLAORD", "0"},
                                        {"PRECIO", "4.5"},
                                        {"VALNOM", "100250"},
                                        {"COMCCB", "0"},
                                        {"T_INDV", "1"},
                                        {"NO_MUL", "0"},
                                        {"NUMTIT", "901"},
                                        {"F_VENT", "27/02/2030"},
                                        {"TASVIG", "0"},
                                        {"PERIOD", "0"},
                                        {"TN_ORD", "V"},
                                        {"CONDIC", "I"},
                                        {"REPSEC", "S"}});
    EXPECT_EQ(aceptar(), reporto);
    EXPECT_THAT(accion(), HasText(" Op.Int:No Reporto Secundario:901 Todo/nada:Si"));

    abrir("M", "1201001", orden(27));
    EXPECT_EQ(abiertos(), "PRECIO");
    type("PRECIO", "99.75");
    EXPECT_EQ(aceptar(), con(con(reporto, kCambio), {{"CODOPE", "37"}}));

    // With two orders of the day naming it, and a hand-over that nobody emptied.
    exchange.execute("update ttr_ordenes set ttr_titref = 901 where ttr_numord = 1");
    // The leftover 901 must not turn a normal entry into one on a repo: 4.5 is judged against the
    // price band. When the repo option is then chosen, 901 is refused because orders of the day
    // already use it.
    abrir("I", "1010002", {.gNumOpeReporto = "901"});
    fill({{"VALORX", "bono"}});
    EXPECT_THAT(rechazo("PRECIO", "4.5"), HasText("Precio fuera de la banda"));
    click("OptCVC(3)");
    EXPECT_EQ(rechazo("NUMTIT", "901"),
              "La operación de reportos 901 ya ha sido ingresada este día, favor de verificar");
    press(Qt::Key_Escape);

    pasarALaCasa14();
    responder("BONO---");
    fill({{"CODCLI", "140001"}});
    EXPECT_THAT(aceptar(),
                testing::IsSupersetOf(Fields{{"TIPORD", "C"}, {"CONDIC", "C"}, {"NUMTIT", "901"}, {"REPSEC", "S"}}));
}

TEST_F(Ordenes, TheSessionEndsUnderAHalfWrittenOfferWithAPickerOpen) {
    enterMarket("OPER12");
    menu("Ofertas");
    press(Qt::Key_F2);
    fill({{"VALORX", "bono"}, {"PRECIO", "99.5"}, {"VALNOM", "25000"}});
    type("CODCLI", "12");
    // The picker opens over the entry, so the end of the session has two windows to close. The
    // entry closes some time after the box is taken, hence the wait.
    press(Qt::Key_F9);
    ASSERT_TRUE(isLoaded(ventanas::FrmZANTO620001));
    exchange.command({"session", "finish", "secondary"});
    EXPECT_THAT(boxes.take().text, HasText("ecundario"));
    EXPECT_TRUE(waitUntil([&] { return !abierta(); }));
    EXPECT_FALSE(isLoaded(ventanas::FrmZANTO620001));
    EXPECT_THAT(exchange.orders(), testing::IsEmpty());
}

} // namespace
} // namespace kob::test
