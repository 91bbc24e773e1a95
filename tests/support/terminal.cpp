/*
 * Seats a test at a terminal whose session is filled from the practice database, without the
 * sign-in windows. Construction writes the settings file before the context is built; `signIn`
 * then fills the connection, the user, the rights and the market, and `enterMarket` opens the main
 * window on top of that. `TerminalTest` adds the checks at the end of a test and closes the stage
 * while the fixture's members still exist.
 */
#include "support/terminal.h"

#include <QCoreApplication>
#include <QDir>
#include <QMenuBar>

#include "core/consultas_de_sesion.h"
#include "mainwindow/aviso.h"
#include "mainwindow/menu.h"

namespace kob::test {
namespace {

// Takes the first row of a join over three tables. A null `tmv_parkob` becomes "N" and a null
// `tmv_ctacod` becomes 0; the other columns are taken as they come.
void readUser(Exchange& exchange, Usuario& usuario, const QString& code) {
    const db::Row row = exchange
                            .query({"select seg_codcas, seg_codacb, tmv_nomcor, tmv_nomcas, tmv_tipope, tmv_parkob, "
                                    "tmv_ctacli, tmv_ctacod, tmv_ctatcu, ttr_modulo, ttr_acceso "
                                    "from seg_usuario, tmv_casas, ttr_grupo_rol "
                                    "where seg_codusu=? and tmv_codcas=seg_codcas and ttr_codgrp=seg_codgrp",
                                    code})
                            .first();
    usuario.gUsuario = usuario.gCodUsuario = code;
    usuario.gCasa = row["seg_codcas"].text();
    usuario.gAgente = row["seg_codacb"].text();
    usuario.gNomCortoCasa = row["tmv_nomcor"].text();
    usuario.gNomCasa = row["tmv_nomcas"].text();
    usuario.gTipoOperacion = row["tmv_tipope"].text();
    usuario.gParcas = Nvl(row["tmv_parkob"], "N").text();
    usuario.cuentaCasa = {row["tmv_ctacli"].text(), Nvl(row["tmv_ctacod"], 0).integer(), row["tmv_ctatcu"].text()};
    // "A" is turned into "M"; any other module passes unchanged.
    usuario.gModulo = row["ttr_modulo"] == "A" ? "M" : row["ttr_modulo"].text();
    usuario.gAcceso = row["ttr_acceso"].text();
}

// Has to follow `readUser`, which sets the `gCasa` and `gUsuario` that the query is made with.
void readRights(Contexto& ctx) {
    Usuario& usuario = ctx.usuario;
    const db::Recordset rights = Select_Habilita(ctx.gConexionLogin, usuario.gCasa, usuario.gUsuario);
    // A user without a row and a right that is null both come out as "N".
    const auto right = [&](const char* key) { return rights.empty() ? "N" : Nvl(rights.first()[key], "N").text(); };
    usuario.gTitex1 = right("ttr_titex1");
    usuario.gTitex2 = right("ttr_titex2");
    usuario.gRepAcc = right("ttr_repacc");
    usuario.gNegAfp = right("ttr_negafp");
    usuario.gOpeGar = right("ttr_opegar");
}

} // namespace

// The base gets a reference to `stage` before that member is built, and only stores it. `makeDesk`
// uses `exchange` and `deskFolder`, so both have to stay declared before `ctx`.
Terminal::Terminal(const std::vector<Setting>& settings) : User(stage), ctx(stage, makeDesk(settings)) {
    sitAt(ctx.desktop);
}

// Members are destroyed after this body, so the program unwinds while `ctx` and its desktop are
// still there.
Terminal::~Terminal() {
    stage.close();
}

desk::Desk Terminal::makeDesk(const std::vector<Setting>& settings) {
    exchange.command({"desk", deskFolder.path(), exchange.address(2)});
    desk::Settings file(QDir(deskFolder.path()).filePath("kob.ini"));
    for (const Setting& setting : settings) {
        if (!file.write(setting.section, setting.key, setting.value)) {
            throw std::runtime_error("Cannot write the desk's settings");
        }
    }
    return {deskFolder.path(), QCoreApplication::applicationDirPath()};
}

void Terminal::signIn(const QString& user, const QString& market) {
    ctx.config = {.gUsuarioBD = exchange.account().user,
                  .gClaveBD = exchange.account().password,
                  .gIpLocal = ctx.desk.localAddress,
                  .gIpServidor = exchange.address(),
                  .gPuerto0 = 52120,
                  .gPuerto1 = 52121,
                  .gPuerto2 = 52122};
    readUser(exchange, ctx.usuario, user);
    readRights(ctx);
    // As the splash binds it, for the windows that take it over.
    OcuparPuertoDeAvisos(ctx);

    // The session's date and time come from one reading of the database's clock, so they cannot
    // fall on two sides of midnight.
    const QDateTime now = exchange.value("select sysdate from dual").dateTime();
    ctx.mercado = {.gMercado = market,
                   .gNomMercado = market == "R" ? "Mercado de Reporto" : "Mercado Primario-Secundario",
                   .gNumSesion = 1,
                   .gFechaServidor = now.date(),
                   .gHoraServidor = now.time(),
                   .gEstadoSesionP = "A",
                   .gEstadoSesionS = "A"};
    // Run as an event, so that a box opened while loading waits on the program's stack and not on
    // the test's.
    call([&] {
        LoadParametros(ctx, market);
        LoadColores(ctx, market);
    });
    exchange.command({"attach", user, ctx.config.gIpLocal, market});
}

void Terminal::enterMarket(const QString& user, const QString& market) {
    signIn(user, market);
    open<FrmZANTOMenu>();
}

void Terminal::menu(const QString& key) {
    const auto& menus = window(ventanas::FrmZANTOMenu).control<ui::MenuBar>("SmartMenuBar");
    // Checked before the first click: under a modal window, or with the item hidden, the clicks
    // would go nowhere.
    if (QApplication::activeModalWidget() || !menus.shownKeys().contains(key)) {
        throw std::runtime_error("Cannot choose " + key.toStdString());
    }
    QAction& item = menus.action(key);
    // The cast relies on each item being owned by the list that shows it.
    auto& list = static_cast<QMenu&>(*item.parent());
    switchTo(ventanas::FrmZANTOMenu);
    // This click opens the list; only then is there a window on the screen to receive the second
    // one.
    click(menus.bar(), menus.bar().actionGeometry(list.menuAction()).center());
    click(list, list.actionGeometry(&item).center());
    // The item may have closed the main window, and looking up an unloaded window would end the
    // test.
    if (isLoaded(ventanas::FrmZANTOMenu)) {
        takeKeyboardBack(window(ventanas::FrmZANTOMenu).widget());
    }
}

void TerminalTest::expectEndedUnsentByALostDatabase(const QString& first, wire::Kind kind) {
    const ui::Message box = boxes.take();
    EXPECT_EQ(box.title, "Error de Conexión");
    EXPECT_EQ(box.text,
              first + "\r\n\r\nNo hay conexión con la base de datos. Contacte con el Administrador del sistema.");
    EXPECT_EQ(box.icon, ui::Icon::Critical);
    EXPECT_EQ(exitStatus(), EXIT_FAILURE);
    exchange.command({"database", "up"});
    EXPECT_TRUE(exchange.records(kind).empty());
}

void TerminalTest::TearDown() {
    // `ADD_FAILURE` records the failure and goes on, so the stage is closed in this case too.
    // `peek` does not wait here, as a box is known to be open.
    if (boxes.any()) {
        ADD_FAILURE() << "A box was left open: " << boxes.peek().text.toStdString();
    }
    // Before the members of a derived fixture go, which waiting handlers may refer to.
    stage.close();
}

} // namespace kob::test
