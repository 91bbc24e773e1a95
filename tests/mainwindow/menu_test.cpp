/*
 * Checks the main window: its layout and status bars, the menu items each kind of user gets, the
 * clock, the handling of the boards, the way out and the help. The tests change the database, the
 * exchange's clock or ctx, let the window read them again through a menu item, a notice or a new
 * entry, and then compare what it shows. The helpers name the main window explicitly, so they also
 * work while another window is in front.
 */
#include "mainwindow/menu.h"

#include <QFile>
#include <QMenuBar>

#include "mainwindow/aviso.h"
#include "mainwindow/suplente.h"

namespace kob::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Menu : public ConSuplentes {
protected:
    QString panel(const QString& barra, const QString& clave) {
        return principal().control<ui::StatusBar>(barra).caption(clave);
    }
    QString barra(const QString& nombre) {
        // Joins the picture and three captions of one bar into a single text, so that a whole bar
        // can be compared at once, for example "Finalizada|Estado : Finalizada||" when the last
        // two are empty.
        return QStringList{principal().control<ui::StatusBar>(nombre).image("Estado"), panel(nombre, "Estado"),
                           panel(nombre, "Duracion"), panel(nombre, "Transcurrido")}
            .join('|');
    }
    QString ultimaLinea() {
        // The log shows its newest line first. Cutting at the first " : " drops the date and time,
        // whose own colons have no blanks around them, and keeps the rest of the message whole.
        return principal().control<ui::TextArea>("blog").text().section("\r\n", 0, 0).section(" : ", 1);
    }
    QStringList opciones() { return principal().control<ui::MenuBar>("SmartMenuBar").shownKeys(); }
    ui::Window& principal() { return window(ventanas::FrmZANTOMenu); }
};

TEST_F(Menu, OpensAcrossTheTopWithItsBarsAndItsFirstLine) {
    enterMarket("OPER12");
    EXPECT_EQ(window().caption(), "KOB - Mernivo (Mercado Primario-Secundario)");
    EXPECT_EQ(window().place(), (ui::Place{0, 0, 28800, 2340}));
    EXPECT_EQ(control("blog").place(), (ui::Place{0, 690, 28700, 780}));
    EXPECT_EQ(text("blog"), "05/03/2025 10:00:00 : Ingreso a Mercado Primario-Secundario\n");
    EXPECT_EQ(barra("SmartSecundario"),
              "Activa|Estado : En Proceso|Duración : 480 min.|Tiempo transcurrido : 060/480 min. ");
    EXPECT_EQ(panel("SmartPrimario", "Inicio"), "Hora Inicio : 09:00:00");
    EXPECT_EQ(panel("SmartStatusBar", "Casa"), " Casa: (12) ALTAMAR  ");
    EXPECT_EQ(panel("SmartStatusBar", "Fecha"), "05/03/2025");
    EXPECT_EQ(panel("SmartStatusBar", "Servidor"), " Hora Servidor: 10:00");
    EXPECT_FALSE(control("SmartReportos").visible());
    EXPECT_THAT(layoutFaults(), IsEmpty());
    screenshot("menu");

    // The width asked for is ignored and the height is taken. The log takes up the difference:
    // 3000 - 2340 = 660, and 780 + 660 = 1440.
    call([&] { window().resize(15000, 3000); });
    EXPECT_EQ(window().place(), (ui::Place{0, 0, 28800, 3000}));
    EXPECT_EQ(control("blog").place().height, 1440);
    // A height below 2340 is brought back to 2340.
    call([&] { window().resize(28800, 1000); });
    EXPECT_EQ(window().place().height, 2340);
}

TEST_F(Menu, EachKindOfUserSeesItsOwnItems) {
    const struct {
        const char *usuario, *mercado, *propias;
    } casos[] = {
        {"MONITOR", "O", ""},
        {"OPER12", "O",
         "Aplicaciones Precios_Convenidos_Primario Precios_Convenidos_Secundario Separador2 Cruces_Primario "
         "Cruces_Secundario Informacion_Cliente"},
        {"REGISTRO12", "O",
         "Aplicaciones Precios_Convenidos_Primario Precios_Convenidos_Secundario Informacion_Cliente"},
        {"ADMIN", "O", "Aplicaciones Precios_Convenidos_Primario Precios_Convenidos_Secundario"},
        {"CONSULTA12", "O", ""},
        {"AUDITOR", "O", ""},
        {"OPER12", "R", "Ofertas_Previas Ingreso Traslado Informacion_Cliente"},
        {"REGISTRO12", "R", "Ofertas_Previas Ingreso Traslado Informacion_Cliente"},
        {"ADMIN", "R", "Ofertas_Previas Consulta"},
        {"CONSULTA12", "R", ""},
        {"AUDITOR", "R", ""},
    };
    QStringList comunes;
    for (const auto& caso : casos) {
        enterMarket(caso.usuario, caso.mercado);
        // The first user's items become the base that the others are compared with, so MONITOR has
        // to stay at the head of the table.
        comunes = comunes.empty() ? opciones() : comunes;
        QStringList propias = opciones();
        propias.removeIf([&](const QString& clave) { return comunes.contains(clave); });
        EXPECT_EQ(propias.join(' '), caso.propias) << caso.usuario << ' ' << caso.mercado;
        // Leaves the market so that the next user enters afresh.
        menu("Salida");
    }
    EXPECT_EQ(comunes.size(), 18);

    // With N in both rows, the two items for the primary market, crosses and agreed prices, are
    // gone from the menu.
    exchange.execute("update ttr_parametros set ttr_parca1='N' where ttr_tippar in ('PC','PP')");
    enterMarket("OPER12");
    EXPECT_THAT(opciones().filter("Primario"), IsEmpty());
    // Alt+O opens no menu, whereas Alt+Y opens one whose items can be reached with the arrow keys.
    press(Qt::Key_O, Qt::AltModifier);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    press(Qt::Key_Escape);
    press(Qt::Key_Y, Qt::AltModifier);
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    EXPECT_EQ(window().name(), "frmAcerca");
}

TEST_F(Menu, TheBarsShowWhatTheSessionsRowsSay) {
    enterMarket("OPER12");
    // Each row changes some columns and inherits the rest. The duration is ttr_parase less
    // ttr_tiedet, 60 - 15 = 45, and the elapsed time is kept between 0 and that: 50 shows as 045
    // and -3 as 000. A null elapsed time shows as the full duration. The 'X' row must stay last,
    // because after it no row matches 'P' any more.
    const std::pair<const char*, const char*> casos[] = {
        {"ttr_estado='D',ttr_parase=60,ttr_tiedet=15,ttr_tietra=50",
         "Detenida|Estado : Detenida|Duración : 045 min.|Tiempo transcurrido : 045/045 min. "},
        {"ttr_estado='A',ttr_parase=1440,ttr_tiedet=null,ttr_tietra=-3",
         "Activa|Estado : En Proceso|Duración : 1440 min.|Tiempo transcurrido : 000/1440 min. "},
        {"ttr_parase=20,ttr_tietra=null",
         "Activa|Estado : En Proceso|Duración : 020 min.|Tiempo transcurrido : 020/020 min. "},
        {"ttr_estado='C'", "Finalizada|Estado : Finalizada||"},
        {"ttr_estado=null", "Inactiva|Estado : No Iniciada||"},
        {"ttr_estado='F'", "Cerrada|Estado : Cerrada||"},
        {"ttr_parmer='X'", "Inactiva|Estado : No Iniciada||"},
    };
    for (const auto& [cambio, mostrado] : casos) {
        exchange.execute(QString("update ttr_sesiones set ttr_reanud=null,%1 where ttr_parmer='P'").arg(cambio));
        menu("Actualizar_Estado");
        EXPECT_EQ(barra("SmartPrimario"), mostrado) << cambio;
    }
    // A session without a row counts as I, the same as one that has not started.
    EXPECT_EQ(ctx.mercado.gEstadoSesionP + ctx.mercado.gEstadoSesionS, "IA");
}

TEST_F(Menu, TheClockTicksOnTheServersMinuteAndCountsSessionsInProgress) {
    enterMarket("OPER12");
    // Both sessions start at minute 7, but only the primary one is in progress, so the tick takes
    // it to 008 and leaves the stopped one at 007.
    exchange.execute("update ttr_sesiones set ttr_reanud=null,ttr_tietra=7,ttr_estado=decode(ttr_parmer,'P','A','D')");
    exchange.command({"clock", "2025-03-05", "23:59:59"});
    menu("Actualizar_Estado");
    EXPECT_TRUE(waitUntil([&] { return panel("SmartStatusBar", "Servidor") == " Hora Servidor: 00:00"; }));
    EXPECT_EQ(panel("SmartPrimario", "Transcurrido"), "Tiempo transcurrido : 008/480 min. ");
    EXPECT_EQ(panel("SmartSecundario", "Transcurrido"), "Tiempo transcurrido : 007/480 min. ");
    // The clock has passed midnight, but the desk's date stays on the day it had.
    EXPECT_EQ(ctx.mercado.gFechaServidor, QDate(2025, 3, 5));
    // Watches for more than a second, to show that the count goes up by the minute and not by the
    // second.
    EXPECT_FALSE(waitUntil([&] { return ctx.mercado.gTranscurridoP > 8; }, 1300));
}

// The close freezes the desk before it writes its row, so that nothing ticks under the box of a central log that
// refuses that row: not the clock, whose minute falls due there.
TEST_F(Menu, TheClockStandsUnderTheCentralLogBoxOfTheClosesRow) {
    // The minute falls due three seconds after the load, well after the close has been served.
    exchange.command({"clock", "2025-03-05", "10:00:57"});
    enterMarket("OPER12");
    // Makes the database refuse the row with code 1450, which brings up the central log's box
    // before the close's own.
    exchange.execute("alter table ttr_log_cliente add check (ttr_idsuce <> 1450)");
    exchange.command({"close-desks"});
    EXPECT_EQ(boxes.peek().title, "Log central");
    // Four seconds reach past the minute that falls due three seconds after the load.
    EXPECT_FALSE(waitUntil([&] { return panel("SmartStatusBar", "Servidor") != " Hora Servidor: 10:00"; }, 4000));
    boxes.take();
    EXPECT_EQ(boxes.take().text, kAplicacionCerrada + " ...");
    EXPECT_THAT(ctx.desktop.windows(), IsEmpty());
}

TEST_F(Menu, AClosedRepoSessionDatesOffersOnTheNextBusinessDay) {
    exchange.execute("update ttr_sesiones set ttr_numses=2,ttr_estado='F' where ttr_parmer='R'");
    // From Wednesday the 5th the next business day is one day away, and from Friday the 7th it is
    // Monday, three days away. From Tuesday the 18th it is two, so the 19th is not counted as one.
    for (const auto& [dia, dias] : {std::pair{"2025-03-05", 1}, {"2025-03-07", 3}, {"2025-03-18", 2}}) {
        exchange.command({"clock", dia});
        // The main window is unloaded and entered again, so that it loads under the new date.
        call([&] { ctx.desktop.unload(ventanas::FrmZANTOMenu); });
        enterMarket("OPER12", "R");
        EXPECT_EQ(ctx.mercado.gDiasSigHabil, dias) << dia;
    }
    EXPECT_EQ(panel("SmartReportos", "Sesion"), "REPORTOS    2");
    EXPECT_EQ(ultimaLinea(), "Ingreso a Mercado de Reportos");

    exchange.command({"session", "start", "repo1"});
    boxes.take();
    // With a session running, offers are dated the same day, so the count goes back to 0 without
    // entering again.
    EXPECT_EQ(ctx.mercado.gDiasSigHabil, 0);
    EXPECT_EQ(panel("SmartReportos", "Sesion"), "REPORTOS");
    EXPECT_THAT(layoutFaults(), IsEmpty());
    screenshot("menu_reportos");
}

TEST_F(Menu, CrossesAndAgreedPricesAreCheckedInOrder) {
    enterMarket("SINGARANTIA12");
    const auto negativa = [&](const char* opcion) {
        menu(opcion);
        return boxes.take().text;
    };
    EXPECT_EQ(negativa("Cruces_Primario"), "Garantía para operar vencida");
    // Written straight into ctx, so the menu's check is tested without a notice or a change in the
    // database.
    ctx.mercado.gEstadoSesionS = "D";
    EXPECT_EQ(negativa("Cruces_Secundario"), "La sesión del mercado secundario no esta activa ...Verifique");
    // The session is still stopped, yet the answer is now about the modality, which shows that the
    // modality is checked first.
    ctx.parametros.gParSC = ctx.parametros.gParPP = "N";
    EXPECT_EQ(negativa("Cruces_Secundario"), "No opera modalidad cruces en mercado secundario");
    EXPECT_EQ(negativa("Precios_Convenidos_Primario"), "No opera modalidad precios convenidos en mercado primario");
    // The refusals add no line to the log, so the entry to the market is still the newest.
    EXPECT_EQ(ultimaLinea(), "Ingreso a Mercado Primario-Secundario");
}

TEST_F(Menu, BoardsAreOpenedOnceAndRefreshedAndClosedTogether) {
    enterMarket("OPER12");
    abrir("pizarra proximas subastas cerradas clientes");
    menu("Ofertas");
    // Ofertas finds pizarra already open and writes no new line, whereas Cerradas writes one even
    // though its window is open.
    EXPECT_EQ(ultimaLinea(), "Ingreso a Mercado Primario-Secundario");
    menu("Cerradas");
    EXPECT_EQ(ultimaLinea(), "Ingreso a pantalla de cerradas");
    menu("Abrir_Todas");
    EXPECT_EQ(window().name(), "FrmZanto230000");
    menu("Actualizar_Todas");
    // clientes is open too but is neither refreshed here nor closed below: these items act on the
    // boards alone.
    EXPECT_EQ(sucesos(), "~pizarra ~proximas ~subastas ~cerradas");
    menu("Cerrar_Todas");
    // pizarra was opened first and is closed last.
    EXPECT_EQ(sucesos(), "-proximas -subastas -cerradas -pizarra");
}

TEST_F(Menu, LeavingClosesTheBoardsReportsItAndAlwaysHandsBack) {
    int salidas = 0;
    const auto entrar = [&] {
        enterMarket("OPER12", "R");
        // Each entry loads a new main window, so the callback has to be set again every time.
        static_cast<FrmZANTOMenu&>(principal()).alSalir = [&] { ++salidas; };
    };
    entrar();
    abrir("pizarra clientes");
    // Makes the exchange refuse the report of the exit. The refusal ends up in the log row, and
    // the exit still saves the height and clears gMercado.
    exchange.replyNext(20);
    menu("Salida");
    EXPECT_EQ(sucesos(), "-clientes -pizarra");
    EXPECT_EQ(exchange.records(wire::Kind::Session).at(0)["TIPMER"], "R");
    EXPECT_THAT(exchange.lastLogRow().text, HasText("Salida del Mercado de Reporto :: ERR-20: "));
    EXPECT_EQ(desk::Settings(ctx.desk.file("kob.ini")).value(R"(KOB\FrmZANTOMenu)", "Height"), "2340");
    EXPECT_EQ(ctx.mercado.gMercado, "");

    entrar();
    // With no library at this path the report cannot even be sent, which brings an error box in
    // place of a refusal.
    ctx.enlace = link::DealingLibrary("/missing.so");
    clickCloseBox();
    EXPECT_EQ(boxes.take().title, "Error de sistema");
    // One call for each exit, so the failed one handed back too.
    EXPECT_EQ(salidas, 2);
    EXPECT_THAT(ctx.desktop.windows(), IsEmpty());
}

TEST_F(Menu, ANoticeThatComesWhileItLoadsIsHeard) {
    signIn("OPER12");
    // Makes reading the colours fail, which holds the load at an error box long enough for a
    // notice to arrive.
    exchange.execute("alter table ttr_para_color rename to gone");
    open<FrmZANTOMenu>();
    // The load waits on the colours' error after it has read the sessions, and the day closes meanwhile.
    EXPECT_EQ(boxes.peek().title, "Error de sistema");
    exchange.command({"close-day"});
    // The notice's box opens above the load's error, so it is the first to be taken, and the older
    // box comes after it.
    ASSERT_TRUE(waitUntil([&] { return boxes.peek().title == "Atención"; }));
    EXPECT_EQ(boxes.take().text, "Se ha realizado el cierre del día");
    EXPECT_EQ(boxes.take().title, "Error de sistema");
    // The load goes on after the notice, and the older state it had read does not replace the
    // closed one.
    EXPECT_EQ(barra("SmartSecundario").section('|', 0, 1), "Cerrada|Estado : Cerrada");
}

TEST_F(Menu, HelpGoesToTheDesktopOrSaysWhatIsMissing) {
    enterMarket("OPER12");
    // Each file is made executable, because some of them are scripts that the desk has to run.
    const auto escribir = [&](const QString& nombre, const QByteArray& contenido) {
        QFile archivo(ctx.desk.file(nombre));
        archivo.open(QFile::WriteOnly);
        archivo.write(contenido);
        archivo.setPermissions(archivo.permissions() | QFile::ExeOwner);
    };
    ctx.desk.programFolder = ctx.desk.folder;
    // PATH belongs to the whole process, so the old value is saved before the change and put back
    // however the test ends.
    const auto restaurar = qScopeGuard([ruta = qgetenv("PATH")] { qputenv("PATH", ruta); });
    // With the desk's own folder as the whole PATH, xdg-open is missing until the test writes one
    // there.
    qputenv("PATH", ctx.desk.folder.toUtf8());

    press(Qt::Key_F1);
    EXPECT_EQ(boxes.take().text, "Archivo de ayuda no encontrado.");
    escribir("kob2.pdf", "");
    menu("Ayuda_Contenido");
    EXPECT_EQ(boxes.take().text, "No se encontro programa para leer PDF");
    EXPECT_EQ(ultimaLinea(), "No se encontro programa para leer PDF");

    // The PDF is still in the folder, so the check below also shows that the CHM file is preferred
    // to it.
    escribir("kob2.chm", "");
    // The script uses nothing but a shell builtin, as the shortened PATH would not find other
    // programs. It leaves a file named after its argument, and the test waits for that file
    // because the script runs as a separate process.
    escribir("xdg-open", "#!/bin/sh\n: >\"$1.abierto\"\n");
    press(Qt::Key_F1);
    EXPECT_TRUE(waitUntil([&] { return QFile::exists(ctx.desk.file("kob2.chm.abierto")); }));

    menu("Acerca_Kob");
    EXPECT_THAT((QStringList{text("lblSubtitulo"), text("lblVersion"), text("lblAutoriza")}),
                ElementsAre("KOB Operativo", "Versión : 2.0.0", "Altamar Valores, S.A."));
    EXPECT_THAT(layoutFaults(), IsEmpty());
    screenshot("acerca");
    click("cmdInfoSistema");
    EXPECT_EQ(boxes.take().text, "La información del sistema no esta disponible en este momento");
    escribir("MSINFO32.EXE", "#!/bin/sh\n: >\"$0.abierto\"\n");
    // The setting names the folder and not the program. The script marks its own path, so the file
    // awaited below shows that the copy in this folder was the one started.
    ctx.desk.settings.write(R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Shared Tools Location)", "MSINFO",
                            ctx.desk.folder);
    click("cmdInfoSistema");
    EXPECT_TRUE(waitUntil([&] { return QFile::exists(ctx.desk.file("MSINFO32.EXE.abierto")); }));
    click("cmdOK");
    // Compares addresses: the same main window is in front again, not a new one.
    EXPECT_EQ(&window(), &principal());
}

} // namespace
} // namespace kob::test
