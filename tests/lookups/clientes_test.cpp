/*
 * Drives the client picker by keys and clicks, with the fixture in the place of the window that
 * called it, and then puts the acceptance rules through a table of cases without any window. The
 * fixture tells the picker whether a client is already accepted and what the offer is, and
 * receives the choice. Tests therefore set the selection before opening the picker, set the
 * fixture's answers before the key that chooses, and read what was received afterwards.
 */
#include "lookups/clientes.h"

#include "lookups/llamador.h"

namespace kob::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Clientes : public LookupTest, public DestinoDeCliente {
protected:
    void SetUp() override {
        signIn("OPER12");
        // The selection has to be in place before abrir(); a test that needs another side, right
        // or house replaces it first.
        ctx.seleccion = {"110200", "V", "s", "12", "S"};
    }

    bool clienteAceptado() const override { return aceptado; }
    OfertaDelCliente ofertaDelCliente() const override { return oferta; }
    void recibirCliente(const ClienteElegido& cliente) override { recibido = cliente; }

    void abrir() {
        pedir([this] { ElegirCliente(*llamador, *this); });
    }
    // Gives the codes in the grid's order and keeps repeats, so a client with two rows appears
    // twice.
    QStringList buscar(const QString& texto) {
        type("txtBuscar", texto);
        press(Qt::Key_Return);
        return column("ttr_codcli");
    }

    bool aceptado = false;
    OfertaDelCliente oferta{.TIPORD = "V"};
    // Stays empty until the picker hands over a client, which is how a test tells a refusal from a
    // choice.
    std::optional<ClienteElegido> recibido;
};

TEST_F(Clientes, TheSearchLooksInEveryColumnAndTheChoiceGoesToTheCaller) {
    abrir();
    checkLook("clientes_vacia");
    press(Qt::Key_Tab);
    press(Qt::Key_Return);
    EXPECT_FALSE(boxes.any());

    press(Qt::Key_F5);
    EXPECT_EQ(grid().rowCount(), 10);
    EXPECT_EQ(focused(), "GEXConsulta");
    EXPECT_FALSE(control("Label2").visible());
    checkLook("clientes");
    // The text may stand anywhere in a value: "0006" finds 120006 by its end. An apostrophe is
    // ordinary text and just finds nothing.
    EXPECT_THAT(buscar("0006"), ElementsAre("120006"));
    EXPECT_THAT(buscar("12 1002"), ElementsAre("120001"));
    EXPECT_EQ(buscar(".5").size(), 9);
    EXPECT_THAT(buscar("o'hara"), IsEmpty());
    press(Qt::Key_Return);
    const ui::Message vacia = boxes.take();
    EXPECT_EQ(vacia.text, "Lista de valores se encuentra vacía");
    EXPECT_EQ(vacia.title, "Atención   ");

    EXPECT_THAT(buscar("fondos"), ElementsAre("120004", "120005", "120007"));
    // Rows count from 0, so this is the second of the three found, 120005. The account that comes
    // with it has a holder of its own, 1304, which is not the client's code.
    doubleClickCell(1, "ttr_cuenta");
    ASSERT_TRUE(recibido);
    EXPECT_THAT(*recibido, testing::FieldsAre("120005", "07", testing::FieldsAre("1304", 7001, "01"), 0.5));
    EXPECT_FALSE(isLoaded(ventanas::FrmZANTO620001));
}

TEST_F(Clientes, TheListFollowsTheSideTheRightAndTheSession) {
    exchange.execute("update ttr_comisi_cli set ttr_comccc = null where ttr_codcli = '140001' and ttr_codmer = 'r'");
    ctx.seleccion = {"110000", "C", "r", "14", "N"};
    ctx.mercado.gNumSesion = 2;
    abrir();
    EXPECT_THAT(buscar(""),
                ElementsAre("140001", "140001", "140002", "140003", "140005", "140006", "140007", "140008"));
    // The commission set to null shows as an empty text in both rows of 140001, unlike the real 0
    // of 140002. The choice below must keep that difference and hand over a null.
    EXPECT_THAT(column("ttr_comccb"), ElementsAre("", "", "0", "0.25", "0.25", "0.25", "0.25", "0.25"));
    // Return on the command bar chooses the current row as well, here the first, 140001.
    press(Qt::Key_Tab);
    EXPECT_EQ(focused(), "SUIComandos");
    press(Qt::Key_Return);
    ASSERT_TRUE(recibido);
    EXPECT_TRUE(recibido->comision.isNull());
}

TEST_F(Clientes, ARefusedRowLeavesThePickerOpenAndTheCallerAsItWas) {
    exchange.execute("update ttr_cuenta_cli set ttr_ctacod = 0 where ttr_codcli = '120006'");
    oferta = {.TIPORD = "*", .sectorContrario = "02"};
    abrir();
    buscar("120006");
    press(Qt::Key_Return);
    EXPECT_EQ(boxes.take().text, "La información del cliente está incompleta ... Verifique ");

    buscar("propia");
    press(Qt::Key_Return);
    EXPECT_EQ(boxes.take().text,
              "La operacion no se puede realizar entre Cuenta Propia y Cuenta de Admon de Cartera ...Verifique");

    buscar("120005");
    // Return on a client already accepted does nothing at all: no check, no box, nothing handed
    // over, and the picker stays open.
    aceptado = true;
    press(Qt::Key_Return);
    EXPECT_FALSE(boxes.any());

    aceptado = false;
    // Renamed only after the search has filled the list, so it is the check made on Return that
    // fails. The error must come once and leave the picker open.
    exchange.execute("alter table tmv_clientes rename to tmv_otros");
    press(Qt::Key_Return);
    EXPECT_EQ(boxes.take().title, "Error de sistema");
    EXPECT_FALSE(boxes.any());
    EXPECT_EQ(window().name(), ventanas::FrmZANTO620001);
    EXPECT_FALSE(recibido);
}

TEST_F(Clientes, EachCallerHasItsOwnRules) {
    const QString tipo = "El Sector Economico no corresponde al tipo de cuenta declarada ...Verifique";
    const QString plazo = "La Cuenta de Admon de Cartera no puede adquirir titulos mayores a %1 días ...Verifique";
    const QString cruce =
        "La operacion no se puede realizar entre Cuenta Propia y Cuenta de Admon de Cartera ...Verifique";
    const QString titular = "El cliente de la cuenta debe ser 12 para el sector económico especificado...Verifique";
    // Builds client 120001 with the given sector and account type; the account's holder is house
    // 12 unless a case names another.
    const auto de = [](const char* sector, const char* tipoDeCuenta, const char* titularDeCuenta = "12") {
        return ClienteElegido{"120001", sector, {titularDeCuenta, 1, tipoDeCuenta}};
    };
    const ClienteElegido cartera = de("02", "02");
    // The first case, "14001", is both too short and of another house, and the refusal names the
    // length: that rule is applied first. The cases with "BONO" show that the offer's last field
    // selects the limit: with 1, 360 days pass and 361 are refused; with 2, 365 pass and 366 are
    // refused. The side matters too: on 120000 the 361 days are refused for "V" and pass for "C".
    const struct {
        const char* pizara;
        ClienteElegido cliente;
        OfertaDelCliente oferta;
        QString rechazo;
        // These two come last so that a case names them only where it differs; one that changes
        // just the market must still write the "L".
        const char* tipoDeCasa = "L";
        const char* mercado = "R";
    } casos[] = {
        {"110100", {"14001"}, {}, "El Cliente casa debe tener 6 dígitos ...Verifique"},
        {"110100", {"140001"}, {}, "El Cliente casa debe de iniciar con 12 ...Verifique"},
        {"120000", de("03", "01"), {}, "Sector Económico no encontrado ... Verifique"},
        {"110200", de("01", "02", "14"), {}, tipo},
        {"110000", de("31", "01"), {}, tipo},
        {"110200", de("05", "03", "14"), {}, ""},
        {"120000", de("30", "03", "14"), {}, titular},
        // A remote operator's own client in the secondary market is spared the account rules.
        {"110200", de("01", "02", "14"), {}, "", "R"},
        {"110200", de("01", "02"), {true, "*"}, tipo, "R"},
        {"110200", de("30", "03", "14"), {true, "*"}, titular, "R"},
        {"110100", de("01", "02"), {}, tipo, "R"},

        {"110000", cartera, {false, "C", "", "BONO", 361, 1}, plazo.arg(360)},
        {"110000", cartera, {false, "C", "", "BONO", 360, 1}, ""},
        {"110000", cartera, {false, "C", "", "BONO", 365, 2}, ""},
        {"110000", cartera, {false, "C", "", "", 361, 1}, ""},
        {"110000", cartera, {false, "*", "", "BONO", 361, 1}, ""},
        {"110000", cartera, {true, "*", "01", "BONO", 366, 2}, plazo.arg(365)},
        {"110200", cartera, {false, "C", "", "BONO", 361, 1}, ""},
        {"120000", cartera, {false, "V", "", "", 361, 1}, plazo.arg(360)},
        {"120000", cartera, {false, "C", "", "", 361, 1}, ""},
        {"120000", cartera, {false, "V", "", "", 361, 1}, "", "L", "O"},

        {"110100", de("02", "02", "14"), {true, "*", "01"}, cruce},
        {"110100", cartera, {false, "*", ""}, ""},
        {"110100", cartera, {false, "V", "01"}, ""},
    };
    Conexion conexion(ctx);
    for (const auto& caso : casos) {
        // The rules read the type of house and the market from the context, not from arguments.
        // Both are set for every case, so none inherits them from the one before.
        ctx.usuario.gTipoOperacion = caso.tipoDeCasa;
        ctx.mercado.gMercado = caso.mercado;
        // No refusal comes back as an empty optional, which the table writes as an empty text.
        EXPECT_EQ(RechazoDeCliente(ctx, conexion, caso.pizara, "12", caso.cliente, caso.oferta).value_or(""),
                  caso.rechazo)
            << "case " << &caso - casos;
    }
}

} // namespace
} // namespace kob::test
