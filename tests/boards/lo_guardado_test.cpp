/*
 * Checks that the question asked before a new order, when an earlier one got no confirmation,
 * makes the windows that list orders read the exchange again. One suite opens a window, leaves a
 * sale unanswered, changes the stored data and presses F10; the change must show while the
 * question is still up. A second suite follows the same path to see that the current offer stays
 * current, and a single test covers client windows that must be left alone. The change has to come
 * after the window opens, or the opening itself would read it.
 */
#include "boards/cerradas.h"
#include "boards/estado_de_mercado.h"
#include "boards/pizarras.h"
#include "boards/proximas_a_subasta.h"
#include "client_admin/lista_de_clientes.h"
#include "core/envio.h"
#include "entry_repo/ventana.h"
#include "entry_secondary/ventana_secundaria.h"
#include "offer_admin/ofertas_pendientes.h"
#include "offer_admin/precios_convenidos.h"
#include "previous_offers/administracion.h"

namespace kob::test {
namespace {

using testing::Contains;
using testing::Not;

/// A window that lists what the exchange stores of orders, and a change to that which no desk hears of.
struct Caso {
    const char* nombre;
    const char* mercado;
    const char* ventana;
    // Plain function pointers, so the lambdas in the tables below must capture nothing and get all
    // they need through the parameter.
    void (*abrir)(Terminal&);
    void (*cambiar)(Exchange&);
    const char* columna;
    const char* cambiado; ///< What the column shows once the window has read the change.
};

// GoogleTest finds this overload by the type of the argument and uses it to name the case in its
// messages, instead of dumping the bytes of the struct.
void PrintTo(const Caso& caso, std::ostream* out) {
    *out << caso.nombre;
}

/// A sale of VOLCAN3 at 99.9 and T+1, as the detail lists the offers behind that board line.
void abrirElDetalle(Terminal& t) {
    t.open<FrmZANTO101000>();
    for (int linea = 0; linea < t.grid().rowCount(); ++linea) {
        // VOLCAN3 alone is not enough: the heading opens the detail of the sales, so the line must
        // count at least one sale offer. If no line fits, the board stays in front and the
        // callers' check on the window fails.
        if (t.grid().row(linea)["ttr_valorx"] == "VOLCAN3" && t.grid().row(linea)["ttr_canorv"].number() > 0) {
            t.clickCell(linea, "ttr_valorx");
            t.clickHeader("ttr_canorv");
            return;
        }
    }
}

/// A previous sale of today of BONO, as another desk of house 12 would have stored it.
void guardarUnaPrevia(Exchange& e, int numero, double rendimiento) {
    // The house, agent and user codes are selected from the row of OPER12, so the offer belongs to
    // the desk that will list it. The number and the yield fill the two question marks in that
    // order.
    e.execute({"insert into ttr_ordenes_p (ttr_numord, ttr_fecord, ttr_fecven, ttr_estado, ttr_tiptra, ttr_plaord,"
               " ttr_plaliq, ttr_codmer, ttr_tipord, ttr_valorx, ttr_codtit, ttr_cserie, ttr_codsec, ttr_codemi,"
               " ttr_rentax, ttr_valnom, ttr_rendim, ttr_codmie, ttr_codacb, ttr_codcas, ttr_codclb, ttr_ctacli,"
               " ttr_ctacod, ttr_ctatcu, ttr_t_indv)"
               " select ?, trunc(sysdate), trunc(sysdate), 'P', 'D', 7, 0, 'r', 'V', 'BONO---', 'BONO', '---',"
               " 'PC', 1, 'F', 25000, ?, seg_codusu, seg_codacb, seg_codcas, '30', seg_codcas, 1001, '03', 0"
               " from seg_usuario where seg_codusu='OPER12'",
               numero, Number(rendimiento)});
}

/// House 14 offers BONO to house 12 at an agreed price.
void convenirConLaCasa12(Exchange& e, double precio) {
    // The offer has to exist before it can be directed, since its number is only known from the
    // value returned here; the update then names house 12 as the other party.
    const Value numero = e.value({"select practice.offer('OPER14','V','BONO---',2,?,20000,'s','P')", Number(precio)});
    e.execute({"update ttr_ordenes set ttr_codccp='12' where ttr_numord=?", numero});
}

void abrirLaAdministracion(Terminal& t) {
    // Set before the window opens, with the same value that the board leaves there on market "O".
    t.ctx.apertura.gTipOrdAdm = "V";
    t.openModal<FrmZANTO120100>();
}

void abrirLosConvenidos(Terminal& t) {
    // The same market code under which convenirConLaCasa12 stores its offers, so that the window
    // lists them.
    t.ctx.apertura.gMercadoPC = "s";
    t.openModal<FrmZanto270000>();
}

void abrirLasPrevias(Terminal& t) {
    t.openModal<FrmZanto130000>();
}

// Each expected text must be absent until the change is made, hence unusual values such as 97.125,
// shown as 97.125000, or an amount of 4000 on order 7, shown as 4,000.00.
const Caso kCasos[] = {
    {"Pizarra", "O", ventanas::FrmZANTO101000, [](Terminal& t) { t.open<FrmZANTO101000>(); },
     [](Exchange& e) { e.query("select practice.offer('OPER14','V','BONO---',2,97.125,5000)"); }, "ttr_preven",
     "97.125000"},
    {"ProximasASubasta", "O", ventanas::FrmZanto210000, [](Terminal& t) { t.open<FrmZanto210000>(); },
     [](Exchange& e) { e.execute("insert into ttr_subastas (ttr_numope) values (1002)"); }, "ttr_valorx", "CEMENTOUN"},
    {"Cerradas", "O", ventanas::FrmZanto250000, [](Terminal& t) { t.open<FrmZanto250000>(); },
     [](Exchange& e) { e.query("select practice.deal('OPER12','OPER14','TESORO5A',2,100,5000)"); }, "ttr_numopc",
     "1005"},
    {"Detalle", "O", ventanas::FrmZanto120000, abrirElDetalle,
     [](Exchange& e) { e.execute("update ttr_ordenes set ttr_valnop=4000 where ttr_numord=7"); }, "ttr_valnoy",
     "4,000.00"},
    {"Administracion", "O", ventanas::FrmZANTO120100, abrirLaAdministracion,
     [](Exchange& e) { e.query("select practice.offer('OPER12','V','BONO---',2,98.5,100000)"); }, "ttr_precio",
     "98.500000"},
    {"PreciosConvenidos", "O", ventanas::FrmZanto270000, abrirLosConvenidos,
     [](Exchange& e) { convenirConLaCasa12(e, 99.25); }, "ttr_precio", "99.250000"},
    {"OfertasPrevias", "R", ventanas::FrmZanto130000, abrirLasPrevias,
     [](Exchange& e) { guardarUnaPrevia(e, 1, 4.75); }, "ttr_rendim", "4.75"},
};

/// A sale from the market's entry window that gets no confirmation, so that the next order asks first.
class SinConfirmacion : public TerminalTest {
protected:
    void TearDown() override {
        // The variable belongs to the whole process, so without this the short timeout would carry
        // over into the tests that run next.
        qunsetenv("KOB_LINK_TIMEOUT_MS");
        TerminalTest::TearDown();
    }
    /// A sale from the market's entry window, which stays open when it is refused.
    void abrirUnaVenta(const QString& mercado) {
        ctx.apertura.gModoIngreso = "I";
        ctx.apertura.gPantallaOrigen = "1010002";
        if (mercado == "R") {
            // Assigning the whole structure clears what an earlier answer may have left in the
            // other fields; only the side of the order is given for the repos.
            ctx.oferta = {.gTipOrd = "V"};
            openModal<FrmZanto110000>();
            fill({{"VALORX", "bono"}, {"PLALIQ", "0"}, {"PLAORD", "7"}, {"RENDIM", "4.5"}, {"VALNOM", "25000"}});
        } else {
            ctx.oferta = {};
            openModal<FrmZANTO110200>();
            fill({{"VALORX", "bono"}, {"PLAORD", "2"}, {"PRECIO", "99.5"}, {"VALNOM", "25000"}});
        }
        fill({{"CODCLI", "120001"}});
    }
    /// Sends it; it reaches the server, which never answers.
    void venderSinConfirmacion() {
        // The timeout and the silence must both be in place before F10. The half second keeps the
        // wait for the missing reply short.
        qputenv("KOB_LINK_TIMEOUT_MS", "500");
        exchange.command({"reply-next", "silence"});
        press(Qt::Key_F10);
        EXPECT_THAT(boxes.take().text, HasText("El registro puede haber quedado registrado"));
    }
};

class LoGuardado : public SinConfirmacion, public testing::WithParamInterface<Caso> {};

TEST_P(LoGuardado, TheQuestionAfterAnOrderWithoutConfirmationHasTheWindowReadWhatIsStored) {
    const Caso& caso = GetParam();
    signIn("OPER12", caso.mercado);
    caso.abrir(*this);
    ASSERT_TRUE(isLoaded(caso.ventana));
    // Reads the column by the name of its window, since the entry window or the question is in
    // front when the later checks are made.
    const auto muestra = [&] { return columnOf(caso.ventana, caso.columna); };
    ASSERT_THAT(muestra(), Not(Contains(caso.cambiado)));

    abrirUnaVenta(caso.mercado);
    venderSinConfirmacion();
    caso.cambiar(exchange);
    ASSERT_THAT(muestra(), Not(Contains(caso.cambiado))) << "nothing has read the change yet";

    press(Qt::Key_F10);
    // Only looks at the box and leaves it open, so the next check shows that the window was read
    // before the user answered.
    ASSERT_EQ(boxes.peek().buttons, ui::Buttons::YesNoDefaultNo);
    EXPECT_THAT(muestra(), Contains(caso.cambiado));
    boxes.no();
    // Answering no sends nothing more: the one order is the sale that got no confirmation.
    EXPECT_EQ(exchange.orders().size(), 1);
}

// The names become part of the test names, where GoogleTest accepts only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Ventanas, LoGuardado, testing::ValuesIn(kCasos),
                         [](const testing::TestParamInfo<Caso>& caso) { return std::string(caso.param.nombre); });

TEST_F(SinConfirmacion, UnderTheQuestionTheClientListAndTheClientPickerAreLeftAsTheyWereButTheBoardIsRead) {
    signIn("OPER12");
    open<FrmZANTO101000>();
    open<frmZANTO610000b>();
    const QStringList clientes = columnOf(ventanas::frmZANTO610000b, "ttr_comccv");
    abrirUnaVenta("O");
    venderSinConfirmacion();
    type("CODCLI", "");
    press(Qt::Key_F9);
    press(Qt::Key_Return);
    ASSERT_EQ(window().name(), ventanas::FrmZANTO620001);
    const QStringList elegibles = column("ttr_comccb");
    // No desk hears of either.
    exchange.execute("update ttr_comisi_cli set ttr_comccv=0.75 where ttr_codcas='12' and ttr_codmer='s'");
    exchange.query("select practice.offer('OPER14','V','BONO---',2,97.125,5000)");

    // The entry window's next order asks first, here while its picker is open.
    call([this] { EnviosEnDuda(ctx, window(ventanas::FrmZANTO110200), ClaseDeEnvio::Orden).permite({}); });
    ASSERT_EQ(boxes.peek().buttons, ui::Buttons::YesNoDefaultNo);
    EXPECT_THAT(columnOf(ventanas::FrmZANTO101000, "ttr_preven"), Contains("97.125000"));
    EXPECT_EQ(columnOf(ventanas::frmZANTO610000b, "ttr_comccv"), clientes);
    EXPECT_EQ(columnOf(ventanas::FrmZANTO620001, "ttr_comccb"), elegibles);
    boxes.no();

    // Each shows the change once the user reads it.
    ASSERT_EQ(window().name(), ventanas::FrmZANTO620001);
    press(Qt::Key_F5);
    EXPECT_NE(column("ttr_comccb"), elegibles);
    // The first Escape closes the picker and the second the entry window, which leaves the
    // terminal free to switch to the client list.
    press(Qt::Key_Escape);
    press(Qt::Key_Escape);
    switchTo(ventanas::frmZANTO610000b);
    press(Qt::Key_F5);
    EXPECT_NE(column("ttr_comccv"), clientes);
    EXPECT_EQ(exchange.orders().size(), 1);
}

/// A window with two rows or more.
struct CasoDeFila {
    const char* nombre;
    const char* mercado;
    const char* ventana;
    // Runs before the window opens, so that its first read already finds the rows to choose from.
    void (*sembrar)(Exchange&);
    void (*abrir)(Terminal&);
};

void PrintTo(const CasoDeFila& caso, std::ostream* out) {
    *out << caso.nombre;
}

const CasoDeFila kCasosDeFila[] = {
    {"Detalle", "O", ventanas::FrmZanto120000, [](Exchange&) {}, abrirElDetalle},
    {"Administracion", "O", ventanas::FrmZANTO120100,
     [](Exchange& e) {
         e.query("select practice.offer('OPER12B','V','BONO---',2,98.5,100000)");
         e.query("select practice.offer('OPER12','V','ACCIONUN',3,20,300)");
     },
     abrirLaAdministracion},
    {"PreciosConvenidos", "O", ventanas::FrmZanto270000,
     [](Exchange& e) {
         convenirConLaCasa12(e, 99.25);
         convenirConLaCasa12(e, 99.5);
     },
     abrirLosConvenidos},
    {"OfertasPrevias", "R", ventanas::FrmZanto130000,
     [](Exchange& e) {
         guardarUnaPrevia(e, 1, 4.5);
         guardarUnaPrevia(e, 2, 4.75);
     },
     abrirLasPrevias},
};

class LaFila : public SinConfirmacion, public testing::WithParamInterface<CasoDeFila> {};

TEST_P(LaFila, UnderTheQuestionTheWindowIsReadAgainOnTheOfferThatWasCurrent) {
    const CasoDeFila& caso = GetParam();
    signIn("OPER12", caso.mercado);
    caso.sembrar(exchange);
    caso.abrir(*this);
    ASSERT_EQ(window().name(), caso.ventana);
    // The last row is chosen, and must not be the first, because a window that fell back to its
    // top line after reading would otherwise pass.
    const int ultima = grid().rowCount() - 1;
    ASSERT_GT(ultima, 0);
    clickCell(ultima, "ttr_numord");
    const QString elegida = column("ttr_numord").at(ultima);
    const ui::Grid& lista = window(caso.ventana).control<ui::Grid>("GEXConsulta");
    ASSERT_EQ(lista.currentLine(), ultima);

    abrirUnaVenta(caso.mercado);
    venderSinConfirmacion();
    press(Qt::Key_F10);
    ASSERT_EQ(boxes.peek().buttons, ui::Buttons::YesNoDefaultNo);
    const QStringList numeros = columnOf(caso.ventana, "ttr_numord");
    ASSERT_GE(lista.currentLine(), 0);
    // Compared by order number and not by position: the unconfirmed sale may itself have joined
    // the list and moved the chosen offer to another line.
    EXPECT_EQ(numeros.at(lista.currentLine()), elegida) << numeros.join(' ').toStdString();
    boxes.no();
}

INSTANTIATE_TEST_SUITE_P(Ventanas, LaFila, testing::ValuesIn(kCasosDeFila),
                         [](const testing::TestParamInfo<CasoDeFila>& caso) { return std::string(caso.param.nombre); });

} // namespace
} // namespace kob::test
