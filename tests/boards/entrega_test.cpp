/*
 * Checks what a click on a line of the market board, or a request for a new offer, hands over to
 * the window that opens next. A case names an issue and a column; the line is read from the
 * market's state, altered in memory and given to the preparing function. That function answers
 * with a destination or a refusal and fills ctx.oferta and ctx.apertura on the way. The hand-over
 * is then flattened into one string, so that a value too many fails the test just as a missing one
 * does.
 */
#include "boards/contraoferta.h"
#include "boards/detalle_de_linea.h"
#include "boards/estado_consultas.h"
#include "support/terminal.h"

namespace kob::test {
namespace {

using namespace estado;
using enum Destino;

// Refusals are compared letter by letter, so these texts must match the program's exactly.
const char* const kFalta = "La oferta no pueden ser presentada por falta de información ...Verifique";
const char* const kMonto = "El Monto no debe de exceder de 999,999,999.99";
const char* const kSinVencimiento = "Faltan características específicas del título individual";

/// A click on a column of an issue's first line, with some of the line's values replaced.
struct Case {
    const char* issue;
    const char* column;
    // Applied to the fetched line in the order given. A value of {} empties the field, which is
    // not the same case as setting it to 0.
    std::vector<std::pair<const char*, Value>> changes;
    Destino opens;
    const char* expected; ///< What is handed over, or the refusal when nothing opens.
};

/// The values of the hand-over that are not empty or zero.
QString describe(const Contexto& ctx) {
    const OfertaEntregada& o = ctx.oferta;
    const std::pair<const char*, Value> values[] = {
        {"", ctx.apertura.gPantallaOrigen},
        {"", o.gCodMer + o.gModNeg},
        {"lado=", o.gTipOrd},
        {"", o.gValorx},
        {"orden=", o.gNumOrd},
        {"", o.gFecOrd},
        {"T+", o.gPlaOrd},
        {"liq=", o.gPlaLiq},
        {"precio=", o.gPrecio},
        {"rdto=", o.gRendim},
        {"monto=", o.gValNom},
        {"esp=", o.gOpEsp},
        {"amo=", o.gConAmo},
        {"casa=", o.gCodCcp},
        {"indv=", o.gTIndv},
        {"nomul=", o.gNoMul},
        {"vence=", o.gFVent},
        {"pago=", o.gPeriod},
        {"tasa=", o.gTasVig},
        {"tn=", o.gTnOrd},
        {"tncontra=", o.gTnOrdContra},
        {"reporto=", o.gNumOpeReporto},
        {"ref=", o.gTitRef},
        {"cdn=", o.gEsCDN},
    };
    QStringList words;
    for (const auto& [name, value] : values) {
        // Dropping zeros keeps the expected strings short, but it also means that a term of 0 days
        // shows no "T+" at all and cannot be told from a term that was not handed over.
        if (!value.isNull() && value.text() != "0") {
            words += name + value.text();
        }
    }
    return words.join(' ');
}

class Entrega : public TerminalTest {
protected:
    // Fetches the lines afresh for each case, so that changes made for one do not reach the next.
    // The issue has to be listed, because the search ends on a match; an issue with several lines
    // gives its first.
    db::Row line(const Case& c) {
        db::Recordset lines = ctx.gConexionLogin.gOpenRS(SelectEstadoMercado(ctx, {}));
        int at = 0;
        while (lines.value(at, "ttr_valorx") != c.issue) {
            ++at;
        }
        for (const auto& [key, value] : c.changes) {
            lines.setValue(at, key, value);
        }
        return lines.row(at);
    }

    // Runs the cases through one preparing function; those for details and for counteroffers share
    // the same signature. The cases run in order on the same ctx, so settings made before the call
    // hold for the whole list.
    void expect(decltype(PrepararDetalle)& prepare, const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            // What an earlier offer left must not travel with this one.
            ctx.oferta = {.gNumOrd = 99, .gTitRef = "7002", .gEsCDN = "S", .gNumOpeReporto = "901"};
            const Desenlace outcome = prepare(ctx, ctx.gConexionLogin, line(c), c.column);
            // The case is a reference into the vector, so its distance from the start is the index
            // that a failure reports.
            SCOPED_TRACE(testing::Message() << "case " << &c - cases.data() << ": " << c.issue << ' ' << c.column);
            EXPECT_EQ(outcome.destino, c.opens);
            // When nothing opens the refusal is compared instead of the hand-over. An expected ""
            // then means that the click is ignored without a message.
            EXPECT_EQ(c.opens == Ninguno ? outcome.rechazo : describe(ctx), c.expected);
        }
    }
};

// An answer takes the side opposite to the one clicked: on the buying columns of TESORO5A it
// sells, lado=V, at the buyer's 99.5, and on the selling columns it buys at 100.25. LITORALB,
// whose mode is R, is answered by its order number and date and carries no side.
TEST_F(Entrega, AnswersToSecondaryOffers) {
    signIn("OPER12");
    // The limits are tried from both sides: 999999999.99 passes and 1e9 is refused. CEMENTOUN is
    // counted in shares and has a limit and message of its own. A term of 0 is valid while -1
    // counts as missing information, as do an empty price and a quantity of 0. Columns without an
    // offer behind them are ignored in silence.
    expect(
        PrepararContraoferta,
        {
            {"TESORO5A", "ttr_canorc", {}, IngresoSecundario, "1010003 sN lado=V TESORO5A T+2 precio=99.5 monto=40000"},
            {"TESORO5A",
             "ttr_tipopv",
             {{"ttr_plaord", 0}, {"ttr_montov", 999999999.99}},
             IngresoSecundario,
             "1010003 sN lado=C TESORO5A precio=100.25 monto=999999999.99"},
            {"CEMENTOUN", "ttr_preven", {}, IngresoSecundario, "1010003 2N lado=C CEMENTOUN T+3 precio=48.5 monto=400"},
            {"DEPOSITO---",
             "ttr_preven",
             {},
             IngresoSecundario,
             "1010003 sN lado=C DEPOSITO--- T+1 precio=100.1 monto=60000 indv=1 vence=03/12/2025 pago=3 "
             "tasa=5.1 tncontra=1 ref=5101 cdn=S"},
            {"TESORO5A",
             "ttr_preven",
             {{"ttr_siesrs", 1}, {"ttr_titref", 902}},
             IngresoSecundario,
             "1010003 sN lado=C TESORO5A T+2 precio=100.25 monto=80000 reporto=902"},
            {"LITORALB",
             "ttr_preven",
             {},
             IngresoSecundario,
             "1010004 sR LITORALB orden=8 05/03/2025 T+2 precio=101 monto=75000"},
            {"LITORALB", "ttr_precom", {{"ttr_canorc", 1}}, Ninguno, ""},
            {"LITORALB", "ttr_preven", {{"ttr_modneg", "r"}}, Ninguno, ""},
            {"TESORO5A", "l2", {}, Ninguno, ""},
            {"TESORO10A", "ttr_preven", {}, Ninguno, ""},
            {"TESORO5A", "ttr_preven", {{"ttr_plaord", -1}}, Ninguno, kFalta},
            {"TESORO5A", "ttr_precom", {{"ttr_precom", {}}}, Ninguno, kFalta},
            {"CEMENTOUN", "ttr_preven", {{"ttr_valnov", 0}}, Ninguno, kFalta},
            {"TESORO5A", "ttr_precom", {{"ttr_montoc", 1e9}}, Ninguno, kMonto},
            {"CEMENTOUN",
             "ttr_precom",
             {{"ttr_valnoc", 1e9}},
             Ninguno,
             "El Número de acciones no debe de exceder de 999,999,999"},
            {"TESORO5A",
             "ttr_precom",
             {{"ttr_t_indv", 1}},
             Ninguno,
             "Las ordenes de compra de títulos individulales son de referencia"},
            {"DEPOSITO---", "ttr_preven", {{"ttr_f_vent", {}}}, Ninguno, kSinVencimiento},
            {"LITORALB", "ttr_preven", {{"ttr_t_indv", 1}, {"ttr_f_vent", {}}}, Ninguno, kSinVencimiento},
        });
    // Mode C marks an answer; new offers are expected with I.
    EXPECT_EQ(ctx.apertura.gModoIngreso, "C");

    // The case needs just its issue here, since line() does not read the column and the one
    // clicked is passed directly. The result names the controls that the entry window has to hide.
    const auto hidden = [&](const char* issue) {
        return PrepararContraoferta(ctx, ctx.gConexionLogin, line({issue}), "ttr_preven").controlesOcultos.join(' ');
    };
    EXPECT_EQ(hidden("TESORO5A"), "siCDN OptCVC(3)");
    EXPECT_EQ(hidden("DEPOSITO---"), "OptCVC(3)");
    EXPECT_EQ(hidden("LITORALB"), "");

    // With this parameter at N, the LITORALB line that was accepted above is refused with a
    // message.
    ctx.parametros.gParSR = "N";
    expect(PrepararContraoferta,
           {{"LITORALB", "ttr_preven", {}, Ninguno, "No opera modalidad remate en mercado secundario ...Verifique"}});
    // A secondary session in this state makes the same click do nothing, and no message explains
    // it.
    ctx.mercado.gEstadoSesionS = "D";
    expect(PrepararContraoferta, {{"TESORO5A", "ttr_preven", {}, Ninguno, ""}});
    signIn("REGISTRO12");
    expect(PrepararContraoferta, {{"TESORO5A", "ttr_preven", {}, Ninguno, ""}});
}

TEST_F(Entrega, AnswersToPrimaryOffersReadTheOrderAgain) {
    signIn("OPER12");
    // The number 40012 is above 32,767, so it would not survive being held in a signed 16-bit
    // integer. Both orders get ttr_op_esp and ttr_conamo set, which lets the cases show when each
    // is passed on: esp with modes R and r, amo with the lower-case n and r, and neither with N.
    exchange.execute("update ttr_ordenes set ttr_numord=40012, ttr_op_esp=1, ttr_conamo=1 where ttr_numord=12");
    exchange.execute("update ttr_ordenes set ttr_codccp='12', ttr_op_esp=1, ttr_conamo=1 where ttr_numord=13");
    // The order of the checks shows where two faults meet. With order 999 and an amount of 1e9,
    // PUERTOA in mode N is stopped by the limit, while PUERTOB in mode R is stopped because the
    // order cannot be found. Once order 13 is found, the limit applies to PUERTOB too. An amount
    // of 0 is accepted in mode n but refused in mode R.
    expect(PrepararContraoferta,
           {
               {"PUERTOA",
                "ttr_preven",
                {},
                IngresoPrimario,
                "1010003 pN PUERTOA orden=40012 05/03/2025 T+2 precio=100 monto=500000"},
               {"PUERTOA",
                "ttr_preven",
                {{"ttr_modneg", "n"}, {"ttr_montov", 0}},
                IngresoPrimario,
                "1010003 pn PUERTOA orden=40012 05/03/2025 T+2 precio=100 amo=1"},
               {"PUERTOB",
                "ttr_preven",
                {},
                IngresoPrimario,
                "1010004 pR PUERTOB orden=13 05/03/2025 T+2 precio=100 monto=200000 esp=1"},
               {"PUERTOB",
                "ttr_preven",
                {{"ttr_modneg", "r"}, {"ttr_codmer", "1"}, {"ttr_valnov", 70}},
                IngresoPrimario,
                "1010004 1r PUERTOB orden=13 05/03/2025 T+2 precio=100 monto=70 esp=1 amo=1"},
               {"PUERTOB", "ttr_preven", {{"ttr_montov", 0}}, Ninguno, kFalta},
               {"PUERTOA", "ttr_preven", {{"ttr_numorv", {}}}, Ninguno, kFalta},
               {"PUERTOA", "ttr_preven", {{"ttr_numorv", 999}, {"ttr_montov", 1e9}}, Ninguno, kMonto},
               {"PUERTOB",
                "ttr_preven",
                {{"ttr_numorv", 999}, {"ttr_montov", 1e9}},
                Ninguno,
                "Oferta no disponible ...Verifique"},
               {"PUERTOB", "ttr_preven", {{"ttr_montov", 1e9}}, Ninguno, kMonto},
           });
    // Order 13 was given to house 12 above, so the answer that was accepted for that house is now
    // refused for house 14.
    ctx.usuario.gCasa = "14";
    expect(PrepararContraoferta,
           {{"PUERTOB", "ttr_preven", {}, Ninguno, "La oferta no puede ser negociada por la casa ...Verifique"}});
    ctx.mercado.gEstadoSesionP = "C";
    expect(PrepararContraoferta, {{"PUERTOA", "ttr_preven", {}, Ninguno, ""}});
}

TEST_F(Entrega, AnswersToRepos) {
    signIn("OPER12", "R");
    // The two sides are treated differently. A buyer's yield of 5.257 is handed over as it is,
    // while a seller's 1.005 becomes 1.01; the nearest double lies just below 1.005, so rounding
    // its binary value would give 1.00. A missing settlement term is refused on the buying side
    // and left out on the selling side.
    expect(PrepararContraoferta, {
                                     {"TESORO5A",
                                      "ttr_plalic",
                                      {{"ttr_rencom", 5.257}, {"ttr_plalic", 1}},
                                      IngresoDeReportos,
                                      "1010003 lado=V TESORO5A T+7 liq=1 rdto=5.257 monto=100000"},
                                     {"TESORO5A",
                                      "ttr_canorv",
                                      {{"ttr_renven", 1.005}, {"ttr_plaliv", {}}},
                                      IngresoDeReportos,
                                      "1010003 lado=C TESORO5A T+7 rdto=1.01 monto=150000"},
                                     {"TESORO5A", "ttr_valorx", {}, Ninguno, ""},
                                     {"TESORO10A", "ttr_rencom", {}, Ninguno, kFalta},
                                     {"TESORO5A", "ttr_rencom", {{"ttr_plalic", {}}}, Ninguno, kFalta},
                                     {"TESORO5A", "ttr_renven", {{"ttr_valnov", 1e9}}, Ninguno, kMonto},
                                 });
}

TEST_F(Entrega, NewOffers) {
    const auto expectNew = [&](Desenlace (&prepare)(Contexto&), Destino opens, const char* handed) {
        // Leftovers of an earlier offer are planted and must be gone afterwards. The opening is
        // cleared, so the mode and the origin compared below can come from this call alone.
        ctx.oferta = {.gEsCDN = "S", .gNumOpeReporto = "901"};
        ctx.apertura = {};
        EXPECT_EQ(prepare(ctx).destino, opens);
        EXPECT_EQ(ctx.apertura.gModoIngreso + ' ' + describe(ctx), handed);
    };
    signIn("OPER12", "R");
    // For repos the command decides the side: C for the first and * for the second. Outside repos
    // no side is handed over.
    expectNew(PrepararCompraOVenta, IngresoDeReportos, "I 1010002 lado=C");
    expectNew(PrepararPrimariaOCruzada, IngresoDeReportos, "I 1010002 lado=*");
    signIn("OPER12");
    expectNew(PrepararCompraOVenta, IngresoSecundario, "I 1010002");
    ctx.mercado.gEstadoSesionS = "D";
    // Called directly, because a refused offer has no hand-over to compare.
    EXPECT_EQ(PrepararCompraOVenta(ctx).destino, Ninguno);

    // The exchange's administrator needs no guarantee.
    signIn("ADMIN");
    ctx.usuario.gOpeGar = "N";
    expectNew(PrepararPrimariaOCruzada, IngresoPrimario, "I 1010002");
}

TEST_F(Entrega, DetailsOfAHousesLine) {
    signIn("CONSULTA12");
    exchange.execute("update ttr_ordenes set ttr_codccp='14', ttr_op_esp=1, ttr_conamo=1 where ttr_numord=13");
    // The column picks the window: ttr_valorx opens the issue and the order counts open the
    // market. DEPOSITO--- goes to its own window as long as ttr_sicdns is set; with 0 it opens as
    // an ordinary issue and its maturity, payment and rate are handed over as well. The price
    // columns, which serve for answers, open no detail.
    expect(PrepararDetalle,
           {
               {"TESORO5A", "ttr_valorx", {}, DetalleDeEmision, "sN lado=V TESORO5A T+2 precio=100.25"},
               {"TESORO5A", "ttr_valorx", {{"ttr_canorv", 0}}, DetalleDeEmision, "sN lado=C TESORO5A T+2 precio=99.5"},
               {"PUERTOA", "ttr_valorx", {}, DetalleDeEmision, "pN lado=V orden=12 05/03/2025"},
               {"PUERTOA", "ttr_valorx", {{"ttr_canorv", {}}}, Ninguno, ""},
               {"DEPOSITO---", "ttr_valorx", {}, DetalleDeCDN, "sN lado=V DEPOSITO--- T+1 precio=100.1 tn=1"},
               {"DEPOSITO---",
                "ttr_valorx",
                {{"ttr_sicdns", 0}},
                DetalleDeEmision,
                "sN lado=V DEPOSITO--- T+1 precio=100.1 indv=1 vence=03/12/2025 pago=3 tasa=5.1 tn=1"},
               {"DEPOSITO---",
                "ttr_canorv",
                {},
                DetalleDeMercado,
                "sN lado=V DEPOSITO--- T+1 precio=100.1 indv=1 vence=03/12/2025 pago=3 tasa=5.1 tn=1"},
               {"TESORO5A",
                "ttr_canorc",
                {{"ttr_t_indv", 1}},
                DetalleDeMercado,
                "sN lado=C TESORO5A T+2 precio=99.5 indv=1"},
               {"PUERTOB", "ttr_canorv", {}, DetalleDeMercado, "pR lado=V PUERTOB orden=13 05/03/2025 esp=1 casa=14"},
               {"PUERTOB",
                "ttr_canorv",
                {{"ttr_modneg", "n"}},
                DetalleDeMercado,
                "pn lado=V PUERTOB orden=13 05/03/2025 amo=1"},
               {"PUERTOB", "ttr_canorc", {}, Ninguno, ""},
               {"TESORO5A", "ttr_preven", {}, Ninguno, ""},
           });
    EXPECT_EQ(ctx.apertura.gModoDetalle, "O");

    // Repos hand over a yield in place of a price, and the settlement term comes from the clicked
    // side: ttr_plaliv for the sale, ttr_plalic for the purchase. LITORALB has no sale, so its
    // issue opens with the purchase and its sale count does nothing.
    signIn("CONSULTA12", "R");
    expect(PrepararDetalle,
           {
               {"TESORO5A", "ttr_valorx", {}, DetalleDeEmision, "lado=V TESORO5A T+7 rdto=4.25"},
               {"LITORALB", "ttr_valorx", {}, DetalleDeEmision, "lado=C LITORALB T+28 rdto=5.1"},
               {"TESORO5A", "ttr_canorv", {{"ttr_plaliv", 2}}, DetalleDeMercado, "lado=V TESORO5A T+7 liq=2 rdto=4.25"},
               {"TESORO5A", "ttr_canorc", {{"ttr_plalic", 1}}, DetalleDeMercado, "lado=C TESORO5A T+7 liq=1 rdto=4.6"},
               {"LITORALB", "ttr_canorv", {}, Ninguno, ""},
           });
}

// For this user the line leads to a single order, so its number and date are handed over and the
// issue, term and price are left out. The mode is M, where a house's line gives O.
TEST_F(Entrega, DetailsOfTheExchangesLine) {
    signIn("MONITOR");
    expect(PrepararDetalle, {{"LITORALB", "ttr_valorx", {}, DetalleDeEmision, "sR lado=V orden=8 05/03/2025"},
                             {"TESORO10A", "ttr_valorx", {}, DetalleDeEmision, "sN lado=C orden=5 05/03/2025"},
                             {"LITORALB", "ttr_codacv", {}, Ninguno, ""}});
    EXPECT_EQ(ctx.apertura.gModoDetalle, "M");
    signIn("MONITOR", "R");
    expect(PrepararDetalle, {{"TESORO10A", "ttr_valorx", {}, DetalleDeEmision, "lado=V orden=16 05/03/2025"},
                             {"LITORALB", "ttr_valorx", {}, DetalleDeEmision, "lado=C orden=17 05/03/2025"}});
}

} // namespace
} // namespace kob::test
