/*
 * Runs RevisarOferta() over tables of cases. Each case starts from a cross that passes, usually
 * spoils one or two things in it, and states the refusal and the field that gets the focus. SPOIL
 * wraps the statements of a case into a function, which expect() applies to a fresh offer and its
 * Revision. Just one refusal comes back, so a case with two things spoiled also fixes which check
 * goes first.
 */
#include "entry_repo/revision.h"

#include "entry_repo/reporto.h"

namespace kob::test {
namespace {

using repo::Oferta;

struct Case {
    std::function<void(repo::Revision&, Oferta&)> spoil;
    const char* refusal; ///< Part of it; empty when the offer passes.
    // Field that the refusal names first for the focus; the default stands for an offer that
    // passes.
    const char* focus = "";
};

// The change may be several statements split by semicolons, or nothing at all. A comma outside
// round brackets would split the macro's argument, so a braced list with several values cannot be
// written in it; account() and name() get round that.
#define SPOIL(change) []([[maybe_unused]] repo::Revision& r, [[maybe_unused]] Oferta& o) { change; }

class RevisionDeReporto : public Reporto {
protected:
    /// Each case spoils a good cross in its own way.
    void expect(const std::vector<Case>& cases) {
        // A case may alter the user through r.ctx, which is the fixture's own context. Putting
        // this copy back after each case keeps a gOpeGar of "N", for one, from spoiling the next.
        const Usuario user = ctx.usuario;
        for (const Case& c : cases) {
            // Gives the position in the table, counted from 0. It works only while c is a
            // reference into the vector, not a copy.
            SCOPED_TRACE(testing::Message() << "case " << &c - cases.data());
            Oferta offer{.TIPORD = "*",
                         .VALORX = "BONO---",
                         .PLALIQ = 0,
                         .PLAORD = 7,
                         .RENDIM = 4.5,
                         .VALNOM = 25000,
                         .FECVEN = QDate(2025, 3, 5),
                         .parte = {"120001", "30", "12", 1001, "03"},
                         .comprador = {"120006", "31", "12", 3101, "03"}};
            // Built before the case is applied, yet the check sees the changes made to the offer
            // afterwards, so offer has to outlive it.
            repo::Revision revision{ctx, ctx.gConexionLogin, offer, QDate(2025, 3, 5)};
            c.spoil(revision, offer);
            // A pass becomes an empty message with one empty focus, so that at(0) has something to
            // read and equals the default of Case.
            const Rechazo refusal = RevisarOferta(revision).value_or(Rechazo{"", {""}});
            EXPECT_THAT(refusal.mensaje, HasText(c.refusal));
            EXPECT_STREQ(refusal.foco.at(0), c.focus) << refusal.mensaje.toStdString();
            ctx.usuario = user;
        }
    }
};

// Issue and flag have to agree: CERTI--- without T_INDV is refused, and so is BONO--- with it. A
// case that wants another issue must set VALORX after this call.
void name(Oferta& offer, const char* title) {
    offer.VALORX = "CERTI---";
    offer.emision.T_INDV = true;
    offer.NUMTIT = title;
}

// The client code stays empty, which the checks accept; they go on to sector and account.
Parte account(const char* sector, const char* holder, const char* type) {
    return {"", sector, holder, 1, type};
}

TEST_F(RevisionDeReporto, TheOfferItsIssueAndItsTerms) {
    // LETRA and ACCION both fall due on the day of the offer. LETRAA is then refused because a
    // term of 7 days exceeds its 0, while ACCIONUN passes, even without a year type.
    exchange.execute("update ttr_emisiones set ttr_f_vent='2025-03-05' where ttr_codtit in ('LETRA','ACCION')");
    exchange.execute("update ttr_emisiones set ttr_tipano=null where ttr_codtit in ('VOLCAN','ACCION')");
    exchange.execute("update ttr_emisiones set ttr_tiptas=null where ttr_codtit='CDN'");
    exchange.execute("update tmv_tit_ind set tmv_period='7' where tmv_numtit=5002");
    // Pairs show the order of the checks: a term of 46 is reported before the missing T + N, and
    // the holiday 14 days on, 19 March, before the yield of 0. Others show exemptions: title 5999
    // does not exist, which stops a cross but not a purchase.
    expect({
        {SPOIL(), ""},
        {SPOIL(r.ctx.usuario.gOpeGar = "N"; o.TIPORD = ""), "Garantía para operar vencida", "VALORX"},
        {SPOIL(r.ctx.usuario.gOpeGar = "N"; r.EsOfertaPrevia = true), ""},
        {SPOIL(r.esModificacion = true), "le falta el número de la orden  ...", "VALORX"},
        {SPOIL(r.esModificacion = true; o.NUMORD = 4), "le falta la fecha de la orden  ...", "VALORX"},
        {SPOIL(o.TIPORD = ""), "el tipo de oferta", "VALORX"},
        {SPOIL(o.FECVEN = {}), "la fecha de vigencia", "VALORX"},
        {SPOIL(o.VALORX = ""; r.emisionSinAsignar = true), "código de la emisión a negociar", "VALORX"},
        {SPOIL(r.emisionSinAsignar = true), "no han sido asignados", "VALORX"},
        {SPOIL(o.VALORX = "RETIRADA---"), "Emisión no encontrada ...", "VALORX"},
        {SPOIL(o.VALORX = "BLOQUEADA---"), "se encuentra bloqueada", "VALORX"},
        {SPOIL(o.VALORX = "ACCIONUN"; r.ctx.usuario.gRepAcc = "N"), "Ingreso Cancelado ya que", "VALORX"},
        {SPOIL(o.VALORX = "ACCIONUN"), ""},
        {SPOIL(o.emision.T_INDV = true), "no es un título individual y esta", "VALORX"},
        {SPOIL(o.VALORX = "CERTI---"), "es un título individual y no esta", "VALORX"},
        {SPOIL(o.VALORX = "VOLCAN3"), "sobre el tipo de año", "VALORX"},
        {SPOIL(name(o, "7001"); o.VALORX = "CDN---"), "sobre el tipo de tasa", "VALORX"},
        {SPOIL(name(o, "5999")), "Título de referencia no encontrado", "NUMTIT"},
        {SPOIL(name(o, "5999"); o.TIPORD = "C"), ""},
        {SPOIL(name(o, "5003"); r.FechaOrden = QDate(2025, 3, 12)), "del titulo individual debe ser mayor", "NUMTIT"},
        {SPOIL(name(o, "5002")), "del titulo de individual es inválido", "NUMTIT"},
        {SPOIL(name(o, "5003"); o.PLAORD = 8), "excede la vigencia del título individual", "PLAORD"},
        {SPOIL(o.PLAORD = 0; o.PLALIQ = {}), "le falta ingresar el plazo", "PLAORD"},
        {SPOIL(o.PLAORD = 46; o.PLALIQ = {}), "[2 - 45]", "PLAORD"},
        {SPOIL(o.PLALIQ = {}), "le falta ingresar el T + N", "PLALIQ"},
        {SPOIL(o.PLALIQ = 3), "[0 - 2]", "PLALIQ"},
        {SPOIL(o.PLAORD = 14; o.RENDIM = 0), "es día feriado", "PLAORD"},
        // It falls due today, so it has 0 days to maturity, like shares.
        {SPOIL(o.VALORX = "LETRAA"), "excede la vigencia de la emisión", "PLAORD"},
        {SPOIL(o.RENDIM = 0; o.VALNOM = {}), "el rendimiento", "RENDIM"},
        {SPOIL(o.VALNOM = {}), "el monto", "VALNOM"},
    });
}

TEST_F(RevisionDeReporto, TheParties) {
    // In a cross, parte is the client "que Vende"; with TIPORD "C" the same fields are the one
    // "que Compra". The buyer is checked only when the offer has one, so an empty comprador passes
    // in a sale. Sector 02 shows how the side matters: it may sell, may not purchase, and may buy
    // in a cross with title 5001 but not with 5002. Account number 7 does not fit client 120001,
    // yet passes for 129999.
    expect({
        {SPOIL(o.parte.cliente = "1200"), "que Vende debe tener 6 dígitos", "CODCLI"},
        {SPOIL(o.parte.cliente = "140001"; o.TIPORD = "C"), "que Compra debe de iniciar con 12", "CODCLI"},
        {SPOIL(o.parte = {}), "el sector económico del cliente que Vende", "CODSEC"},
        {SPOIL(o.parte = account("30", "", "")), "el cliente de la cuenta del cliente que Vende", "CTACLI"},
        {SPOIL(o.parte.correlativo = 0), "el correlativo de cuenta", "CTACOD"},
        {SPOIL(o.parte.tipo = ""), "el tipo de la cuenta", "CTATCU"},
        {SPOIL(o.parte.correlativo = 7), "La información del cliente 120001 no corresponde", "CODCLI"},
        {SPOIL(o.parte.correlativo = 7; o.parte.cliente = "129999"), ""},
        {SPOIL(o.parte = account("03", "12", "03")), "que Vende No es válido", "CODSEC"},
        {SPOIL(o.parte = account("04", "1", "01"); r.ctx.usuario.gNegAfp = "N"), "AFP's", "CODSEC"},
        {SPOIL(o.parte = account("02", "12", "02")), ""},
        {SPOIL(o.parte = account("02", "12", "02"); o.TIPORD = "C"), "La operacion  no se puede realizar porque",
         "CODSEC"},
        {SPOIL(o.parte = account("30", "1304", "01")), "El cliente de la cuenta debe ser 12 para", "CTACLI"},
        {SPOIL(o.parte = account("01", "12", "03")), "con el Sector Economico especificado", "CTATCU"},
        {SPOIL(o.parte = account("07", "12", "01")), "debe de ser 03", "CTATCU"},
        {SPOIL(o.comprador = {}; o.TIPORD = "V"), ""},
        {SPOIL(o.comprador.cliente = "1200"), "El Cliente casa debe tener 6 dígitos", "CODCLC"},
        {SPOIL(o.comprador = {}), "el sector económico del cliente que compra", "CODSE1"},
        {SPOIL(o.comprador.correlativo = {}), "el correlativo de la cuenta del cliente que compra", "CTACOC"},
        {SPOIL(o.comprador.sector = "30"), "del cliente casa no corresponde. Presione F9", "CODCLC"},
        {SPOIL(o.comprador = account("03", "12", "03")), "que Compra No Existe", "CODSE1"},
        {SPOIL(o.comprador = account("40", "12", "03"); r.ctx.usuario.gNegAfp = "N"), "Fondos de Inversión", "CODSE1"},
        {SPOIL(o.comprador = account("02", "12", "02"); name(o, "5002")), "mayores a 365 días", "CODSE1"},
        {SPOIL(o.comprador = account("02", "12", "02"); name(o, "5001")), ""},
        {SPOIL(o.comprador = account("31", "12", "01")), "con el Sector Económico especificado", "CTATCC"},
        {SPOIL(o.comprador = account("41", "1304", "03")), "no corresponde al tipo de cuenta declarada", "CTATCC"},
        {SPOIL(o.comprador = account("01", "12", "01"); o.parte = account("02", "12", "02")), "entre Cuenta Propia",
         "CODSE1"},
    });
}

} // namespace
} // namespace kob::test
