/*
 * Checks the detail's rules by calling them directly, without opening its window. For marking,
 * expectMarks builds a fresh offer with venta, applies the change of the case and compares the
 * verdict of RevisarMarca with a fragment of the message; the other tables feed the amount, client
 * and title rules, and Contraorden, in the same manner. What a rule reads from the user, the
 * parameters or the database is set up once, ahead of the table, so the cases of one test share
 * that state.
 */
#include "market_detail/contraorden.h"
#include "market_detail/marca.h"
#include "market_detail/monto.h"
#include "market_detail/traslado.h"
#include "support/terminal.h"

namespace kob::test {
namespace {

using namespace detalle_de_mercado;

class ReglasDelDetalle : public TerminalTest {
protected:
    /// A sale that can be marked, but for what its issue says.
    static Oferta venta(const char* CODMER, const char* VALORX) {
        // These values pass the amount rules together: 10,000 pending is ten times the multiple of
        // 1,000 and above the minimum of 5,000. A case can then break one rule with one field, as
        // 10,500 is no multiple and 4,000 is under the minimum.
        return {.NUMORD = 70000,
                .FECORD = QDate(2025, 3, 5),
                .TIPORD = "V",
                .CODMER = CODMER,
                .MODNEG = "N",
                .VALORX = VALORX,
                .CODTIT = "X",
                .CSERIE = "X",
                .PLAORD = 2,
                .PRECIO = 100,
                .VALNOP = 10000,
                .MINNEG = 5000,
                .MULNEG = 1000,
                .todoONada = true,
                .PLALIQ = 0};
    }
    // Gives the offer the data of reference title 5001. The repo rules compare the date, the rate
    // and the period with that title, so a case that changes one of the three gets the refusal for
    // that one.
    static void conTitulo(Oferta& oferta) {
        oferta.T_INDV = true;
        oferta.TITREF = "5001";
        oferta.titulo = {QDate(2025, 9, 3), 5.5, "3"};
    }
    /// An empty `expected` stands for no refusal.
    static void expectRefusal(const Veredicto& veredicto, const QString& expected) {
        const QString said = veredicto ? veredicto->mensaje : QString();
        // The empty case is tested apart because every string contains the empty one: with
        // contains alone, an unexpected refusal would pass for none.
        EXPECT_TRUE(expected.isEmpty() ? said.isEmpty() : said.contains(expected))
            << "expected [" << qPrintable(expected) << "], got [" << qPrintable(said) << "]";
    }

    struct Case {
        const char* CODMER;
        const char* VALORX;
        // A plain function pointer, so a case can name conTitulo itself or give a lambda that
        // captures nothing.
        void (*change)(Oferta&);
        const char* expected;
    };
    void expectMarks(std::initializer_list<Case> cases) {
        for (const Case& c : cases) {
            // The trace is the distance from the start of the table, so a failure shows the index
            // of its case, counted from zero.
            SCOPED_TRACE(&c - cases.begin());
            // The offer is built anew for each case, so that no change reaches the next one.
            Oferta oferta = venta(c.CODMER, c.VALORX);
            c.change(oferta);
            expectRefusal(RevisarMarca(ctx, conexion, oferta), c.expected);
        }
    }

    Conexion conexion{ctx};
};

using O = Oferta&;

TEST_F(ReglasDelDetalle, MarkingPrimaryAndSecondaryOffers) {
    signIn("LIMITADO12");
    // Sets the upper end of the term: 5 days pass the range, and 6 are refused with "[0 - 5]".
    ctx.parametros.gParT2Max = 5;
    exchange.command({"parameter", "O", "HT", "N"});
    // DEPOSITO loses its rate type for the one case that marks it with a complete title and is
    // still refused.
    exchange.execute("update ttr_emisiones set ttr_tiptas=null where ttr_codtit='DEPOSITO'");
    // The order in which the rules are checked shows in the table, as the first that fails gives
    // the message. With MODNEG "R" the 10,000 of the offer fall below the auction minimum of
    // 20,000, but with CODCCP "14" as well the lack of authorisation is told instead. Title dates
    // count from the order's 5 March: with a term of 2 days, a title that falls due on 7 March is
    // already refused. For AMORTA, a term of 5 days requires CONAMO and one of 2 days forbids it.
    expectMarks({
        {"s", "BONO---", [](O) {}, ""},
        {"s", "BONO---", [](O o) { o.FECORD = {}; }, "le falta la fecha de la orden"},
        {"s", "RETIRADA---", [](O) {}, "Emisión no encontrada"},
        {"s", "EXTERNO---", [](O) {}, "El Agente Corredor no esta autorizado"},
        {"2", "BONO---", [](O) {}, "no es de Renta Variable"},
        {"p", "NUEVO14", [](O o) { o.TIPORD = "C"; }, "traslado de este tipo de orden"},
        {"s", "BONO---", [](O o) { o.todoONada = false; }, "este tipo de mercado y modalidad"},
        {"s", "BONO---", [](O o) { o.MODNEG = "R", o.CODCCP = "14"; }, "No está autorizado a negociar"},
        {"s", "BONO---", [](O o) { o.MODNEG = "R"; }, "El monto es menor al monto mínimo ($20,000.00) para remate"},
        {"s", "BONO---", [](O o) { o.MODNEG = "R", o.OP_ESP = true, o.PRECIO = 120; }, ""},
        {"s", "BONO---", [](O o) { o.OP_ESP = true, o.PRECIO = 120; }, "[90.000000% - 110.000000%]"},
        {"s", "PUERTOA", [](O o) { o.PLAORD = 3, o.PRECIO = 101; }, "No puede exceder el precio [100.000000%]"},
        {"s", "BONO---", [](O o) { o.PLAORD = 6; }, "rango de [0 - 5]"},
        {"s", "BONO---", [](O o) { o.PLAORD = 0; }, "fuera de horario"},
        {"s", "AMORTA", [](O o) { o.PLAORD = 5; }, "próxima amortización"},
        {"s", "BONO---", [](O o) { o.MULNEG = 0; }, "Múltiplo y/o Mínimo válido"},
        {"s", "BONO---", [](O o) { o.VALNOP = 10500; }, "no es multiplo"},
        {"s", "BONO---", [](O o) { o.VALNOP = 4000; }, "menor al monto mínimo ..."},
        {"s", "CERTI---", conTitulo, ""},
        {"s", "CERTI---", [](O) {}, "es un título individual y no esta"},
        {"s", "BONO---", [](O o) { o.faltaT_INDV = true; }, "identificar a un título individual"},
        {"s", "CERTI---", [](O o) { o.NO_MUL = true; }, "multiplo y esta  identificada"},
        {"s", "DEPOSITO---", conTitulo, "sobre el tipo de tasa"},
        {"s", "CERTI---", [](O o) { conTitulo(o), o.titulo.PERIOD = "7"; }, "titulo de referencia es inválido"},
        {"s", "CERTI---", [](O o) { conTitulo(o), o.titulo.F_VENT = QDate(2025, 3, 7); }, "vigencia del título"},
        {"s", "CERTI---", [](O o) { conTitulo(o), o.TIPORD = "C"; }, "vigencia del título"},
        {"p", "REMATE14", [](O) {}, "Modalidad de Negociación inválida"},
        {"p", "REMATE14", [](O o) { o.MODNEG = "r"; }, "El monto ingresado es menor al monto mínimo ($20,000.00)"},
        {"p", "NUEVO14", [](O o) { o.CONAMO = true; }, "La amortización solo se aplica"},
        {"p", "AMORTA", [](O o) { o.MODNEG = "n", o.PLAORD = 5; }, "Se debe aplicar la amortización"},
        {"p", "AMORTA", [](O o) { o.MODNEG = "n", o.CONAMO = true; }, "No se debe aplicar la amortización"},
        {"p", "NUEVO14", [](O o) { o.MINNEG = 0; }, "Minimo para la negociación"},
    });
}

TEST_F(ReglasDelDetalle, MarkingRepos) {
    signIn("LIMITADO12", "R");
    // 8 March 2025 is a Saturday. From Wednesday 5 March, a repo of 5 days ends on Monday 10 and
    // is accepted, and one of 6 ends on Tuesday 11 and is refused.
    exchange.execute("update ttr_emisiones set ttr_f_vent=to_date('08/03/2025','dd/mm/yyyy') where ttr_codtit='LETRA'");
    // On a Saturday, whose payment falls inside the repo, and, listed before it, on the Sunday before the repurchase.
    exchange.execute("insert into ttr_amortiza values ('LITORAL','B','2025-03-16',1), ('LITORAL','B','2025-03-08',1)");
    // The repurchase falls PLALIQ plus PLAORD days after 5 March: 1 + 2 gives Saturday 8 March,
    // and 0 + 14 gives 19 March, a holiday. On LITORALB, 5 days end on Monday 10 March, when the
    // amortisation of Saturday 8 is paid, and pass; 12 days end on Monday 17 March, with that
    // payment inside them, and are refused.
    expectMarks({
        {"r", "BONO---", [](O o) { o.PLAORD = 0; }, "le falta el plazo  ..."},
        {"r", "PREFERENTEUN", [](O) {}, "Emisión no encontrada"},
        {"r", "ACCIONUN", [](O) {}, "reportos con acciones"},
        {"r", "BONO---", conTitulo, "no es un título individual y esta"},
        {"r", "BONO---", [](O o) { o.faltaT_INDV = true; }, "identificar a un título individual"},
        // An issue of individual titles has no maturity, and so no days to it.
        {"r", "CERTI---", [](O o) { o.T_INDV = true, o.TIPORD = "C"; }, ""},
        {"r", "BONO---", [](O o) { o.PLAORD = 46; }, "rango de [2 - 45] ... Verifique"},
        {"r", "BONO---", [](O o) { o.PLALIQ = 3; }, "rango de [0 - 2] ...Verifique"},
        {"r", "BONO---", [](O o) { o.PLAORD = 14; }, "día feriado"},
        {"r", "BONO---", [](O o) { o.PLALIQ = 1; }, "Sábado"},
        {"r", "AMORTA", [](O o) { o.PLAORD = 8; }, "próxima amortización"},
        {"r", "LITORALB", [](O o) { o.PLAORD = 5; }, ""},
        {"r", "LITORALB", [](O o) { o.PLAORD = 12; }, "próxima amortización"},
        {"r", "LETRAA", [](O o) { o.PLAORD = 5; }, ""},
        {"r", "LETRAA", [](O o) { o.PLAORD = 6; }, "vigencia de la emisión"},
        {"r", "CERTI---", conTitulo, ""},
        {"r", "CERTI---", [](O o) { conTitulo(o), o.TITREF = "9"; }, "Título de referencia no encontrado"},
        {"r", "CERTI---", [](O o) { conTitulo(o), o.titulo.F_VENT = {}; }, "vencimiento del titulo individual no coi"},
        {"r", "CERTI---", [](O o) { conTitulo(o), o.titulo.TASVIG = 0; }, "tasa vigente del titulo individual no coi"},
        {"r", "CERTI---", [](O o) { conTitulo(o), o.titulo.PERIOD = "6"; }, "interes de titulo individual no coincide"},
    });
}

TEST_F(ReglasDelDetalle, ARepoTitleWithoutTheIssuesRateTypeIsNeitherMarkedNorDelivered) {
    signIn("OPER12", "R");
    exchange.execute("update ttr_emisiones set ttr_tiptas=null where ttr_codtit='CERTI'");
    expectMarks({{"r", "CERTI---", conTitulo, "sobre el tipo de tasa"}});

    // Against a repo purchase it is the dealer who delivers the title, so its number is typed into
    // the Pedido and the offer brings no title data of its own. The missing rate type has to be
    // noticed on this path too, with the same message as when marking.
    Oferta compra = venta("r", "CERTI---");
    compra.TIPORD = "C";
    compra.T_INDV = true;
    Pedido pedido{ctx, conexion, {.reportos = true, .TIPORD = "C", .VALORX = "CERTI---", .PLAORD = 7}, {compra}};
    pedido.NUMTIT = "5002";
    expectRefusal(RevisarPedido(pedido), "sobre el tipo de tasa");
}

TEST_F(ReglasDelDetalle, AmountsOnLeavingTheFieldAndInTheTransfer) {
    const Linea reporto{.reportos = true, .TIPORD = "V"};
    const Linea compraDeReporto{.reportos = true, .TIPORD = "C"};
    const Linea titulo{.TIPORD = "V", .CODMER = "s", .MODNEG = "N", .T_INDV = true};
    // The offer has 10,000 pending, a minimum of 5,000 and a multiple of 1,000. On a repo sale
    // 5,000 leaves 5,000 and passes, 6,000 leaves 4,000 and is refused for the rest, and 10,000 is
    // refused for reaching the whole. A repo purchase takes 9,999.5, which is no multiple and
    // leaves 0.5. An individual title can be taken whole, at 10,000, but not for 11,000.
    const std::tuple<const Linea&, double, const char*, const char*> cases[] = {
        {reporto, 5000, "", ""},
        {reporto, 10000, "mayor o igual", "mayor o igual"},
        {reporto, 5500, "El Monto no es multiplo", "Monto no es multiplo"},
        {reporto, 4000, "El monto es menor al minimo", "El nuevo monto es menor"},
        {reporto, 6000, "El saldo es menor", "El remanente es menor"},
        {compraDeReporto, 9999.5, "", ""},
        {titulo, 10000, "", ""},
        {titulo, 11000, "suficiente disponibilidad", "suficiente disponibilidad"},
        {titulo, 6000, "saldo es menor al monto minimo", "saldo es menor al monto mínimo"},
    };
    for (const auto& [linea, monto, enElCampo, enElTraslado] : cases) {
        SCOPED_TRACE(monto);
        // The same amount goes through both functions, since they must agree on what they refuse
        // although they word it differently.
        expectRefusal(RevisarCampoDeMonto(linea, venta("s", ""), monto), enElCampo);
        expectRefusal(RevisarMonto(linea, venta("s", ""), monto), enElTraslado);
    }
}

TEST_F(ReglasDelDetalle, TheClientOfATransfer) {
    signIn("LIMITADO12");
    // Each row gives whether it is a repo, the term of the marked offer, the client's side and the
    // refusal. The first two rows differ in the term alone: an empty client with sector 30 passes
    // at 2 days and is refused at 0. Sector 05 accepts an account of 14 where sector 30 does not.
    const std::tuple<bool, int, Parte, const char*> cases[] = {
        {false, 2, {"", "30"}, ""},
        {false, 0, {"", "30"}, "el cliente de la cuenta del Cliente que Compra"},
        {false, 2, {"120001", "30", "12"}, "el correlativo de cuenta del Cliente que Compra"},
        {false, 2, {"120007", "40", "12", 4002, "03"}, "Fondos de Inversión"},
        {false, 2, {"140001", "30"}, "que Compra debe de iniciar con 12"},
        {false, 2, {"120001", "30", "12", 9, "03"}, "cliente 120001 no corresponde"},
        {false, 2, {"129999", "30", "14", 9, "03"}, "especificado ...Verifique"},
        {false, 2, {"129999", "05", "14", 9, "01"}, ""},
        {false, 2, {"129999", "30", "12", 9, "01"}, "El tipo de cuenta no corresponde con"},
        {true, 7, {"", "30", "12"}, "el correlativo de cuenta del cliente que Compra"},
        {true, 7, {"", "03", "12", 9, "03"}, "No es válido"},
        {true, 7, {"", "41", "12", 9, "03"}, "Fondos de Inversión"},
        {true, 7, {"", "02", "12", 9, "02"}, "La operacion  no se puede realizar"},
    };
    for (const auto& [reportos, plazo, parte, expected] : cases) {
        // The marked offer carries nothing but its term, so a verdict here can come only from the
        // term, the client's side and the values set below, which are the same for each row.
        Pedido pedido{ctx, conexion, {.reportos = reportos, .TIPORD = "V"}, {{.PLAORD = plazo}}, parte};
        pedido.emision.TIPANO = 1;
        pedido.DV = 361;
        expectRefusal(RevisarCliente(pedido), expected);
    }
}

TEST_F(ReglasDelDetalle, APortfolioIsJudgedByEachOffersOwnTitle) {
    signIn("OPER12", "R");
    Pedido pedido{ctx, conexion, {.reportos = true, .TIPORD = "V"}, {}, {"120003", "02"}};
    pedido.emision.TIPANO = 2;
    pedido.DV = 0;
    Oferta oferta = venta("r", "CERTI---");
    conTitulo(oferta);
    for (const auto& [titulo, expected] : {std::pair{"5002", "No 70000 no se puede"}, {"9", ""}, {"5001", ""}}) {
        // Only the number changes, and oferta.titulo keeps the data of 5001 throughout, so the
        // different verdicts have to come from looking up TITREF. A title that does not exist,
        // "9", is not refused here.
        oferta.TITREF = titulo;
        expectRefusal(RevisarOferta(pedido, oferta), expected);
    }
}

// The marked offer is the same in each row, so the Linea and the typed amount alone decide.
// Auctions, whether "R" or "r", leave as operation 33 for the whole 10,000, plain primary offers
// as 32 and the others as 9. The typed 4,000 is used unless the line is all or none or has NO_MUL;
// an amount left empty, or 0 in a repo, stands for the whole.
TEST_F(ReglasDelDetalle, WhatEachCounterOrderCarriesAsItsAmount) {
    using enum CamposDeOrden::Campo;
    signIn("OPER12");
    // 10,000 pending, 4,000 typed.
    const std::tuple<Linea, Number, const char*, const char*> cases[] = {
        {{.TIPORD = "V", .CODMER = "s", .MODNEG = "R"}, 4000, "33", "10000"},
        {{.TIPORD = "V", .CODMER = "p", .MODNEG = "r"}, 4000, "33", "10000"},
        {{.TIPORD = "C", .CODMER = "s", .MODNEG = "N", .TN_IND = true}, 4000, "9", "10000"},
        {{.TIPORD = "V", .CODMER = "s", .MODNEG = "N", .T_INDV = true}, 4000, "9", "4000"},
        {{.TIPORD = "V", .CODMER = "s", .MODNEG = "N", .T_INDV = true}, {}, "9", "10000"},
        {{.TIPORD = "V", .CODMER = "s", .MODNEG = "N", .T_INDV = true, .TN_IND = true}, 4000, "9", "10000"},
        {{.TIPORD = "V", .CODMER = "s", .MODNEG = "N", .T_INDV = true, .NO_MUL = true}, 4000, "9", "10000"},
        {{.TIPORD = "V", .CODMER = "2", .MODNEG = "N", .TN_IND = true}, 4000, "9", "10000"},
        {{.TIPORD = "V", .CODMER = "p", .MODNEG = "N"}, 4000, "32", "4000"},
        {{.TIPORD = "V", .CODMER = "p", .MODNEG = "N"}, {}, "32", "10000"},
        {{.reportos = true, .TIPORD = "V"}, 4000, "9", "4000"},
        {{.reportos = true, .TIPORD = "C"}, 0, "9", "10000"},
    };
    for (const auto& [linea, tecleado, operacion, enviado] : cases) {
        // Names the case by market, modality and side, as in "sNV". The repo rows leave the first
        // two empty and show just "V" or "C".
        SCOPED_TRACE(qPrintable(linea.CODMER + linea.MODNEG + linea.TIPORD));
        Pedido pedido{ctx, conexion, linea, {venta("s", "BONO---")}};
        pedido.VALNOM = tecleado;
        const RegistroOrden orden = Contraorden(pedido, pedido.marcadas.front());
        // Comparing the two fields as one pair makes a failure print the operation along with the
        // amount.
        EXPECT_EQ(std::pair(orden[CODOPE], orden[VALNOM]), std::pair(QString(operacion), QString(enviado)));
    }

    // A repo counter-order names the first session's market in lower case, and any later one's in upper case.
    for (const auto& [sesion, mercado] : {std::pair(0, "r"), std::pair(1, "r"), std::pair(2, "R")}) {
        ctx.mercado.gNumSesion = sesion;
        const Pedido pedido{ctx, conexion, {.reportos = true, .TIPORD = "V"}, {venta("r", "BONO---")}};
        EXPECT_EQ(Contraorden(pedido, pedido.marcadas.front())[CODMER], mercado) << sesion;
    }
}

} // namespace
} // namespace kob::test
