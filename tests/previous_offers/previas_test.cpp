#include <QApplication>
#include <QMessageBox>
#include <QScopeGuard>

#include "boards/estado_de_mercado.h"
#include "core/envio.h"
#include "entry_repo/ventana.h"
#include "entry_secondary/ventana_secundaria.h"
#include "previous_offers/administracion.h"
#include "previous_offers/traslado.h"
#include "support/terminal.h"

namespace kob::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// How the question and the box after a transfer without confirmation name it.
const char* const kFirstInDoubt = "Traslado de oferta previa No 1 del 05/03/2025";
const char* const kSecondInDoubt = "Traslado de oferta previa No 2 del 05/03/2025";

QString unavailable(int number) {
    return QString("Operación no realizada. Oferta previa  No %1 del 05/03/2025 no está disponible").arg(number);
}

class OfertasPrevias : public TerminalTest {
protected:
    /// A sale of today, as another desk would have stored it.
    void store(int number, const QString& owner) {
        exchange.execute({"insert into ttr_ordenes_p (ttr_numord, ttr_fecord, ttr_fecven, ttr_estado, ttr_tiptra, "
                          "ttr_plaord, ttr_plaliq,"
                          " ttr_codmer, ttr_tipord, ttr_valorx, ttr_codtit, ttr_cserie, ttr_codsec, ttr_codemi, "
                          "ttr_rentax, ttr_valnom,"
                          " ttr_rendim, ttr_codmie, ttr_codacb, ttr_codcas, ttr_codclb, ttr_ctacli, ttr_ctacod, "
                          "ttr_ctatcu, ttr_t_indv)"
                          " select ?, trunc(sysdate), trunc(sysdate), 'P', 'D', 7, 0, 'r', 'V', 'BONO---', 'BONO', "
                          "'---', 'PC', 1, 'F',"
                          " 25000, 4.5, seg_codusu, seg_codacb, seg_codcas, '30', seg_codcas, 1001, '03', 0"
                          " from seg_usuario where seg_codusu=?",
                          number, owner});
    }
    void holdElsewhere(int number) {
        exchange.execute({"update ttr_ordenes_p set ttr_tipblo='T', ttr_codmib='OPER12B' where ttr_numord=?", number});
    }
    /// Each row's state, lock and holder.
    /// Three of the house's offers, all marked in the transfer.
    void markThreeForTransfer() {
        for (const int number : {1, 2, 3}) {
            store(number, "OPER12");
        }
        signIn("OPER12", "R");
        openModal<FrmZanto520000>();
        press(Qt::Key_F11);
    }
    QString rows() {
        return exchange
            .value("select string_agg(ttr_estado||ttr_tipblo||ttr_codmib, ' ' order by ttr_fecord, ttr_numord) from "
                   "ttr_ordenes_p")
            .text();
    }
    void mark(int line) {
        clickCell(line, "ttr_valorx");
        press(Qt::Key_Space);
    }
    void enterOffer(Qt::Key side, const QString& issue) {
        press(side);
        fill({{"VALORX", issue},
              {"PLALIQ", "0"},
              {"PLAORD", "7"},
              {"RENDIM", "4.5"},
              {"VALNOM", "25000"},
              {"CODCLI", "120001"}});
    }
    void operate(const QStringList& command) {
        exchange.command(command);
        EXPECT_EQ(boxes.take().title, "Atención");
    }
    QString enabledCommands(const QStringList& keys) {
        QStringList enabled;
        std::ranges::copy_if(keys, std::back_inserter(enabled),
                             [this](const QString& key) { return command(key).enabled(); });
        return enabled.join(' ');
    }
    std::size_t signalsSent() { return exchange.records(wire::Kind::Signal).size(); }
    /// Those sent since the last call.
    std::size_t newSignals() {
        const std::size_t sent = signalsSent();
        return sent - std::exchange(signalsSeen_, sent);
    }

private:
    std::size_t signalsSeen_ = 0;
};

TEST_F(OfertasPrevias, EnteredAfterTheCloseChangedAndTransferredNextMorning) {
    exchange.command({"session", "start", "repo2"});
    exchange.command({"close-day"});
    enterMarket("OPER12", "R");
    menu("Ingreso");
    EXPECT_EQ(window().caption(), "Mercado de Reporto - KOB - Administración de Ofertas Previas");
    enterOffer(Qt::Key_F4, "bono");
    press(Qt::Key_F10);
    enterOffer(Qt::Key_F2, "certi");
    press(Qt::Key_F9);
    fill({{"NUMTIT", "5001"}, {"CODCLI", "120002"}});
    press(Qt::Key_F10);
    EXPECT_THAT(column("lado"), ElementsAre("Venta", "Cruzada"));
    EXPECT_THAT(column("ttr_fecord"), ElementsAre("06/03/25", "06/03/25"));

    clickCell(1, "ttr_valorx");
    press(Qt::Key_F6);
    EXPECT_EQ(rows(), "P PMOPER12");
    fill({{"RENDIM", "4.75"}});
    press(Qt::Key_F10);
    EXPECT_THAT(column("ttr_rendim"), ElementsAre("4.50", "4.75"));
    EXPECT_EQ(grid().currentLine(), 1);
    EXPECT_EQ(rows(), "P P");
    EXPECT_EQ(signalsSent(), 3);
    EXPECT_THAT(layoutFaults(), IsEmpty());
    screenshot("previas-administracion");
    press(Qt::Key_Escape);

    menu("Traslado");
    EXPECT_EQ(enabledCommands({"F10", "F11", "F12"}), "");
    mark(0);
    EXPECT_EQ(rows(), "P P");
    exchange.command({"clock", "2025-03-06", "09:00:00"});
    operate({"session", "start", "repo1"});
    press(Qt::Key_F11);
    EXPECT_THAT(layoutFaults(), IsEmpty());
    screenshot("previas-traslado");
    press(Qt::Key_F10);
    EXPECT_EQ(grid().rowCount(), 0);
    EXPECT_EQ(rows(), "T T");
    EXPECT_EQ(signalsSent(), 4);
    EXPECT_EQ(exchange.orders().at(0)["CODOPE"], "2");
    const Fields cross = {
        {"CODUSU", "OPER12"},     {"CODOPE", "6"},      {"NUMORD", "2"},          {"FECORD", "06/03/2025"},
        {"CONDIC", "P"},          {"TIPORD", "*"},      {"CODMER", "r"},          {"MODNEG", "N"},
        {"CODTIT", "CERTI"},      {"CSERIE", "---"},    {"CODEMI", "2"},          {"TIPTIT", "P"},
        {"PLAORD", "7"},          {"PLALIQ", "0"},      {"VALNOM", "25000"},      {"PRECIO", "4.75"},
        {"FECVEN", "06/03/2025"}, {"CODMIE", "OPER12"}, {"CODACB", "121"},        {"CODCCM", "12"},
        {"CODCLI", "120002"},     {"CODSEC", "01"},     {"CTACLI", "12"},         {"CTACOD", "1"},
        {"CTATCU", "01"},         {"COMCCB", "0"},      {"CODCLC", "120001"},     {"CODSE1", "30"},
        {"CTACLC", "12"},         {"CTACOC", "1001"},   {"CTATCC", "03"},         {"COMCCC", ".25"},
        {"T_INDV", "1"},          {"NUMTIT", "5001"},   {"F_VENT", "03/09/2025"}, {"TASVIG", "5.5"},
        {"PERIOD", "3"},          {"RENTAX", "F"},
    };
    EXPECT_EQ(exchange.lastOrder().fields(), cross);
    EXPECT_THAT(exchange.lastLogRow().text,
                HasText("Traslado de oferta previa No 2 del 06/03/2025 Tipo:Cruzada Emision:CERTI---"));

    press(Qt::Key_Escape);
    open<FrmZANTO101000>();
    EXPECT_THAT(column("ttr_valorx"), ElementsAre("BONO---"));
}

TEST_F(OfertasPrevias, WhoSeesAndWhoActsOnWhichRows) {
    store(1, "OPER12");
    store(2, "OPER14");
    store(3, "OPER14B");
    signIn("OPER14", "R");
    openModal<FrmZanto130000>();
    EXPECT_THAT(column("ttr_numord"), ElementsAre("2", "3"));
    mark(1);
    EXPECT_EQ(boxes.take().text, unavailable(3));
    press(Qt::Key_F12);
    EXPECT_EQ(boxes.yes().buttons, ui::Buttons::YesNoDefaultNo);
    EXPECT_EQ(rows(), "P B P");
    press(Qt::Key_Escape);

    enterMarket("ADMIN", "R");
    menu("Consulta");
    EXPECT_EQ(window().caption(), "KOB - Consulta de Ofertas Previas");
    EXPECT_THAT(column("ttr_codccm"), ElementsAre("12", "14"));
    EXPECT_EQ(enabledCommands({"F10", "F11", "F12"}), "");

    // Another desk's signal brings its new offer.
    clickCell(1, "ttr_valorx");
    store(4, "OPER16");
    exchange.notify("7");
    EXPECT_TRUE(waitUntil([&] { return grid().rowCount() == 3; }));
    EXPECT_EQ(grid().currentLine(), 1);
}

TEST_F(OfertasPrevias, TheListStaysOnTheOfferThatWasCurrentWhenOthersComeBeforeIt) {
    for (const int number : {5, 6}) {
        store(number, "OPER12");
    }
    signIn("OPER12", "R");
    openModal<FrmZanto520000>();
    clickCell(1, "ttr_valorx");
    const auto current = [this] { return column("ttr_numord").value(grid().currentLine()); };
    ASSERT_EQ(current(), "6");
    // Other desks store offers that sort before it, and this desk hears of none.
    store(1, "OPER12B");
    press(Qt::Key_F5);
    EXPECT_THAT(column("ttr_numord"), ElementsAre("1", "5", "6"));
    EXPECT_EQ(current(), "6") << "F5";
    store(2, "OPER12B");
    press(Qt::Key_F11);
    EXPECT_EQ(current(), "6") << "F11";
    EXPECT_EQ(grid().currentLine(), 3);
    press(Qt::Key_F12);
    EXPECT_EQ(current(), "6") << "F12";

    // A mark that another desk's lock refuses reads the list again.
    store(3, "OPER12B");
    holdElsewhere(6);
    mark(3);
    EXPECT_EQ(boxes.take().text, unavailable(6));
    EXPECT_THAT(column("ttr_numord"), ElementsAre("1", "2", "3", "5", "6"));
    EXPECT_EQ(current(), "6") << "a refused mark";
    press(Qt::Key_Escape);

    // So does an entry in the administration, whose new offer comes after it.
    openModal<FrmZanto130000>();
    clickCell(4, "ttr_valorx");
    ASSERT_EQ(current(), "6");
    store(4, "OPER12B");
    enterOffer(Qt::Key_F4, "bono");
    press(Qt::Key_F10);
    EXPECT_FALSE(isLoaded(ventanas::FrmZanto110000));
    EXPECT_THAT(column("ttr_numord"), ElementsAre("1", "2", "3", "4", "5", "6", "7"));
    EXPECT_EQ(current(), "6") << "an entry";
}

TEST_F(OfertasPrevias, DeletingSkipsWhatAnotherDeskHolds) {
    for (const int number : {1, 2, 3, 4}) {
        store(number, "OPER12B");
    }
    holdElsewhere(1);
    signIn("OPER12", "R");
    openModal<FrmZanto130000>();
    press(Qt::Key_F6);
    EXPECT_EQ(boxes.take().text, unavailable(1));
    press(Qt::Key_F8);
    boxes.yes();
    EXPECT_EQ(boxes.take().text, "No hay ofertas disponibles para eliminar");

    for (const int line : {1, 2, 2}) {
        mark(line);
    }
    press(Qt::Key_F8);
    boxes.no();
    EXPECT_EQ(rows(), "PTOPER12B PBOPER12 P P");
    EXPECT_EQ(signalsSent(), 0);
    press(Qt::Key_F8);
    boxes.yes();
    EXPECT_THAT(column("ttr_numord"), ElementsAre("1", "3", "4"));

    mark(1);
    press(Qt::Key_F12);
    boxes.yes();
    EXPECT_EQ(rows(), "PTOPER12B B B B");
    EXPECT_EQ(exchange.value("select count(ttr_f_proc) from ttr_ordenes_p"), 3);
    EXPECT_EQ(exchange.lastLogRow().text, "Eliminación de todas las ofertas previas: 2");
    EXPECT_EQ(signalsSent(), 2);
}

TEST_F(OfertasPrevias, ATransferShowsEachRefusalAndLeavesWhatAnotherDeskHolds) {
    for (const int number : {1, 2, 3, 4}) {
        store(number, "OPER12");
    }
    holdElsewhere(1);
    exchange.execute("update ttr_ordenes_p set ttr_tipblo='M', ttr_codmib='OPER12' where ttr_numord=2");
    signIn("OPER12", "R");
    openModal<FrmZanto520000>();
    EXPECT_EQ(exchange.lastLogRow().text, "Ofertas previas liberadas: 1");
    mark(0);
    EXPECT_EQ(boxes.take().text, unavailable(1));
    press(Qt::Key_F11);
    press(Qt::Key_F12);
    press(Qt::Key_F10);
    EXPECT_EQ(boxes.take().text, "No hay ofertas previas marcadas ...Verifique");

    press(Qt::Key_F11);
    ctx.usuario.gOpeGar = "N";
    press(Qt::Key_F10);
    EXPECT_EQ(boxes.take().text, "Garantía para operar vencida");
    EXPECT_THAT(exchange.orders(), IsEmpty());

    ctx.usuario.gOpeGar = "S";
    exchange.replyNext(59);
    press(Qt::Key_F10);
    holdElsewhere(3);
    EXPECT_EQ(boxes.take().title, "Oferta previa No 2 del 05/03/2025");
    EXPECT_THAT(exchange.lastLogRow().text, HasText(":: ERR-45"));
    EXPECT_EQ(boxes.take().text, "Oferta previa No 3 del 05/03/2025:\r\n" + unavailable(3));
    EXPECT_EQ(rows(), "PTOPER12B PTOPER12 PTOPER12B T");

    press(Qt::Key_Escape);
    EXPECT_EQ(rows(), "PTOPER12B P PTOPER12B T");
    EXPECT_EQ(signalsSent(), 3);
}

// The marked rows are read before the first offer leaves: a database lost there ends the program under a box that
// says first that no offer was sent.
TEST_F(OfertasPrevias, ADatabaseLostBeforeTheFirstOfferLeavesSaysThatItWasNotSent) {
    markThreeForTransfer();
    exchange.command({"database", "down"});
    press(Qt::Key_F10);
    expectEndedUnsentByALostDatabase("La oferta no se envió.");
}

TEST_F(OfertasPrevias, ATransferAfterOneWithoutConfirmationAsksFirstAndSoDoesThatOfferLater) {
    const auto patient = qScopeGuard([] { qunsetenv("KOB_LINK_TIMEOUT_MS"); });
    markThreeForTransfer();
    const QString marked = rows();
    const std::size_t signals = signalsSent();
    qputenv("KOB_LINK_TIMEOUT_MS", "500");
    exchange.command({"reply-next", "silence"});
    press(Qt::Key_F10);
    const ui::Message unknown = boxes.take();
    EXPECT_THAT(unknown.text, WarnsOfDoubtAbout(kFirstInDoubt, kMuestranLasOfertasPrevias));
    EXPECT_EQ(unknown.title, "Oferta previa No 1 del 05/03/2025");
    const ui::Message question = boxes.no();
    EXPECT_THAT(question.text, AsksAboutBeforeSending(kFirstInDoubt, kMuestranLasOfertasPrevias, kSecondInDoubt));
    EXPECT_EQ(question.title, kTituloSinConfirmacion);
    EXPECT_FALSE(boxes.any());
    EXPECT_EQ(exchange.orders().size(), 1);
    EXPECT_EQ(rows(), marked);
    EXPECT_EQ(signalsSent(), signals + 1) << "the first offer may have left";

    // The next run asks at its first offer, and after an acceptance no more.
    mark(0);
    press(Qt::Key_F10);
    EXPECT_THAT(boxes.yes().text, AsksAboutBeforeSending(kFirstInDoubt, kMuestranLasOfertasPrevias, kSecondInDoubt));
    EXPECT_FALSE(boxes.any());
    EXPECT_EQ(exchange.orders().size(), 3);
    EXPECT_EQ(signalsSent(), signals + 2);
    ASSERT_EQ(column("ttr_numord"), QStringList{"1"});

    // The offer without confirmation asks again, whatever came in between.
    mark(0);
    press(Qt::Key_F10);
    EXPECT_THAT(boxes.no().text, AsksAbout(kFirstInDoubt, kMuestranLasOfertasPrevias));
    EXPECT_FALSE(boxes.any());
    EXPECT_EQ(std::pair(exchange.orders().size(), signalsSent()), std::pair(std::size_t{3}, signals + 2));
    press(Qt::Key_F10);
    boxes.yes();
    EXPECT_FALSE(boxes.any());
    EXPECT_EQ(exchange.orders().size(), 4);
    EXPECT_EQ(exchange.lastOrder()["NUMORD"], "1");
    EXPECT_THAT(column("ttr_numord"), IsEmpty());
    EXPECT_EQ(signalsSent(), signals + 3);
}

TEST_F(OfertasPrevias, UnderTheQuestionTheListShowsAnOfferTransferredAfterAll) {
    const auto patient = qScopeGuard([] { qunsetenv("KOB_LINK_TIMEOUT_MS"); });
    markThreeForTransfer();
    qputenv("KOB_LINK_TIMEOUT_MS", "500");
    exchange.command({"reply-next", "silence"});
    press(Qt::Key_F10);
    ASSERT_THAT(boxes.peek().text, WarnsOfDoubtAbout(kFirstInDoubt, kMuestranLasOfertasPrevias));
    // The exchange transferred it after all, and told no desk.
    exchange.execute("update ttr_ordenes_p set ttr_estado='T', ttr_tipblo=null, ttr_codmib=null where ttr_numord=1");
    boxes.take();
    ASSERT_EQ(boxes.peek().buttons, ui::Buttons::YesNoDefaultNo);
    EXPECT_THAT(column("ttr_numord"), ElementsAre("2", "3"));
    EXPECT_THAT(column("marca"), ElementsAre("1", "1"));
    boxes.yes();
    EXPECT_FALSE(boxes.any());
    EXPECT_EQ(exchange.orders().size(), 3);
    EXPECT_EQ(signalsSent(), 1);
    EXPECT_EQ(rows(), "T T T");
}

/// What becomes of an offer of a run: the exchange's reply to it, or the user's "No" to the question before it.
enum class Destino { Aceptada, Rechazada, SinConfirmacion, Retenida };

/// A run of the transfer over offers 1 and 2.
struct Corrida {
    const char* nombre;
    /// An earlier run of offer 2 alone got no confirmation, so the first offer is asked about as the next order, and
    /// the second as the row in doubt.
    bool segundaEnDuda;
    /// Of offer 1 and then of 2, as far as the run gets. An accepted offer has no box, so the one after it, unless it
    /// is asked about, leaves with the exchange's own reply.
    std::vector<Destino> destinos;
    std::size_t senales;
    const char* quedan; ///< Each row's state, lock and holder afterwards.
};

void PrintTo(const Corrida& corrida, std::ostream* out) {
    *out << corrida.nombre;
}

using enum Destino;
const Corrida kCorridas[] = {
    {"Refused", false, {Rechazada, Rechazada}, 0, "PTOPER12 PTOPER12"},
    {"RefusedThenWithoutConfirmation", false, {Rechazada, SinConfirmacion}, 1, "PTOPER12 PTOPER12"},
    {"WithoutConfirmationThenHeldBack", false, {SinConfirmacion, Retenida}, 1, "PTOPER12 PTOPER12"},
    {"WithoutConfirmationThenAccepted", false, {SinConfirmacion, Aceptada}, 1, "PTOPER12 T"},
    {"AcceptedThenHeldBack", true, {Aceptada, Retenida}, 1, "T PTOPER12"},
    {"HeldBack", true, {Retenida}, 0, "PTOPER12 PTOPER12"},
};

class CorridaDeTraslado : public OfertasPrevias, public testing::WithParamInterface<Corrida> {
protected:
    /// The exchange's reply to the next offer that leaves; an accepted one needs none.
    void responder(Destino destino) {
        if (destino == Rechazada) {
            exchange.replyNext(59);
        } else if (destino == SinConfirmacion) {
            exchange.command({"reply-next", "silence"});
        }
    }
    bool preguntada(std::size_t oferta) const {
        const Corrida& corrida = GetParam();
        return corrida.segundaEnDuda || (oferta > 0 && corrida.destinos[oferta - 1] == SinConfirmacion);
    }
};

TEST_P(CorridaDeTraslado, SignalsOnceWhenSomeOfferMayHaveLeftAndNeverWhenNoneCan) {
    const auto patient = qScopeGuard([] { qunsetenv("KOB_LINK_TIMEOUT_MS"); });
    const Corrida& corrida = GetParam();
    for (const int number : {1, 2}) {
        store(number, "OPER12");
    }
    signIn("OPER12", "R");
    openModal<FrmZanto520000>();
    qputenv("KOB_LINK_TIMEOUT_MS", "500");
    if (corrida.segundaEnDuda) {
        mark(1);
        responder(SinConfirmacion);
        press(Qt::Key_F10);
        ASSERT_THAT(boxes.take().text, WarnsOfDoubtAbout(kSecondInDoubt, kMuestranLasOfertasPrevias));
    }
    mark(0);
    if (!corrida.segundaEnDuda) {
        mark(1);
    }
    ASSERT_EQ(rows(), "PTOPER12 PTOPER12");
    newSignals();

    if (!preguntada(0)) {
        responder(corrida.destinos[0]);
    }
    press(Qt::Key_F10);
    for (std::size_t oferta = 0; oferta < corrida.destinos.size(); ++oferta) {
        const Destino destino = corrida.destinos[oferta];
        if (preguntada(oferta)) {
            ASSERT_EQ(boxes.peek().buttons, ui::Buttons::YesNoDefaultNo) << "offer " << oferta + 1;
            if (destino == Retenida) {
                boxes.no();
                break;
            }
            responder(destino);
            boxes.yes();
        }
        if (destino != Aceptada) {
            // The box of its refusal or of its doubt; the next offer leaves once it is closed.
            ASSERT_TRUE(boxes.any()) << "offer " << oferta + 1;
            if (oferta + 1 < corrida.destinos.size() && !preguntada(oferta + 1)) {
                responder(corrida.destinos[oferta + 1]);
            }
            boxes.take();
        }
    }
    EXPECT_FALSE(boxes.any());
    EXPECT_EQ(rows(), corrida.quedan);
    ASSERT_EQ(newSignals(), corrida.senales);
    if (corrida.senales > 0) {
        EXPECT_EQ(exchange.records(wire::Kind::Signal).back()["CODOPE"], "28");
    }
}

INSTANTIATE_TEST_SUITE_P(Corridas, CorridaDeTraslado, testing::ValuesIn(kCorridas),
                         [](const testing::TestParamInfo<Corrida>& corrida) {
                             return std::string(corrida.param.nombre);
                         });

TEST_F(OfertasPrevias, AnOrderOfAnEntryWindowAfterATransferWithoutConfirmationAsksAboutTheTransfer) {
    const auto patient = qScopeGuard([] { qunsetenv("KOB_LINK_TIMEOUT_MS"); });
    markThreeForTransfer();
    qputenv("KOB_LINK_TIMEOUT_MS", "500");
    exchange.command({"reply-next", "silence"});
    press(Qt::Key_F10);
    EXPECT_THAT(boxes.take().text, WarnsOfDoubtAbout(kFirstInDoubt, kMuestranLasOfertasPrevias));
    boxes.no();
    press(Qt::Key_Escape);
    qunsetenv("KOB_LINK_TIMEOUT_MS");

    // A sale from the repo board's F2 asks, and one in the secondary market, which cannot double it, does not; back in
    // the repo market, the same day, the next asks again.
    const auto repoSale = [this] {
        ctx.apertura.gModoIngreso = "I";
        ctx.apertura.gPantallaOrigen = "1010002";
        ctx.oferta = {.gTipOrd = "V"};
        openModal<FrmZanto110000>();
        fill({{"VALORX", "bono"},
              {"PLALIQ", "0"},
              {"PLAORD", "7"},
              {"RENDIM", "4.5"},
              {"VALNOM", "25000"},
              {"CODCLI", "120001"}});
        press(Qt::Key_F10);
        EXPECT_THAT(boxes.no().text, AsksAbout(kFirstInDoubt, kMuestranLasOfertasPrevias));
        EXPECT_TRUE(isLoaded(ventanas::FrmZanto110000));
        press(Qt::Key_Escape);
    };
    repoSale();

    signIn("OPER12", "O");
    ctx.oferta = {};
    openModal<FrmZANTO110200>();
    fill({{"VALORX", "bono"}, {"PLAORD", "2"}, {"PRECIO", "99.5"}, {"VALNOM", "25000"}, {"CODCLI", "120001"}});
    press(Qt::Key_F10);
    EXPECT_FALSE(boxes.any());
    EXPECT_FALSE(isLoaded(ventanas::FrmZANTO110200));
    EXPECT_EQ(exchange.orders().size(), 2);

    signIn("OPER12", "R");
    repoSale();
    EXPECT_EQ(exchange.orders().size(), 2);
}

/// The exchange's command, and how the main window's announcement of it ends.
using Aviso = std::pair<QStringList, const char*>;
const Aviso kParada{{"session", "stop", "repo1"}, "ha sido detenida"};
const Aviso kReanudacion{{"session", "resume", "repo1"}, "ha sido reanudada"};
const Aviso kCierre{{"close-day"}, "Se ha realizado el cierre del día"};

/// A stop of the repo session, or the day's close, while a box of the first offer of a run of three is open.
struct Parada {
    const char* nombre;
    bool sinConfirmacion; ///< The first offer gets none, rather than a refusal.
    bool bajoLaPregunta;  ///< The notices come under the question about the second offer, not under the first's box.
    std::vector<Aviso> avisos; ///< The first ends the run.
    const char* primera;       ///< What the box of the stop says of the first offer.
    std::size_t senales;
};

void PrintTo(const Parada& parada, std::ostream* out) {
    *out << parada.nombre;
}

const Parada kParadas[] = {
    {"RefusedThenStopped", false, false, {kParada}, "rechazada", 0},
    {"RefusedThenStoppedAndResumed", false, false, {kParada, kReanudacion}, "rechazada", 0},
    {"RefusedThenTheDayClosed", false, false, {kCierre}, "rechazada", 0},
    {"WithoutConfirmationThenStopped", true, false, {kParada}, "sin la confirmación del servidor", 1},
    {"StoppedAndResumedUnderTheQuestion", true, true, {kParada, kReanudacion}, "sin la confirmación del servidor", 1},
    {"TheDayClosedUnderTheQuestion", true, true, {kCierre}, "sin la confirmación del servidor", 1},
};

class TrasladoDetenido : public OfertasPrevias, public testing::WithParamInterface<Parada> {
protected:
    void TearDown() override {
        qunsetenv("KOB_LINK_TIMEOUT_MS");
        OfertasPrevias::TearDown();
    }
    /// Has the exchange do it while the desk runs. The main window's announcement waits, one at a time, for the box of
    /// what a record got and for the announcement before it.
    void announce(const Aviso& aviso) {
        exchange.command(aviso.first);
        waitUntil([] { return false; }, 300);
    }
    /// Answers every box, the topmost first and a question with "Sí", and gives what they said, in order.
    QStringList answerAll() {
        QStringList read;
        while (waitUntil([this] { return boxes.any(); }, 500)) {
            const ui::Message box = boxes.peek();
            box.buttons == ui::Buttons::Ok ? boxes.take() : (++questions, boxes.yes());
            read += box.text;
        }
        return read;
    }
    /// Some question is on the screen, under the boxes or not.
    static bool aQuestionShows() {
        const QWidgetList shown = QApplication::topLevelWidgets();
        return std::ranges::any_of(shown, [](const QWidget* widget) {
            const auto* box = qobject_cast<const QMessageBox*>(widget);
            return box && box->isVisible() && box->button(QMessageBox::No);
        });
    }

    int questions = 0; ///< Answered by `answerAll`.
};

// Once the session has stopped, or the day has closed, no other offer of the run leaves, whatever the dealer answers
// and even should the session have resumed: those held back keep their marks, and the signal goes only if the first may
// have left. The question about the second offer goes as the stop is served. The boxes come in the order of what they
// tell: what the first offer got, the notice that ended the run, the run's end, and what came after.
TEST_P(TrasladoDetenido, NoOtherOfferLeavesAndOneBoxSaysWhichWent) {
    const Parada& parada = GetParam();
    for (const int number : {1, 2, 3}) {
        store(number, "OPER12");
    }
    enterMarket("OPER12", "R");
    menu("Traslado");
    press(Qt::Key_F11);
    newSignals();
    if (parada.sinConfirmacion) {
        qputenv("KOB_LINK_TIMEOUT_MS", "500");
        exchange.command({"reply-next", "silence"});
    } else {
        exchange.replyNext(20);
    }
    press(Qt::Key_F10);
    ASSERT_EQ(boxes.peek().title, "Oferta previa No 1 del 05/03/2025");
    if (parada.bajoLaPregunta) {
        boxes.take();
        ASSERT_EQ(boxes.peek().buttons, ui::Buttons::YesNoDefaultNo);
        ASSERT_TRUE(aQuestionShows());
    }
    announce(parada.avisos.front());
    if (parada.bajoLaPregunta) {
        EXPECT_THAT(boxes.peek().text, HasText(parada.avisos.front().second));
        EXPECT_FALSE(aQuestionShows());
    }
    for (auto aviso = parada.avisos.begin() + 1; aviso != parada.avisos.end(); ++aviso) {
        announce(*aviso);
    }
    const QStringList read = answerAll();
    QStringList expected;
    if (!parada.bajoLaPregunta) {
        expected += parada.sinConfirmacion ? "El registro puede haber quedado registrado"
                                           : "Accion cancelada porque no esta activa la sesion";
    }
    expected += parada.avisos.front().second;
    expected += QString("El envío terminó porque la sesión de negociación del mercado de reporto se interrumpió") +
                (parada.avisos.front() == kCierre ? " por el cierre del día." : ".") +
                "\r\n\r\nSe envió:\r\nOferta previa No 1 del 05/03/2025: " + parada.primera +
                "\r\n\r\nNo se enviaron:\r\nOferta previa No 2 del 05/03/2025\r\nOferta previa No 3 del 05/03/2025";
    for (auto aviso = parada.avisos.begin() + 1; aviso != parada.avisos.end(); ++aviso) {
        expected += aviso->second;
    }
    ASSERT_EQ(read.size(), expected.size()) << read.join("\n---\n").toStdString();
    for (qsizetype box = 0; box < read.size(); ++box) {
        EXPECT_THAT(read[box], HasText(expected[box]));
    }
    // No question is put about an offer that a stop holds back, nor left to answer.
    EXPECT_EQ(questions, 0);
    EXPECT_EQ(exchange.orders().size(), 1);
    EXPECT_EQ(rows(), "PTOPER12 PTOPER12 PTOPER12");
    EXPECT_EQ(newSignals(), parada.senales);

    // The run has ended: the keys that come next send nothing of it.
    press(Qt::Key_Return);
    EXPECT_FALSE(boxes.any());
    EXPECT_EQ(exchange.orders().size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Paradas, TrasladoDetenido, testing::ValuesIn(kParadas), testing::PrintToStringParamName());

// The refusal's box says what the offer got: a window unloaded from outside goes only once it has been answered, and
// sends no more.
TEST_F(OfertasPrevias, ClosedUnderTheBoxOfARefusalItSendsNoMore) {
    markThreeForTransfer();
    exchange.replyNext(20);
    press(Qt::Key_F10);
    boxes.peek();
    call([&] { ctx.desktop.unload(ventanas::FrmZanto520000); });
    EXPECT_TRUE(isLoaded(ventanas::FrmZanto520000));
    const ui::Message refusal = boxes.take();
    // The window manager may cut the title: the text names the offer too.
    EXPECT_EQ(refusal.text, "Oferta previa No 1 del 05/03/2025:\r\nAccion cancelada porque no esta activa la sesion");
    EXPECT_EQ(refusal.title, "Oferta previa No 1 del 05/03/2025");
    EXPECT_FALSE(isLoaded(ventanas::FrmZanto520000));
    EXPECT_FALSE(boxes.any());
    EXPECT_EQ(exchange.orders().size(), 1);
}

TEST_F(OfertasPrevias, TheEndOfTheSessionClosesAChangeAndFreesItsRow) {
    const QStringList keys{"F2", "F4", "F6", "F8", "F12"};
    store(1, "OPER12");
    enterMarket("OPER12", "R");
    menu("Ingreso");
    press(Qt::Key_F6);
    fill({{"RENDIM", "9"}});
    operate({"session", "finish", "repo1"});
    EXPECT_FALSE(isLoaded(ventanas::FrmZanto110000));
    EXPECT_EQ(rows(), "P");
    EXPECT_EQ(signalsSent(), 1);
    EXPECT_THAT(column("ttr_rendim"), ElementsAre("4.50"));
    EXPECT_EQ(enabledCommands(keys), "");

    press(Qt::Key_Escape);
    menu("Ingreso");
    EXPECT_EQ(enabledCommands(keys), "");
    operate({"close-day"});
    EXPECT_EQ(enabledCommands(keys), keys.join(' '));

    // Closing the desk under an open change gives its lock up too.
    press(Qt::Key_F6);
    EXPECT_EQ(rows(), "PMOPER12");
    exchange.command({"close-desks"});
    boxes.take();
    EXPECT_EQ(rows(), "P");
}

} // namespace
} // namespace kob::test
