/*
 * Follows repo orders from the window to the exchange and compares the fields sent, the log line
 * and the state of the window. Orders start from the board, from an offer handed over by another
 * window, or from a blank form, and end accepted, refused by the exchange or stopped before
 * sending. Expected messages are built from kCompra, with with() replacing the fields in which a
 * case differs. Offers to be changed are put into the practice exchange by restingSale(), which
 * keeps them out of the orders counted as sent by the window.
 */
#include "boards/estado_de_mercado.h"
#include "entry_repo/reporto.h"

namespace kob::test {
namespace {

// The full message for a plain purchase. Amounts are written as the exchange gets them, without
// padding: .25 for a commission of 0.250000 and 1001 for the account shown as 01001.
const Fields kCompra = {
    {"CODUSU", "OPER12"}, {"CODOPE", "2"},     {"TIPORD", "C"},      {"CODMER", "r"},          {"MODNEG", "N"},
    {"CODTIT", "BONO"},   {"CSERIE", "---"},   {"CODEMI", "1"},      {"TIPTIT", "PC"},         {"PLAORD", "7"},
    {"PLALIQ", "0"},      {"VALNOM", "25000"}, {"PRECIO", "4.5"},    {"FECVEN", "05/03/2025"}, {"CODMIE", "OPER12"},
    {"CODACB", "121"},    {"CODCCM", "12"},    {"CODSEC", "30"},     {"CTACLI", "12"},         {"CTACOD", "1001"},
    {"CTATCU", "03"},     {"COMCCB", ".25"},   {"CODCLI", "120001"}, {"T_INDV", "0"},          {"RENTAX", "F"},
};

// What changes in kCompra when the order is a sale of an individual title.
const Fields kCertificado = {{"TIPORD", "V"}, {"CODTIT", "CERTI"}, {"CODEMI", "2"},
                             {"TIPTIT", "P"}, {"T_INDV", "1"},     {"COMCCB", ".5"}};
// Sent in addition when the sale names its reference title; without one these four fields are
// absent.
const Fields kTitulo = {{"NUMTIT", "5001"}, {"F_VENT", "03/09/2025"}, {"TASVIG", "5.5"}, {"PERIOD", "3"}};

class OrdenesDeReporto : public Reporto {
protected:
    /// Rests a sale of OPER12's, as the administration would hand it over.
    OfertaEntregada restingSale(const QString& issue = "BONO---") {
        // The offer is placed by SQL, so exchange.orders() stays empty until the window sends
        // something. The number returned has to be handed over, since a change refers to the offer
        // by it.
        const Value number = exchange.value({"select practice.offer('OPER12','V',?,7,4.5,25000,'r')", issue});
        return {.gTipOrd = "V",
                .gCodMer = "r",
                .gValorx = issue,
                .gNumOrd = number.integer(),
                .gFecOrd = "05/03/2025",
                .gFecVen = "05/03/2025",
                .gPlaOrd = 7,
                .gValNom = 25000,
                .gRendim = 4.5,
                .gCodMie = "OPER12",
                .gCodAcb = "121",
                .gCodCli = "120001",
                .gCodSec = "30",
                .gCtaCli = "12",
                .gCtaCod = 1001,
                .gCtaTcu = "03",
                .gComCcb = 0.5};
    }
};

TEST_F(OrdenesDeReporto, APurchaseFromTheBoardIsAnsweredFromAnotherDesk) {
    const auto board = open<FrmZANTO101000>();
    press(Qt::Key_F2);
    EXPECT_EQ(window().caption(), "KOB - RAvevazid -  Ingreso de Oferta");
    EXPECT_EQ(text("LblEtiqueta7"), "Cuenta Compra");
    EXPECT_EQ(focused(), "OptCompra");
    // One entry for each stop of the Return key, beginning at the side option. A blank entry
    // leaves the field as the window filled it, such as today's validity. The client brings his
    // sector and account, so the next stop is the commission.
    for (const char* typed : {"", "bono", "", "7", "4.5", "25000", "", "120001"}) {
        type(typed);
        press(Qt::Key_Return);
    }
    EXPECT_EQ(focused(), "COMCCB");
    expectTidy("reporto-compra");
    press(Qt::Key_F10);
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(exchange.lastOrder().fields(), kCompra);
    expectLogged("Ingreso de orden Tipo:Compra Emision:BONO--- Plazo:7 Rendimiento:4.50 Monto:25000.00 Cliente:120001 "
                 "Sector:30 Cuenta:12 1001 03 Comision:0.250000");
    EXPECT_EQ(exchange.lastLogRow().origin, "KOB - RAvevazid -  Ingreso de Oferta");

    // From here on the other house's user is at work, and the board has to be refreshed to show
    // the purchase.
    signIn("OPER14", "R");
    press(Qt::Key_F5);
    // Double-clicking the purchase opens the window to answer it, with the issue already accepted
    // and the terms copied.
    doubleClickCell(static_cast<int>(column("ttr_valorx").indexOf("BONO---")), "ttr_rencom");
    EXPECT_EQ(state({"VALORX", "PLALIQ", "PLAORD", "RENDIM", "VALNOM"}), "BONO---!|0|7|4.50|25,000.00");
    fill({{"CODCLI", "140001"}});
    press(Qt::Key_F10);
    // The answer is the opposite side, a sale with the same terms, and the member, house and
    // client are those of the answering desk.
    EXPECT_EQ(exchange.lastOrder().fields(), with(kCompra, {{"TIPORD", "V"},
                                                            {"CODUSU", "OPER14"},
                                                            {"CODMIE", "OPER14"},
                                                            {"CODACB", "141"},
                                                            {"CODCCM", "14"},
                                                            {"CTACLI", "14"},
                                                            {"CODCLI", "140001"},
                                                            {"COMCCB", ".5"}}));
    // The two orders matched, so the offer must be gone after a refresh.
    press(Qt::Key_F5);
    EXPECT_FALSE(column("ttr_valorx").contains("BONO---"));
}

TEST_F(OrdenesDeReporto, ACrossInTheSecondSessionSurvivesARefusal) {
    exchange.command({"session", "start", "repo2"});
    // The session has to be moved on both sides: the command above does it in the exchange, and
    // this does it in what the window reads.
    ctx.mercado.gNumSesion = 2;
    open<FrmZANTO101000>();
    press(Qt::Key_F3);
    EXPECT_EQ(window().caption(), "KOB - RAvevazid -  Ingreso de Oferta Cruzada");
    fillTerms();
    // The buyer is given by sector and account alone, with no client code. The yield has three
    // decimals on purpose: the log rounds it to 4.13, while the order must carry 4.125.
    fill({{"PLALIQ", "1"},
          {"RENDIM", "4.125"},
          {"CODCLI", "120001"},
          {"CODSE1", "31"},
          {"CTACOC", "77"},
          {"CTATCC", "3"}});
    expectTidy("reporto-cruzada");
    const QString action =
        "Ingreso de orden Tipo:Cruzada Emision:BONO--- Plazo:7 Rendimiento:4.13 Monto:25000.00 Cliente Venta:120001 "
        "Sector:30 Cuenta:12 1001 03 Comision:0.500000 Cliente Compra: Sector:31 Cuenta:12 77 03 Comision:0.000000";

    // Makes the exchange refuse the next order with code 20.
    exchange.replyNext(20);
    press(Qt::Key_F10);
    EXPECT_EQ(boxes.take().text, "Accion cancelada porque no esta activa la sesion");
    expectLogged(action + " :: ERR-20: Accion cancelada porque no esta activa la sesion", "2");

    // Nothing is typed again: the refused order must still be complete in the window and go out as
    // it stood.
    clickCommand("F10");
    EXPECT_FALSE(isOpen());
    // In the second session the market code is an upper-case R, where the first session sends a
    // lower-case one.
    EXPECT_EQ(exchange.lastOrder().fields(), with(kCompra, {{"CODOPE", "6"},
                                                            {"TIPORD", "*"},
                                                            {"CODMER", "R"},
                                                            {"PLALIQ", "1"},
                                                            {"PRECIO", "4.125"},
                                                            {"COMCCB", ".5"},
                                                            {"CODCLC", ""},
                                                            {"CODSE1", "31"},
                                                            {"CTACLC", "12"},
                                                            {"CTACOC", "77"},
                                                            {"CTATCC", "03"},
                                                            {"COMCCC", "0"}}));
    expectLogged(action);
}

TEST_F(OrdenesDeReporto, ASaleOfAnIndividualTitleCarriesItsReferenceTitleIfItNamesOne) {
    const OfertaEntregada answer{
        .gTipOrd = "V", .gValorx = "CERTI---", .gPlaOrd = 7, .gValNom = 25000, .gRendim = 4.5, .gTIndv = 1};
    openFrom("1010003", "C", answer);
    EXPECT_EQ(focused(), "NUMTIT");
    fill({{"CODCLI", "120001"}});
    // Typed but not left, so the title has not been looked up yet. F10 must refuse rather than
    // send a number without its due date, rate and period; Return then loads them.
    type("NUMTIT", "5001");
    press(Qt::Key_F10);
    EXPECT_EQ(boxes.take().text,
              "Las características del título de referencia no han sido asignadas ...Presione <Enter> ");
    press(Qt::Key_Return);
    expectTidy("reporto-titulo");
    press(Qt::Key_F10);
    EXPECT_EQ(exchange.lastOrder().fields(), with(with(kCompra, kCertificado), kTitulo));
    expectLogged("Ingreso de orden Tipo:Venta Emision:CERTI--- Título Referencia:5001 Plazo:7 Rendimiento:4.50 "
                 "Monto:25000.00 Cliente:120001 Sector:30 Cuenta:12 1001 03 Comision:0.500000");

    // Becoming a purchase drops the title.
    openFrom("1010003", "C", answer);
    fill({{"NUMTIT", "5001"}});
    // A purchase has no reference title, so the field disappears. Going back to a sale must not
    // revive the 5001, and the order goes out without the title's four fields.
    press(Qt::Key_F7);
    EXPECT_FALSE(control("NUMTIT").visible());
    press(Qt::Key_F8);
    fill({{"CODCLI", "120001"}});
    press(Qt::Key_F10);
    EXPECT_EQ(exchange.lastOrder().fields(), with(kCompra, kCertificado));
}

TEST_F(OrdenesDeReporto, AChangeKeepsItsSideAndAnUnchangedOneSendsNothing) {
    const OfertaEntregada sale = restingSale();
    openFrom("1201001", "M", sale);
    // Of the whole offer just these three terms can be changed.
    EXPECT_EQ(reachable(), "PLALIQ PLAORD RENDIM");
    EXPECT_EQ(text("LblVinetacv"), "Venta");
    expectTidy("reporto-cambio");
    fill({{"RENDIM", "9"}});
    // In a change F11 brings the original terms back instead of blanking them, so the 9 is undone
    // and F10 finds nothing to send.
    press(Qt::Key_F11);
    EXPECT_EQ(focused(), "PLAORD");
    press(Qt::Key_F10);
    EXPECT_EQ(boxes.take().text, "La oferta mantiene los valores originales");
    EXPECT_FALSE(isOpen());
    EXPECT_TRUE(exchange.orders().empty());

    openFrom("1201001", "M", sale);
    // The side keys must have no effect on a change: the order below still goes out as a sale.
    press(Qt::Key_F7);
    press(Qt::Key_F9);
    fill({{"PLALIQ", "1"}, {"PLAORD", "8"}, {"RENDIM", "4.75"}});
    press(Qt::Key_F10);
    // A change names the resting offer by number and date, and the amount and client travel
    // unchanged.
    EXPECT_EQ(exchange.lastOrder().fields(), with(kCompra, {{"CODOPE", "4"},
                                                            {"TIPORD", "V"},
                                                            {"NUMORD", "27"},
                                                            {"FECORD", "05/03/2025"},
                                                            {"CONDIC", "C"},
                                                            {"PLALIQ", "1"},
                                                            {"PLAORD", "8"},
                                                            {"PRECIO", "4.75"},
                                                            {"COMCCB", ".5"}}));
    // Changed values are logged with the old one in brackets, so the term reads 8 (7), while the
    // amount, which did not change, stands alone.
    expectLogged("Actualización de orden No 27 del 05/03/2025 Tipo:Venta Emision:BONO--- Plazo:8 (7) T + :1 (0) "
                 "Rendimiento:4.75 (4.50) Monto:25000.00 Cliente:120001 Sector:30 Cuenta:12 1001 03 Comision:0.500000 "
                 ":: Casa:12 Usuario:OPER12 Agente:121 Condición:Casa");

    // A colleague takes the offer over even with its terms as they were.
    signIn("OPER12B", "R");
    openFrom("1201001", "M", sale);
    exchange.replyNext(31);
    press(Qt::Key_F10);
    EXPECT_EQ(boxes.take().text, "Operación no realizada. Oferta  No 27 del 05/03/2025 no está disponible");
    // The order did go out although its terms were the same, because the new member is itself a
    // change. The log shows him with the former one in brackets.
    EXPECT_EQ(exchange.lastOrder()["CODMIE"], "OPER12B");
    EXPECT_THAT(exchange.lastLogRow().text,
                HasText(" Usuario:OPER12B (OPER12) Agente:122 (121) Condición:Casa :: ERR-31"));
}

TEST_F(OrdenesDeReporto, AChangeClosesAtOnceWhenItsIssueOrTitleIsNoLongerWhatItWas) {
    // The title's particulars agree with those in kTitulo. They travel with the offer, and the
    // window compares them with the title as it is now registered.
    OfertaEntregada sale = restingSale("CERTI---");
    sale.gTIndv = 1;
    sale.gTitRef = "5001";
    sale.gFVent = "03/09/2025";
    sale.gTasVig = 5.5;
    sale.gPeriod = "3";
    const std::pair<void (*)(OfertaEntregada&), const char*> cases[] = {
        {[](OfertaEntregada& o) { o.gValorx = "RETIRADA---"; }, "Emisión no encontrada ...Verifique"},
        {[](OfertaEntregada& o) { o.gTitRef = "5999"; }, "Título de referencia no encontrado"},
        {[](OfertaEntregada& o) { o.gFVent = "04/09/2025"; },
         "La fecha de vencimiento del titulo individual no coincide"},
        {[](OfertaEntregada& o) { o.gTasVig = 5; }, "La tasa vigente del titulo individual no coincide"},
        {[](OfertaEntregada& o) { o.gPeriod = "6"; },
         "El período de pago de interes del titulo individual no coincide"},
    };
    for (const auto& [spoil, refusal] : cases) {
        // A fresh copy for each case, so that one spoilt value does not hide the next.
        OfertaEntregada spoilt = sale;
        spoil(spoilt);
        openFrom("1201001", "M", spoilt);
        EXPECT_THAT(boxes.take().text, HasText(refusal));
        EXPECT_FALSE(isOpen());
    }
    // The unspoilt offer opens and can be changed, which shows that the refusals above come from
    // the spoilt values, and the order still carries the title.
    openFrom("1201001", "M", sale);
    fill({{"RENDIM", "5"}});
    press(Qt::Key_F10);
    EXPECT_THAT(exchange.lastOrder().fields(), testing::IsSupersetOf(kTitulo));
}

TEST_F(OrdenesDeReporto, ALookUpThatFailsSendsNothing) {
    openNew("C");
    fillTerms();
    fill({{"CODCLI", "120001"}});
    // The view is dropped only after the fields have been checked, so it is the recheck on F10
    // that fails. A failed query must not be read as "no amortisation": the order is held back,
    // the window stays open and the log names the look-up.
    exchange.execute("drop view vtr_amortiza cascade");
    press(Qt::Key_F10);
    EXPECT_EQ(boxes.take().title, "Error de sistema");
    EXPECT_EQ(exchange.lastLogRow().origin, "Hay_Amortizacion");
    EXPECT_TRUE(isOpen());
    EXPECT_TRUE(exchange.orders().empty());
}

} // namespace
} // namespace kob::test
