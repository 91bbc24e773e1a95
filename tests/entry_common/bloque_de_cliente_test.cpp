/*
 * Exercises the client block, the group of client, sector, account and commission fields, inside a
 * small host window that holds a seller's and a buyer's block. Both blocks ask for the offer
 * through a callback, so a test steers them by changing the fixture's offer. Each entry is made by
 * filling a field and leaving it, then compared with the refusal text, the focus and the contents
 * of the block. Two of the tests are tables of steps or cases, the first of which depends on its
 * order.
 */
#include "entry_common/bloque_de_cliente.h"

#include "support/terminal.h"

namespace kob::test {
namespace {

// The callbacks keep a reference to the caller's offer and copy it at each call. The offer must
// therefore outlive the window, and a change made while the window is open is seen at the next
// call.
struct Anfitriona : Ventana {
    Anfitriona(Contexto& ctx, Pantalla pantalla, const OfertaDelBloque& oferta)
        : Ventana(ctx, {"Anfitriona", "Anfitriona", 4500, 2100}),
          primero(*this, this, {pantalla, Lado::Primero, 120, 120}, [&oferta] { return oferta; }),
          comprador(*this, this, {pantalla, Lado::CompradorDeCruce, 2280, 120}, [&oferta] { return oferta; }) {
        // Pairing waits for the constructor's body, when both blocks exist; it lets a rule on one
        // side look at the other, as with sectors 01 and 02 below.
        primero.emparejar(comprador);
    }
    void onLoad() override {
        primero.reiniciar();
        comprador.reiniciar();
    }

    BloqueDeCliente primero;
    BloqueDeCliente comprador;
};

class Bloque : public TerminalTest {
protected:
    void abrir(Pantalla pantalla) {
        // A window left from an earlier case would keep its accepted client. On a test's first
        // call there is none to unload.
        call([this] { ctx.desktop.unload("Anfitriona"); });
        open<Anfitriona>(pantalla, std::as_const(oferta));
    }
    QString primero() const {
        return QStringList{text("CODCLI"), text("CODSEC"), text("CTACLI"),
                           text("CTACOD"), text("CTATCU"), text("COMCCB")}
            .join('|');
    }
    /// Leaves the field with that text, and gives the refusal, if any.
    QString dejar(const QString& campo, const QString& valor) {
        fill({{campo, valor}});
        // Taking the box also clears it, so a refusal can't be mistaken for the answer to the next
        // entry.
        return boxes.any() ? boxes.take().text : QString();
    }

    OfertaDelBloque oferta{"V", "s", "12", "S"};
};

TEST_F(Bloque, AnAcceptedClientFillsAndLocksItsBlockUntilItIsEdited) {
    signIn("OPER12");
    abrir(Pantalla::Secundario);
    EXPECT_EQ(dejar("CODCLI", "1200011"), "El Cliente casa debe tener 6 dígitos ...Verifique");
    EXPECT_EQ(dejar("CODCLI", "140001"), "El Cliente casa debe de iniciar con 12 ...Verifique");
    // Well formed but it fills nothing: no refusal, and the focus stops at the sector so that the
    // rest can be typed.
    EXPECT_EQ(dejar("CODCLI", "129999"), "");
    EXPECT_EQ(focused() + '|' + primero(), "CODSEC|129999||12|||");
    // A client that fills the block sends the focus past the filled fields to the commission.
    EXPECT_EQ(dejar("CODCLI", "120005"), "");
    EXPECT_EQ(focused() + '|' + primero(), "COMCCB|120005|07|1304|07001|01|0.5");

    click("CODCLI");
    press(Qt::Key_F9);
    EXPECT_FALSE(isLoaded(ventanas::FrmZANTO620001));
    // The first key on an accepted client empties the whole block, CODCLI included, and isn't kept
    // as text. Only the house's own 12 remains as holder.
    type("1");
    EXPECT_EQ(primero(), "||12|||");
    EXPECT_TRUE(control("CODSEC").enabled() && control("CTACLI").enabled());

    // Changed under the open window: the client picked next is treated as a buyer, with a
    // commission of 0.25.
    oferta.TIPORD = "C";
    press(Qt::Key_F9);
    type("txtBuscar", "12 1002");
    press(Qt::Key_Return);
    doubleClickCell(0, "ttr_codcli");
    EXPECT_EQ(focused() + '|' + primero(), "COMCCB|120001|30|12|01002|03|0.25");
}

TEST_F(Bloque, TheSectorOpensOrClosesTheHolderAndBindsTheType) {
    signIn("OPER12");
    oferta.TIPORD = "*";
    abrir(Pantalla::Secundario);
    // The steps run in one window and each starts from what the last one left. Sector 07 shows it:
    // the first time it keeps holder 12 and moves to CTACOD, the second time it empties the holder
    // and stops at CTACLI. Reordering the rows changes the expected values.
    const struct {
        const char *campo, *valor, *mensaje, *foco, *titular;
    } pasos[] = {
        {"CODSEC", "03", "Sector Económico no encontrado. Presione F9 para Lista de Valores.", "CODSEC", "12"},
        {"CODSEC", "07", "", "CTACOD", "12"},
        {"CTATCU", "1", "El tipo de cuenta debe de ser 03 para el Sector Economico declarado...Verifique", "CTATCU",
         "12"},
        {"CODSEC", "07", "", "CTACLI", ""},
        {"CTACLI", "1307", "La cuenta debe de iniciar con 12, 1304, 1305 o 1306 ...Verifique", "CTACLI", ""},
        {"CTACLI", "", "", "CTACLI", ""},
        {"CTACLI", "1305", "", "CTACOD", "1305"},
        {"CTATCU", "1", "", "COMCCB", "1305"},
        {"CODSEC", "40", "El Sector Economico no corresponde al tipo de cuenta declarada ...Verifique", "CODSEC",
         "1305"},
        {"CODSEC", "05", "", "CTACLI", "1305"},
        {"CODSEC", "01", "", "CTACOD", "12"},
        {"CTATCU", "2", "El tipo de cuenta no corresponde al Sector Economico declarado...Verifique", "CTATCU", "12"},
        {"CODSE1", "02",
         "La operacion no se puede realizar entre Cuenta Propia y Cuenta de Admon de Cartera ...Verifique", "CODSE1",
         "12"},
    };
    for (const auto& paso : pasos) {
        SCOPED_TRACE(&paso - pasos);
        EXPECT_EQ(dejar(paso.campo, paso.valor), paso.mensaje);
        EXPECT_EQ(focused(), paso.foco);
        EXPECT_EQ(text("CTACLI"), paso.titular);
    }
    // The refused buyer's sector still has the focus, so the list opens for that field; 41 is
    // allowed against the seller's 01.
    press(Qt::Key_F9);
    doubleClickCell(static_cast<int>(column("itmCod", "GridEX1").indexOf("41")), "itmCod", "GridEX1");
    EXPECT_EQ(text("CODSEC") + '|' + text("CODSE1"), "01|41");
}

TEST_F(Bloque, EachWindowHoldsADefaultAccountToItsOwnRules) {
    using enum Pantalla;
    // Gives this client an account type that clashes with its sector, before any window reads it.
    exchange.execute("update ttr_cuenta_cli set ttr_ctatcu = '02' where ttr_codcli = '200002'");
    signIn("REMOTO20", "R");
    ctx.mercado.gNumSesion = 2;
    const char* tipo = "El Sector Economico no corresponde al tipo de cuenta declarada ...Verifique";
    const char* cartera = "La Cuenta de Admon de Cartera no puede adquirir titulos mayores a 360 días ...Verifique";
    // The same client can pass or fail by window and side. 200003 with 361 and 1 is accepted for a
    // sale on Reporto, refused for a purchase there, and refused for a sale on Detalle.
    const struct {
        Pantalla pantalla;
        OfertaDelBloque oferta;
        const char *campo, *cliente, *mensaje;
        // False with an empty message is a third outcome: the code stays in the field without a
        // refusal, but isn't accepted.
        bool aceptado = false;
    } casos[] = {
        {Secundario, {"*", "s", "20", "S"}, "CODCLI", "200002", "", true},
        {Secundario, {"*", "s", "20", "S"}, "CODCLC", "200002", tipo},
        {Primario, {"V", "p", "14", "S"}, "CODCLI", "140007", "", true},
        {Primario,
         {"V", "p", "14", "N"},
         "CODCLI",
         "140004",
         "La Casa corredora no esta autorizada a operar con AFP's ... Verifique "},
        {Reporto, {"V", "R", "20", "S"}, "CODCLI", "200002", tipo},
        {Reporto, {"V", "R", "20", "S"}, "CODCLI", "200009", ""},
        {Reporto, {"V", "R", "20", "S", "BONO---", 361, 1}, "CODCLI", "200003", "", true},
        {Reporto, {"C", "R", "20", "S", "BONO---", 361, 1}, "CODCLI", "200003", cartera},
        {Reporto, {"C", "R", "20", "S", "BONO---", 365, 2}, "CODCLI", "200003", "", true},
        {Reporto,
         {.TIPORD = "C", .casa = "20", .activando = true},
         "CODCLI",
         "200002",
         "El Sector Economico del cliente que compra no corresponde al tipo de cuenta declarada ...Verifique"},
        {Detalle, {"V", "R", "20", "S", "", 361, 1}, "CODCLI", "200003", cartera},
        {Detalle, {"V", "R", "20", "N"}, "CODCLI", "200004", ""},
        {Detalle,
         {"V", "R", "20", "S"},
         "CODCLI",
         "200005",
         "El cliente de la cuenta debe ser 20 para el sector económico especificado...Verifique"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(&caso - casos);
        oferta = caso.oferta;
        abrir(caso.pantalla);
        EXPECT_EQ(dejar(caso.campo, caso.cliente), caso.mensaje);
        EXPECT_EQ(control<ui::Field>(caso.campo).accepted(), caso.aceptado);
        // A refused code is wiped from its field, except while activating, when it stays beside
        // the message.
        EXPECT_EQ(text(caso.campo).isEmpty(), *caso.mensaje && !oferta.activando);
    }
}

} // namespace
} // namespace kob::test
