/*
 * Drives the primary market's order window from the keys pressed to the record the exchange
 * receives and the line left in the log. A test opens the window from the board, the menu or
 * directly, fills it, and compares what aceptar returns with an expected record; accion then gives
 * the logged text. Expected records are built by con, which lays changed fields over a few shared
 * bases. Steps within a test share one exchange, so an order entered early decides what later
 * steps find, and their order matters.
 */
#include "primario.h"

namespace kob::test {
namespace {

using testing::IsEmpty;

// Base of nearly all the expected records here: a change to one of its fields carries over to
// purchases, auctions and agreed prices unless they override it.
const Fields kVenta = {{"CODUSU", "OPER12"},  {"CODOPE", "32"},     {"TIPORD", "V"},      {"CODMER", "p"},
                       {"MODNEG", "N"},       {"CODTIT", "NUEVO"},  {"CSERIE", "12"},     {"CODEMI", "7"},
                       {"TIPTIT", "P"},       {"PLAORD", "2"},      {"VALNOM", "500000"}, {"PRECIO", "100"},
                       {"FECVEN", kVigencia}, {"CODMIE", "OPER12"}, {"CODACB", "121"},    {"CODCCM", "12"},
                       {"CODSEC", "30"},      {"CTACLI", "12"},     {"CTACOD", "1001"},   {"CTATCU", "03"},
                       {"COMCCB", ".5"},      {"CODCLI", "120001"}};
// FECORD is new here, not an override: a purchase must name the date of the sale it answers. Each
// test adds that sale's NUMORD.
const Fields kCompra =
    con(kVenta, {{"TIPORD", "C"}, {"CODTIT", "PUERTO"}, {"FECORD", kHoy}, {"FECVEN", kHoy}, {"COMCCB", ".25"}});
// Shared by auctions, crosses and agreed prices, which carry the special operation flag and expire
// the same day.
const Fields kEspecial = con(kVenta, {{"CODOPE", "33"}, {"VALNOM", "25000"}, {"FECVEN", kHoy}, {"OP_ESP", "0"}});
// Not built on kVenta, because a modification sends no client, account or issue fields. The price
// keeps a leading space in this record, as the 99.25 sent further down does too.
const Fields kCambio = {{"CODUSU", "ADMIN"}, {"CODOPE", "34"},     {"NUMORD", "12"},  {"FECORD", kHoy},
                        {"TIPORD", "V"},     {"CODMER", "p"},      {"MODNEG", "N"},   {"VALNOM", "500000"},
                        {"PRECIO", " 100"},  {"CODMIE", "OPER16"}, {"CODACB", "161"}, {"CODCCM", "16"},
                        {"CONDIC", "A"}};

// The same client is charged 0.5 when selling and 0.25 when buying, so the log tails differ only
// in the commission.
const QString kVende = " Cliente:120001 Sector:30 Cuenta:12 1001 03 Comision:0.500000";
const QString kCompraElCliente = " Cliente:120001 Sector:30 Cuenta:12 1001 03 Comision:0.250000";

class OrdenesPrimarias : public Primario {
protected:
    void verPizarra(const QString& usuario) {
        enterMarket(usuario);
        // Entering the market may already have opened the board; the menu is used only when it
        // hasn't. The switch then puts the board in front for the keys that follow.
        if (!isLoaded(ventanas::FrmZANTO101000)) {
            menu("Ofertas");
        }
        switchTo(ventanas::FrmZANTO101000);
    }
    // The row is found by its issue, so tests don't depend on the board's sorting. The issue has
    // to be listed, since indexOf gives -1 for one that isn't.
    void responder(const QString& emision) { doubleClickCell(column("ttr_valorx").indexOf(emision), "ttr_preven"); }
};

TEST_F(OrdenesPrimarias, AHouseSellsAllOfAnIssueOnce) {
    verPizarra("OPER12");
    press(Qt::Key_F3);
    fill({{"VALORX", "nuevo12"}, {"CODCLI", "120001"}});
    // Naming the issue, in either case of letters, fills in the terms, and the amount offered is
    // the whole issue.
    EXPECT_EQ(textos(kTerminos), "NUEVO12|2|100.000000|500,000.00|" + kVigencia);
    mirar("venta");
    EXPECT_EQ(aceptar(), kVenta);
    // The origin is compared to the space: a normal sale starts with one, an auction sale doesn't,
    // and a crossed auction ends with one.
    EXPECT_EQ(exchange.lastLogRow().origin, " KOB - DAzezivod - Ingreso Venta Normal");
    EXPECT_EQ(accion(), "Ingreso de orden de venta de primario normal :: Emision:NUEVO12 T+:2 Precio:100.000000 "
                        "Monto:500000.00 Vigencia:" +
                            kVigencia + kVende);

    press(Qt::Key_F3);
    // The sale above took the whole issue, so a second one is refused as soon as the issue is
    // named.
    EXPECT_EQ(rechazo("VALORX", "nuevo12"),
              "La orden de venta de primario para la emisión ya fue ingresada ...Verifique");
    fill({{"VALORX", "estreno12"}, {"CODCLI", "120001"}});
    // For shares the amount field counts units, not money: 10,000 shares at 20 are worth
    // 200,000.00. The record then carries the count in VALNOM and leaves FECVEN empty.
    EXPECT_EQ(textos({"lblPrecio", "lblMonto", "VALNOM", "VALTRA"}), "Precio $|No. Acciones|10,000|200,000.00");
    mirar("acciones");
    EXPECT_EQ(aceptar(), con(kVenta, {{"CODMER", "1"},
                                      {"CODTIT", "ESTRENO"},
                                      {"CODEMI", "5"},
                                      {"VALNOM", "10000"},
                                      {"PRECIO", "20"},
                                      {"FECVEN", ""}}));
    EXPECT_EQ(accion(), "Ingreso de orden de venta de accionario primario normal :: Emision:ESTRENO12 T+:2 "
                        "Precio:20.000000 Acciones:10000 Vigencia:" +
                            kVende);
}

TEST_F(OrdenesPrimarias, APurchaseTakesPartOfANormalSaleAndAllOfAnAuctionSale) {
    verPizarra("OPER12");
    responder("PUERTOA");
    EXPECT_EQ(window().caption(), " KOB - DAzezivod - Ingreso Compra Normal");
    EXPECT_EQ(focused(), "VALNOM");
    // The sale has 500,000 available, so 501,000 is one step too many.
    EXPECT_EQ(rechazo("VALNOM", "501000"), "No existe suficiente disponibilidad ...Verifique");
    fill({{"VALNOM", "40000"}, {"CODSEC", "30"}});
    mirar("compra");
    // Only a sector was given, without a client. The text fields of the account go out empty, but
    // its number and the commission go out as 0.
    EXPECT_EQ(aceptar(), con(kCompra, {{"NUMORD", "12"},
                                       {"CSERIE", "A"},
                                       {"VALNOM", "40000"},
                                       {"CODCLI", ""},
                                       {"CTACLI", ""},
                                       {"CTACOD", "0"},
                                       {"CTATCU", ""},
                                       {"COMCCB", "0"}}));
    EXPECT_EQ(accion(),
              "Ingreso de orden de compra de primario normal para calzar con orden de venta No 12 del 05/03/2025 "
              ":: Emision:PUERTOA T+:2 Precio:100.000000 Monto:40000.00 Vigencia:05/03/2025 Cliente: Sector:30 "
              "Cuenta: Comision:0.000000");
    // Taking part of a sale leaves the rest on offer: 500,000 - 40,000 = 460,000.
    EXPECT_EQ(exchange.value("select ttr_valnop from ttr_ordenes where ttr_numord=12"), 460000);

    responder("PUERTOB");
    // VALNOM is not among the open fields, because an auction sale is bought whole.
    EXPECT_EQ(abiertos(), "CODCLI CODSEC CTACLI CTACOD CTATCU COMCCB");
    fill({{"CODCLI", "120001"}});
    // The exchange turns down the next order. The failure is shown and logged, and the window
    // keeps its data: the acceptance below succeeds without filling anything again.
    exchange.replyNext(31);
    press(Qt::Key_F10);
    EXPECT_EQ(boxes.take().text, "Operación no realizada. Oferta  No 13 del 05/03/2025 no está disponible");
    EXPECT_THAT(accion(), HasText("Op.Especial:No :: ERR-31: "));
    EXPECT_EQ(aceptar(), con(kCompra, {{"CODOPE", "33"},
                                       {"NUMORD", "13"},
                                       {"MODNEG", "R"},
                                       {"CSERIE", "B"},
                                       {"VALNOM", "200000"},
                                       {"OP_ESP", "0"}}));
    EXPECT_EQ(accion(),
              "Ingreso de orden de compra de primario remate para calzar con orden de venta No 13 del 05/03/2025 "
              ":: Emision:PUERTOB T+:2 Precio:100.000000 Monto:200000.00 Vigencia:05/03/2025" +
                  kCompraElCliente + " Op.Especial:No");
}

TEST_F(OrdenesPrimarias, AnAuctionSaleACrossedAuctionAndACrossFromTheMenu) {
    enterMarket("OPER12");
    nueva();
    click("REMATE");
    fill({{"CODCCP", "14"}, {"VALORX", "remate12"}, {"VALNOM", "25000"}, {"CODCLI", "120001"}});
    mirar("remate");
    EXPECT_EQ(aceptar(), con(kEspecial, {{"MODNEG", "R"}, {"CODTIT", "REMATE"}, {"CODCCP", "14"}}));
    EXPECT_EQ(exchange.lastLogRow().origin, "KOB - DAzezivod - Ingreso Venta Remate");
    EXPECT_EQ(accion(), "Ingreso de orden de venta de primario remate :: Emision:REMATE12 T+:2 Precio:100.000000 "
                        "Monto:25000.00 Vigencia:05/03/2025" +
                            kVende + " Contraparte:14 Op.Especial:No");

    nueva();
    click("REMATE");
    // Turns the sale into a crossed operation, where one record carries both sides: the buyer's
    // client, sector and account go in the second set of fields.
    click("OptCVC(1)");
    fill({{"VALORX", "remate12"}, {"VALNOM", "25000"}, {"CODCLI", "120001"}, {"CODCLC", "120006"}});
    mirar("remate_cruzado");
    // Kept as a variable because the cross from the menu, further down, differs from it in only a
    // few fields.
    const Fields cruce = con(kEspecial, {{"CODOPE", "6"},
                                         {"TIPORD", "*"},
                                         {"MODNEG", "R"},
                                         {"CODTIT", "REMATE"},
                                         {"CODSE1", "31"},
                                         {"CTACLC", "12"},
                                         {"CTACOC", "3101"},
                                         {"CTATCC", "03"},
                                         {"COMCCC", ".25"},
                                         {"CODCLC", "120006"}});
    EXPECT_EQ(aceptar(), cruce);
    EXPECT_EQ(exchange.lastLogRow().origin, "KOB - DAzezivod - Ingreso Operacion Cruzada Remate ");
    EXPECT_THAT(accion(), HasText("Ingreso de operacion cruzada de primario remate :: Emision:REMATE12 "));

    menu("Cruces_Primario");
    EXPECT_EQ(window().caption(), " KOB - DAzezivod - Ingreso Operación Cruzada Cruce");
    fill({{"VALORX", "cruce12"}});
    EXPECT_EQ(rechazo("VALNOM", "5000"),
              "El monto ingresado es menor al monto mínimo ($10,000.00) para cruces ...Verifique");
    // Marking the special operation lifts the minimum: the 5,000 just refused is accepted next.
    // The mark can't be taken back, as the box is disabled once clicked.
    click("BANDER");
    EXPECT_FALSE(control("BANDER").enabled());
    fill({{"VALNOM", "5000"}, {"CODCLI", "120001"}, {"CODSE1", "31"}});
    mirar("cruce");
    // The buyer gave only sector 31, so its client and account are overridden back to empty and
    // its numbers to 0.
    EXPECT_EQ(aceptar(), con(cruce, {{"MODNEG", "C"},
                                     {"CODTIT", "CRUCE"},
                                     {"VALNOM", "5000"},
                                     {"OP_ESP", "1"},
                                     {"CTACLC", ""},
                                     {"CTACOC", "0"},
                                     {"CTATCC", ""},
                                     {"COMCCC", "0"},
                                     {"CODCLC", ""}}));
    EXPECT_EQ(accion(), "Ingreso de operacion cruzada de primario cruce :: Emision:CRUCE12 T+:2 Precio:100.000000 "
                        "Monto:5000.00 Vigencia:05/03/2025 Cliente Venta:120001 Sector:30 Cuenta:12 1001 03 "
                        "Comision:0.500000 Cliente Compra: Sector:31 Cuenta: Comision:0.000000 Op.Especial:Si");
}

TEST_F(OrdenesPrimarias, AShareAuctionIsWorthAtLeastItsMinimum) {
    // This price puts 100 shares just under the 2,000.00 minimum: 100 x 19.9999 = 1,999.99. With
    // 101 the value is 2,019.9899, shown as 2,019.99.
    cambiar("ESTRENO12", "ttr_modneg = 'R', ttr_precio = 19.9999");
    signIn("OPER12");
    nueva();
    click("REMATE");
    fill({{"VALORX", "estreno12"}});
    EXPECT_EQ(textos({"lblPrecio", "lblMonto", "FECVEN"}), "Precio $|No. Acciones|");
    EXPECT_EQ(rechazo("VALNOM", "100"),
              "El monto ingresado es menor al monto mínimo ($2,000.00) para remate ...Verifique");
    // A refused amount is wiped and the value computed from it goes back to 0.
    EXPECT_EQ(textos({"VALNOM", "VALTRA"}), "|0");
    fill({{"VALNOM", "101"}, {"CODCLI", "120001"}});
    EXPECT_EQ(text("VALTRA"), "2,019.99");
    EXPECT_EQ(aceptar(), con(kEspecial, {{"CODMER", "1"},
                                         {"MODNEG", "R"},
                                         {"CODTIT", "ESTRENO"},
                                         {"CODEMI", "5"},
                                         {"VALNOM", "101"},
                                         {"PRECIO", "19.9999"},
                                         {"FECVEN", ""},
                                         {"CODCCP", ""}}));
    EXPECT_EQ(accion(), "Ingreso de orden de venta de accionario primario remate :: Emision:ESTRENO12 T+:2 "
                        "Precio:19.999900 Acciones:101 Vigencia:" +
                            kVende + " Contraparte: Op.Especial:No");
}

TEST_F(OrdenesPrimarias, AnAgreedPriceIsSoldChangedAndConfirmed) {
    signIn("OPER14");
    abrir("I", "2700001");
    EXPECT_EQ(rechazo("CODCCP", "14"), "No se permite colocar la casa que vende como contraparte ...Verifique");
    fill({{"VALORX", "pacto14"}, {"VALNOM", "30000"}, {"CODCLI", "140001"}});
    // The counterparty is optional in an auction but required for an agreed price. The helper's
    // answer joins the message and the field that gets the focus.
    EXPECT_EQ(rechazoAlAceptar(), "A la oferta le falta ingresar la Casa Corredora Contraparte ...Verifique|CODCCP");
    fill({{"CODCCP", "12"}});
    mirar("convenido");
    const Fields pacto = con(kEspecial, {{"MODNEG", "P"}, {"CODTIT", "PACTO"}, {"CSERIE", "14"}});
    // House 14's own fields, laid over both the sale's record and that of its later modification.
    const Fields deLaCasa = {{"CODMIE", "OPER14"}, {"CODACB", "141"}, {"CODCCM", "14"}, {"CODCCP", "12"}};
    EXPECT_EQ(aceptar(), con(con(pacto, deLaCasa),
                             {{"CODUSU", "OPER14"}, {"VALNOM", "30000"}, {"CTACLI", "14"}, {"CODCLI", "140001"}}));
    EXPECT_THAT(accion(), HasText("venta de primario precios convenidos :: Emision:PACTO14 "));

    signIn("ADMIN");
    // Opens the modification directly with the offer handed over whole. Its number, 27, is the one
    // the purchase below has to name.
    abrir("M", "2700003",
          {.gCodMer = "p",
           .gValorx = "PACTO14",
           .gNumOrd = 27,
           .gFecOrd = kHoy,
           .gFecVen = kHoy,
           .gPlaOrd = 2,
           .gValNom = 30000,
           .gPrecio = 100,
           .gCodMie = "OPER14",
           .gCodCcm = "14",
           .gCodAcb = "141",
           .gCodCcp = "12",
           .gCodCli = "140001",
           .gCodSec = "30",
           .gCtaCli = "14",
           .gCtaCod = 1001,
           .gCtaTcu = "03"});
    fill({{"VALNOM", "25000"}});
    mirar("cambio_convenido");
    EXPECT_EQ(aceptar(), con(con(kCambio, deLaCasa), {{"NUMORD", "27"}, {"MODNEG", "P"}, {"VALNOM", "25000"}}));
    // A changed value is logged with the former one in brackets after it.
    EXPECT_THAT(accion(), HasText(" Monto:25000.00 (30000.00) Op.Especial:No :: Casa:14 "));

    enterMarket("OPER12");
    menu("Precios_Convenidos_Primario");
    press(Qt::Key_F8);
    EXPECT_EQ(window().caption(), " KOB - DAzezivod - Ingreso Compra Precios Convenidos");
    fill({{"CODCLI", "120001"}});
    // The amount of 25,000 comes from kEspecial and equals the modified one, so the purchase
    // follows the change and not the 30,000 first offered. The counterparty is now 14, the selling
    // house, where the sale named 12.
    EXPECT_EQ(aceptar(),
              con(pacto, {{"TIPORD", "C"}, {"NUMORD", "27"}, {"FECORD", kHoy}, {"COMCCB", ".25"}, {"CODCCP", "14"}}));
    EXPECT_EQ(accion(),
              "Ingreso de orden de compra de primario precios convenidos para calzar con orden de venta No 27 del "
              "05/03/2025 :: Emision:PACTO14 T+:2 Precio:100.000000 Monto:25000.00 Vigencia:05/03/2025" +
                  kCompraElCliente + " Op.Especial:No");
    press(Qt::Key_F2);
    EXPECT_EQ(window().caption(), " KOB - DAzezivod - Ingreso Venta Precios Convenidos");
}

TEST_F(OrdenesPrimarias, TheExchangeSellsASaldoForAMemberAndAHouseBuysOfIt) {
    // Applies the amortisation before the sale is entered; the sale's record and log, and later
    // the purchase's, must then carry the mark.
    amortizar("SALDO", "12");
    signIn("ADMIN");
    nueva();
    // When the exchange enters an order for a member, everything else stays closed until that
    // member is named.
    EXPECT_EQ(abiertos(), "CODMIE");
    fill({{"CODMIE", "oper12"}});
    EXPECT_EQ(focused(), "VALORX");
    EXPECT_THAT(rechazo("VALORX", "nuevo12"), HasText("debe ser menor al día de hoy"));
    // The issue must belong to the house of the member named above, which is 12.
    EXPECT_THAT(rechazo("VALORX", "saldo14"), HasText("no coincide con la que colocará la emisión"));
    // A fund's account that the member's house holds, not the exchange.
    fill({{"CODSEC", "30"}, {"CODSEC", "07"}});
    EXPECT_EQ(rechazo("CTACLI", "99"), "La cuenta debe de iniciar con 12, 1304, 1305 o 1306 ...Verifique");
    fill({{"CTACLI", "12"}, {"CTACOD", "1"}});
    EXPECT_EQ(rechazo("CTATCU", "01"),
              "El tipo de cuenta debe de ser 03 para el Sector Economico declarado...Verifique");
    // Starts the entry over but keeps the member: OPER12 isn't typed again and still goes out in
    // the record.
    press(Qt::Key_F11);
    fill({{"VALORX", "saldo12"}, {"CODCLI", "120007"}});
    mirar("saldo");
    // The lower-case letter sets a saldo apart from a first sale: n against N, and r against R
    // below. CODUSU is who enters the order and CODMIE the member it is for.
    const Fields saldo =
        con(kVenta, {{"CODUSU", "ADMIN"}, {"MODNEG", "n"}, {"CODTIT", "SALDO"}, {"CONDIC", "A"}, {"CONAMO", "1"}});
    EXPECT_EQ(aceptar(), con(saldo, {{"CODCLI", "120007"}, {"CODSEC", "40"}, {"CTACOD", "4002"}}));
    EXPECT_EQ(accion(),
              "Ingreso de orden de venta de primario normal saldo :: Emision:SALDO12 T+:2 Precio:100.000000 "
              "Monto:500000.00 Vigencia:" +
                  kVigencia +
                  " Cliente:120007 Sector:40 Cuenta:12 4002 03 Comision:0.500000 "
                  ":: Con amortización aplicada :: Casa:12 Usuario:OPER12 Agente:121 Condición:Administrador");

    nueva();
    press(Qt::Key_F9);
    doubleClickCell(column("itmCod", "GridEX1").indexOf("LIMITADO12"), "itmCod", "GridEX1");
    click("REMATE");
    EXPECT_EQ(window().caption(), "KOB - DAzezivod - Ingreso Venta Remate Saldo");
    EXPECT_FALSE(control("OptCVC(1)").visible());
    fill({{"VALORX", "saldorem12"}, {"VALNOM", "25000"}});
    // The rights checked are those of the chosen member, not of ADMIN: the same client was
    // accepted for OPER12 above.
    EXPECT_THAT(rechazo("CODCLI", "120007"), HasText("no esta autorizada a operar con Fondos de Inversión"));
    fill({{"CODCLI", "120001"}});
    // SALDOREM was not amortised, so CONAMO is 0 where the previous record had 1.
    EXPECT_EQ(aceptar(), con(saldo, {{"CODOPE", "33"},
                                     {"MODNEG", "r"},
                                     {"CODTIT", "SALDOREM"},
                                     {"PLAORD", "4"},
                                     {"VALNOM", "25000"},
                                     {"FECVEN", "23/02/2028"},
                                     {"CODMIE", "LIMITADO12"},
                                     {"CODACB", "125"},
                                     {"OP_ESP", "0"},
                                     {"CODCCP", ""},
                                     {"CONAMO", "0"}}));
    EXPECT_THAT(accion(), HasText("venta de primario remate saldo :: Emision:SALDOREM12 T+:4 "));
    EXPECT_THAT(accion(), HasText(" Contraparte: Op.Especial:No :: Casa:12 Usuario:LIMITADO12 Agente:125 Condición:"));

    verPizarra("OPER14");
    responder("SALDO12");
    EXPECT_EQ(rechazo("VALNOM", "11000"), "El monto no es multiplo  ...Verifique");
    fill({{"VALNOM", "7500"}, {"CODCLI", "140001"}});
    const Fields compra = aceptar();
    // The buyer types neither value; both come from the sale being answered. CONDIC is absent
    // because the house itself enters this order.
    EXPECT_EQ(compra.at("MODNEG") + compra.at("CONAMO"), "n1");
    EXPECT_FALSE(compra.contains("CONDIC"));
    EXPECT_TRUE(accion().endsWith("Comision:0.250000 :: Con amortización aplicada"));
}

TEST_F(OrdenesPrimarias, AModificationLogsWhatItChangesAndAnUnchangedOneSendsNothing) {
    verPizarra("ADMIN");
    clickCell(column("ttr_valorx").indexOf("PUERTOA"), "ttr_preven");
    press(Qt::Key_F6);
    clickCell(column("ttr_valorx").indexOf("PUERTOA"), "ttr_valorx");
    press(Qt::Key_F7);
    EXPECT_EQ(window().caption(), " KOB - DAzezivod - Modificación Venta Normal");
    EXPECT_EQ(abiertos(), "CODMIE PRECIO VALNOM");
    fill({{"VALNOM", "300000"}});
    // Puts the original values back, undoing the 300,000, so the acceptance finds nothing changed:
    // it says so, closes the window and sends no order.
    press(Qt::Key_F11);
    EXPECT_EQ(focused(), "PRECIO");
    press(Qt::Key_F10);
    EXPECT_EQ(boxes.take().text, "La oferta mantiene los valores originales");
    EXPECT_FALSE(abierta());
    EXPECT_THAT(exchange.orders(), IsEmpty());

    // The exchange's price moves away from the 100 the offer was made at, so the modification
    // complains as soon as it opens.
    cambiar("PUERTOA", "ttr_precio = 99.25");
    // Moves OPER14B to house 16 in both tables, which gives the seller's house a second member to
    // hand the order to.
    exchange.execute("update seg_usuario set seg_codcas = '16' where seg_codusu = 'OPER14B'");
    exchange.execute("update ttr_habil_tiex set ttr_codcas = '16' where ttr_codusu = 'OPER14B'");
    press(Qt::Key_F7);
    EXPECT_EQ(boxes.take().text, "El precio debe coincidir con el especificado en bolsa ...Verifique");
    EXPECT_EQ(focused(), "CODMIE");
    press(Qt::Key_Delete);
    press(Qt::Key_F9);
    EXPECT_THAT(column("itmCod", "GridEX1"), testing::ElementsAre("OPER14B", "OPER16"));
    press(Qt::Key_Escape);
    EXPECT_THAT(boxes.take().text, HasText("El precio debe coincidir"));
    // OPER12 exists but belongs to another house, so it is refused as not found.
    EXPECT_EQ(rechazo("CODMIE", "oper12"), "Agente corredor no encontrado. Presione F9 para Lista de Valores.");
    type("oper14b");
    // The name was typed but the field never left, so the member's agent code hasn't been fetched
    // yet. Accepting is refused until Enter completes it, after which the record can carry 142.
    EXPECT_EQ(rechazoAlAceptar(), "Los valores asociados al usuario no han sido asignados ...Presione <Enter> |CODMIE");
    press(Qt::Key_Return);
    fill({{"PRECIO", "99.25"}, {"VALNOM", "300000"}});
    EXPECT_EQ(aceptar(),
              con(kCambio, {{"VALNOM", "300000"}, {"PRECIO", " 99.25"}, {"CODMIE", "OPER14B"}, {"CODACB", "142"}}));
    // Former values appear in brackets only where something changed: price, amount, user and agent
    // have them, while the house, still 16, has none.
    EXPECT_EQ(accion(),
              "Actualización de orden de venta de primario normal No 12 del 05/03/2025 :: Emision:PUERTOA T+:2 "
              "Precio:99.250000 (100.000000) Monto:300000.00 (500000.00) :: Casa:16 Usuario:OPER14B (OPER16) "
              "Agente:142 (161) Condición:Administrador");

    // A changed auction sale keeps its counterparty and its special operation, which its record does not carry.
    OfertaEntregada remate = puerto();
    // Starts from the normal sale's offer and turns it into the auction sale, number 13, marked
    // special and with a counterparty.
    remate.gModNeg = "R", remate.gValorx = "PUERTOB", remate.gNumOrd = 13, remate.gValNom = 200000;
    remate.gOpEsp = 1, remate.gCodCcp = "14";
    abrir("M", "1201001", remate);
    EXPECT_EQ(window().caption(), " KOB - DAzezivod - Modificación Venta Remate");
    // Both marks are shown as the offer has them, yet neither is among the fields open to change.
    EXPECT_TRUE(marcada("REMATE") && marcada("BANDER"));
    EXPECT_EQ(text("CODCCP"), "14");
    EXPECT_EQ(abiertos(), "CODMIE PRECIO VALNOM");
    fill({{"VALNOM", "150000"}});
    EXPECT_EQ(aceptar(), con(kCambio, {{"NUMORD", "13"}, {"MODNEG", "R"}, {"VALNOM", "150000"}}));
    // The special operation reaches the log even though the record sent above leaves it out.
    EXPECT_EQ(accion(),
              "Actualización de orden de venta de primario remate No 13 del 05/03/2025 :: Emision:PUERTOB T+:2 "
              "Precio:100.000000 Monto:150000.00 (200000.00) Op.Especial:Si :: Casa:16 Usuario:OPER16 Agente:161 "
              "Condición:Administrador");
}

} // namespace
} // namespace kob::test
