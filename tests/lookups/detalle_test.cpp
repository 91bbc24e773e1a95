/*
 * Drives the issue detail panels and the entry window for an individual title's features with keys
 * and clicks, then compares field texts, focus, message boxes and log rows with fixed values. The
 * general panel gets its mode and offer through `ctx`, so `mostrar` sets both before the caller
 * window opens it. The CDN and repo panels are handed a database row instead. The entry window
 * returns its values, which `abrir` stores for the test to read. The expected dates rest on the
 * exchange's day being 05/03/2025.
 */
#include "lookups/detalle_de_emision.h"
#include "lookups/llamador.h"

namespace kob::test {
namespace {

using testing::IsEmpty;

class Detalle : public LookupTest {
protected:
    /// The general panel's fields, with "-" for a hidden one.
    QString campos() const {
        // The texts keep the order of the names below. A visible but empty field leaves nothing
        // between two bars and a hidden one leaves "-", so "CERTI---||" stands for an empty
        // minimum.
        QStringList textos;
        for (const char* nombre :
             {"VALORX", "MINIMO", "MULTIPLO", "PRECIO", "FECPAM", "F_VENT", "TASVIG", "PERIOD", "Label1(10)"}) {
            textos += control(nombre).visible() ? text(nombre) : "-";
        }
        return textos.join('|');
    }
    QString textos(const QStringList& nombres) const {
        QStringList textos;
        for (const QString& nombre : nombres) {
            textos += text(nombre);
        }
        return textos.join('|');
    }
    void mostrar(const QString& modo, const OfertaEntregada& oferta) {
        ctx.apertura.gModoDetalle = modo;
        ctx.oferta = oferta;
        pedir([this] { MostrarDetalleDeEmision(*llamador); });
    }
    bool deTituloIndividual() const { return text("Label2").endsWith("Características Específicas:"); }
};

OfertaEntregada orden(const char* lado, const char* mercado, int numero) {
    return {.gTipOrd = lado, .gCodMer = mercado, .gModNeg = "N", .gNumOrd = numero, .gFecOrd = "05/03/2025"};
}

TEST_F(Detalle, EachModeAndMarketShowsItsOwnFields) {
    // The table below finds these two offers as orders 27 and 28, so they must stay the first ones
    // made here.
    exchange.query("select practice.offer('OPER14', 'C', 'CERTI---', 1, 99, 50000)");
    exchange.query("select practice.attach_title(practice.offer('OPER14', 'V', 'CERTI---', 7, 4.5, 50000, 'r'), 5001)");
    // Order 27 gets the individual flag and a rate of 9, yet its row expects a blank rate and not
    // the heading of an individual title.
    exchange.execute("update ttr_ordenes set ttr_t_indv = 1, ttr_tasvig = 9 where ttr_numord = 27");
    // The two prices differ so that PRECIO tells which one was read: 98.500000 is the reference
    // price, and 100.000000, expected only for order 12, is the other.
    exchange.execute("update ttr_emisiones set ttr_prcref = 98.5, ttr_precio = 100, ttr_minneg = 0");
    const OfertaEntregada deposito{.gTipOrd = "V",
                                   .gCodMer = "s",
                                   .gModNeg = "N",
                                   .gValorx = "DEPOSITO---",
                                   .gPlaOrd = 1,
                                   .gPrecio = 100.1,
                                   .gTnOrd = 1,
                                   .gTIndv = 1,
                                   .gFVent = "03/12/2025",
                                   .gPeriod = "3",
                                   .gTasVig = 5.1};
    OfertaEntregada otroDeposito = deposito;
    // The rate is the sole difference from the deposit above, and with 5.2 nothing is found: the
    // row expects three empty fields and six hidden ones, the same as for order 99.
    otroDeposito.gTasVig = 5.2;
    OfertaEntregada remate = orden("V", "s", 8);
    remate.gModNeg = "R";
    // Rows with mode "M" name an order by its number and those with "E" give only an issue code,
    // while "O" rows give either a number or the offer's own values. PRECIO is hidden in the rows
    // of market "R".
    const struct {
        const char* mercado;
        const char* modo;
        OfertaEntregada oferta;
        const char* campos;
        bool individual = false;
    } casos[] = {
        {"O", "M", orden("V", "s", 1), "TESORO5A|5,000.00|1,000.000000|98.500000|-|27/02/2030|6.250000|6|SEMESTRAL"},
        {"O", "M", orden("V", "2", 9), "CEMENTOUN|10.00|1.000000|98.500000|-|-|-|-|-"},
        {"O", "M", orden("C", "s", 27), "CERTI---|5,000.00|1,000.000000|98.500000|-||||"},
        {"O", "M", orden("V", "s", 99), "|||-|-|-|-|-|-"},
        {"O", "O", orden("V", "p", 12), "PUERTOA|5,000.00|1,000.000000|100.000000|-|01/03/2028|6.000000|6|SEMESTRAL"},
        {"O", "O", remate, "LITORALB|5,000.00|1,000.000000|98.500000|-|01/03/2028|5.750000|3|TRIMESTRAL"},
        {"O", "O", deposito, "DEPOSITO---|5,000.00|1,000.000000|98.500000|-|03/12/2025|5.100000|3|TRIMESTRAL", true},
        {"O", "O", otroDeposito, "|||-|-|-|-|-|-"},
        {"O", "E", {.gValorx = "LETRAA"}, "LETRAA|1,000.00|100.000000|98.500000|-|03/09/2025|||"},
        {"R", "M", orden("V", "r", 28), "CERTI---||1,000.000000|-|-|03/09/2025|5.500000|3|TRIMESTRAL", true},
        {"R",
         "O",
         {.gTipOrd = "V", .gValorx = "CERTI---", .gPlaOrd = 7, .gRendim = 4.5, .gTIndv = 1},
         "CERTI---||1,000.000000|-|-||||"},
        {"R",
         "O",
         {.gTipOrd = "C", .gValorx = "TESORO5A", .gPlaOrd = 7, .gRendim = 4.6},
         "TESORO5A||1,000.000000|-|-|27/02/2030|6.250000|6|SEMESTRAL"},
        {"R", "E", {.gValorx = "AMORTA"}, "AMORTA||1,000.000000|-|12/03/2025|03/03/2027|7.000000|3|TRIMESTRAL"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(&caso - casos);
        signIn("OPER12", caso.mercado);
        mostrar(caso.modo, caso.oferta);
        // In the entry window these keys accept and clear. Here the fields are read after them, so
        // each row also shows that they neither close the panel nor empty it.
        press(Qt::Key_F10);
        press(Qt::Key_F11);
        EXPECT_EQ(campos(), caso.campos);
        EXPECT_EQ(deTituloIndividual(), caso.individual);
        EXPECT_FALSE(command("F10").visible());
        checkLook(QString("detalle_%1").arg(&caso - casos));
        press(Qt::Key_F12);
    }
}

TEST_F(Detalle, APrimaryLineShowsItsBasePriceAndAnAdvancedAmortisation) {
    signIn("OPER12");
    exchange.execute("update ttr_ordenes set ttr_conamo = 1 where ttr_numord = 12");
    mostrar("O", orden("V", "p", 12));
    EXPECT_EQ(text("Label1(1)"), "Precio Base:");
    EXPECT_FALSE(control("Label1(2)").visible());
    press(Qt::Key_Escape);

    // One day after 05/03/2025 gives the date expected in FECPAM. Until this row exists the label
    // stays hidden, although the order is already marked in `ttr_conamo`. The issue PUERTOA is
    // stored here as code and series apart.
    exchange.execute("insert into ttr_amortiza values ('PUERTO', 'A', trunc(sysdate) + 1)");
    mostrar("O", orden("V", "p", 12));
    EXPECT_EQ(text("FECPAM"), "06/03/2025");
    EXPECT_TRUE(control("Label1(2)").visible());
    checkLook("detalle_primario");
}

TEST_F(Detalle, TheCdnAndRepoPanelsTakeTheGeneralOnesPlace) {
    signIn("OPER12");
    ctx.apertura.gModoDetalle = "M";
    ctx.oferta = orden("V", "s", 1);
    const db::Row titulo = exchange.query("select * from tmv_tit_ind where tmv_numtit = 7001").first();
    // The handler refers to this test's local row, and the caller keeps the handler until the next
    // `pedir` replaces it, so the row must outlive every F9 that can reach it.
    pedir([&] { MostrarDetalleDeCDN(*llamador, titulo); });
    EXPECT_FALSE(control("TDBContainer3D1").visible());
    EXPECT_EQ(textos({"TDBTasaNominal", "TDBFechaEmision", "TDBFechaVencimiento", "TDBPeriodo", "TDBValorNominal"}),
              "4.50|02/05/2025|09/03/2025|1|25,000.00");
    checkLook("detalle_cdn");
    press(Qt::Key_Escape);

    const db::Row boleta = exchange.query("select * from tmv_boleta where tmv_numope = 901").first();
    pedir([&] { MostrarDetalleDeReporto(*llamador, boleta); });
    // The repo date is written month first, 26 March, whereas the general panel writes the day
    // first, as in 27/02/2030.
    EXPECT_EQ(textos({"TDBNumope", "TDBCodtit", "TDBCserie", "TDBFecrec"}), "901|BONO|---|03/26/2025");
    checkLook("detalle_reporto");
    clickCommand("F12");

    // Without a row the repo panel still opens, with an empty number.
    pedir([&] { MostrarDetalleDeReporto(*llamador, std::nullopt); });
    EXPECT_TRUE(control("picReportos").visible());
    EXPECT_EQ(text("TDBNumope"), "");
}

class Caracteristicas : public Detalle {
protected:
    void SetUp() override { signIn("OPER12"); }
    void abrir(const QString& emision, const QString& tipoDeTasa) {
        // The arguments are copied because the caller keeps the handler after `abrir` has
        // returned. The assignment takes place only when the window closes, so until then
        // `aceptadas` holds whatever it held before.
        pedir([=, this] { aceptadas = IngresarCaracteristicas(*llamador, emision, tipoDeTasa); });
    }

    std::optional<Titulo> aceptadas;
};

TEST_F(Caracteristicas, AFieldThatFailsItsCheckIsEmptiedAndTheAcceptedValuesComeBack) {
    abrir("CERTI---", "F");
    EXPECT_EQ(window().caption(), "KOB - Ingreso de Titulos Individuales - Mercado Primario-Secundario");
    // Values are typed into whichever field has the focus, so the steps must follow the window's
    // own order: a refused value keeps the focus in place and an accepted one moves it on. The
    // expiry must lie after the exchange's day, so 05/03/2025 fails and 06/03/2025 passes.
    const struct {
        const char *campo, *malo, *mensaje, *bueno;
    } pasos[] = {
        {"F_VENT", "05032025", "La fecha de vencimiento debe ser mayor a la fecha del sistema  ...Verifique",
         "06032025"},
        {"TASVIG", "0", "La tasa vigente debe ser mayor que cero", "5.125"},
        {"PERIOD", "0", "Período de pago de intereses inválido. Presione F9 para Lista de Valores", "3"},
    };
    for (const auto& paso : pasos) {
        type(paso.malo);
        press(Qt::Key_Return);
        EXPECT_EQ(boxes.take().text, paso.mensaje);
        EXPECT_EQ(focused(), paso.campo);
        EXPECT_EQ(text(paso.campo), "");
        type(paso.bueno);
        press(Qt::Key_Return);
    }
    EXPECT_EQ(text("Label1(10)"), "TRIMESTRAL");
    checkLook("caracteristicas");

    click("PERIOD");
    press(Qt::Key_F9);
    EXPECT_THAT(column("itmCod", "GridEX1"), testing::ElementsAre("1", "3", "6", "12"));
    // Typing narrows the list: of 1, 3, 6 and 12 only 12 contains a 2, so it is row 0 for the
    // double click.
    type("2");
    press(Qt::Key_Return);
    doubleClickCell(0, "itmCod", "GridEX1");
    EXPECT_EQ(textos({"PERIOD", "Label1(10)"}), "12|ANUAL");

    press(Qt::Key_F10);
    ASSERT_TRUE(aceptadas);
    EXPECT_EQ(aceptadas->F_VENT, QDate(2025, 3, 6));
    EXPECT_EQ(aceptadas->TASVIG, 5.125);
    EXPECT_EQ(aceptadas->PERIOD, "12");
    EXPECT_EQ(
        exchange.lastLogRow().text,
        "Ingreso de características específicas para la emisión CERTI--- F.Vto:06/03/2025 Tasa:5.125000 Pagos:12");
}

TEST_F(Caracteristicas, AcceptingChecksEveryFieldInOrder) {
    abrir("CERTI---", "F");
    const char* sinPeriodo = "Falta ingresar el período de pago de intereses del título individual  ...Verifique";
    // Each step changes one field and keeps the earlier ones, so the 0 typed as rate in the first
    // step is reported only in the third, once the date holds. A 0 counts as not entered for both
    // rate and period, while a period of 7 counts as entered but not allowed.
    const struct {
        const char *campo, *texto, *mensaje, *foco;
    } pasos[] = {
        {"TASVIG", "0", "Falta ingresar la fecha de vencimiento del título individual  ...Verifique", "F_VENT"},
        {"F_VENT", "05032025", "La fecha de vencimiento debe ser mayor a la fecha del sistema  ...Verifique", "F_VENT"},
        {"F_VENT", "06032025", "Falta ingresar la tasa vigente del título individual  ...Verifique", "TASVIG"},
        {"TASVIG", "4", sinPeriodo, "PERIOD"},
        {"PERIOD", "0", sinPeriodo, "PERIOD"},
        {"PERIOD", "7", "Período de pago de intereses inválido  ...Verifique", "PERIOD"},
    };
    for (const auto& paso : pasos) {
        type(paso.campo, paso.texto);
        press(Qt::Key_F10);
        EXPECT_EQ(boxes.take().text, paso.mensaje);
        EXPECT_EQ(focused(), paso.foco);
    }

    type("PERIOD", "3");
    // With the period table gone, even the valid period 3 cannot be checked. The window stays open
    // after the error, so F11 can still clear it.
    exchange.execute("alter table tmv_tpo_period rename to tmv_otros");
    clickCommand("F10");
    EXPECT_EQ(boxes.take().title, "Error de sistema");

    press(Qt::Key_F11);
    // Clearing puts 0 in the period rather than leaving it blank.
    EXPECT_EQ(textos({"F_VENT", "TASVIG", "PERIOD"}), "||0");
    press(Qt::Key_F12);
    EXPECT_FALSE(aceptadas);
}

TEST_F(Caracteristicas, TheRateTypeDecidesWhatIsAsked) {
    // The letter's case counts: the same issue opens with "D" further down.
    abrir("PAGARE---", "d");
    EXPECT_EQ(boxes.take().text, "El tipo de tasa de la emisión no coincide con el definido en la orden ...Verifique");
    EXPECT_FALSE(isLoaded(ventanas::frmZANTO120001));

    abrir("NINGUNA", "");
    press(Qt::Key_F10);
    EXPECT_EQ(boxes.take().text, "Falta información de la emisión... Verifique");
    press(Qt::Key_Escape);
    EXPECT_FALSE(aceptadas);
    EXPECT_THAT(exchange.logRows(), IsEmpty());

    abrir("PAGARE---", "D");
    fill({{"F_VENT", "04062025"}});
    type("5");
    click("PERIOD");
    press(Qt::Key_F9);
    // With this rate type neither the typed 5 nor the F9 list leaves anything in the rate or the
    // period, and they come back as 0 and "0".
    EXPECT_EQ(textos({"TASVIG", "PERIOD"}), "|");
    press(Qt::Key_F10);
    ASSERT_TRUE(aceptadas);
    EXPECT_EQ(aceptadas->TASVIG, 0);
    EXPECT_EQ(aceptadas->PERIOD, "0");
    EXPECT_EQ(exchange.lastLogRow().text,
              "Ingreso de característica específica para la emisión PAGARE--- F.Vto:04/06/2025");
}

} // namespace
} // namespace kob::test
