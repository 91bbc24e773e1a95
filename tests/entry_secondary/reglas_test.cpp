/*
 * Puts small changes to a good sale before RevisarOferta and compares the refusal that comes back,
 * its message and the fields to focus, with the expected one. comprobar gives each row a fresh
 * copy of base and afterwards restores the user and the parameters, which rows may alter in ctx.
 * Changes that emision makes in the database are not restored and last through the test. Where a
 * row breaks two rules, the expected message also fixes which one is checked first.
 */
#include "secundario.h"

namespace kob::test {
namespace {

using secundario::Oferta;

/// What a case changes in a good offer, and the first rule that then refuses it. Without a message it must pass.
struct Caso {
    std::function<void(Oferta&)> cambio;
    const char* mensaje = nullptr;
    // The names of the fields to focus, in order and parted by a blank. Empty when the offer
    // passes or when the refusal points to no field.
    const char* foco = "";
};

// Holds a normal sale that passes as it stands, for the tests to spoil one detail at a time. A
// test may adapt base before calling comprobar, and the rows then start from that.
class ReglasSecundarias : public TerminalTest {
protected:
    ReglasSecundarias() {
        signIn("OPER12");
        base.gModoIngreso = "I";
        base.CODMER = "s";
        base.MODNEG = "N";
        base.TIPORD = "V";
        base.CODCCM = "12";
        base.VALORX = "BONO---";
        base.PLAORD = 2;
        base.PRECIO = 99.5;
        base.VALNOM = 25000;
        // The practice exchange's today, a Wednesday. A day earlier is already refused as past,
        // and settlement at T+2 falls on Friday the 7th.
        base.FECVEN = QDate(2025, 3, 5);
        // Client, sector, the account's client, its number and its type. The buyer gets the same
        // good data, so that changing TIPORD to a cross later leaves an offer that still passes.
        base.primera = base.comprador = {"120001", "30", "12", 1001, "03"};
    }

    void comprobar(const std::vector<Caso>& casos) {
        // Rows may change the user or the parameters in ctx directly, so both are copied here and
        // put back after each row; otherwise a right taken away in one row would refuse the next
        // ones.
        const Usuario usuario = ctx.usuario;
        const Parametros parametros = ctx.parametros;
        for (const Caso& caso : casos) {
            // Adds the row's position in the table, counted from zero, to a failure's output, as
            // the rows have no names.
            SCOPED_TRACE(&caso - casos.data());
            secundario::Revision revision(base, ctx, conexion);
            caso.cambio(revision);
            // An accepted offer returns no value. The empty Rechazo in its place lets the message
            // and the focus be compared in the same way for both outcomes.
            const Rechazo rechazo = RevisarOferta(revision).value_or(Rechazo{});
            // Rows that must pass need an exact comparison, because any message contains the empty
            // text and HasText would let a refusal through.
            if (caso.mensaje) {
                EXPECT_THAT(rechazo.mensaje, HasText(caso.mensaje));
            } else {
                EXPECT_EQ(rechazo.mensaje, "");
            }
            EXPECT_EQ(QStringList(rechazo.foco.begin(), rechazo.foco.end()).join(' '), caso.foco);
            ctx.usuario = usuario;
            ctx.parametros = parametros;
        }
    }
    /// Has the offer name another issue, changed as said.
    void emision(Oferta& o, const QString& codigo, const QString& cambio) {
        // The change is joined in as SQL, so a row can give an expression such as trunc(sysdate) +
        // 1; the issue's code is bound. The update stays for the rows that follow.
        exchange.execute({"update ttr_emisiones set " + cambio + " where ttr_valorx = ?", codigo});
        o.VALORX = codigo;
    }

    // Members are built before the constructor's body, so the connection exists before signIn
    // runs.
    Conexion conexion{ctx};
    Oferta base;
};

TEST_F(ReglasSecundarias, TheKindOfOfferAndItsIssue) {
    // The first row changes nothing and proves that base passes. The rows on LETRAA pile up: its
    // ttr_minkob is still null when ttr_prcfin goes, and both are when ttr_tipren goes. Each must
    // therefore meet a rule checked before the earlier ones, and moving these rows changes the
    // result. An issue date of today passes and tomorrow's does not. The lower-case r in MODNEG is
    // not held to the auction's permission.
    comprobar({
        {[](Oferta&) {}},
        {[&](Oferta& o) { ctx.usuario.gOpeGar = "N", o.VALORX = ""; }, "Garantía para operar vencida", "VALORX"},
        {[](Oferta& o) { o.CODMER = ""; }, "le falta el código de mercado", "VALORX"},
        {[&](Oferta& o) { ctx.parametros.gParSR = "N", o.MODNEG = "R"; },
         "No opera modalidad remate en mercado secundario ...Verifique"},
        {[&](Oferta& o) { ctx.parametros.gParSR = "N", o.MODNEG = "r"; }},
        {[](Oferta& o) { o.gModoIngreso = "M"; }, "A la oferta le falta el número de la orden  ...Verifique"},
        {[](Oferta& o) { o.TIPORD = "C", o.MODNEG = "P", o.NUMORD = 1; },
         "le falta la fecha de la orden de venta  ...Verifique"},
        {[](Oferta& o) { o.VALORX = ""; }, "falta ingresar código de la emisión", "VALORX"},
        {[](Oferta& o) { o.emisionSinAsignar = true; }, "no han sido asignados", "VALORX"},
        {[](Oferta& o) { o.VALORX = "RETIRADA---"; }, "Emisión no encontrada ...Verifique", "VALORX"},
        {[](Oferta& o) { o.VALORX = "BLOQUEADA---"; }, "se encuentra bloqueada", "VALORX"},
        {[&](Oferta& o) { o.VALORX = "EXTERNO---", ctx.usuario.gTitex1 = "N"; }, "La Casa Corredora no esta autorizada",
         "VALORX"},
        {[&](Oferta& o) { emision(o, "LETRAA", "ttr_minkob = 0"); }, "Múltiplo y/o Mínimo válido", "VALORX"},
        {[&](Oferta& o) { emision(o, "LETRAA", "ttr_minkob = null"); }, "No se puede obtener el Múltiplo", "VALORX"},
        {[&](Oferta& o) { emision(o, "LETRAA", "ttr_prcfin = null"); }, "banda de precios válida", "VALORX"},
        {[&](Oferta& o) { emision(o, "LETRAA", "ttr_tipren = null"); }, "sobre el tipo de valor", "VALORX"},
        {[&](Oferta& o) { emision(o, "VOLCAN3", "ttr_f_emis = trunc(sysdate)"); }},
        {[&](Oferta& o) { emision(o, "VOLCAN3", "ttr_f_emis = trunc(sysdate) + 1"); }, "antes de su fecha de emisión",
         "VALORX"},
        {[&](Oferta& o) { emision(o, "VOLCAN3", "ttr_f_emis = null"); }, "no tiene fecha de emisión", "VALORX"},
        {[](Oferta& o) { o.VALORX = "ACCIONUN"; }, "La emisión no es de Renta Fija y esta identificada", "VALORX"},
        {[](Oferta& o) { o.VALORX = "CERTI---"; }, "La emisión es un título individual y no esta identificada",
         "VALORX"},
        {[](Oferta& o) { o.VALORX = "PAGARE---", o.T_INDV = true; },
         "es un título individual sin minimo ni multiplo y no", "VALORX"},
    });
}

TEST_F(ReglasSecundarias, TheTitle) {
    base.VALORX = "CERTI---";
    base.T_INDV = true;
    base.titulo = {QDate(2025, 9, 3), 5.5, "3"};
    // A title named by number needs no data typed in, and a purchase may leave them out.
    // Settlement at T+2 from Wednesday the 5th is Friday the 7th: a title ending that same day is
    // refused, and one ending on Monday the 10th passes.
    comprobar({
        {[](Oferta&) {}},
        {[](Oferta& o) { o.NUMTIT = "5001", o.tituloSinAsignar = true; }, "no han sido asignadas", "NUMTIT"},
        {[](Oferta& o) { o.NUMTIT = "5101"; }, "Título de referencia no encontrado", "NUMTIT"},
        {[](Oferta& o) { o.NUMTIT = "5001", o.titulo = {}; }},
        {[](Oferta& o) { o.TIPORD = "C", o.titulo = {}; }},
        {[](Oferta& o) { o.titulo.F_VENT = QDate(2025, 3, 5); }, "debe ser mayor a la fecha del sistema", "NUMTIT"},
        {[](Oferta& o) { o.titulo.TASVIG = 0; }, "Falta ingresar la tasa vigente", "NUMTIT"},
        {[](Oferta& o) { o.titulo.PERIOD = "0"; }, "Falta ingresar el período", "NUMTIT"},
        {[](Oferta& o) { o.titulo.PERIOD = "7"; }, "Período de pago de intereses inválido", "NUMTIT"},
        {[](Oferta& o) { o.titulo.F_VENT = QDate(2025, 3, 7); }, "liquidación excede la vigencia del título individual",
         "PLAORD"},
        {[](Oferta& o) { o.titulo.F_VENT = QDate(2025, 3, 10); }},
        {[](Oferta& o) { o.NUMTIT = "5003", o.FECVEN = QDate(2025, 3, 10); },
         "exceden la vigencia del título individual", "FECVEN"},
        {[&](Oferta& o) { emision(o, "CERTI---", "ttr_tiptas = null"); }, "sobre el tipo de tasa", "VALORX"},
    });
}

TEST_F(ReglasSecundarias, TermValidityPriceAndAmount) {
    // With this parameter at N, normal sales and crosses at T+0 are refused for the hour, while an
    // agreed price or an individual title still passes at T+0.
    exchange.command({"parameter", "O", "HT", "N"});
    const char* horario = "fuera de horario para negociar a T+0";
    // An auction takes terms of 1 to 5 instead of 0 to 3, so term 5 on AMORTA is refused for the
    // amortisation and not for the range. A price of 110 is within the band and 111 is not; a
    // special operation goes beyond it in an auction but not in a normal sale. The minimum amount
    // depends on the kind: 14000 falls short of the 15,000 for agreed prices, and 9000 of the
    // 10,000 for crosses.
    comprobar({
        {[](Oferta& o) { o.PLAORD = {}; }, "le falta el plazo", "PLAORD"},
        {[](Oferta& o) { o.PLAORD = 4; }, "rango de [0 - 3]", "PLAORD"},
        {[](Oferta& o) { o.MODNEG = "R", o.PLAORD = 0; }, "rango de [1 - 5]", "PLAORD"},
        {[](Oferta& o) { o.MODNEG = "R", o.VALORX = "AMORTA", o.PLAORD = 4; }},
        {[](Oferta& o) { o.MODNEG = "R", o.VALORX = "AMORTA", o.PLAORD = 5; }, "próxima amortización", "PLAORD"},
        {[](Oferta& o) { o.PLAORD = 0; }, horario, "PLAORD"},
        {[](Oferta& o) { o.PLAORD = 0, o.MODNEG = "C", o.TIPORD = "*"; }, horario, "PLAORD"},
        {[](Oferta& o) { o.PLAORD = 0, o.MODNEG = "P", o.CODCCP = "14"; }},
        {[](Oferta& o) { o.PLAORD = 0, o.VALORX = "CERTI---", o.T_INDV = true, o.NUMTIT = "5001"; }},
        {[](Oferta& o) { o.FECVEN = {}; }, "falta ingresar la fecha de vigencia", "FECVEN"},
        {[](Oferta& o) { o.FECVEN = QDate(2025, 3, 4); }, "inferior al dia de hoy", "FECVEN"},
        {[](Oferta& o) { o.FECVEN = QDate(2025, 3, 6), o.gModoIngreso = "C"; }, "deberia ser del dia", "FECVEN"},
        {[](Oferta& o) { o.FECVEN = QDate(2025, 3, 8); }, "es Sábado", "FECVEN"},
        {[](Oferta& o) { o.FECVEN = QDate(2025, 3, 9); }, "es Domingo", "FECVEN"},
        {[](Oferta& o) { o.FECVEN = QDate(2025, 11, 2); }, "es día feriado", "FECVEN"},
        {[](Oferta& o) { o.FECVEN = QDate(2025, 9, 1), o.VALORX = "LETRAA"; }, "exceden la vigencia de la emisión",
         "FECVEN"},
        {[](Oferta& o) { o.PRECIO = 0; }, "le falta el precio", "PRECIO"},
        {[](Oferta& o) { o.PRECIO = 110; }},
        {[](Oferta& o) { o.PRECIO = 111, o.OP_ESP = true; }, "Precio fuera de la banda", "PRECIO"},
        {[](Oferta& o) { o.PRECIO = 111, o.OP_ESP = true, o.MODNEG = "R", o.VALNOM = 5000; }},
        {[](Oferta& o) { o.CODMER = "2", o.VALORX = "ACCIONUN"; }, "[$10.000000 - $40.000000]", "PRECIO"},
        {[&](Oferta& o) { emision(o, "PUERTOA", "ttr_f_emis = sysdate - 9"), o.PRECIO = 100.5; },
         "No puede exceder el precio [100.000000%] disponible en mercado primario", "PRECIO"},
        {[](Oferta& o) { o.VALNOM = {}; }, "le falta el monto  ...Verifique", "VALNOM"},
        {[](Oferta& o) { o.VALNOM = 25500; }, "no es multiplo", "VALNOM"},
        {[](Oferta& o) { o.VALNOM = 4000; }, "El monto es menor al monto mínimo", "VALNOM"},
        {[](Oferta& o) { o.VALNOM = 14000, o.MODNEG = "P"; }, "($15,000.00) para precios convenidos", "VALNOM"},
        {[](Oferta& o) { o.VALNOM = 9000, o.MODNEG = "C"; }, "($10,000.00) para cruces", "VALNOM"},
        {[](Oferta& o) { o.MODNEG = "R", o.CODCCP = "18"; }, "de la contraparte no encontrado", "CODCCP"},
        {[](Oferta& o) { o.MODNEG = "R", o.CODCCP = "12"; }},
        {[](Oferta& o) { o.MODNEG = "r", o.CODCCP = "18"; }},
        {[](Oferta& o) { o.OP_INT = true; }, "número de referencia de la operación internacional", "NUMREF"},
        {[&](Oferta& o) { o.TN_ORD = true, ctx.parametros.gParTN = "N"; }, "ha sido deshabilitada"},
        {[](Oferta& o) { o.TN_ORD = true, o.MODNEG = "R"; }, "solo aplica a la modalidad normal"},
        {[](Oferta& o) { o.TN_ORD = o.TN_ORC = true, o.TIPORD = "*"; }, "pero no a ambas"},
    });
}

TEST_F(ReglasSecundarias, TheParties) {
    // Both change the signed-in user, which comprobar restores after the row. The first serves for
    // AFP's and for funds alike.
    const auto sinFondos = [&] { ctx.usuario.gNegAfp = "N"; };
    const auto remota = [&] { ctx.usuario.gTipoOperacion = "R"; };
    comprobar({
        {[](Oferta& o) { o.primera.sector = "", o.TIPORD = "C"; }, "sector económico del cliente que Compra",
         "CODSEC CODCLI"},
        {[](Oferta& o) { o.primera.sector = "03"; }, "del Cliente que Vende No es válido", "CODSEC CODCLI"},
        {[&](Oferta& o) { o.primera.sector = "04", sinFondos(); }, "Corredora no esta autorizada a operar con AFP's",
         "CODSEC CODCLI"},
        {[](Oferta& o) { o.primera.cliente = "12001"; }, "El Cliente casa que Vende debe tener 6 dígitos", "CODCLI"},
        {[](Oferta& o) { o.primera.cliente = "140001"; }, "que Vende debe de iniciar con 12 ", "CODCLI"},
        {[](Oferta& o) {
            // At T+2 a client and a sector are enough, and the account may stay empty.
            o.primera = {"129999", "30"};
        }},
        {[](Oferta& o) {
             // The same party at T+0 is refused: for settlement on the day the account is
             // required.
             o.primera = {"129999", "30"}, o.PLAORD = 0;
         },
         "el cliente de la cuenta del cliente que Vende", "CTACLI CODCLI"},
        {[](Oferta& o) {
             // With the account's client given, the next missing part is asked for, its number.
             o.primera = {"120001", "30", "12"};
         },
         "el correlativo de cuenta", "CTACOD CODCLI"},
        {[](Oferta& o) { o.primera.tipo = ""; }, "el tipo de la cuenta", "CTATCU CODCLI"},
        {[](Oferta& o) { o.primera.correlativo = 1002; }},
        {[](Oferta& o) { o.primera.correlativo = 1003; }, "del cliente 120001 no corresponde con la registrada",
         "CODCLI"},
        {[](Oferta& o) {
             // The sector decides which account is allowed: 30 takes the house's own 12 and
             // refuses 14.
             o.primera = {"", "30", "14", 1, "03"};
         },
         "debe ser 12 para el sector", "CTACLI CODCLI"},
        {[&](Oferta& o) {
            // For a remote user, sector 01 may hold an account under another house's number.
            o.primera = {"", "01", "14", 1, "03"}, remota();
        }},
        {[](Oferta& o) {
             o.primera = {"", "01", "12", 1, "03"};
         },
         "con el Sector Economico especificado", "CTATCU CTACLI"},
        {[](Oferta& o) {
             // Sector 41 allows 12, 1304, 1305 and 1306, so 1307 is the first number past the
             // list.
             o.primera = {"", "41", "1307", 1, "02"};
         },
         "debe ser 12, 1304, 1305 y 1306", "CTACLI CODCLI"},
        {[](Oferta& o) {
             // The account's client also fixes the type: 1305 calls for 01, while 12 in the same
             // sector calls for 03, as the next row shows.
             o.primera = {"", "07", "1305", 1, "03"};
         },
         "debe de ser 01", "CTATCU CTACLI"},
        {[](Oferta& o) {
             o.primera = {"", "07", "12", 1, "01"};
         },
         "debe de ser 03", "CTATCU CTACLI"},
        {[](Oferta& o) {
             o.primera = {"", "40", "1306", 1, "03"};
         },
         "no corresponde al tipo de cuenta declarada", "CTATCU CTACLI"},
        {[](Oferta& o) { o.comprador = {}; }},
    });
    // As a cross, the offer has its buyer checked as well. In the table above an empty buyer
    // passed, since a sale looks at the first party alone.
    base.TIPORD = "*";
    comprobar({
        {[](Oferta& o) { o.comprador.sector = "99"; }, "que Compra No Existe", "CODSE1 CODCLC"},
        {[&](Oferta& o) { o.comprador.sector = "40", sinFondos(); }, "corredora no esta autorizada a operar con Fondos",
         "CODSE1 CODCLC"},
        {[](Oferta& o) {
             // Neither sector is refused by itself here; it is the pairing of 02 against 01 that a
             // cross does not allow.
             o.primera = {"", "02"}, o.comprador = {"", "01"};
         },
         "entre Cuenta Propia y Cuenta de Admon", "CODSE1 CODCLC"},
        {[](Oferta& o) { o.comprador.cliente = "140001"; }, "El Cliente casa debe de iniciar con 12 ", "CODCLC"},
        {[](Oferta& o) {
            // The buyer too may come with a sector alone at T+2. Once a client is named, though,
            // its sector must be the registered one: 120001 belongs to 30 and is refused with 31.
            o.comprador = {"", "30"};
        }},
        {[](Oferta& o) { o.comprador.correlativo = 0; }, "el correlativo de la cuenta del cliente que compra",
         "CTACOC CODCLC"},
        {[](Oferta& o) { o.comprador.sector = "31"; }, "La información del cliente casa no corresponde", "CODCLC"},
        {[&](Oferta& o) {
             // Being remote does not lift the rule on types: account 12 with type 03 is still
             // refused in sector 01, although the seller's account under 14 passed.
             o.comprador = {"", "01", "12", 1, "03"}, remota();
         },
         "con el Sector Económico especificado", "CTATCC CODCLC"},
    });
}

} // namespace
} // namespace kob::test
