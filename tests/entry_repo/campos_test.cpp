/*
 * Checks what the repo window does as its fields are left: which values it refuses, what it
 * empties and where the focus ends up. The cases type through fill() or expectOnLeaving(), then
 * compare the message box, the field texts and the two client blocks. Most of the date cases count
 * from Wednesday 5 March 2025, so their day numbers are chosen to land on a weekend, a holiday or
 * the day next to a limit. The last groups cover how the sell, buy and cross keys move a client
 * between blocks, and how a client's sector and account restrict one another.
 */
#include "entry_repo/reporto.h"

namespace kob::test {
namespace {

// A client block with nothing typed in it: just the house account, 12, is filled.
constexpr const char* kVacio = "||12#|||";
// The exclamation mark after a code shows that it was accepted, not merely typed.
constexpr const char* kCompradorAceptado = "120001!|30#|12#|01001#|03#|0.250000";
constexpr const char* kExcedeElTitulo =
    "Número de días a reportar excede la vigencia del título individual ...Verifique";

class CamposDeReporto : public Reporto {
protected:
    /// Types into the field and leaves it. With a refusal the field must be emptied and keep the focus.
    void expectOnLeaving(const QString& field, const QString& typed, const QString& refusal = {}) {
        SCOPED_TRACE((field + ' ' + typed).toStdString());
        fill({{field, typed}});
        if (refusal.isEmpty()) {
            // Compares the box's text instead of asserting that there is none, so a failure prints
            // the unexpected message and the box is taken away before the next case.
            EXPECT_EQ(boxes.any() ? boxes.take().text : "", "");
            return;
        }
        EXPECT_THAT(boxes.take().text, HasText(refusal));
        EXPECT_EQ(text(field), "");
        EXPECT_EQ(focused(), field);
    }
    // F11 first, so that no term of the case before takes part in the checks of the next one.
    void startOver(const QString& issue, const QString& settlement = "0") {
        press(Qt::Key_F11);
        fill({{"VALORX", issue}, {"PLALIQ", settlement}});
    }
};

TEST_F(CamposDeReporto, TheIssue) {
    openNew("V");
    expectOnLeaving("VALORX", "nada", "Emisión no encontrada. Presione F9 para Lista de Valores.");
    expectOnLeaving("VALORX", "preferente", "Emisión no encontrada. Presione F9");
    expectOnLeaving("VALORX", "bloqueada", "se encuentra bloqueada por el administrador. Comuníquese");
    expectLogged("Se intento ingresar la emisión BLOQUEADA--- y se encuentra bloqueada por el administrador", "2");
    ctx.usuario.gTitex1 = ctx.usuario.gRepAcc = "N";
    expectOnLeaving("VALORX", "externo", "La Casa Corredora no esta autorizada a operar con emisiones extranjeras");
    // The house's permission is still off here, yet the agent's message is expected, so the agent
    // is checked before the house.
    ctx.usuario.gTitex2 = "N";
    expectOnLeaving("VALORX", "externo", "El Agente Corredor no esta autorizado");
    expectOnLeaving("VALORX", "accion",
                    "La Casa corredora no esta autorizada a operar en reportos con acciones ... Verifique ");

    fill({{"VALORX", "certi"}});
    EXPECT_EQ(focused(), "NUMTIT");
    fill({{"NUMTIT", "5001"}});
    click("VALORX");
    // On an accepted issue F9 opens no list: the caption is still the window's own. Once the first
    // key has emptied the field, the same F9 opens it.
    press(Qt::Key_F9);
    EXPECT_EQ(window().caption(), "KOB - RAvevazid -  Ingreso de Oferta");
    type("x");
    // The x is swallowed while giving the issue up, and the reference title goes with it, because
    // NUMTIT belongs to issues such as CERTI.
    EXPECT_EQ(state({"VALORX", "NUMTIT"}), "|");
    EXPECT_FALSE(control("NUMTIT").visible());

    press(Qt::Key_F9);
    type("letra");
    press(Qt::Key_Return);
    doubleClickCell(0, "emision");
    EXPECT_EQ(state({"VALORX"}), "LETRAA!");
    EXPECT_EQ(focused(), "PLALIQ");
}

TEST_F(CamposDeReporto, UpFromTheFieldAfterTheIssueMeetsTheRelayAndComesBack) {
    openNew("V");
    fill({{"VALORX", "certi"}});
    EXPECT_EQ(focused(), "NUMTIT");
    press(Qt::Key_Up);
    EXPECT_EQ(focused(), "NUMTIT");

    press(Qt::Key_F11);
    fill({{"VALORX", "bono"}});
    EXPECT_EQ(focused(), "PLALIQ");
    // The 3 has not been checked yet; moving up has to check it just as moving on would.
    type("PLALIQ", "3");
    press(Qt::Key_Up);
    EXPECT_EQ(boxes.take().text, "El plazo debe estar en el rango de [0 - 2] ...Verifique");
    EXPECT_EQ(focused(), "PLALIQ");
    type("PLALIQ", "0");
    press(Qt::Key_Up);
    // Neither arrow may reach the side options, where it could turn the sale into something else.
    press(Qt::Key_Left);
    EXPECT_EQ(focused(), "PLALIQ");
    EXPECT_TRUE(control<ui::Option>("OptVenta").selected());
}

// The repurchase falls on today plus the settlement term plus the days. For BONO, 0 and 3 give
// Saturday the 8th, 2 and 2 give Sunday the 9th, and 1 and 13 give the holiday on the 19th.
// LITORAL B's Saturday amortisation counts as Monday the 10th, so 5 days pass and 6 do not. Its 12
// days end on Monday the 17th, which would pass if the row listed first were taken instead of the
// earliest. BONO's own row, marked 5 where the others have 1, must not limit it.
TEST_F(CamposDeReporto, TheRepurchaseDate) {
    // LITORAL B amortises on a Saturday and, listed before that, on the Sunday a week later.
    exchange.execute("insert into ttr_amortiza values ('LITORAL','B','2025-03-16',1), ('LITORAL','B','2025-03-08',1),"
                     " ('BONO','---','2025-03-06',5)");
    // The 19th is a holiday, so the due date moves to the 20th: 15 days just fit and 16 do not.
    exchange.execute("update ttr_emisiones set ttr_f_vent='2025-03-19' where ttr_codtit='LETRA'");
    const char* amortises = "excede la fecha de la próxima amortización de la emisión";
    const struct {
        const char *issue, *settlement, *days, *refusal = "";
    } cases[] = {
        {"bono", "0", "1", "Número de días a reportar debe estar en el rango de [2 - 45] ... Verifique"},
        {"bono", "0", "46", "[2 - 45]"},
        {"bono", "0", "2"},
        {"bono", "2", "45"},
        {"bono", "0", "3", "La fecha de recompra de la oferta es Sábado ...Verifique"},
        {"bono", "2", "2", "La fecha de recompra de la oferta es Domingo ...Verifique"},
        {"bono", "1", "13", "La fecha de recompra de la oferta es día feriado ...Verifique"},
        {"amorta", "0", "7"},
        {"amorta", "1", "7", amortises},
        {"litoralb", "0", "5"},
        {"litoralb", "0", "6", amortises},
        {"litoralb", "0", "12", amortises},
        {"letraa", "0", "15"},
        {"letraa", "0", "16", "Número de días a reportar excede la vigencia de la emisión ...Verifique"},
    };
    openNew("C");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.issue);
        startOver(c.issue, c.settlement);
        expectOnLeaving("PLAORD", c.days, c.refusal);
    }
    // With this parameter off amortisations no longer limit the term: 8 days end on the 13th, the
    // date refused above.
    ctx.parametros.gParPA = "N";
    startOver("amorta");
    expectOnLeaving("PLAORD", "8");
}

TEST_F(CamposDeReporto, TheSettlementTermSkipsTheWeekendAndChecksTheRepurchaseAgain) {
    // A Thursday, so that two settlement days cross the weekend.
    ctx.mercado.gFechaServidor = QDate(2025, 3, 6);
    openNew("C");
    fill({{"PLAORD", "5"}, {"PLALIQ", "3"}});
    EXPECT_EQ(boxes.take().text, "El plazo debe estar en el rango de [0 - 2] ...Verifique");
    EXPECT_EQ(focused(), "PLALIQ");
    // Unlike most refused fields, the settlement term keeps what was typed.
    EXPECT_EQ(text("PLALIQ"), "3");

    // Two working days from Thursday the 6th lead to Monday the 10th, and 5 more days to Saturday
    // the 15th. Counting calendar days would give Thursday the 13th and no refusal. The settlement
    // itself is good, so it is the days that are emptied.
    fill({{"PLALIQ", "2"}});
    EXPECT_EQ(boxes.take().text, "La fecha de recompra de la oferta es Sábado ...Verifique");
    EXPECT_EQ(state({"PLALIQ", "PLAORD"}), "2|");
    EXPECT_EQ(focused(), "PLAORD");

    type("PLALIQ", "3");
    fill({{"PLAORD", "7"}});
    EXPECT_EQ(boxes.take().text, "El plazo de liquidación debe estar en el rango de [0 - 2] ...Verifique");
    // The same bad settlement now gets a different message, and this time it is emptied while the
    // 7 days stay.
    EXPECT_EQ(state({"PLALIQ", "PLAORD"}), "|7");
}

TEST_F(CamposDeReporto, TheReferenceTitle) {
    openNew("V");
    // The faults pile up on title 5002, since no update is undone. The missing rate is reported
    // although the period is still 0, and the due date although the rate is still 0, so the order
    // of checks is due date, rate, period.
    const std::pair<const char*, const char*> faults[] = {
        {"tmv_period='7'", "El Período de pago de intereses del titulo de referencia es inválido"},
        {"tmv_period='0'", "no tiene período de pago de intereses"},
        {"tmv_tasvig=0", "no tiene tasa vigente"},
        {"tmv_fecven='2025-03-05'", "debe ser mayor a la fecha del sistema"},
        {"tmv_fecven=null", "no tiene fecha de vencimiento"},
    };
    startOver("certi");
    for (const auto& [fault, refusal] : faults) {
        exchange.execute(db::Sql("update tmv_tit_ind set") + fault + "where tmv_numtit=5002");
        expectOnLeaving("NUMTIT", "5002", refusal);
    }

    // It falls due on Saturday 15, so a repo may end on Monday 17, settlement days included.
    exchange.execute("update tmv_tit_ind set tmv_fecven='2025-03-15' where tmv_numtit=5003");
    // Settling on the 7th plus 11 days gives the 18th, one day past the limit. Settling on the 6th
    // gives the 17th, which fits, and a twelfth day breaks the rule again, this time from the days
    // field.
    fill({{"PLALIQ", "2"}, {"PLAORD", "11"}});
    expectOnLeaving("NUMTIT", "5003", kExcedeElTitulo);
    fill({{"PLALIQ", "1"}});
    expectOnLeaving("NUMTIT", "5003");
    expectOnLeaving("PLAORD", "12", kExcedeElTitulo);

    startOver("pagare");
    expectOnLeaving("NUMTIT", "6001");
    EXPECT_EQ(state({"NUMTIT"}), "6001!");
}

TEST_F(CamposDeReporto, TheSideKeysMoveTheClientToItsBlock) {
    openNew("C");
    fill({{"CODCLI", "120001"}});
    // The client of a purchase is a buyer, so turning it into a cross moves him to the second
    // block and leaves the seller's empty.
    press(Qt::Key_F9);
    EXPECT_EQ(firstBlock(), kVacio);
    EXPECT_EQ(buyerBlock(), kCompradorAceptado);
    EXPECT_EQ(text("LblEtiqueta7"), "Cuenta");

    fill({{"CODCLI", "120006"}});
    click("RENDIM");
    // Back to a purchase: the buyer returns to the first block and the seller is dropped.
    press(Qt::Key_F7);
    EXPECT_EQ(firstBlock(), kCompradorAceptado);
    EXPECT_FALSE(control("CODCLC").visible());

    // Between a purchase and a sale there is no block to move to, so the client is dropped.
    press(Qt::Key_F8);
    EXPECT_EQ(firstBlock(), kVacio);
    fill({{"CODCLI", "120006"}});
    click("OptCruzada");
    fill({{"CODCLC", "120001"}});
    // A seller already stands in the first block, so he stays there and the buyer goes.
    click("OptVenta");
    EXPECT_EQ(firstBlock(), "120006!|31#|12#|03101#|03#|0.500000");
    EXPECT_EQ(buyerBlock(), kVacio);

    // A buyer that was never accepted does not inherit the seller's mark.
    press(Qt::Key_F9);
    fill({{"CODCLC", "129999"}});
    press(Qt::Key_F7);
    EXPECT_EQ(firstBlock(), "129999||12#|||");

    fillTerms();
    press(Qt::Key_F11);
    EXPECT_EQ(firstBlock(), kVacio);
    EXPECT_EQ(state({"VALORX", "PLALIQ", "PLAORD", "RENDIM", "VALNOM", "FECVEN"}), "|||||05/03/2025");
    EXPECT_EQ(focused(), "VALORX");
    press(Qt::Key_Escape);
    EXPECT_FALSE(isOpen());
}

TEST_F(CamposDeReporto, TheClient) {
    // Gives both clients an account holder other than the house. Their sectors allow different
    // holders, hence the two messages.
    exchange.execute("update ttr_cuenta_cli set ttr_ctacli='1399' where ttr_codcli in ('120005','120006')");
    openNew("*");
    fill({{"VALORX", "bono"}});
    expectOnLeaving("CODCLI", "12001", "El Cliente casa debe tener 6 dígitos ...Verifique");
    expectOnLeaving("CODCLI", "140001", "El Cliente casa debe de iniciar con 12 ...Verifique");
    expectOnLeaving("CODCLI", "120006", "El cliente de la cuenta debe ser 12 para el sector");
    expectOnLeaving("CODCLI", "120005", "El cliente de la cuenta debe ser 12, 1304, 1305 o 1306 para el sector");
    expectOnLeaving("CODCLC", "120003", "no puede adquirir titulos mayores a 365 días");
    // The limit of 365 days binds the one who acquires, so the client just refused as buyer is
    // accepted as seller. He then stays in place for the rule on the pair of clients.
    expectOnLeaving("CODCLI", "120003");
    expectOnLeaving("CODCLC", "120002", "entre Cuenta Propia y Cuenta de Admon de Cartera");
    // One permission covers both pension and investment funds.
    ctx.usuario.gNegAfp = "N";
    expectOnLeaving("CODCLC", "120004", "operar con AFP's");
    expectOnLeaving("CODCLC", "120007", "operar con Fondos de Inversión");

    // After the first session only direct clients have a default account.
    ctx.mercado.gNumSesion = 2;
    expectOnLeaving("CODCLC", "120009");
    EXPECT_EQ(buyerBlock(), "120009||12#|||");
    expectOnLeaving("CODSE1", "32", "Sector Económico no encontrado. Presione F9 para Lista de Valores.");

    // With the field empty F9 opens the client list; the row picked is the one marked S as the
    // default account, and it fills the sector, account and commission.
    type("CODCLC", "");
    press(Qt::Key_F9);
    type("120001");
    press(Qt::Key_Return);
    doubleClickCell(static_cast<int>(column("ttr_ctadef").indexOf("S")), "ttr_codcli");
    EXPECT_EQ(state({"CODCLC", "CODSE1", "CTACOC"}), "120001!|30#|01001#");
    EXPECT_EQ(control<ui::NumberField>("COMCCC").value(), 0.25);
    click("CODCLC");
    // Giving up an accepted client empties his whole block, not just the code.
    press(Qt::Key_Backspace);
    EXPECT_EQ(buyerBlock(), kVacio);
}

// With activando set, the blocks recheck a client that came with an offer. A refused code must
// stay visible, where a typed one would be emptied, and in a cross the wording tells the seller
// from the buyer.
TEST_F(CamposDeReporto, AHandedOverClientIsRefusedByItsSideAndKept) {
    struct Recheck : Ventana {
        explicit Recheck(Contexto& ctx) : Ventana(ctx, {"Recheck", "", 4500, 2100}) {}
        static OfertaDelBloque cross() { return {.TIPORD = "*", .casa = "12", .activando = true}; }

        BloqueDeCliente seller{*this, this, {Pantalla::Reporto, Lado::Primero, 0, 0}, cross};
        BloqueDeCliente buyer{*this, this, {Pantalla::Reporto, Lado::CompradorDeCruce, 2100, 0}, cross};
    };
    exchange.execute("update ttr_cuenta_cli set ttr_ctacli='1399' where ttr_codcli='120006'");
    const struct {
        const char *field, *code, *refusal;
    } cases[] = {
        {"CODCLI", "140001", "El Cliente casa que vende debe de iniciar con 12"},
        {"CODCLC", "140001", "El Cliente casa debe de iniciar con 12"},
        {"CODCLC", "1200", "El Cliente casa que compra debe tener 6 dígitos"},
        {"CODCLI", "120006", "El cliente de la cuenta de la venta debe ser 12 para"},
        {"CODCLC", "120006", "El cliente de la cuenta de la compra debe ser 12 para"},
    };
    open<Recheck>();
    for (const auto& c : cases) {
        fill({{c.field, c.code}});
        EXPECT_THAT(boxes.take().text, HasText(c.refusal));
        EXPECT_EQ(text(c.field), c.code);
    }
}

TEST_F(CamposDeReporto, ATypedSectorAndAccount) {
    openNew("C");
    fill({{"CODSEC", "30"}});
    EXPECT_EQ(focused(), "CTACOD");
    // Sector and account type are checked against each other from either end: type 1 fails for
    // sector 30, and once type 3 stands, sector 01 fails.
    expectOnLeaving("CTATCU", "1", "El tipo de cuenta no corresponde al Sector Economico declarado...Verifique");
    expectOnLeaving("CTATCU", "3");
    expectOnLeaving("CODSEC", "01", "El Sector Economico no corresponde al tipo de cuenta declarada ...Verifique");

    // For a fund the account holder is open and has to be filled in: Return does not get past it
    // while it is blank.
    fill({{"CODSEC", "07"}});
    EXPECT_EQ(focused(), "CTACLI");
    press(Qt::Key_Return);
    EXPECT_EQ(focused(), "CTACLI");
    expectOnLeaving("CTACLI", "1399", "La cuenta debe de iniciar con 12, 1304, 1305 o 1306 ...Verifique");
    expectOnLeaving("CTACLI", "1305");
    expectOnLeaving("CTATCU", "03", "El tipo de cuenta debe de ser 01 para el Sector Economico declarado...Verifique");
    // Entering the sector again starts the account afresh, so the 1305 accepted above gives way to
    // the house's 12.
    fill({{"CODSEC", "07"}});
    EXPECT_EQ(firstBlock(), "|07|12#|||");
}

} // namespace
} // namespace kob::test
