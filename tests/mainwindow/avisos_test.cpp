/*
 * Sends notices to a desk and checks the boxes, refreshes, closings and command states that
 * follow. The table tests describe each situation as a Caso, which comprobar turns into database
 * rows, ctx fields and open windows before it lets avisar deliver the raw datagram. The later
 * tests go through exchange.command instead and look at the order in which boxes are read when
 * several notices come close together. Boxes and sucesos() are both emptied by reading, so a test
 * has to read them in the order things happen, or leftovers count in its next check.
 */
#include "mainwindow/aviso.h"
#include "mainwindow/suplente.h"
#include "platform/ui/status_bar.h"

namespace kob::test {
namespace {

using testing::IsEmpty;

// A row such as {"OC", "AI", "121", ...} reads as module O, access C, first state A and second
// state I. Both strings are indexed at 0 and 1, so they need two characters each.
struct Caso {
    const char* usuario; ///< Module and access.
    const char* estados; ///< Of the primary or repo session, and of the secondary one.
    const char* aviso;
    const char* abiertas;
    // A ~ before a caption marks a refresh and a - marks a closing, listed in the order they
    // happened.
    const char* sucesos;
    const char* cambios; ///< The commands that the notification switches.
    // Given both to the desk's gMercadoPC and to CODMER of each open window, so the two agree
    // within a case.
    const char* mercado = "p";
};

class Avisos : public ConSuplentes {
protected:
    /// Returns when the datagram has been served: the parameters' reload behind it has then been served too.
    void avisar(const QString& datagrama) {
        // Emptied first, so that the "S" awaited below has to come from a fresh reload. With the
        // old "S" left in place the wait would end at once, before the datagram had been served.
        ctx.parametros.gParVM.clear();
        exchange.notify(datagrama);
        exchange.notify("5");
        // On a timeout this returns from avisar alone; the calling test goes on to its own checks.
        ASSERT_TRUE(waitUntil([&] { return ctx.parametros.gParVM == "S"; }));
    }

    /// A start or a resumption finds every command off, and any other notification finds them on.
    void comprobar(const Caso& caso) {
        const QString aviso = caso.aviso;
        SCOPED_TRACE(QString("%1 %2 %3 %4").arg(caso.usuario, caso.estados, aviso, caso.abiertas).toStdString());
        // True for codes that begin with 13 or 14. So "131" starts with the commands on, while
        // "121", "152", "161" and "17" start with them off, and cambios() later reports whatever
        // no longer has this value.
        const bool antes = aviso.startsWith("13") || aviso.startsWith("14");
        ctx.usuario.gModulo = caso.usuario[0];
        ctx.usuario.gAcceso = caso.usuario[1];
        ctx.apertura.gMercadoPC = caso.mercado;
        exchange.execute({"update ttr_sesiones set ttr_estado=decode(ttr_parmer,'S',?,?)", QString(caso.estados[1]),
                          QString(caso.estados[0])});
        abrir(caso.abiertas);
        for (Suplente* ventana : abiertas()) {
            ventana->CODMER.setText(caso.mercado);
            ventana->PctIngreso.setEnabled(antes);
            for (const QString& tecla : ventana->teclas) {
                ventana->SUIComandos[tecla].setEnabled(antes);
            }
        }
        avisar(aviso);
        // The box is still open when avisar returns, because the parameters are reloaded
        // underneath it. It is taken before the events are compared, since a window that the
        // notice closes goes once the box has been read.
        EXPECT_EQ(boxes.take().title, "Atención");
        EXPECT_EQ(sucesos(), caso.sucesos);
        // Has to run before the loop below, as it looks at the windows that are still open.
        EXPECT_EQ(cambios(antes), caso.cambios);
        // The list is read afresh on each turn, so no pointer is used after an unload has changed
        // the set of windows.
        while (!abiertas().empty()) {
            call([&] { abiertas().back()->unload(); });
        }
        // Another box of the session between two cases, each of which is news the dealer has not read: a box that
        // would say again what the last one of its session said is not shown.
        if (aviso.size() > 2) {
            // Keeps the digit that names the session: "121" is followed by "161", and "152" by
            // "162". A code of two characters such as "17" names no session and is skipped.
            avisar("16" + aviso.mid(2));
            boxes.take();
        }
        // Throws away the closings of the loop above and whatever the extra notice caused, so that
        // the next case starts with no events.
        sucesos();
    }

    // Picks the Suplente windows out of the desktop and passes over the others, such as the main
    // window. The pointers still belong to the desktop, so they should be used before anything is
    // unloaded.
    std::vector<Suplente*> abiertas() {
        std::vector<Suplente*> suplentes;
        for (const auto& ventana : ctx.desktop.windows()) {
            if (auto* suplente = dynamic_cast<Suplente*>(ventana.get())) {
                suplentes.push_back(suplente);
            }
        }
        return suplentes;
    }

    // Lists what no longer has the state it was given before the notice. If F3, F4 and F6 of
    // pizarra were off and are now on, the result is "pizarra:F3,F4,F6". PctIngreso is added as
    // "panel", and a window without changes is left out.
    QString cambios(bool antes) {
        QStringList ventanas;
        for (Suplente* ventana : abiertas()) {
            QStringList teclas = ventana->teclas;
            teclas.removeIf([&](const QString& tecla) { return ventana->SUIComandos[tecla].enabled() == antes; });
            if (ventana->PctIngreso.enabled() != antes) {
                teclas += "panel";
            }
            if (!teclas.empty()) {
                ventanas += ventana->caption() + ':' + teclas.join(',');
            }
        }
        return ventanas.join(' ');
    }
};

// The first two characters give the type and the third gives the mode, with blanks counted as
// positions: " 51" is type 5 with mode 1, but "51" is type 51 with no mode. A fourth digit is
// ignored, as in "1234", and a third digit of 5 counts as mode 0. Letters, signs, a line feed, an
// inner blank or an empty text give no notice at all.
TEST(DatagramaAviso, IsDigitsWithBlanksAround) {
    const std::tuple<const char*, int, int> casos[] = {
        {"1", 1, 0},     {"01", 1, 0},   {" 121 ", 1, 2}, {" 51", 5, 1},  {"12 ", 12, 0},
        {"1234", 12, 3}, {"125", 12, 0}, {"51", 51, 0},   {"051", 5, 1},  {"12A", -1, 0},
        {"1E5", -1, 0},  {"", -1, 0},    {"-9", -1, 0},   {"1 2", -1, 0}, {"9\n", -1, 0},
    };
    for (const auto& [texto, tipo, modo] : casos) {
        const std::optional<DatagramaAviso> aviso = DatagramaAviso::leer(texto);
        // The -1 stands for a text that leer refused, so refusals and results fit in one table.
        EXPECT_EQ(aviso ? static_cast<int>(aviso->tipo) : -1, tipo) << texto;
        EXPECT_EQ(aviso ? static_cast<int>(aviso->modo) : 0, modo) << texto;
    }
}

TEST_F(Avisos, RefreshesReachOnlyTheirOwnWindows) {
    enterMarket("OPER12");
    abrir("pizarra admon proximas subastas cerradas convenidos previas traslado");
    suplente("convenidos")->GEXConsulta.setCurrentLine(1);
    const std::pair<const char*, const char*> casos[] = {
        {"1", "~pizarra ~admon"}, {"02", "~proximas"}, {"7", "~convenidos"}, {"3", ""}, {"12", ""}, {"1A", ""}};
    // "12" has the type of a session's start but no mode, and "1A" is not a number; like "3", they
    // refresh nothing.
    for (const auto& [aviso, refrescadas] : casos) {
        avisar(aviso);
        EXPECT_EQ(sucesos(), refrescadas) << aviso;
    }
    EXPECT_EQ(suplente("convenidos")->GEXConsulta.currentLine(), 2);

    // Switches the market in place, without entering again. In "R" a "7" goes to previas while
    // that window is open, and to traslado once previas has been unloaded; the three events are
    // then read in one go.
    ctx.mercado.gMercado = "R";
    avisar("7");
    call([&] { suplente("previas")->unload(); });
    avisar("7");
    EXPECT_EQ(sucesos(), "~previas -previas ~traslado");
}

TEST_F(Avisos, SessionsOfThePrimaryAndSecondaryMarkets) {
    enterMarket("OPER12");
    // What an ending switches off depends on the other session too: "131" with states "CA" turns
    // off F3 of pizarra, while "141" with "DD" turns off F2, F3, F4 and F6. A chain written with >
    // closes from its right end, as -busqueda -emisiones -primario shows. The two "142" cases over
    // pizarra>detalle>valores differ in mercado alone: under "s" valores closes and detalle is
    // refreshed and switched off, under the default "p" both stay as they were.
    const Caso casos[] = {
        {"OC", "AI", "121", "pizarra proximas subastas admon", "~proximas ~subastas",
         "pizarra:F3,F4,F6 admon:F7,F9,F12"},
        {"OC", "IA", "152", "pizarra proximas subastas", "", "pizarra:F2,F4,F6"},
        {"MC", "AA", "121", "pizarra admon", "", "pizarra:F3,F4,F6 admon:F7,F9,F12"},
        {"OR", "AA", "121", "pizarra admon convenidos", "~convenidos", ""},
        {"OC", "AI", "121", "pizarra detalle admon", "~detalle", "pizarra:F3,F4,F6 detalle:Traslado,Limpiar,panel",
         "1"},
        {"OC", "IA", "122", "pizarra detalle", "~detalle", "pizarra:F2,F4,F6"},
        {"OC", "IA", "152", "pizarra detalle", "", "pizarra:F2,F4,F6"},
        {"OC", "AI", "151", "convenidos", "~convenidos", "convenidos:F2,F8,F11"},
        {"MC", "AI", "121", "convenidos", "~convenidos", "convenidos:F3,F4,F6"},
        {"MC", "IA", "122", "convenidos", "~convenidos", "convenidos:F4,F6", "s"},
        {"OC", "AI", "121", "convenidos", "~convenidos", "", "s"},

        {"OC", "CA", "131", "pizarra>primario>emisiones>busqueda", "-busqueda -emisiones -primario ~pizarra",
         "pizarra:F3"},
        {"OC", "AD", "142", "pizarra>secundario>cliente", "-cliente -secundario", "pizarra:F2"},
        {"OC", "CA", "132", "pizarra>secundario", "~pizarra", "pizarra:F3"},
        {"OC", "DD", "141", "pizarra>admon>primario", "-primario", "pizarra:F2,F3,F4,F6 admon:F7,F9,F12"},
        {"OC", "AD", "142", "pizarra>detalle>valores", "-valores ~detalle", "pizarra:F2 detalle:Traslado,Limpiar,panel",
         "s"},
        {"OC", "AD", "142", "pizarra>detalle>valores", "", "pizarra:F2"},
        {"OC", "AC", "132", "pizarra convenidos>secundario>emision", "-emision -secundario ~convenidos ~pizarra",
         "pizarra:F2 convenidos:F2,F3,F4,F6,F8,F11", "s"},
        {"OC", "AD", "142", "convenidos>primario", "~convenidos", ""},
        {"OC", "CC", "131", "primario", "", ""},

        {"OC", "FF", "17", "pizarra proximas", "~pizarra", ""},
        {"OC", "AA", "161", "pizarra", "", ""},
        {"OC", "CC", "133", "pizarra>primario", "", ""},
    };
    // The cases share one desk, so their order counts: each begins with the boxes of the earlier
    // ones already read. The last one, "133", concerns the repo market, so its box appears but no
    // window changes.
    for (const Caso& caso : casos) {
        comprobar(caso);
    }
}

TEST_F(Avisos, SessionsOfTheRepoMarket) {
    enterMarket("OPER12", "R");
    // The first letter of estados now describes the repo session, so "DA" goes with the stop
    // "143". Over previas>reporto alone that stop changes nothing; with pizarra open beside them
    // it closes reporto, and the ending "133" closes reporto even without pizarra.
    const Caso casos[] = {
        {"OC", "AI", "123", "pizarra proximas subastas detalle", "~pizarra ~detalle ~proximas ~subastas",
         "pizarra:F2,F3,F4,F6 detalle:Traslado,Limpiar,panel"},
        {"MC", "AI", "124", "pizarra detalle", "~pizarra", "pizarra:F4,F6"},
        {"MC", "AI", "153", "pizarra admon traslado", "", "pizarra:F4,F6 admon:F9,F12"},
        {"OC", "AI", "153", "traslado", "~traslado", "traslado:F10,F11,F12"},
        {"OR", "AI", "123", "traslado previas", "~traslado", ""},
        {"OO", "AI", "123", "previas", "~previas", "previas:F2,F4,F6,F8,F12"},
        {"OC", "AI", "153", "previas proximas", "", ""},

        {"OC", "DA", "143", "pizarra traslado", "~traslado", "pizarra:F2,F3,F4,F6 traslado:F10,F11,F12"},
        {"OC", "CA", "133", "previas>reporto>cliente", "-cliente -reporto ~previas", "previas:F2,F4,F6,F8,F12"},
        {"OC", "DA", "143", "pizarra previas>reporto", "-reporto", "pizarra:F2,F3,F4,F6"},
        {"OC", "DA", "143", "previas>reporto", "", ""},
        {"OC", "CA", "134", "pizarra>admon>reporto", "-reporto", "pizarra:F2,F3,F4,F6 admon:F7,F9,F12"},
        {"OC", "CA", "133", "pizarra>detalle>cliente", "-cliente ~detalle",
         "pizarra:F2,F3,F4,F6 detalle:Traslado,Limpiar,panel"},
        {"MC", "CA", "133", "pizarra>detalle", "", "pizarra:F2,F3,F4,F6"},

        {"MC", "FF", "17", "pizarra previas traslado", "~previas", "previas:F2,F4,F6,F8,F12"},
        {"OC", "FF", "17", "traslado", "~traslado", ""},
    };
    for (const Caso& caso : casos) {
        comprobar(caso);
    }
}

TEST_F(Avisos, ATradingDayBringsOneBoxPerEvent) {
    enterMarket("OPER12");
    // One day in sequence, each row starting from the states the row before it left, primary
    // first. The repo2 and repo1 rows still show their box on this desk but leave "CA" as it was,
    // since neither letter belongs to the repo market.
    const std::tuple<const char*, const char*, const char*> dia[] = {
        {"session stop secondary", "AD", "La sesión de negociación del mercado secundario ha sido detenida"},
        {"session resume secondary", "AA", "La sesión de negociación del mercado secundario ha sido reanudada"},
        {"session resize primary 90", "AA",
         "La duración de la sesión de negociación del mercado primario ha sido cambiada"},
        {"session finish primary", "CA", "La sesión de negociación del mercado primario ha finalizado"},
        {"session start repo2", "CA", "La segunda sesión de negociación del mercado de reporto ha sido inicializada"},
        {"session resize repo1 5", "CA",
         "La duración de la primera sesión de negociación del mercado de reporto ha sido cambiada"},
        {"close-day", "FF", "Se ha realizado el cierre del día"},
    };
    for (const auto& [orden, estados, mensaje] : dia) {
        exchange.command(QString(orden).split(' '));
        EXPECT_EQ(boxes.take().text, mensaje);
        EXPECT_EQ(ctx.mercado.gEstadoSesionP + ctx.mercado.gEstadoSesionS, estados);
    }
    EXPECT_EQ(ctx.mercado.gDuracionP, 90);

    // A start that the database does not bear out only reloads the parameters.
    exchange.execute("update ttr_parametros set ttr_parca1='N' where ttr_tippar='PC'");
    // The day's close has left the primary session at F, so the database contradicts this start.
    // The N in gParPC shows that the notice was heard all the same.
    exchange.notify("121");
    EXPECT_TRUE(waitUntil([&] { return ctx.parametros.gParPC == "N"; }));
}

TEST_F(Avisos, TwoNoticesTogetherLeaveTheWindowHearingTheDaysClose) {
    enterMarket("OPER12");
    abrir("pizarra");
    call([&] {
        // A deal's "1" is read and waits for its turn, as its "7" lands behind it.
        exchange.notify("1");
        // Lets the desk read the "1" before the "7" is sent; without it both would still be
        // waiting unread when the lambda ends.
        QCoreApplication::processEvents();
        exchange.notify("7");
    });
    // Each poll empties the events, so the one that matches also consumes the refresh. The check
    // after the close then sees just the refresh that the close itself brings.
    ASSERT_TRUE(waitUntil([&] { return sucesos() == "~pizarra"; }));
    exchange.command({"close-day"});
    EXPECT_EQ(boxes.take().text, "Se ha realizado el cierre del día");
    EXPECT_EQ(sucesos(), "~pizarra");
    exchange.notify("1");
    EXPECT_TRUE(waitUntil([&] { return sucesos() == "~pizarra"; }));
}

TEST_F(Avisos, ABlockedUserLosesEveryWindowWithoutALeaveRecord) {
    enterMarket("OPER12");
    abrir("selector clientes pizarra>admon>primario>emisiones>emision");
    exchange.command({"block", "OPER12"});
    // Looks at the box without dismissing it, so that the next line can show that no window closes
    // until the message has been read.
    EXPECT_EQ(boxes.peek().text, "El Usuario ha sido bloqueado por el Administrador ...");
    EXPECT_EQ(sucesos(), "");
    boxes.take();
    EXPECT_EQ(sucesos(), "-emision -emisiones -primario -admon -clientes -pizarra -selector");
    EXPECT_THAT(ctx.desktop.windows(), IsEmpty());
    // Leaving through the menu sends a record of this kind; a desk ended by a block sends none.
    EXPECT_THAT(exchange.records(wire::Kind::Session), IsEmpty());
    EXPECT_EQ(exchange.lastLogRow().text, "Mensaje del servidor: El Usuario ha sido bloqueado por el Administrador");
}

// The exchange keeps the seat of a desk that a block does not end, so that it goes on hearing the day.
TEST_F(Avisos, ABlockedAdministratorKeepsItsDeskAndHearsTheNextSession) {
    enterMarket("ADMIN");
    exchange.command({"block", "ADMIN"});
    exchange.command({"session", "stop", "secondary"});
    // The first box to be read is the stop's, so the block put up none of its own before it.
    EXPECT_EQ(boxes.take().text, "La sesión de negociación del mercado secundario ha sido detenida");
    EXPECT_EQ(ctx.mercado.gEstadoSesionS, "D");
    EXPECT_TRUE(isLoaded(ventanas::FrmZANTOMenu));
    EXPECT_THAT(exchange.records(wire::Kind::Session), IsEmpty());
}

TEST_F(Avisos, TheAdministratorsCloseCannotBeRefusedAndSparesNobody) {
    enterMarket("ADMIN");
    // For this user an "8" is served without a box.
    avisar("8");
    EXPECT_FALSE(boxes.any());
    abrir("clientes>editor");
    // Makes the editor ask before it closes. The "no" given below answers that question, and the
    // window goes nevertheless.
    suplente("editor")->pregunta = true;
    exchange.command({"close-desks"});
    EXPECT_EQ(boxes.take().text, "La Aplicacion se cerrara por el Administrador ...");
    boxes.no();
    EXPECT_THAT(ctx.desktop.windows(), IsEmpty());
    EXPECT_THAT(exchange.records(wire::Kind::Session), IsEmpty());
}

const QString kDetenida = "La sesión de negociación del mercado secundario ha sido detenida";
const QString kReanudada = "La sesión de negociación del mercado secundario ha sido reanudada";

/// One notice's serving at a time, in the order the notices came, so that the last box read says what the bar says.
class UnaALaVez : public Avisos {
protected:
    QString estado(const QString& barra) {
        return window(ventanas::FrmZANTOMenu).control<ui::StatusBar>(barra).caption("Estado");
    }
    /// The program runs meanwhile, as a desk does between two notices that come half a second apart.
    void mientras(int milisegundos) {
        // The condition is never true, so the wait lasts its full time while events go on being
        // served; its result has no meaning here.
        waitUntil([] { return false; }, milisegundos);
    }
};

TEST_F(UnaALaVez, AStopAndTheResumeBehindItAreReadInTheirOrderOnTheBoardAndUnderARefusal) {
    enterMarket("OPER12");
    menu("Ofertas");
    exchange.command({"session", "stop", "secondary"});
    mientras(500);
    exchange.command({"session", "resume", "secondary"});
    EXPECT_EQ(boxes.take().text, kDetenida);
    EXPECT_EQ(boxes.take().text, kReanudada);
    EXPECT_FALSE(boxes.any());
    EXPECT_EQ(estado("SmartSecundario"), "Estado : En Proceso");

    // The refusal is no notice's own box: the stop is served under it, and closes the window once it is read.
    press(Qt::Key_F2);
    fill({{"VALORX", "bono"}, {"PLAORD", "2"}, {"PRECIO", "99.5"}, {"VALNOM", "25000"}, {"CODCLI", "120001"}});
    exchange.replyNext(20);
    press(Qt::Key_F10);
    // Peeked at and left open, because the stop and the resume have to arrive while the refusal is
    // still on the screen.
    ASSERT_EQ(boxes.peek().text, "Accion cancelada porque no esta activa la sesion");
    exchange.command({"session", "stop", "secondary"});
    mientras(500);
    exchange.command({"session", "resume", "secondary"});
    mientras(500);
    EXPECT_EQ(boxes.take().text, "Accion cancelada porque no esta activa la sesion");
    EXPECT_EQ(boxes.take().text, kDetenida);
    // Checked between the two boxes: the window goes on reading the stop, and the resume behind it
    // does not bring it back.
    EXPECT_FALSE(isLoaded(ventanas::FrmZANTO110200));
    EXPECT_EQ(boxes.take().text, kReanudada);
    EXPECT_FALSE(boxes.any());
    EXPECT_EQ(estado("SmartSecundario"), "Estado : En Proceso");
}

TEST_F(UnaALaVez, TwentyNoticesAtADeskLeftAloneAreReadOneAtATimeOldestFirst) {
    enterMarket("OPER12");
    // Each comes while the box of the first waits for the dealer. The primary session runs throughout, so that every
    // notice is still borne out by the database when its turn comes.
    std::vector<std::pair<QStringList, QString>> avisos;
    // Nine pairs, the resize and a last stop make the twenty that the reading loop below counts
    // to. Changing one number means changing the other.
    for (int vuelta = 0; vuelta < 9; ++vuelta) {
        avisos.push_back({{"session", "stop", "secondary"}, kDetenida});
        avisos.push_back({{"session", "resume", "secondary"}, kReanudada});
    }
    avisos.push_back({{"session", "resize", "primary", "90"},
                      "La duración de la sesión de negociación del mercado primario ha sido "
                      "cambiada"});
    avisos.push_back({{"session", "stop", "secondary"}, kDetenida});
    QStringList enviados;
    for (const auto& [orden, caja] : avisos) {
        exchange.command(orden);
        enviados += caja;
        mientras(100);
    }
    QStringList leidos;
    // Ends after twenty boxes or after three seconds without one, so a lost notice shows up as a
    // shorter list and not as a hang. A twenty-first box is caught by the check that follows.
    for (int caja = 0; caja < 20 && waitUntil([&] { return boxes.any(); }, 3000); ++caja) {
        leidos += boxes.take().text;
    }
    EXPECT_EQ(leidos, enviados);
    EXPECT_FALSE(boxes.any());
    EXPECT_EQ(estado("SmartSecundario"), "Estado : Detenida");
    EXPECT_EQ(estado("SmartPrimario"), "Estado : En Proceso");
}

// Behind the box of the first stop the session resumes, and then stops and resumes nine times more. The stops served
// after a resume find the session in progress and are borne out by nothing; the resumes would all say what the box
// before them said.
TEST_F(UnaALaVez, TenStopsAndResumesBehindAnOpenBoxAreReadAsOneOfEach) {
    enterMarket("OPER12");
    exchange.command({"session", "stop", "secondary"});
    ASSERT_EQ(boxes.peek().text, kDetenida);
    exchange.command({"session", "resume", "secondary"});
    // Starts at 1 because the first stop and resume have already been sent, which makes ten of
    // each in all.
    for (int vuelta = 1; vuelta < 10; ++vuelta) {
        exchange.command({"session", "stop", "secondary"});
        exchange.command({"session", "resume", "secondary"});
    }
    mientras(500);
    QStringList leidos;
    // The number of boxes is what is being tested, so the loop has no limit of its own and ends
    // after a full second without one.
    while (waitUntil([&] { return boxes.any(); }, 1000)) {
        leidos += boxes.take().text;
    }
    EXPECT_EQ(leidos, QStringList({kDetenida, kReanudada}));
    EXPECT_EQ(estado("SmartSecundario"), "Estado : En Proceso");

    // What comes next is news again.
    exchange.command({"session", "stop", "secondary"});
    EXPECT_EQ(boxes.take().text, kDetenida);
    EXPECT_EQ(estado("SmartSecundario"), "Estado : Detenida");
}

/// A sale from the board that the exchange refuses, whose box stays open.
class BajoUnRechazo : public UnaALaVez {
protected:
    // Leaves the refusal open, so each test built on this class has to take that box first. If it
    // does not appear, the fatal assertion here keeps the test body from running.
    void SetUp() override {
        enterMarket("OPER12");
        menu("Ofertas");
        press(Qt::Key_F2);
        fill({{"VALORX", "bono"}, {"PLAORD", "2"}, {"PRECIO", "99.5"}, {"VALNOM", "25000"}, {"CODCLI", "120001"}});
        // Sets the answer to the next request, so it has to come before F10 sends the sale.
        exchange.replyNext(20);
        press(Qt::Key_F10);
        ASSERT_EQ(boxes.peek().text, kRechazo);
    }
    static constexpr const char* kRechazo = "Accion cancelada porque no esta activa la sesion";
};

TEST_F(BajoUnRechazo, TheDaysCloseIsReadAfterIt) {
    exchange.command({"close-day"});
    // The new state reaches ctx while the refusal is still open; the box that announces it has to
    // wait.
    ASSERT_TRUE(waitUntil([&] { return ctx.mercado.gEstadoSesionS == "F"; }));
    // Gives a box that jumped the queue time to appear, which would make the first take below
    // return the wrong text.
    mientras(300);
    EXPECT_EQ(boxes.take().text, kRechazo);
    EXPECT_EQ(boxes.take().text, "Se ha realizado el cierre del día");
    EXPECT_FALSE(boxes.any());
    // Unlike a stop of the secondary session, the day's close leaves the sale window open.
    EXPECT_TRUE(isLoaded(ventanas::FrmZANTO110200));
}

// The parameter holds the words of the command that ends the desk.
class FinBajoUnRechazo : public BajoUnRechazo, public testing::WithParamInterface<QStringList> {};

// The administrator's close, or a block, is read after the refusal too, and the desk ends once both have been read.
TEST_P(FinBajoUnRechazo, IsReadAfterIt) {
    exchange.command(GetParam());
    // Set as soon as the notice is served, under the refusal; the windows go later, once both
    // boxes have been read.
    ASSERT_TRUE(waitUntil([&] { return ctx.despedido; }));
    mientras(300);
    EXPECT_EQ(boxes.take().text, kRechazo);
    // Both messages share this ending, so one check fits either command.
    EXPECT_TRUE(boxes.take().text.endsWith("por el Administrador ..."));
    EXPECT_THAT(ctx.desktop.windows(), IsEmpty());
    EXPECT_THAT(exchange.records(wire::Kind::Session), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(, FinBajoUnRechazo,
                         testing::Values(QStringList{"close-desks"}, QStringList{"block", "OPER12"}),
                         [](const testing::TestParamInfo<QStringList>& orden) {
                             // Test names may hold letters, digits and underscores, so the hyphen
                             // in "close-desks" rules out using the command itself.
                             return orden.param.front() == "block" ? "Block" : "Close";
                         });

TEST_F(UnaALaVez, TheParametersAreReadAgainUnderASessionsBox) {
    enterMarket("OPER12");
    exchange.command({"session", "stop", "secondary"});
    ASSERT_EQ(boxes.peek().text, kDetenida);
    exchange.execute("update ttr_parametros set ttr_parca1='N' where ttr_tippar='PC'");
    exchange.notify("5");
    // A reload does not wait for the session's box to be read. avisar() relies on this, since it
    // waits for the reload while the notice's box is still open.
    EXPECT_TRUE(waitUntil([&] { return ctx.parametros.gParPC == "N"; }, 3000));
    EXPECT_EQ(boxes.take().text, kDetenida);
}

} // namespace
} // namespace kob::test
