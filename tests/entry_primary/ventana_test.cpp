/*
 * Drives the primary-market order window by keyboard and mouse, then checks the accept rules
 * without any window. The window cases sign a user in, open the window through abrir() or nueva(),
 * fill fields, and read back texts, focus, message boxes and the orders that reached the exchange.
 * ReglasPrimarias instead builds a good sale, spoils it case by case and hands it to
 * RevisarOferta(). Both kinds also spoil rows of the practice database, and such a change stays in
 * force for the cases after it unless it is put back, so the order of the cases matters.
 */
#include "primario.h"

namespace kob::test {
namespace {

using testing::ElementsAre;

using VentanaPrimaria = Primario;

// An auction open to other houses runs until kVigencia. Naming a counterparty house, or crossing
// the auction with a buyer, cuts the validity to today, and taking either back restores the long
// date.
TEST_F(VentanaPrimaria, TheValidityFollowsTheCounterpartyAndTheSideOfAnAuction) {
    signIn("OPER12");
    nueva();
    click("REMATE");
    EXPECT_EQ(focused(), "CODCCP");
    // Until an issue is accepted the amount takes no input, so the typed digit leaves no trace.
    type("VALNOM", "1");
    EXPECT_EQ(text("VALNOM"), "");
    // The accepted issue fixes the modality: REMATE is locked from here on.
    fill({{"VALORX", "remate12"}});
    EXPECT_FALSE(control("REMATE").enabled());
    EXPECT_EQ(text("FECVEN"), kVigencia);

    EXPECT_EQ(rechazo("CODCCP", "18"), "Código de casa no encontrado. Presione F9 para Lista de Valores.");
    fill({{"CODCCP", "12"}});
    EXPECT_EQ(text("FECVEN"), kHoy);
    click("CODCCP");
    press(Qt::Key_F9);
    press(Qt::Key_Delete);
    // textos() puts a bar between fields, so the expected text starts with the bar that follows
    // the emptied CODCCP.
    EXPECT_EQ(textos({"CODCCP", "FECVEN"}), '|' + kVigencia);

    click("OptCVC(1)");
    fill({{"CODCLC", "120006"}});
    EXPECT_EQ(text("FECVEN"), kHoy);
    // Going back to a plain sale drops the buyer. Of the five buyer fields just the house account,
    // 12, keeps a value.
    click("OptCVC(0)");
    EXPECT_EQ(textos(kComprador) + text("FECVEN"), "||12||" + kVigencia);
}

TEST_F(VentanaPrimaria, LeavingTheAuctionLeavesNothingOfIt) {
    signIn("OPER12");
    nueva();
    // Snapshot of the open fields, compared again once the auction has been left.
    const QString alAbrir = abiertos();
    click("REMATE");
    click("OptCVC(1)");
    fill({{"VALORX", "remate12"}, {"VALNOM", "25000"}, {"CODCLI", "120001"}});
    press(Qt::Key_F11);
    // F11 empties the issue, term, price, amount and client, but the validity and the house
    // account 12 are filled in again. The focus goes back to the issue, and Down cannot leave it
    // while it is blank.
    EXPECT_EQ(textos(kTerminos) + textos(kVendedor), "||||" + kHoy + "||12||");
    EXPECT_EQ(focused(), "VALORX");
    press(Qt::Key_Down);
    EXPECT_EQ(focused(), "VALORX");

    click("BANDER");
    click("REMATE");
    EXPECT_EQ(window().caption(), "KOB - DAzezivod - Ingreso Venta Normal");
    EXPECT_EQ(abiertos(), alAbrir);
    click("REMATE");
    // The second auction must start afresh: TIPORD has to be V, not the * of a cross, although the
    // cross option was chosen the first time.
    fill({{"VALORX", "remate12"}, {"VALNOM", "25000"}, {"CODCLI", "120001"}});
    const Fields orden = aceptar();
    EXPECT_EQ(orden.at("TIPORD") + orden.at("OP_ESP"), "V0");
}

// The house's own account, 00001 of type 01, is filled in and locked for this user, so whatever
// removes a client has to put that account back as well as clear the client's.
TEST_F(VentanaPrimaria, ARemoteHouseGetsItsOwnAccountBackWhenAClientIsClearedOrGivenUp) {
    signIn("REMOTO20");
    abrir("C", "1010003", puerto());
    EXPECT_EQ(textos(kVendedor), "||20|00001|01");
    fill({{"VALNOM", "10000"}, {"CODCLI", "200001"}});
    press(Qt::Key_F11);
    // In an answer to a resting offer F11 keeps the issue, term and price that were handed over,
    // and clears just the amount and the client.
    EXPECT_EQ(textos(kTerminos) + textos(kVendedor), "PUERTOA|2|100.000000||" + kHoy + "||20|00001|01");
    EXPECT_EQ(abiertos(), "VALNOM CODCLI CODSEC COMCCB");
    // Typing over an accepted client gives it up the same way, and the order goes out with the house's account.
    fill({{"CODCLI", "200001"}});
    EXPECT_EQ(textos(kVendedor), "200001|30|20|01001|03");
    click("CODCLI");
    // The first key over an accepted client empties the field and is itself swallowed: CODCLI ends
    // up blank, not holding the 2.
    type("2");
    EXPECT_EQ(textos(kVendedor), "||20|00001|01");
    EXPECT_EQ(abiertos(), "VALNOM CODCLI CODSEC COMCCB");
    fill({{"VALNOM", "10000"}, {"CODSEC", "01"}});
    // The order carries the account as a number, so the 00001 on the screen goes out as 1.
    EXPECT_THAT(aceptar(),
                testing::IsSupersetOf(Fields{{"CODCLI", ""}, {"CTACLI", "20"}, {"CTACOD", "1"}, {"CTATCU", "01"}}));

    // So does the buyer of a crossed auction that goes back to being a sale, or whose client is typed over, or
    // that leaves with the auction.
    nueva();
    click("REMATE");
    click("OptCVC(1)");
    fill({{"CODCLC", "200006"}});
    EXPECT_EQ(textos(kComprador), "200006|31|20|03101|03");
    // Dropping the cross and choosing it again must not bring client 200006 back. CTACOC has to be
    // locked as well, or the house's account could be typed over.
    click("OptCVC(0)");
    click("OptCVC(1)");
    EXPECT_EQ(textos(kComprador), "||20|00001|01");
    EXPECT_FALSE(control("CTACOC").enabled());
    fill({{"CODCLC", "200006"}});
    click("CODCLC");
    type("2");
    EXPECT_EQ(textos(kComprador), "||20|00001|01");
    EXPECT_FALSE(control("CTACOC").enabled());
    // The first click leaves the auction and the second one enters it again.
    click("REMATE");
    click("REMATE");
    click("OptCVC(1)");
    EXPECT_EQ(textos(kComprador), "||20|00001|01");
    EXPECT_FALSE(control("CTACOC").enabled());
    press(Qt::Key_Escape);

    // Elsewhere its account is open, and one that was typed stays.
    abrir("I", "Menu1");
    fill({{"CODCLI", "200001"}, {"CTACOC", "77"}});
    press(Qt::Key_F11);
    // The two texts are joined without a bar between them: five seller fields, then five buyer
    // fields. The typed 77 is shown as 00077 and outlives F11, while the client and the account he
    // brought are gone.
    EXPECT_EQ(textos(kVendedor) + textos(kComprador), "||20||"
                                                      "||20|00077|");
    EXPECT_TRUE(control("CTACOD").enabled());
}

// Moving backwards checks the issue just as moving forwards does. After the refusal a second
// Shift+Tab still may not strand the focus outside VALORX.
TEST_F(VentanaPrimaria, ShiftTabFromTheIssueMeetsTheRelayAndComesBack) {
    signIn("OPER12");
    nueva();
    type("VALORX", "nada");
    press(Qt::Key_Backtab);
    EXPECT_EQ(boxes.take().text, "Emisión no encontrada. Presione F9 para Lista de Valores.");
    EXPECT_EQ(focused(), "VALORX");
    press(Qt::Key_Backtab);
    EXPECT_EQ(focused(), "VALORX");
}

TEST_F(VentanaPrimaria, NothingOpensUntilAMemberWithAGuaranteeIsAccepted) {
    // Three different gaps: a null guarantee flag must count as an expired guarantee, a null AFP
    // flag as no permission, and a missing row as missing parameters. None of them may pass as a
    // yes.
    exchange.execute("update ttr_habil_tiex set ttr_opegar = null where ttr_codusu = 'OPER14'");
    exchange.execute("update ttr_habil_tiex set ttr_negafp = null where ttr_codusu = 'OPER16'");
    exchange.execute("delete from ttr_habil_tiex where ttr_codusu = 'OPER14B'");
    signIn("ADMIN");
    nueva();
    EXPECT_EQ(rechazoAlAceptar(), "No se le ha asignado un agente corredor a la oferta ...Verifique|CODMIE");
    // The code with quotes in it must find nobody, which holds as long as the typed text reaches
    // the query as a value and not as part of the SQL.
    const std::pair<const char*, const char*> casos[] = {
        {"consulta12", "Agente corredor no encontrado"},   {"inactivo12", "Agente corredor no encontrado"},
        {"x' or 'a'='a", "Agente corredor no encontrado"}, {"oper14b", "los parámetros del agente corredor"},
        {"singarantia12", "Garantía para operar vencida"}, {"oper14", "Garantía para operar vencida"},
    };
    for (const auto& [miembro, motivo] : casos) {
        EXPECT_THAT(rechazo("CODMIE", miembro), HasText(motivo)) << miembro;
    }
    // F11 must not open the rest of the window while no member has been accepted.
    press(Qt::Key_F11);
    EXPECT_EQ(abiertos(), "CODMIE");

    fill({{"CODMIE", "oper16"}});
    // Once a member is accepted, F11 keeps him together with his house, 16, which the sector and
    // client rules below then go by.
    press(Qt::Key_F11);
    EXPECT_EQ(textos({"CODMIE", "CODCCM", "CTACLI"}), "OPER16|16|16");
    EXPECT_THAT(rechazo("CODSEC", "04"), HasText("no esta autorizada a operar con AFP's"));
    EXPECT_EQ(rechazo("CODCLI", "990001"), "El Cliente casa debe de iniciar con 16 ...Verifique");

    click("VALORX");
    press(Qt::Key_F9);
    press(Qt::Key_Return);
    // The list is narrowed to what the accepted member can place, here a single issue.
    EXPECT_THAT(column("emision"), ElementsAre("SALDO16"));
    doubleClickCell(0, "emision");
    fill({{"CODCLI", "160001"}});
    // The guarantee is withdrawn after the member was accepted, so the refusal shows that F10
    // looks it up again and does not rely on the earlier answer.
    exchange.execute("update ttr_habil_tiex set ttr_opegar = 'N' where ttr_codusu = 'OPER16'");
    EXPECT_THAT(rechazoAlAceptar(), HasText("Garantía para operar vencida"));

    // A member who cannot be looked up is no member: one box, and nothing goes out.
    exchange.execute("alter table ttr_grupo_rol rename to perdida");
    press(Qt::Key_F10);
    EXPECT_EQ(boxes.take().title, "Error de sistema");
    EXPECT_FALSE(boxes.any());
    EXPECT_TRUE(abierta());
    EXPECT_THAT(exchange.orders(), testing::IsEmpty());
    EXPECT_EQ(ctx.gError, "S");
}

TEST_F(VentanaPrimaria, AnIssueThatCannotBePlacedIsRefusedOnLeavingItsField) {
    signIn("OPER12");
    // Keeps a good copy of the row, from which each case puts its one spoilt column back.
    exchange.execute("create table original as select * from ttr_emisiones where ttr_valorx = 'NUEVO12'");
    nueva();
    // The placing date is today, Wednesday 5 March 2025. Adding 3 days gives a Saturday, and
    // adding 14 gives the 19th, a holiday. Adding 8 gives Thursday the 13th, which is a working
    // day but the sixth one after today (6, 7, 10, 11, 12, 13), hence T+6 against a limit of 5.
    const std::tuple<QString, const char*, const char*> casos[] = {
        {"ttr_modneg", "'R'", "Emisión no encontrada. Presione F9"},
        {"ttr_tipren", "null", "sobre el tipo de valor"},
        {"ttr_f_colo", "null", "no se ha definido...Verifique"},
        {"ttr_f_colo", "ttr_f_colo - 1", "no es hoy"},
        {"ttr_f_emis", "ttr_f_colo - 1", "La fecha de emisión es inválida"},
        {"ttr_f_emis", "ttr_f_colo + 3", "La fecha de emisión debe ser dia habil"},
        {"ttr_f_emis", "ttr_f_colo + 14", "La fecha de emisión debe ser dia habil"},
        {"ttr_f_emis", "ttr_f_colo + 8", "(T+6) es invalido. El valor debe estar en el rango de [0 - 5]"},
        {"ttr_f_vent", "ttr_f_emis", "La fecha de vencimiento de la emisión es inválida"},
        {"ttr_dispob", "null", "no tiene monto disponible"},
        {"ttr_dispob", "5500", "en bolsa para la emisión no es multiplo"},
        {"ttr_dispob", "4000", "en bolsa para la emisión es menor al monto mínimo"},
        {"ttr_precio", "0", "no tiene definido el precio base"},
        {"ttr_minkob", "0", "Múltiplo y/o Mínimo válido para la negociación"},
    };
    for (const auto& [columna, valor, motivo] : casos) {
        cambiar("NUEVO12", columna + " = " + valor);
        EXPECT_THAT(rechazo("VALORX", "nuevo12"), HasText(motivo));
        EXPECT_EQ(textos(kTerminos), "||||");
        cambiar("NUEVO12", columna + " = (select " + columna + " from original)");
    }

    // The block list is keyed by title and series together, so the series becomes UN to give the
    // key ESTRENOUN.
    exchange.execute("update ttr_emisiones set ttr_cserie = 'UN' where ttr_valorx = 'ESTRENO12'");
    exchange.execute("insert into ttr_emision_blq values ('ESTRENOUN', 'ESTRENO', 'UN')");
    EXPECT_THAT(rechazo("VALORX", "estreno"), HasText("se encuentra bloqueada"));
    EXPECT_EQ(accion(), "Se intento ingresar la emisión ESTRENOUN y se encuentra bloqueada por el administrador");

    // If the block list cannot be read the issue must not count as unblocked: it stays unaccepted,
    // and F10 then refuses for want of its data.
    exchange.execute("alter table ttr_emision_blq rename to perdida");
    fill({{"VALORX", "nuevo12"}});
    EXPECT_EQ(boxes.take().title, "Error de sistema");
    EXPECT_THAT(rechazoAlAceptar(), HasText("a la emisión no han sido asignados"));
}

TEST_F(VentanaPrimaria, AHandedOverOfferThatCannotBeMendedClosesTheWindow) {
    using Entrega = OfertaEntregada;
    // Each case spoils one point of the good sale from puerto(). PUERTOB is not found as a normal
    // issue, yet as an auction it gets as far as the amount, where 19,000 misses the 20,000
    // minimum.
    const std::tuple<QString, void (*)(Entrega&), const char*> casos[] = {
        {"1201001", [](Entrega& o) { o.gCodCcm = "18"; }, "a la que le pertenece la oferta es inválida"},
        {"1201001", [](Entrega& o) { o.gPlaOrd = 6; }, "El plazo debe estar en el rango de [0 - 5]"},
        {"1010003", [](Entrega& o) { o.gValorx = "PUERTOB"; }, "Emisión no encontrada ...Verifique"},
        {"1010003", [](Entrega& o) { o.gCodMer = "1"; }, "no es de renta variable y esta identificada"},
        {"1010003", [](Entrega& o) { o.gModNeg = "n", o.gConAmo = "1"; }, "No se debe aplicar la amortización"},
        {"1010004", [](Entrega& o) { o.gModNeg = "R", o.gValorx = "PUERTOB", o.gValNom = 19000; },
         "($20,000.00) para remate"},
    };
    // Origin 1201001 is a change made by the administrator; the other origins are answers made by
    // a house's own user.
    for (const auto& [origen, cambio, motivo] : casos) {
        const bool modifica = origen == "1201001";
        signIn(modifica ? "ADMIN" : "OPER12");
        Entrega oferta = puerto();
        cambio(oferta);
        abrir(modifica ? "M" : "C", origen, oferta);
        EXPECT_THAT(boxes.take().text, HasText(motivo));
        EXPECT_FALSE(abierta()) << motivo;
    }
}

/// What a case changes in a good sale, and the first rule of the accept command that then refuses it, if any.
struct Caso {
    std::function<void(primario::Oferta&)> cambio;
    // Null means that the order must pass.
    const char* mensaje = nullptr;
    // First field the refusal sends the focus to; empty when the rule names none.
    const char* foco = "";
};

class ReglasPrimarias : public Primario {
protected:
    using O = primario::Oferta;

    // Runs each change on an order built anew from the same good sale of 25,000 at T+2, so a
    // refusal can be put down to that case's change or to rows spoilt before it.
    void comprobar(const std::vector<Caso>& casos) {
        signIn("OPER12");
        O venta{{.gModoIngreso = "I",
                 .CODMER = "p",
                 .MODNEG = "N",
                 .TIPORD = "V",
                 .derechos = {"S", "S", "S", "S"},
                 .NUMORD = 12,
                 .FECORD = hoy,
                 .MONTO = 25000}};
        venta.CODCCM = "12";
        venta.VALORX = "NUEVO12";
        venta.PLAORD = 2;
        venta.PRECIO = 100;
        venta.VALNOM = 25000;
        venta.FECVEN = hoy;
        venta.primera = venta.comprador = {"120001", "30", "12", 1001, "03"};
        // Cases may switch market parameters off. They are put back after each one, unlike the
        // database rows.
        const Parametros parametros = ctx.parametros;
        for (const Caso& caso : casos) {
            SCOPED_TRACE(&caso - casos.data());
            primario::Revision revision(venta, ctx, conexion);
            caso.cambio(revision);
            // A pass is turned into the text "pasa", so that passes and refusals go through the
            // same comparison.
            const Rechazo motivo = RevisarOferta(revision).value_or(Rechazo{"pasa"});
            EXPECT_THAT(motivo.mensaje, HasText(caso.mensaje ? caso.mensaje : "pasa"));
            EXPECT_STREQ(motivo.foco.empty() ? "" : motivo.foco.front(), caso.foco);
            ctx.parametros = parametros;
        }
    }
    static void cruce(O& o) { o.MODNEG = "C", o.TIPORD = "*", o.VALORX = "CRUCE12"; }
    static void saldo(O& o) { o.MODNEG = "n", o.TIPORD = "C", o.VALORX = "SALDO14"; }

    const QDate hoy{2025, 3, 5};
    Conexion conexion{ctx};
};

TEST_F(ReglasPrimarias, TheIssueTheTermAndTheAmount) {
    exchange.command({"parameter", "O", "HT", "N"});
    amortizar("SALDO", "14");
    // At 9.99996 a hundred shares come to 999.996, which reaches the 1,000.00 minimum for crosses
    // only once rounded; 99 shares stay near 990.
    cambiar("ESTRENO12", "ttr_modneg = 'C', ttr_precio = 9.99996");
    const auto acciones = [](O& o, int cuantas) {
        cruce(o), o.VALORX = "ESTRENO12", o.CODMER = "1", o.PRECIO = 9.99996, o.VALNOM = cuantas, o.FECVEN = Date();
    };
    // The cases that spoil rows stand last because nothing puts those rows back. In the final one
    // ttr_mulkob is still null from the case before, so it also proves that the house's permission
    // is checked ahead of the multiple. Of the amounts, 5,000 misses the 7,500 minimum set by
    // amortizar(), and 26,000 exceeds the 25,000 left in the resting order.
    comprobar({
        {[](O&) {}},
        {[&](O& o) { cruce(o), ctx.parametros.gParPC = "N"; },
         "No opera modalidad cruces en mercado primario ...Verifique"},
        {[](O& o) { o.TIPORD = "C", o.NUMORD = Number(); }, "le falta el número de la orden de venta  ...Verifique"},
        {[](O& o) { o.VALORX = "PUERTOA", o.CODCCM = "16"; }, "ya fue ingresada", "VALORX"},
        {[](O& o) { o.PLAORD = 0; }},
        {[](O& o) { cruce(o), o.PLAORD = 0; }, "fuera de horario", "PLAORD"},
        {[](O& o) { o.CONAMO = 1; }, "La amortización solo se aplica", "VALORX"},
        {[](O& o) { saldo(o); }, "Se debe aplicar la amortización", "VALORX"},
        {[](O& o) { saldo(o), o.CONAMO = 1, o.VALNOM = 5000; }, "El monto es menor al monto mínimo", "VALNOM"},
        {[](O& o) { o.PRECIO = 99; }, "El precio debe coincidir", "PRECIO"},
        {[](O& o) { o.PRECIO = 99, o.TIPORD = "C"; }},
        {[](O& o) { o.VALNOM = Number(); }, "le falta el monto  ...", "VALNOM"},
        {[](O& o) { o.VALNOM = 500500; }, "El monto no es multiplo  ...", "VALNOM"},
        {[](O& o) { o.VALNOM = 501000; }, "disponibilidad en bolsa", "VALNOM"},
        {[](O& o) { o.VALNOM = 26000, o.TIPORD = "C"; }, "No existe suficiente disponibilidad ...", "VALNOM"},
        {[&](O& o) { acciones(o, 100); }},
        {[&](O& o) { acciones(o, 99); }, "($1,000.00) para cruces", "VALNOM"},
        {[](O& o) { o.FECVEN = Date(); }, "Falta la fecha de vigencia"},
        {[&](O& o) { o.MODNEG = "R", o.VALORX = "REMATE12", o.CODCCP = "14", o.FECVEN = hoy.addDays(1); },
         "deberia ser del dia", "CODCCP"},
        {[&](O& o) { saldo(o), cambiar("SALDO14", "ttr_f_vent = ttr_f_emis"); }, "excede la vigencia de la emisión",
         "PLAORD"},
        {[&](O&) { cambiar("NUEVO12", "ttr_mulkob = 0"); }, "el Múltiplo y/o Mínimo para la negociación", "VALORX"},
        {[&](O&) { cambiar("NUEVO12", "ttr_mulkob = null"); }, "el Múltiplo y Mínimo para la negociación", "VALORX"},
        {[&](O& o) { cambiar("NUEVO12", "ttr_coloca = 'I'"), o.derechos.mTitex1 = "N"; },
         "La Casa Corredora no esta autorizada", "VALORX"},
    });
}

TEST_F(ReglasPrimarias, TheSellerAndTheBuyerHaveRulesOfTheirOwn) {
    // A sector with no account. A seller is refused for it at once, while a purchaser, or the
    // buyer of a cross, may leave it open at T+2 but not at T+0.
    const Parte sinCuenta{.sector = "30"};
    // A fund whose account belongs to 77, not to house 12. It is refused as the seller but passes
    // as the buyer of a cross, as long as the house may deal with funds.
    const Parte fondoAjeno{"", "07", "77", 1, "01"};
    comprobar({
        {[&](O& o) { o.primera = sinCuenta; }, "el cliente de la cuenta del cliente que Vende", "CTACLI"},
        {[&](O& o) { o.primera = sinCuenta, o.TIPORD = "C"; }},
        {[&](O& o) { o.primera = sinCuenta, o.TIPORD = "C", o.PLAORD = 0; }, "del cliente que Compra", "CTACLI"},
        {[&](O& o) { cruce(o), o.comprador = sinCuenta; }},
        {[&](O& o) { cruce(o), o.comprador = sinCuenta, o.PLAORD = 0; }, "del cliente que compra", "CODSE1"},
        {[&](O& o) { o.primera = fondoAjeno; }, "debe ser 12, 1304, 1305 y 1306", "CTACLI"},
        {[&](O& o) { cruce(o), o.comprador = fondoAjeno; }},
        {[&](O& o) { cruce(o), o.comprador = fondoAjeno, o.derechos.mNegAfp = "N"; }, "Fondos de Inversión", "CODSE1"},
        {[](O& o) {
             cruce(o), o.primera = {"", "01", "12", 1, "01"}, o.comprador.sector = "02";
         },
         "Cuenta Propia", "CODSE1"},
        {[](O& o) { cruce(o), o.comprador.correlativo = 9; }, "del cliente casa no corresponde", "CODCLC"},
    });
}

} // namespace
} // namespace kob::test
