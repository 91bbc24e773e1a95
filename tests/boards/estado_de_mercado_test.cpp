/*
 * Drives the market board through a test terminal and compares its grid, colours, commands and
 * layout with the orders held by a practice exchange. A test signs in, opens the board and acts on
 * it with keys and clicks. Orders written before the board opens are part of its first read.
 * Orders written afterwards stay unseen until F5, a filter or a stream of refreshes makes the
 * board read again, and several tests rely on that gap. The later tests follow the dealer's
 * current line through such refreshes, including when the purchase and the sale that shared a line
 * move apart.
 */
#include "boards/estado_de_mercado.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

#include "boards/pizarras.h"
#include "boards/proximas_a_subasta.h"
#include "support/refills.h"

namespace kob::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class EstadoDeMercado : public TerminalTest {
protected:
    // The sign-in comes first because the board takes its columns, lines and commands from the
    // user and market in the context. The tests use "O" for the primary and secondary market and
    // "R" for the repos.
    void openAs(const QString& user, const QString& market = "O") {
        signIn(user, market);
        open<FrmZANTO101000>();
    }
    // Gives the first line of the issue, or -1 when the board has none. An issue with several
    // price levels takes several lines one after another, so tests add 1 or 2 to the result to
    // reach the deeper levels.
    int lineWith(const QString& issue) { return static_cast<int>(column("ttr_valorx").indexOf(issue)); }
    ui::Style style(const QString& issue, const QString& key) { return grid().cellStyle(lineWith(issue), key); }
    // Focus must be on the list before the key goes out, because the key press is sent to whatever
    // has the focus.
    void choose(const QString& list, Qt::Key key) {
        call([&] { control(list).focus(); });
        press(key);
    }
    /// A sale at T+0 of a title that comes from a repo, and one of a CDN.
    void offerReferencedTitles() {
        exchange.query("select practice.offer('OPER14','V','BONO---',0,99,100000)");
        // The inner call returns the number of the new offer, which attach_title needs to tie the
        // title 7001 to it.
        exchange.query("select practice.attach_title(practice.offer('OPER14','V','CDN---',1,100,25000),7001)");
        // Orders 27 and 28 are the two offers just made, so this helper has to run before a test
        // adds orders of its own. The 902 stored here is the number the detail window later shows
        // for BONO---.
        exchange.execute("update ttr_ordenes set ttr_titref=902, ttr_siesrs='S', ttr_t_indv=1 where ttr_numord=27");
        exchange.execute("update ttr_ordenes set ttr_tn_ord=1 where ttr_numord=28");
    }
};

TEST_F(EstadoDeMercado, AHouseSeesPriceLevelsUnderTheMainWindow) {
    openAs("OPER12");
    EXPECT_EQ(window().caption(), "KOB - Estado de Mercado - Mercado Primario-Secundario");
    EXPECT_EQ(captionsOf(grid()), "M|T +|Emision||#Ofs|Ope.|#Acc|Monto|Precio||Precio|Monto|#Acc|OPe.|#Ofs |");
    EXPECT_EQ(grid().rowCount(), 10);
    // Purchases are on the left and sales on the right: one purchase offer at 99.50 faces two sale
    // offers at 100.25, which share one line because a house sees price levels.
    EXPECT_EQ(lineOf(grid(), lineWith("TESORO5A")),
              "S|2|TESORO5A||1|L||40,000.00|99.500000||100.250000|80,000.00||L|2|");
    // For shares the amount is the count times the price: 250 x 47.25 = 11,812.50 on the purchase
    // side and 400 x 48.50 = 19,400.00 on the sale side. The bond line above leaves the count
    // empty.
    EXPECT_EQ(lineOf(grid(), lineWith("CEMENTOUN")),
              "S|3|CEMENTOUN||1|L|250|11,812.50|47.250000||48.500000|19,400.00|400|L|1|");
    EXPECT_EQ(control("GEXConsulta").widget().toolTip(), "Doble Click Contra oferta");
    EXPECT_EQ(ctx.apertura.gTipOrdAdm, "V");
    EXPECT_THAT(layoutFaults(), IsEmpty());

    // Width stays at 12465 whatever is asked for, and height has a floor of 5235. Asking for 3000
    // therefore gives 5235, while 6000 is above the floor and is kept.
    call([&] { window().resize(9000, 3000); });
    EXPECT_EQ(window().place(), (ui::Place{0, 2340, 12465, 5235}));
    call([&] { window().resize(15000, 6000); });
    EXPECT_EQ(window().place(), (ui::Place{0, 2340, 12465, 6000}));
    press(Qt::Key_Escape);
    EXPECT_FALSE(isLoaded(ventanas::FrmZANTO101000));
}

TEST_F(EstadoDeMercado, TheExchangeSeesEachOrderWithItsAgent) {
    openAs("MONITOR");
    EXPECT_EQ(captionsOf(grid()), "M|T +|Emision||Agte|Ope.|#Acc|Monto|Precio||Precio|Monto|#Acc|OPe.|Agte|");
    // The same seeded orders that a house sees as 10 price levels take 14 lines here, because
    // orders at one price are not added together and the agent's code replaces the count of
    // offers.
    EXPECT_EQ(grid().rowCount(), 14);
    // The third TESORO5A line has a sale but no purchase to pair with it, so its left half is
    // blank.
    EXPECT_EQ(lineOf(grid(), lineWith("TESORO5A") + 2), "S|2|TESORO5A||||||||100.750000|100,000.00||R|201|");
    EXPECT_EQ(control("GEXConsulta").widget().toolTip(), "");
    EXPECT_FALSE(command("F4").visible());
    screenshot("estado-bolsa");

    clickCommand("5");
    openAs("MONITOR", "R");
    EXPECT_EQ(captionsOf(grid()), "Emision||T +|Agte|Monto|Rdto.|Plazo||Plazo|Rdto.|Monto|Agte|T +|");
    EXPECT_THAT(column("ttr_codacv"), testing::UnorderedElementsAre("141", "161", "", ""));
}

TEST_F(EstadoDeMercado, ReposShowTheSessionsOwnMarket) {
    openAs("OPER12", "R");
    EXPECT_EQ(text("MERCADO"), "Reportos");
    EXPECT_EQ(command("F2").caption(), "Compras/Ventas");
    EXPECT_EQ(command("F3").caption(), "Cruzada");
    EXPECT_EQ(ctx.apertura.gTipOrdAdm, "C");
    EXPECT_EQ(captionsOf(grid()), "Emision||T +|#Ofs|Monto|Rdto.|Plazo||Plazo|Rdto.|Monto|#Ofs |T +|");
    EXPECT_THAT(column("ttr_valorx"), ElementsAre("TESORO5A", "TESORO10A", "LITORALB"));
    EXPECT_EQ(lineOf(grid(), 0), "TESORO5A||0|1|100,000.00|4.60|7||7|4.25|150,000.00|1|0|");
    EXPECT_EQ(lineOf(grid(), 1), "TESORO10A||||||||14|4.50|300,000.00|1|0|");
    // In the repos the shaded half is the sales; on the other market it is the purchases, as
    // LinesAreColouredByTheirKind checks with ttr_montoc.
    EXPECT_EQ(style("TESORO5A", "ttr_renven").back, ctx.colores.gColorB9);
    EXPECT_FALSE(style("TESORO5A", "ttr_rencom").back.isSet());
    EXPECT_THAT(layoutFaults(), IsEmpty());
    screenshot("estado-reportos");

    // This offer is stored under 'R', where the repo test on the usual session uses 'r'. Once the
    // context says session 2, F5 alone has to replace the three lines with this one, without
    // reopening the board.
    exchange.query("select practice.offer('OPER14','V','BONO---',7,4.5,25000,'R')");
    ctx.mercado.gNumSesion = 2;
    press(Qt::Key_F5);
    EXPECT_THAT(column("ttr_valorx"), ElementsAre("BONO---"));
}

TEST_F(EstadoDeMercado, WideNumbersWidenTheirColumnsAndTheBoardScrolls) {
    // Both the price and the amount are far wider than the seeded ones, so the columns must grow
    // until the board no longer fits its window.
    exchange.query("select practice.offer('OPER14','V','BONO---',2,9876543.123456,98765432000)");
    openAs("OPER12");
    const int linea = lineWith("BONO---");
    EXPECT_EQ(grid().cellText(linea, "ttr_preven"), "9,876,543.123456");
    EXPECT_TRUE(grid().showsWhole(linea, "ttr_preven") && grid().showsWhole(linea, "ttr_montov"));
    EXPECT_THAT(layoutFaults(), IsEmpty());
    QScrollBar& barra = *grid().view().horizontalScrollBar();
    EXPECT_GT(barra.maximum(), 0);
    screenshot("estado-numeros-anchos");

    // The heading of the sales spans their widened columns, and scrolls with them.
    const QHeaderView& encabezado = *grid().view().horizontalHeader();
    // Gives the left and right edges of the heading in pixels. Places are kept in twips, so they
    // are divided before being compared with Qt's header.
    const auto ventas = [&] {
        const ui::Place& rotulo = control("Label6").place();
        return std::pair(rotulo.left / ui::kTwipsPerPixel, (rotulo.left + rotulo.width) / ui::kTwipsPerPixel);
    };
    // Gives the same two edges from the columns. sectionViewportPosition already allows for the
    // scrolling, but length() is the full width of all sections, so the offset has to be taken off
    // to find the right edge as it is seen.
    const auto columnas = [&] {
        return std::pair(encabezado.sectionViewportPosition(grid().displayIndex("L2")),
                         encabezado.length() - encabezado.offset());
    };
    // Kept so that the scroll can be shown to have moved the heading left; equal edges alone would
    // also hold if nothing had moved.
    const int antes = ventas().first;
    EXPECT_EQ(ventas(), columnas());
    call([&] { barra.setValue(barra.maximum()); });
    EXPECT_LT(ventas().first, antes);
    EXPECT_EQ(ventas(), columnas());
    screenshot("estado-numeros-anchos-a-la-derecha");
}

TEST_F(EstadoDeMercado, LinesAreColouredByTheirKind) {
    offerReferencedTitles();
    exchange.execute("update ttr_ordenes set ttr_titref=1 where ttr_numord=13");
    openAs("OPER12");
    const Colores& c = ctx.colores;
    // An empty colour is an expectation too: PUERTOA and LITORALB must keep the default text
    // colour, so a rule that colours too many lines fails here.
    const std::pair<const char*, ui::Color> kinds[] = {
        {"TESORO5A", c.gColorF2}, {"VOLCAN3", c.gColorF2},   {"PUERTOB", c.gColorF3},    {"PUERTOA", {}},
        {"LITORALB", {}},         {"CDN---", c.gColorFijo6}, {"BONO---", c.gColorFijo5},
    };
    for (const auto& [issue, color] : kinds) {
        EXPECT_EQ(style(issue, "ttr_valorx").fore, color) << issue;
    }
    EXPECT_TRUE(style("CDN---", "ttr_preven").italic);
    EXPECT_EQ(style("TESORO5A", "ttr_montoc").back, c.gColorB9);
    EXPECT_FALSE(style("TESORO5A", "ttr_montov").back.isSet());
    // The second TESORO5A level is meant here, hence the 1 added to the first line of the issue.
    EXPECT_EQ(grid().cellStyle(lineWith("TESORO5A") + 1, "ttr_tipopv").back, c.gColorFijo4);
    screenshot("estado-casa");

    // A reference that is no registered title leaves a plain all-or-none sale.
    exchange.execute("update ttr_ordenes set ttr_titref=1 where ttr_numord=18");
    press(Qt::Key_F5);
    EXPECT_EQ(style("DEPOSITO---", "ttr_valorx").fore, c.gColorF6);
}

TEST_F(EstadoDeMercado, FiltersRefillIt) {
    openAs("OPER12");
    // The two MERCADO entries give 2 and then 8 lines, together the 10 of the unfiltered board.
    choose("MERCADO", Qt::Key_Down);
    EXPECT_THAT(column("ttr_valorx"), ElementsAre("PUERTOA", "PUERTOB"));
    press(Qt::Key_Down);
    EXPECT_EQ(grid().rowCount(), 8);
    press(Qt::Key_Return);
    ASSERT_EQ(focused(), "RENTA");
    press(Qt::Key_End);
    EXPECT_THAT(column("ttr_valorx"), ElementsAre("CEMENTOUN", "TELESURUN"));
    // Moves RENTA one entry up from the last, because the shares picked by End would leave nothing
    // of the TITULO entries tried next.
    press(Qt::Key_Up);
    choose("TITULO", Qt::Key_Down);
    EXPECT_THAT(column("ttr_valorx"), ElementsAre("TESORO10A", "TESORO5A", "TESORO5A"));
    press(Qt::Key_Down);
    EXPECT_THAT(column("ttr_valorx"), ElementsAre("DEPOSITO---", "LITORALB", "VOLCAN3"));

    // The list of issuers only fills the field; leaving the field refills the board.
    press(Qt::Key_Return);
    press(Qt::Key_F9);
    ASSERT_EQ(window().name(), ventanas::frmListaValores);
    EXPECT_EQ(grid("GridEX1").rowCount(), 7);
    doubleClickCell(3, "itmcod", "GridEX1");
    EXPECT_EQ(text("EMISOR"), "4");
    EXPECT_EQ(grid().rowCount(), 3);
    press(Qt::Key_Return);
    EXPECT_THAT(column("ttr_valorx"), ElementsAre("VOLCAN3"));
}

TEST_F(EstadoDeMercado, CommandsFollowTheUserAndTheSessions) {
    struct Case {
        // The field enabled joins the keys of the enabled commands in the order F2, F3, F4, F6, so
        // one string comparison covers all four.
        const char *market, *module, *access, *primary, *secondary, *enabled;
    };
    // On market "O", F2 needs the secondary session at "A" and F3 the primary: with primary "A"
    // and secondary "D" only F2 drops out, giving F3F4F6. In the repos the primary state governs
    // both, so "A" with "I" enables everything and "D" with "A" nothing. Module "M" loses F2, and
    // F3 as well in the repos; access "R" loses every command.
    const Case cases[] = {
        {"O", "O", "C", "A", "A", "F2F3F4F6"}, {"O", "O", "C", "A", "D", "F3F4F6"}, {"O", "O", "C", "C", "A", "F2F4F6"},
        {"O", "O", "C", "I", "I", ""},         {"O", "M", "C", "A", "A", "F3F4F6"}, {"O", "O", "R", "A", "A", ""},
        {"R", "O", "C", "A", "I", "F2F3F4F6"}, {"R", "O", "C", "D", "A", ""},       {"R", "M", "C", "A", "A", "F4F6"},
    };
    signIn("OPER12");
    for (const Case& c : cases) {
        ctx.mercado.gMercado = c.market;
        ctx.usuario.gModulo = c.module;
        ctx.usuario.gAcceso = c.access;
        ctx.mercado.gEstadoSesionP = c.primary;
        ctx.mercado.gEstadoSesionS = c.secondary;
        // The board is opened again for each case, after the context has been set, and Escape
        // closes it so that the next case starts from a new window.
        open<FrmZANTO101000>();
        QString enabled;
        for (const char* key : {"F2", "F3", "F4", "F6"}) {
            enabled += command(key).enabled() ? key : "";
        }
        EXPECT_EQ(enabled, c.enabled) << c.market << c.module << c.access << c.primary << c.secondary;
        press(Qt::Key_Escape);
    }
}

TEST_F(EstadoDeMercado, AnExpiredGuaranteeRefusesNewOffersAndAnswers) {
    openAs("SINGARANTIA12");
    for (const Qt::Key key : {Qt::Key_F2, Qt::Key_F3}) {
        press(key);
        EXPECT_EQ(boxes.take().text, "Garantía para operar vencida");
    }
    // A double click on a line answers its offer, so it has to meet the same refusal as the keys
    // that enter new ones.
    doubleClickCell(lineWith("PUERTOA"), "ttr_valorx");
    EXPECT_EQ(boxes.take().text, "Garantía para operar vencida");
}

TEST_F(EstadoDeMercado, TheClickedCellDecidesWhichOfferIsMeant) {
    openAs("OPER12");
    // Changed in the exchange without a refill, so the board still shows the offer. The double
    // click on the sale half must find out that it is gone, while the purchase half raises no
    // message.
    exchange.execute("update ttr_ordenes set ttr_estado='B' where ttr_numord=12");
    doubleClickCell(lineWith("PUERTOA"), "ttr_precom");
    EXPECT_FALSE(boxes.any());
    doubleClickCell(lineWith("PUERTOA"), "ttr_montov");
    EXPECT_EQ(boxes.take().text, "Oferta no disponible ...Verifique");
    // The heading acts on the sale of the line still current, so it runs into the same unavailable
    // offer.
    clickHeader("ttr_canorv");
    EXPECT_EQ(boxes.take().text, "Oferta no disponible ...Verifique");

    // A refill between the two clicks must not turn the answer to the first line.
    press(Qt::Key_F5);
    clickCell(lineWith("TESORO5A"), "ttr_precom");
    QTableView& view = grid().view();
    // The position is taken before the refill, while the clicked index is still current. It is in
    // viewport coordinates, which is why the event below goes to the viewport and not to the view.
    const QPointF cell = view.visualRect(view.currentIndex()).center();
    press(Qt::Key_F5);
    // Only the second half of the double click is sent, so no new first click can choose the line
    // again and hide a selection lost in the refill.
    stage.run([&view, cell] {
        QMouseEvent second(QEvent::MouseButtonDblClick, cell, cell, Qt::LeftButton, Qt::LeftButton, {});
        QApplication::sendEvent(view.viewport(), &second);
    });
    // Answering a purchase means selling: the clicked purchase at 99.50 gives an order of type "V"
    // at that price.
    EXPECT_EQ(ctx.oferta.gTipOrd, "V");
    EXPECT_EQ(ctx.oferta.gPrecio, 99.5);
}

TEST_F(EstadoDeMercado, TheIssueHeadingOpensTheRightPanelOfTheDetail) {
    offerReferencedTitles();
    openAs("OPER12");
    // The expected values come from offerReferencedTitles: 25,000.00 is the amount of the CDN---
    // offer and 902 the reference stored on the BONO--- one. A null field means that only the
    // panel is checked.
    const std::tuple<const char*, const char*, const char*, const char*> cases[] = {
        {"TESORO5A", "TDBContainer3D1", nullptr, nullptr},
        {"CDN---", "picCDN", "TDBValorNominal", "25,000.00"},
        {"BONO---", "picReportos", "TDBNumope", "902"},
    };
    for (const auto& [issue, panel, field, value] : cases) {
        clickCell(lineWith(issue), "ttr_plaord");
        clickHeader("ttr_valorx");
        ASSERT_EQ(window().name(), ventanas::frmZANTO120001) << issue;
        EXPECT_TRUE(control(panel).visible()) << issue;
        if (field) {
            EXPECT_EQ(text(field), value);
        }
        press(Qt::Key_Escape);
    }
}

TEST_F(EstadoDeMercado, AFailedRefillIsReportedOnceAndKeepsTheLines) {
    openAs("OPER12");
    // Without this view the board's query fails. The lines read before must survive, so the 10 of
    // the seeded board are still expected after the error.
    exchange.execute("drop view vtr_ordenes_cv");
    press(Qt::Key_F5);
    EXPECT_EQ(boxes.take().title, "Error de sistema");
    EXPECT_EQ(exchange.lastLogRow().origin, window().caption());
    EXPECT_EQ(grid().rowCount(), 10);
}

TEST_F(EstadoDeMercado, UnderAStreamOfRefreshesTheDealersLineStaysAndTheHeadingOpensIt) {
    // Sales of BONO--- from 95.0 to 96.4, a line each, so that the board scrolls.
    exchange.query("select practice.offer('OPER14','V','BONO---',2,95+g/10.0,25000) from generate_series(0,14) g");
    enterMarket("OPER12");
    open<FrmZANTO101000>();
    const QStringList precios = column("ttr_preven");
    // The price must stand on exactly one line, or finding it again after the refreshes would not
    // prove that the same line was kept.
    ASSERT_EQ(precios.count("95.300000"), 1);
    clickCell(static_cast<int>(precios.indexOf("95.300000")), "ttr_valorx");
    const SeenLine elegida = seenLine(grid(), "ttr_preven");
    EXPECT_EQ(elegida.current, "95.300000");
    streamOf(*this, "1", "VTR_ORDENES_CV");
    EXPECT_EQ(seenLine(grid(), "ttr_preven"), elegida);
    clickHeader("ttr_canorv");
    ASSERT_EQ(window().name(), ventanas::FrmZanto120000);
    EXPECT_EQ(column("ttr_precio"), QStringList{"95.300000"});
    press(Qt::Key_Escape);

    // The keyboard's line, down at the end of a board scrolled past its first lines and then back up a little.
    clickCell(0, "ttr_valorx");
    // Goes down one line at a time to the last: the 10 seeded lines and the 15 new sales make 25,
    // the total in the footer.
    for (int line = 1; line < grid().rowCount(); ++line) {
        press(Qt::Key_Down);
    }
    EXPECT_EQ(seenLine(grid(), "ttr_valorx").footer, "Registro: 25 de 25");
    press(Qt::Key_Up);
    press(Qt::Key_Up);
    const SeenLine abajo = seenLine(grid(), "ttr_valorx");
    EXPECT_EQ(abajo.footer, "Registro: 23 de 25");
    // Row 0 is no longer at the top of the viewport, so the comparison after the stream also
    // covers a board that is really scrolled.
    EXPECT_NE(grid().view().rowAt(0), 0);
    streamOf(*this, "1", "VTR_ORDENES_CV");
    EXPECT_EQ(seenLine(grid(), "ttr_valorx"), abajo);
    EXPECT_THAT(layoutFaults(), IsEmpty());

    // The end of the session still puts the board on its first line.
    exchange.command({"session", "finish", "secondary"});
    // The notice reaches the terminal on its own time, so the test waits for the box before taking
    // it.
    ASSERT_TRUE(waitUntil([&] { return boxes.any(); }));
    EXPECT_EQ(boxes.take().text, "La sesión de negociación del mercado secundario ha finalizado");
    EXPECT_EQ(seenLine(grid(), "ttr_valorx"), (SeenLine{"BONO---", "BONO---", "Registro: 1 de 25"}));
}

TEST_F(EstadoDeMercado, ABetterOfferThatPartsTheDealersLineLeavesCurrentTheLineOfTheHalfLastTaken) {
    // Fifteen sales of BONO--- from 95.0 up and fifteen purchases from 94.5 down: the line of each level pairs them.
    exchange.query("select practice.offer('OPER14','V','BONO---',2,95+g/10.0,25000) from generate_series(0,14) g");
    exchange.query("select practice.offer('OPER14','C','BONO---',2,94.5-g/10.0,25000) from generate_series(0,14) g");
    enterMarket("OPER12");
    open<FrmZANTO101000>();
    struct Caso {
        const char* que;
        const char* celda; ///< Where the dealer clicks on the line, and the half whose price the line must keep.
        const char* precio;
        const char* mitad; ///< The column of the kept half.
        const char* cabecera;
        double mejorCompra;
    };
    // The board opens afresh, so that in the first case the dealer has taken neither half.
    const Caso casos[] = {
        {"neither half taken", "ttr_valorx", "95.300000", "ttr_preven", "ttr_canorv", 94.6},
        {"the purchase taken", "ttr_precom", "94.300000", "ttr_precom", "ttr_canorc", 94.7},
        {"the sale taken", "ttr_preven", "95.600000", "ttr_preven", "ttr_canorv", 94.8},
    };
    for (const Caso& c : casos) {
        const int linea = static_cast<int>(column(c.mitad).indexOf(c.precio));
        ASSERT_GE(linea, 0) << c.que;
        // One side is made a QString so that the texts are compared; two plain const char pointers
        // would be compared by address.
        const char* otra = c.mitad == QString("ttr_preven") ? "ttr_precom" : "ttr_preven";
        // Read before the new purchase arrives, to show afterwards that the other half of the line
        // really changed.
        const QString otraMitad = grid().paintedText(linea, otra);
        clickCell(linea, c.celda);
        exchange.query(QString("select practice.offer('OPER16','C','BONO---',2,%1,25000)").arg(c.mejorCompra));
        streamOf(*this, "1", "VTR_ORDENES_CV", 1);
        // The line's halves have parted, every purchase a line further down, and the kept half's line is current.
        const SeenLine vista = seenLine(grid(), c.mitad);
        EXPECT_EQ(vista.current, c.precio) << c.que;
        EXPECT_NE(seenLine(grid(), otra).current, otraMitad) << c.que;
        clickHeader(c.cabecera);
        ASSERT_EQ(window().name(), ventanas::FrmZanto120000) << c.que;
        EXPECT_EQ(column("ttr_precio"), QStringList{c.precio}) << c.que;
        press(Qt::Key_Escape);
    }

    // Both halves of the dealer's line leave the board: no line is current, and neither a heading nor a refresh
    // makes one so, until the dealer chooses one.
    const int linea = static_cast<int>(column("ttr_preven").indexOf("95.800000"));
    // The row is copied while the line is still there, because the numbers of both its orders are
    // needed to withdraw them.
    const db::Row elegida = grid().row(linea);
    clickCell(linea, "ttr_preven");
    exchange.execute({"update ttr_ordenes set ttr_estado='B' where ttr_numord in (?,?)", elegida["ttr_numorv"],
                      elegida["ttr_numorc"]});
    streamOf(*this, "1", "VTR_ORDENES_CV", 1);
    const SeenLine ninguna = seenLine(grid(), "ttr_preven");
    // Three better purchases made 18 against 15 sales, so BONO--- took 18 lines and the board 28.
    // Withdrawing one of each leaves 17 purchases and 14 sales, which with the 10 seeded lines
    // gives 27.
    EXPECT_EQ(std::pair(ninguna.current, ninguna.footer), std::pair(QString(), QString("Registro: 0 de 27")));
    for (const char* cabecera : {"ttr_canorv", "ttr_canorc", "ttr_valorx"}) {
        clickHeader(cabecera);
        EXPECT_EQ(window().name(), ventanas::FrmZANTO101000) << cabecera;
        EXPECT_FALSE(boxes.any()) << cabecera;
    }
    streamOf(*this, "1", "VTR_ORDENES_CV", 2);
    EXPECT_EQ(seenLine(grid(), "ttr_preven"), ninguna);
    press(Qt::Key_Down);
    EXPECT_NE(seenLine(grid(), "ttr_preven").current, "");
}

TEST_F(EstadoDeMercado, AHeadingClickedAfterACellOfTheOtherHalfIsTheHalfThatARefreshKeeps) {
    exchange.query("select practice.offer('OPER14','V','BONO---',2,95+g/10.0,25000) from generate_series(0,4) g");
    exchange.query("select practice.offer('OPER14','C','BONO---',2,94.5-g/10.0,25000) from generate_series(0,4) g");
    enterMarket("OPER12");
    open<FrmZANTO101000>();
    // The purchase at 94.3 is the third, beside the sale at 95.2. After the better purchase at
    // 94.6 it is the fourth, beside 95.3, so the two halves can no longer both be current.
    const int linea = static_cast<int>(column("ttr_precom").indexOf("94.300000"));
    ASSERT_GE(linea, 0);
    const QString venta = grid().paintedText(linea, "ttr_preven");
    // The sale's cell first, then the purchases' heading, whose detail the dealer only glances at.
    clickCell(linea, "ttr_preven");
    clickHeader("ttr_canorc");
    ASSERT_EQ(window().name(), ventanas::FrmZanto120000);
    press(Qt::Key_Escape);
    exchange.query("select practice.offer('OPER16','C','BONO---',2,94.6,25000)");
    streamOf(*this, "1", "VTR_ORDENES_CV", 1);
    // The purchases moved a line down, away from the sale beside them: the line of the purchase is current.
    EXPECT_EQ(seenLine(grid(), "ttr_precom").current, "94.300000");
    EXPECT_NE(seenLine(grid(), "ttr_preven").current, venta);
}

TEST_F(EstadoDeMercado, InTheReposABetterSaleLeavesCurrentTheLineOfTheDealersYield) {
    // The house's repo board lists no orders: a line is told by its yields and terms.
    exchange.query("select practice.offer('OPER14','V','BONO---',7,3+g/10.0,25000,'r') from generate_series(1,5) g");
    enterMarket("OPER12", "R");
    open<FrmZANTO101000>();
    const int linea = static_cast<int>(column("ttr_renven").indexOf("3.30"));
    ASSERT_GE(linea, 0);
    clickCell(linea, "ttr_valorx");
    exchange.query("select practice.offer('OPER16','V','BONO---',7,3.6,25000,'r')");
    streamOf(*this, "1", "VTR_ORDEN_COVT", 1);
    // The highest yield comes first, so 3.6 goes in above and moves the others down a line: where
    // 3.30 stood there is now 3.40. Without this check, a refresh that changed nothing would pass
    // the next one.
    ASSERT_EQ(grid().paintedText(linea, "ttr_renven"), "3.40");
    EXPECT_EQ(seenLine(grid(), "ttr_renven").current, "3.30");
}

TEST_F(EstadoDeMercado, TheOffersCloseToAuctionDockUnderItWhicheverOpensFirst) {
    signIn("OPER12");
    const auto proximas = open<FrmZanto210000>();
    EXPECT_EQ(proximas->place(), (ui::Place{0, 2340, 12465, 3900}));
    const auto estado = open<FrmZANTO101000>();
    // The window opened first moves by itself: its top leaves 2340 for the bottom edge of the
    // board. The second half of the test opens it again with the board already there and expects
    // the same place.
    EXPECT_EQ(proximas->place().top, estado->place().bottom());
    call([&] { proximas->unload(); });
    EXPECT_EQ(open<FrmZanto210000>()->place().top, estado->place().bottom());
}

} // namespace
} // namespace kob::test
