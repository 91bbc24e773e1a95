/*
 * Plays whole sessions against the order window and compares what a user would see (open fields,
 * texts, focus, caption, message boxes) and the record that goes out with what is expected. Each
 * test signs in before it opens the window, since the user decides the house and its rights.
 * `textos` joins the named fields with bars, so a run of bars means empty fields, and `aceptar`
 * yields the record sent. Changes to the exchange's tables are made before the step that is to
 * meet them.
 */
#include "secundario.h"

namespace kob::test {
namespace {

const QStringList kPrimero = {"CODCLI", "CODSEC", "CTACLI", "CTACOD", "CTATCU"};
const QStringList kComprador = {"CODCLC", "CODSE1", "CTACLC", "CTACOC", "CTATCC"};
const QString kAbiertosDelPrimero = "CODCLI CODSEC CTACLI CTACOD CTATCU COMCCB";
const QString kAbiertosDelComprador = "CODCLC CODSE1 CTACLC CTACOC CTATCC COMCCC";

using VentanaSecundaria = Secundario;

TEST_F(VentanaSecundaria, EverySideSwitchLeavesAnOfferThatCanBeWritten) {
    signIn("OPER12");
    nueva();
    const QString sencilla = "VALORX PLAORD PRECIO VALNOM " + kAbiertosDelPrimero;
    // Each row starts from the window the row before left, so the order matters: OptCVC(1) gives
    // the cross of a repo sale because OptCVC(3) comes just before it, while after a plain sale it
    // gives the normal cross.
    const struct {
        const char *opcion, *clase;
        QString abiertos;
    } pasos[] = {
        {"OptCVC(1)", "Ingreso Operación Cruzada Normal", sencilla + ' ' + kAbiertosDelComprador},
        {"OptCVC(2)", "Ingreso Compra Normal", sencilla},
        {"OptCVC(1)", "Ingreso Operación Cruzada Normal", sencilla + ' ' + kAbiertosDelComprador},
        {"OptCVC(0)", "Ingreso Venta Normal", sencilla},
        {"OptCVC(3)", "Ingreso Venta Reporto", "NUMTIT PRECIO COMCCB"},
        {"OptCVC(1)", "Ingreso Operación Cruzada Venta Reporto", "NUMTIT PRECIO COMCCB " + kAbiertosDelComprador},
        {"OptCVC(0)", "Ingreso Venta Normal", "VALORX PRECIO " + kAbiertosDelPrimero},
    };
    for (const auto& paso : pasos) {
        // In the repo kinds VALORX is closed and the operation number is filled instead. Either
        // way something is entered before the switch, or the check for empty texts below would
        // prove nothing.
        control("VALORX").enabled() ? vender() : fill({{"NUMTIT", "901"}});
        click(paso.opcion);
        EXPECT_EQ(clase(), paso.clase);
        EXPECT_EQ(abiertos(), paso.abiertos) << paso.clase;
        EXPECT_EQ(textos({"VALORX", "NUMTIT", "CODCLI", "CODSEC"}), "|||") << paso.clase;
        EXPECT_THAT(layoutFaults(), testing::IsEmpty()) << paso.clase;
    }
    // The last switch came from a repo and left PLAORD and VALNOM closed; the full record shows
    // that entering the issue gives them back.
    vender();
    EXPECT_EQ(aceptar(), kVenta);
}

TEST_F(VentanaSecundaria, AllOrNoneFollowsTheBuyerAndNothingOfATitleOutlivesASwitch) {
    signIn("OPER12");
    nueva();
    click("OptCVC(2)");
    vender();
    click("BANDER(0)");
    click("OptCVC(1)");
    // BANDER(0) belongs to the only side and BANDER(1) to the buyer of a cross, so the mark set on
    // a purchase moves over and then comes back.
    EXPECT_TRUE(!marcada("BANDER(0)") && marcada("BANDER(1)"));
    click("OptCVC(2)");
    EXPECT_TRUE(marcada("BANDER(0)") && !marcada("BANDER(1)"));
    click("OptCVC(3)");
    fill({{"NUMTIT", "901"}});
    click("OptCVC(1)");
    EXPECT_TRUE(!marcada("BANDER(0)") && !marcada("BANDER(1)"));

    click("OptCVC(0)");
    fill({{"VALORX", "certi"}, {"NUMTIT", "5001"}});
    EXPECT_FALSE(control("OptCVC(2)").enabled());
    click("OptCVC(1)");
    vender("deposito");
    press(Qt::Key_F10);
    // Had the date of title 5001 lasted through the switch, `deposito` would have found one and
    // this box would not appear.
    EXPECT_EQ(boxes.take().text, "Falta la fecha de vencimiento del título individual  ...Verifique");
    EXPECT_EQ(focused(), "NUMTIT");
}

TEST_F(VentanaSecundaria, ARemoteHouseKeepsItsOwnAccountThroughSwitchesAndClearing) {
    signIn("REMOTO20");
    // The account handed over, 14, 77 and 03, must not show: the house's own 20, 00001 and 01 is
    // expected on both sides from the start.
    abrir("I", "1010002", {.gCtaCli = "14", .gCtaCod = 77, .gCtaTcu = "03"});
    const auto conservaSuCuenta = [&](const char* tras) {
        EXPECT_EQ(textos(kPrimero + kComprador), "||20|00001|01|||20|00001|01") << tras;
        EXPECT_THAT(abiertos(), testing::Not(HasText("CTA"))) << tras;
    };
    conservaSuCuenta("load");
    fill({{"CODCLI", "200001"}});
    EXPECT_EQ(textos(kPrimero), "200001|30|20|01001|03");
    // A key typed into an accepted client does not land in the field: it empties it, and the
    // house's account replaces the client's 01001 and 03.
    click("CODCLI");
    type("2");
    conservaSuCuenta("client given up");
    for (const char* opcion : {"OptCVC(2)", "OptCVC(1)"}) {
        vender("bono", "200001");
        click(opcion);
        conservaSuCuenta(opcion);
    }
    fill({{"CODCLI", "200001"}, {"CODCLC", "200006"}});
    press(Qt::Key_F11);
    conservaSuCuenta("F11");

    fill({{"VALORX", "bono"}, {"PRECIO", "99.5"}, {"VALNOM", "25000"}, {"CODSEC", "01"}, {"CODSE1", "01"}});
    // The field shows 00001 but the record carries 1, without the padding.
    EXPECT_THAT(aceptar(),
                testing::IsSupersetOf(Fields{{"CTACLI", "20"}, {"CTACOD", "1"}, {"CTACLC", "20"}, {"CTACOC", "1"}}));

    // Where its account is open, one that was typed stays and a client's goes.
    abrir("I", "Menu2");
    fill({{"CODCLI", "200001"}, {"CTACOC", "77"}});
    press(Qt::Key_F11);
    // With this origin the account is open: the client's 01001 is gone from the first side, while
    // the typed 77 stays, padded to 00077. House 20 remains on both.
    EXPECT_EQ(textos(kPrimero + kComprador), "||20|||||20|00077|");
    press(Qt::Key_F12);

    // An answer fixes the account of its only side.
    const db::Row venta = exchange.query("select practice.offer('OPER14', 'V', 'BONO---', 2, 99.5, 25000) n").first();
    OfertaEntregada respuesta = orden(int(venta["n"].number().value()));
    respuesta.gTipOrd = "C";
    abrir("C", "1010003", respuesta);
    fill({{"CODCLI", "200001"}});
    click("CODCLI");
    type("2");
    EXPECT_EQ(textos(kPrimero), "||20|00001|01");
    fill({{"CODSEC", "01"}});
    // With CODSEC 01 the record goes out without a client, yet still with the account of the
    // house.
    EXPECT_THAT(aceptar(),
                testing::IsSupersetOf(Fields{{"CODCLI", ""}, {"CTACLI", "20"}, {"CTACOD", "1"}, {"CTATCU", "01"}}));
}

TEST_F(VentanaSecundaria, ClearingStartsTheSameKindAgain) {
    signIn("OPER12");
    nueva();
    vender();
    click("BANDER(0)");
    click("BANDER(2)");
    clickCommand("F11");
    EXPECT_EQ(abiertos(), "VALORX " + kAbiertosDelPrimero);
    // Eight fields: PLAORD goes back to 0 and CTACLI to the house, 12; the other six are empty.
    EXPECT_EQ(textos(QStringList{"VALORX", "PLAORD", "PRECIO"} + kPrimero), "|0||||12||");
    EXPECT_EQ(focused(), "VALORX");

    click("REMATE");
    fill({{"CODCCP", "14"}});
    vender();
    press(Qt::Key_F11);
    EXPECT_EQ(clase() + '|' + textos({"CODCCP", "PLAORD"}), "Ingreso Venta Remate||1");
    // F11 leaves REMATE on, so it takes a second click to get the MODNEG N that `kVenta` expects
    // further down.
    click("REMATE");

    click("OptCVC(3)");
    fill({{"NUMTIT", "901"}});
    press(Qt::Key_F11);
    EXPECT_EQ(abiertos(), "NUMTIT PRECIO COMCCB");
    EXPECT_EQ(focused() + textos({"NUMTIT", "VALORX"}), "NUMTIT|");
    click("OptCVC(0)");
    vender();
    EXPECT_EQ(aceptar(), kVenta);

    // A repo position goes whole, so it cannot be turned into an auction; the next offer is not held to that.
    nueva();
    click("OptCVC(3)");
    fill({{"NUMTIT", "901"}, {"PRECIO", "4.5"}});
    click("REMATE");
    press(Qt::Key_F10);
    EXPECT_THAT(boxes.take().text, HasText("La condición todo o nada solo aplica a la modalidad normal"));
    press(Qt::Key_F11);
    vender();
    EXPECT_THAT(aceptar(), testing::IsSupersetOf(Fields{{"MODNEG", "R"}, {"REPSEC", "N"}}));

    // The answer to a normal offer becomes a new offer of its side.
    OfertaEntregada respuesta = orden(18);
    respuesta.gTipOrd = "C";
    abrir("C", "1010003", respuesta);
    press(Qt::Key_F11);
    EXPECT_TRUE(control("OptCVC(0)").visible() && control("siCDN").enabled());
    vender();
    // `vender` does not pick a side; the C of this record comes from the answer, whose side F11
    // kept.
    EXPECT_EQ(aceptar(), kCompra);
}

TEST_F(VentanaSecundaria, WhatIsHandedOverIsCheckedOnceAndClosesTheWindowUnlessItCanBeMended) {
    signIn("OPER12");
    // A null `foco` means the window must be closed after the box. What can be mended depends on
    // how the window was opened: a price of 120 closes an answer from 1010004 but can be corrected
    // in mode M, while a term of 4 can be corrected in an answer from 1010003 but closes mode M.
    const struct {
        const char *modo, *origen;
        int numero;
        std::function<void(OfertaEntregada&)> cambio;
        const char *mensaje, *foco;
    } casos[] = {
        {"C", "1010003", 1, [](auto& o) { o.gValorx = "RETIRADA"; }, "Emisión no encontrada ...Verifique", nullptr},
        {"C", "1010003", 1, [](auto& o) { o.gCodMer = "2"; }, "no es de Renta Variable y esta identificada", nullptr},
        {"C", "1010003", 1, [](auto& o) { o.gPlaOrd = 4; }, "El plazo debe estar en el rango de [0 - 3]", "PLAORD"},
        {"C", "1010003", 1, [](auto& o) { o.gValNom = 500; }, "El monto no es multiplo", "PLAORD"},
        {"C", "1010004", 8, [](auto& o) { o.gPrecio = 120; }, "Precio fuera de la banda", nullptr},
        {"M", "1201001", 1, [](auto& o) { o.gPrecio = 120; }, "Precio fuera de la banda", "PRECIO"},
        {"M", "1201001", 1, [](auto& o) { o.gPlaOrd = 4; }, "El plazo debe estar", nullptr},
        {"M", "1201001", 1, [](auto& o) { o.gValNom = 4000; }, "El monto es menor al monto mínimo", nullptr},
    };
    for (const auto& caso : casos) {
        OfertaEntregada oferta = orden(caso.numero);
        caso.cambio(oferta);
        abrir(caso.modo, caso.origen, oferta);
        EXPECT_THAT(boxes.take().text, HasText(caso.mensaje));
        ASSERT_EQ(abierta(), caso.foco != nullptr) << caso.mensaje;
        if (abierta()) {
            EXPECT_EQ(focused(), caso.foco);
            // A handed-over value that fails is kept for correcting, unlike a typed one, which is
            // emptied.
            EXPECT_THAT(textos({"PLAORD", "PRECIO", "VALNOM"}).split('|'), testing::Not(testing::Contains("")));
            press(Qt::Key_F12);
        }
    }
}

TEST_F(VentanaSecundaria, AFieldThatFailsItsCheckIsEmptiedAndKeepsTheFocus) {
    // The issue date is set to today, not to a later day, and the issue is still refused, so the
    // day of issue itself does not count as tradable.
    exchange.execute("update ttr_emisiones set ttr_f_emis = trunc(sysdate) where ttr_codtit = 'LETRA'");
    exchange.execute("update ttr_emisiones set ttr_minkob = null where ttr_codtit = 'VOLCAN'");
    signIn("LIMITADO12");
    nueva();
    const Fields emisiones = {
        {"o'hara", "Emisión no encontrada. Presione F9 para Lista de Valores."},
        {"bloqueada",
         "La emisión seleccionada se encuentra bloqueada por el administrador. Comuníquese con Operaciones."},
        {"externo", "El Agente Corredor no esta autorizado a operar con emisiones extranjeras ...Verifique"},
        {"letraa",
         "La emisión no puede ser negociada en el mercado secundario antes de su fecha de emisión ...Verifique"},
        {"volcan3", "La emisión no tiene definido un Múltiplo y/o Mínimo válido para la negociación ...Verifique"}};
    for (const auto& [emision, motivo] : emisiones) {
        EXPECT_EQ(rechazo("VALORX", emision), motivo);
        EXPECT_EQ(text("VALORX"), "");
    }
    // Of the five refusals the blocked issue alone leaves a log row, under its full name in
    // capitals and filled up with dashes.
    EXPECT_THAT(exchange.logRows(),
                testing::ElementsAre(testing::FieldsAre(
                    "2", 0, window().caption(),
                    "Se intento ingresar la emisión BLOQUEADA--- y se encuentra bloqueada por el administrador")));

    press(Qt::Key_F9);
    type("txtBuscar", "amort");
    press(Qt::Key_Return);
    doubleClickCell(0, "emision");
    EXPECT_EQ(focused(), "PLAORD");
    EXPECT_EQ(rechazo("PRECIO", "89.999999"),
              "Precio fuera de la banda de precios [90.000000% - 110.000000%] ...Verifique");
    EXPECT_EQ(rechazo("VALNOM", "25500"), "El monto no es multiplo ...Verifique");
    EXPECT_EQ(textos({"VALORX", "PRECIO", "VALNOM"}), "AMORTA||");
    fill({{"PLAORD", "2"}});
    EXPECT_THAT(rechazo("FECVEN", "10032025"), HasText("excede la fecha de la próxima amortización"));
    // Here a refused value is not left empty: FECVEN goes back to today.
    EXPECT_EQ(text("FECVEN"), kHoy);

    // The validity was judged by the term, and goes with it.
    fill({{"FECVEN", "07032025"}});
    click("PLAORD");
    type("3");
    EXPECT_EQ(textos({"PLAORD", "FECVEN"}), '|' + kHoy);
    EXPECT_FALSE(control("FECVEN").enabled());

    press(Qt::Key_F11);
    click("REMATE");
    fill({{"VALORX", "accion"}, {"PRECIO", "19.99"}});
    const QString minimo = "El monto ingresado es menor al monto mínimo ($2,000.00) para remate ...Verifique";
    // The minimum is held against price times amount: 19.99 × 100 = 1,999 is too little, 19.99 ×
    // 101 = 2,018.99 passes, and lowering the price to 19 gives 1,919, refused at PRECIO with the
    // amount left at 101.
    EXPECT_EQ(rechazo("VALNOM", "100"), minimo);
    fill({{"VALNOM", "101"}});
    EXPECT_EQ(rechazo("PRECIO", "19"), minimo);
    EXPECT_EQ(textos({"PRECIO", "VALNOM", "VALTRA"}), "|101|0");
}

TEST_F(VentanaSecundaria, UpFromTheTermOfAnAcceptedIssueMeetsTheRelayAndComesBack) {
    signIn("OPER12");
    nueva();
    fill({{"VALORX", "bono"}});
    // Precondition of the test: if either field above could take the focus, Up would simply go
    // there and the relay would not be met.
    ASSERT_FALSE(control("VALORX").canTakeFocus() || control("NUMTIT").canTakeFocus());
    EXPECT_EQ(focused(), "PLAORD");
    type("PLAORD", "4");
    press(Qt::Key_Up);
    EXPECT_EQ(boxes.take().text, "El plazo debe estar en el rango de [0 - 3] ...Verifique");
    EXPECT_EQ(focused(), "PLAORD");
    type("PLAORD", "2");
    press(Qt::Key_Up);
    EXPECT_FALSE(boxes.any());
    EXPECT_EQ(focused(), "PLAORD");
    press(Qt::Key_Left);
    press(Qt::Key_Right);
    press(Qt::Key_Backtab);
    EXPECT_EQ(focused(), "PLAORD");
    EXPECT_EQ(clase(), "Ingreso Venta Normal");
    mirar("relevo");
    fill({{"PRECIO", "99.5"}, {"VALNOM", "25000"}, {"CODCLI", "120001"}});
    EXPECT_EQ(aceptar(), kVenta);
}

TEST_F(VentanaSecundaria, ARepoOperationThatCannotBeSoldIsRefused) {
    signIn("OPER12");
    nueva();
    click("OptCVC(3)");
    const struct {
        const char *cambio, *numero, *mensaje;
        bool alerta = true;
    } casos[] = {
        {nullptr, "9o1", "Operación de reportos 9o1 no se ha encontrado"},
        {nullptr, "902", "La Casa corredora 12 no tiene la posición de compra de la operación de reportos 902 ", false},
        {nullptr, "905", "La operación de reportos 905 venció el 26/02/2025"},
        {"tmv_codmer = '1'", "901", "La operación 901 no es de reportos, es de mercado Primario Accionario"},
        {"tmv_fecrec = trunc(sysdate)", "901", "La operación de reportos 901 vence hoy"},
        {"tmv_fecope = trunc(sysdate)", "901",
         "La operación de reportos 901 es de este día, no puede vender su posiciópn de compra"},
    };
    for (const auto& caso : casos) {
        // The updates are not taken back between rows, so the last row meets operation 901 with
        // all three changes. The expected messages therefore also fix which check speaks first:
        // the day of the operation before the due date, and that before the market.
        if (caso.cambio) {
            exchange.execute(QString("update tmv_boleta set %1 where tmv_numope = 901").arg(caso.cambio));
        }
        fill({{"NUMTIT", caso.numero}});
        const ui::Message caja = boxes.take();
        EXPECT_EQ(caja.text, caso.mensaje + QString(", favor de verificar"));
        EXPECT_EQ(caja.title == "¡¡ ATENCION !!", caso.alerta) << caso.mensaje;
        EXPECT_EQ(focused(), "NUMTIT");
    }
}

TEST_F(VentanaSecundaria, ACdnThatAnOrderOfTheDayNamesIsRefused) {
    // The day's orders are reached through the operation of the same number.
    exchange.execute("update tmv_tit_ind set tmv_numtit = 901 where tmv_numtit = 7001");
    exchange.execute("update ttr_ordenes set ttr_titref = 901 where ttr_numord = 1");
    signIn("OPER12");
    nueva();
    fill({{"CODCLI", "120006"}});
    click("siCDN");
    EXPECT_EQ(rechazo("NUMTIT", "901"), "La operación de CDN 901 ya ha sido ingresada este día, favor de verificar");
    EXPECT_EQ(textos(QStringList{"NUMTIT", "VALORX", "CDNFVENCIMIENTO", "COMCCB"} + kPrimero), "||||||||");

    // With the order moved to the day before, the same number is accepted, and client 120001
    // arrives without being typed.
    exchange.execute("update ttr_ordenes set ttr_fecord = ttr_fecord - 1 where ttr_numord = 1");
    fill({{"NUMTIT", "901"}});
    EXPECT_EQ(textos({"VALORX", "CODCLI"}), "CDN---|120001");
}

TEST_F(VentanaSecundaria, ALookUpThatFailsStopsTheOrderAfterOneBox) {
    signIn("OPER12");
    nueva();
    vender();
    // Renamed after `vender`, so the checks at the fields have passed and the failure is met under
    // F10.
    exchange.execute("alter table ttr_emision_blq rename to perdida");
    press(Qt::Key_F10);
    EXPECT_EQ(boxes.take().title, "Error de sistema");
    EXPECT_TRUE(abierta());
    EXPECT_THAT(exchange.orders(), testing::IsEmpty());
}

// The database lost under F10, before the sale leaves: the box that ends the program says first that the offer was not
// sent, and nothing reaches the server.
TEST_F(VentanaSecundaria, ADatabaseLostUnderF10BeforeTheSaleLeavesSaysThatItWasNotSent) {
    signIn("OPER12");
    nueva();
    vender();
    // With the whole database gone the program ends, whereas one failing look-up, as in the test
    // before, leaves the window open.
    exchange.command({"database", "down"});
    press(Qt::Key_F10);
    expectEndedUnsentByALostDatabase("La oferta no se envió.");
}

} // namespace
} // namespace kob::test
