/*
 * Types offers into the repo entry form, stores them with F10 and checks what comes out: the row
 * in ttr_ordenes_p, the log text and the signal. The constants are layers of an expected row,
 * which with() stacks so that a test names only what differs. New offers go through typeSale() or
 * typeCross(). Tests of a change first store such an offer, in some cases edit its row directly in
 * the table, and then hand it back to the form through openStored(). Both the reopening and the
 * comparison read the row through stored().
 */
#include "entry_repo/reporto.h"

namespace kob::test {
namespace {

// The row that typeSale() leaves, keyed by column name without the "ttr_" prefix. Whole maps are
// compared, so a column missing here must be null in the table: a plain sale has no titref and no
// c_dclc. Sector, account and commission are not typed; the form fills them in for client 120001.
const Fields kVenta = {
    {"numord", "1"},    {"fecord", "05/03/2025"}, {"fecven", "05/03/2025"}, {"estado", "P"},   {"bander", "0"},
    {"tiptra", "D"},    {"plaord", "7"},          {"plaliq", "0"},          {"codmer", "r"},   {"modneg", "N"},
    {"tipord", "V"},    {"valorx", "BONO---"},    {"codtit", "BONO"},       {"cserie", "---"}, {"codsec", "PC"},
    {"codemi", "1"},    {"rentax", "F"},          {"valnom", "25000"},      {"rendim", "4.5"}, {"codmie", "OPER12"},
    {"codacb", "121"},  {"codcas", "12"},         {"codclc", "120001"},     {"codclb", "30"},  {"ctacli", "12"},
    {"ctacod", "1001"}, {"ctatcu", "03"},         {"comccb", "0.5"},        {"t_indv", "0"},   {"ctapro", "0"},
};
// Kept apart from kTitulo because a purchase of the same issue stores these columns but leaves
// those of the title null.
const Fields kCertificado = {
    {"valorx", "CERTI---"}, {"codtit", "CERTI"}, {"codsec", "P"}, {"codemi", "2"}, {"t_indv", "1"}};
const Fields kTitulo = {{"titref", "5001"}, {"f_vent", "03/09/2025"}, {"tasvig", "5.5"}, {"period", "3"}};
// The second party of a cross, in the c_ columns, with the two columns that change along with it:
// tipord becomes "*" and ctapro 1.
const Fields kCuentaPropia = {{"tipord", "*"}, {"c_dclc", "120002"}, {"c_dclb", "01"}, {"c_acli", "12"},
                              {"c_acod", "1"}, {"c_atcu", "01"},     {"c_mccb", "0"},  {"ctapro", "1"}};

class OfertaPrevia : public Reporto {
protected:
    /// The newest row's columns that are not null, without those that the window leaves alone and the times.
    Fields stored() {
        // The date sorts before the number because numbers start again each day: number 1 of 06/03
        // has to win over number 2 of 05/03.
        const db::Recordset rows =
            exchange.query("select * from ttr_ordenes_p order by ttr_fecord desc, ttr_numord desc");
        // Written without the prefix, since they are compared after mid(4) has cut it off. tipblo
        // and codmib have to be here: openStored() writes its lock there, and a reopened row would
        // no longer equal the constants.
        const QStringList ignored{"bande2", "numorp", "tipblo", "codmib", "f_crea", "f_proc"};
        Fields columns;
        for (const QString& key : rows.keys()) {
            if (!rows.first()[key].isNull() && !ignored.contains(key.mid(4))) {
                columns[key.mid(4)] = rows.first()[key].text();
            }
        }
        return columns;
    }
    void typeSale() {
        openNew("V", "1300002");
        fillTerms();
        fill({{"CODCLI", "120001"}});
    }
    void typeCross() {
        openNew("V", "1300002");
        // Turns the sale into a cross, which has two clients: CODCLI sells and CODCLC buys.
        press(Qt::Key_F9);
        fillTerms("certi");
        fill({{"NUMTIT", "5001"}, {"CODCLI", "120001"}, {"CODCLC", "120002"}});
    }
    /// Locks the only row and hands it over, as the administration does.
    void openStored() {
        // There is no where clause, so the table must hold just the offer under test. The lock
        // goes to the user signed in at this moment; after another sign-in it has to be taken
        // again.
        exchange.execute({"update ttr_ordenes_p set ttr_tipblo='M', ttr_codmib=?", ctx.usuario.gCodUsuario});
        Fields row = stored();
        openFrom("1300003", "M",
                 {.gTipOrd = row["tipord"],
                  .gCodMer = "r",
                  .gValorx = row["valorx"],
                  .gNumOrd = 1,
                  .gFecOrd = row["fecord"],
                  .gFecVen = row["fecven"],
                  .gPlaOrd = 7,
                  .gValNom = 25000,
                  .gRendim = 4.5,
                  .gTipTra = row["tiptra"],
                  .gTIndv = row["t_indv"].toInt(),
                  .gTitRef = row["titref"],
                  .gFVent = row["f_vent"],
                  .gPeriod = row["period"],
                  .gTasVig = row["tasvig"].toDouble(),
                  .gCodMie = row["codmie"],
                  .gCodAcb = row["codacb"],
                  .gCodCli = "120001",
                  .gCodSec = "30",
                  .gCtaCli = "12",
                  .gCtaCod = 1001,
                  .gCtaTcu = "03",
                  .gComCcb = 0.5,
                  .gCodClc = row["c_dclc"],
                  .gCodSe1 = row["c_dclb"],
                  .gCtaClc = row["c_acli"],
                  .gCtaCoc = row["c_acod"].toInt(),
                  .gCtaTcc = row["c_atcu"]});
    }
    std::size_t signalsSent() { return exchange.records(wire::Kind::Signal).size(); }
    /// Stores the offer typed, changes its row, and opens it for a change.
    void storeAndReopenWith(const char* changes) {
        press(Qt::Key_F10);
        // Typed offers get tiptra "D". Rewriting it to "V" here is what makes the form treat the
        // row as a maturity.
        exchange.execute(db::Sql("update ttr_ordenes_p set") + changes);
        openStored();
    }
};

TEST_F(OfertaPrevia, ANewOneIsNumberedStoredLoggedAndSignalled) {
    // With "N" an ordinary order is refused for its lapsed guarantee; a previous offer has to pass
    // all the same.
    ctx.usuario.gOpeGar = "N";
    typeSale();
    EXPECT_EQ(window().caption(), "KOB - RAvevazid - Ingreso de Oferta Previa");
    press(Qt::Key_F10);
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(stored(), kVenta);
    expectLogged(
        "Ingreso de oferta previa No 1 del 05/03/2025 Tipo:Venta Emision:BONO--- Plazo:7 T + :0 Rendimiento:4.50 "
        "Monto:25000.00 Cliente:120001 Sector:30 Cuenta:12 1001 03 Comision:0.500000");
    EXPECT_EQ(exchange.records(wire::Kind::Signal).at(0).fields(),
              (Fields{{"CODUSU", "OPER12"}, {"CODOPE", "28"}, {"CODCAS", "12"}}));

    typeCross();
    press(Qt::Key_F10);
    // The outer layer wins: tipord is "V" in kVenta but "*" in kCuentaPropia, so "*" is expected.
    // The number is 2 because the sale above took 1 on the same day.
    EXPECT_EQ(stored(), with(with(with(with(kVenta, kCertificado), kTitulo), kCuentaPropia), {{"numord", "2"}}));
    expectLogged(
        "Ingreso de oferta previa  No 2 del 05/03/2025 Tipo:Cruzada Emision:CERTI--- Título Referencia:5001 Plazo:7 "
        "T + :0 Rendimiento:4.50 Monto:25000.00 Cliente Venta:120001 Sector:30 Cuenta:12 1001 03 Comision:0.500000 "
        "Cliente Compra:120002 Sector:01 Cuenta:12 1 01 Comision:0.000000");

    // Moves the offer to the next day, 06/03/2025. Numbers are counted per day, so it gets 1
    // again, as in kVenta, although two offers are already stored.
    ctx.mercado.gDiasSigHabil = 1;
    typeSale();
    EXPECT_EQ(text("FECVEN"), "06/03/2025");
    press(Qt::Key_F10);
    EXPECT_EQ(stored(), with(kVenta, {{"fecord", "06/03/2025"}, {"fecven", "06/03/2025"}}));

    // Past midnight the number is still drawn for the day that is stored.
    ctx.mercado.gDiasSigHabil = 0;
    typeSale();
    exchange.command({"clock", "2025-03-06", "00:01:00"});
    press(Qt::Key_F10);
    // 6 March already has the offer stored just before, hence 2; counting on 5 March would have
    // given 3.
    EXPECT_THAT(exchange.lastLogRow().text, HasText("Ingreso de oferta previa No 2 del 06/03/2025 "));
    EXPECT_EQ(signalsSent(), 4);
    EXPECT_TRUE(exchange.orders().empty());
}

TEST_F(OfertaPrevia, ANumberThatAnotherDeskTookIsDrawnAgain) {
    // Replaces the database function that the form asks when it draws a number, so that the test
    // decides the answer. The date passed in is ignored.
    const auto highestNumberIs = [&](const char* expression) {
        exchange.execute(db::Sql("create or replace function ftr_max_numorp(dated text) returns numeric return") +
                         expression);
    };
    exchange.execute("insert into ttr_ordenes_p (ttr_numord, ttr_fecord) values (1, trunc(sysdate))");
    typeSale();
    // The answer stays the same however often the form asks, so it has to give up with a message
    // and send nothing. The window keeps what was typed, and the next F10 uses it again.
    for (const char* useless : {"0", "null::numeric"}) {
        highestNumberIs(useless);
        press(Qt::Key_F10);
        EXPECT_EQ(boxes.take().text, "No se puede obtener el número de orden previa ...Verifique");
        EXPECT_EQ(signalsSent(), 0);
    }
    // The sequence starts at 0 and grows by one with each call. One call cannot be enough, as
    // number 1 is taken by the row inserted above; the form must ask again until it reaches 2.
    exchange.execute("create sequence stale minvalue 0");
    highestNumberIs("nextval('stale')");
    press(Qt::Key_F10);
    EXPECT_EQ(stored(), with(kVenta, {{"numord", "2"}}));
}

TEST_F(OfertaPrevia, AChangeNeedsItsRowAndSendsNoSignal) {
    typeSale();
    press(Qt::Key_F10);
    openStored();
    EXPECT_EQ(window().caption(), "KOB - RAvevazid - Actualización de Oferta Previa");
    EXPECT_EQ(reachable(), "PLALIQ PLAORD RENDIM");
    press(Qt::Key_F10);
    EXPECT_EQ(boxes.take().text, "La oferta mantiene los valores originales");

    signIn("OPER12B", "R");
    openStored();
    fill({{"PLALIQ", "1"}, {"RENDIM", "5.25"}});
    // A changed value is followed by its old one in brackets, as in 5.25 (4.50), while an
    // unchanged one stands alone. The text stops before its last word, which depends on gParcas.
    const QString action =
        "Actualización de oferta previa No 1 del 05/03/2025 Tipo:Venta Emision:BONO--- Plazo:7 T +:1 (0) "
        "Rendimiento:5.25 (4.50) Monto:25000.00 Cliente:120001 Sector:30 Cuenta:12 1001 03 "
        "Comision:0.500000 :: Casa:12 Usuario:OPER12B (OPER12) Agente:122 (121) Condición:";
    const QString gone = "Operación no realizada. Oferta previa  No 1 del 05/03/2025 no está disponible";
    // OPER12B holds the lock, but the row was stored by OPER12. With "N" the user acts as
    // "Miembro" and is refused; with "S" the same change is made as "Casa".
    ctx.usuario.gParcas = "N";
    press(Qt::Key_F10);
    EXPECT_EQ(boxes.take().text, gone);
    expectLogged(action + "Miembro :: ERR-45: " + gone, "2");

    ctx.usuario.gParcas = "S";
    // Now the condition is right but the lock belongs to someone else, which is refused too and
    // leaves the row as it was.
    exchange.execute("update ttr_ordenes_p set ttr_codmib='OPER12'");
    press(Qt::Key_F10);
    EXPECT_EQ(boxes.take().text, gone);
    EXPECT_EQ(stored(), kVenta);

    // Both refusals left the form open with its edits, so returning the lock is enough. The row
    // then passes to whoever changed it: codmie and codacb follow.
    exchange.execute("update ttr_ordenes_p set ttr_codmib='OPER12B'");
    press(Qt::Key_F10);
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(stored(), with(kVenta, {{"plaliq", "1"}, {"rendim", "5.25"}, {"codmie", "OPER12B"}, {"codacb", "122"}}));
    expectLogged(action + "Casa");
    EXPECT_EQ(signalsSent(), 1);
}

TEST_F(OfertaPrevia, ARowOfNoKnownOriginOpensOnlyWhatIsStored) {
    typeSale();
    storeAndReopenWith("ttr_tiptra=null");
    EXPECT_EQ(reachable(), "PLALIQ PLAORD RENDIM");
    EXPECT_EQ(text("LblVinetacv"), "Venta");
}

TEST_F(OfertaPrevia, ACrossedMaturityBecomesAPurchase) {
    typeCross();
    storeAndReopenWith("ttr_tiptra='V'");
    const QString opened = "OptCompra OptVenta OptCruzada PLALIQ PLAORD RENDIM VALNOM COMCCB COMCCC";
    EXPECT_EQ(reachable(), opened);
    expectTidy("reporto-vencimiento");
    press(Qt::Key_F7);
    // Has no effect: after F7 the cross is out of reach until F11 brings back the stored state.
    press(Qt::Key_F9);
    EXPECT_EQ(reachable(), "OptCompra PLALIQ PLAORD RENDIM VALNOM COMCCB");
    press(Qt::Key_F11);
    EXPECT_EQ(reachable(), opened);
    EXPECT_EQ(state({"NUMTIT", "CODCLI", "CODCLC"}), "5001#!|120001#|120002#");
    // Shows that F11 undid F7 completely, since a switch of side alone would count as a change.
    press(Qt::Key_F10);
    EXPECT_EQ(boxes.take().text, "La oferta mantiene los valores originales");

    openStored();
    press(Qt::Key_F7);
    fill({{"VALNOM", "30000"}, {"COMCCB", "0.1"}});
    press(Qt::Key_F10);
    // The buyer moves from the c_ columns into the first block, bringing ctapro 1, and the seller
    // disappears. kTitulo is left out because the title goes as well.
    EXPECT_EQ(stored(), with(with(kVenta, kCertificado), {{"tiptra", "V"},
                                                          {"tipord", "C"},
                                                          {"valnom", "30000"},
                                                          {"codclc", "120002"},
                                                          {"codclb", "01"},
                                                          {"ctacod", "1"},
                                                          {"ctatcu", "01"},
                                                          {"comccb", "0.1"},
                                                          {"ctapro", "1"}}));
    // The old commission in brackets is the buyer's 0, not the 0.5 that the seller had in the same
    // field.
    expectLogged(
        "Actualización de vencimiento No 1 del 05/03/2025 Tipo:Compra (Cruzada) Emision:CERTI--- Plazo:7 T +:0 "
        "Rendimiento:4.50 Monto:30000.00 (25000.00) Cliente:120002 Sector:01 Cuenta:12 1 01 Comision:0.100000 "
        "(0.000000) :: Casa:12 Usuario:OPER12 Agente:121 Condición:Casa");
}

TEST_F(OfertaPrevia, ACrossedMaturityBecomesASaleWithoutItsBuyer) {
    typeCross();
    storeAndReopenWith("ttr_tiptra='V'");
    press(Qt::Key_F8);
    EXPECT_EQ(reachable(), "OptVenta PLALIQ PLAORD RENDIM VALNOM COMCCB");
    press(Qt::Key_F10);
    // No field was edited, yet the switch is stored. Seller and title stay, and the buyer's
    // columns become null.
    EXPECT_EQ(stored(), with(with(with(kVenta, kCertificado), kTitulo), {{"tiptra", "V"}}));
    expectLogged(
        "Actualización de vencimiento No 1 del 05/03/2025 Tipo:Venta (Cruzada) Emision:CERTI--- Título "
        "Referencia:5001 Plazo:7 T +:0 Rendimiento:4.50 Monto:25000.00 Cliente:120001 Sector:30 Cuenta:12 1001 "
        "03 Comision:0.500000 :: Casa:12 Usuario:OPER12 Agente:121 Condición:Casa");
}

TEST_F(OfertaPrevia, ABoughtMaturityBecomesACross) {
    typeSale();
    // With tipord 'C' client 120001, still in the first block, counts as the buyer.
    storeAndReopenWith("ttr_tiptra='V', ttr_tipord='C'");
    press(Qt::Key_F8);
    press(Qt::Key_F9);
    EXPECT_EQ(reachable(), "OptCruzada PLALIQ PLAORD RENDIM VALNOM CODCLI CODSEC CTACOD CTATCU COMCCB COMCCC");
    fill({{"CODCLI", "120002"}, {"COMCCC", "0.75"}});
    press(Qt::Key_F10);
    // The parties change places: 120001 moves to the c_ columns as buyer, and the client just
    // typed, 120002, takes the first block as seller.
    EXPECT_EQ(stored(), with(kVenta, {{"tiptra", "V"},
                                      {"tipord", "*"},
                                      {"codclc", "120002"},
                                      {"codclb", "01"},
                                      {"ctacod", "1"},
                                      {"ctatcu", "01"},
                                      {"comccb", "0"},
                                      {"ctapro", "1"},
                                      {"c_dclc", "120001"},
                                      {"c_dclb", "30"},
                                      {"c_acli", "12"},
                                      {"c_acod", "1001"},
                                      {"c_atcu", "03"},
                                      {"c_mccb", "0.75"}}));
    // The 0.50 in brackets was stored in comccb. The old value follows the client to its new block
    // instead of staying with the column.
    EXPECT_THAT(
        exchange.lastLogRow().text,
        HasText("Comision:0.000000 Cliente Compra:120001 Sector:30 Cuenta:12 1001 03 Comision:0.750000 (0.500000) ::"));
}

} // namespace
} // namespace kob::test
