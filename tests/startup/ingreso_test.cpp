/*
 * Runs the sign-in, the market chooser and the way out as an operator would, against a practice
 * exchange, and judges them by what they leave behind: the boxes shown, the session records
 * received and the central log. Tests begin at the sign-in window, and those about the chooser
 * pass through llegarAlSelector first. Signing in also starts the checker, a separate process, so
 * its tests read the log file it writes or look for it among the running processes. Another test
 * takes the stopping command out of the README and runs it in a shell.
 */
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>

#include "startup/desde_el_arranque.h"

namespace kob::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// SetUp stops before anyone signs in, so a test can still change the configuration, the program
// folder or the database that the sign-in will use.
class Ingreso : public DesdeElArranque {
protected:
    void SetUp() override { llegarAlIngreso(); }

    // The ASSERT leaves only this helper, not the test that called it: when the chooser fails to
    // appear, the test body still runs on and may report further failures.
    void llegarAlSelector(const QString& usuario) {
        identificarse(usuario);
        ASSERT_TRUE(aparece(ventanas::frmMercado));
    }
};

TEST_F(Ingreso, FromTheSignInThroughBothMarketsAndOut) {
    llegarAlSelector("oper12");
    // The name was typed as oper12 and must reach the exchange in capitals.
    EXPECT_EQ(exchange.records(wire::Kind::Session).at(0).fields(), (Fields{{"CODUSU", "OPER12"},
                                                                            {"NUMIPE", exchange.address(2)},
                                                                            {"CODUS2", "OPER12"},
                                                                            {"CODCAS", "12"},
                                                                            {"MODULO", "O"},
                                                                            {"ACCESO", "C"}}));
    const Usuario& u = ctx.usuario;
    EXPECT_THAT((QStringList{u.gAgente, u.gParcas, u.cuentaCasa.titular, u.cuentaCasa.tipo, u.gTitex1, u.gOpeGar}),
                ElementsAre("121", "S", "12", "01", "S", "S"));
    EXPECT_EQ(text("lblFecha") + ' ' + text("lblHora"), "Fecha : 05/03/2025 Hora : 10:00");
    EXPECT_THAT(layoutFaults(), IsEmpty());

    press(Qt::Key_Return);
    EXPECT_EQ(window().caption(), "KOB - Mernivo (Mercado Primario-Secundario)");
    EXPECT_FALSE(window(ventanas::frmMercado).visible());
    // Set one second before the minute turns, so that the label can reach 11:16 only if the clock
    // goes on running after it is set.
    exchange.command({"clock", "2025-03-05", "11:15:59"});
    menu("Salida");
    EXPECT_TRUE(waitUntil([&] { return text("lblHora") == "Hora : 11:16"; }));
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    EXPECT_EQ(window().caption(), "KOB - Mernivo (Mercado de Reporto)");
    clickCloseBox();
    click("ButtonMac3");

    EXPECT_TRUE(termina());
    // Each entry is an operation followed by its market: 1 opens the session, 30 and 31 enter and
    // leave a market, and 5 closes the session. The first market is left by the menu and the
    // second by the close box, and both must send a 31.
    EXPECT_EQ(registros(), "1 30O 31O 30R 31R 5");
    QStringList anotado;
    std::ranges::transform(exchange.logRows(), std::back_inserter(anotado), &LogRow::text);
    EXPECT_THAT(anotado, ElementsAre("Ingreso al sistema", "Ingreso al Mercado Primario-Secundario",
                                     "Salida del Mercado Primario-Secundario", "Ingreso al Mercado de Reporto",
                                     "Salida del Mercado de Reporto", "Salida del sistema"));
}

// An unknown user logs 3, a wrong password 4 and an inactive user 7; the third failure ends the
// program, which logs 6. None of them gets as far as a session record.
TEST_F(Ingreso, ThreeFailuresEndTheProgram) {
    identificarse("x' or '1'='1");
    EXPECT_EQ(boxes.take().text, "Usuario No Existe ...Verifique");
    EXPECT_EQ(text("txtUserName"), "");
    identificarse("INACTIVO12", "Practica1");
    EXPECT_EQ(boxes.take().text, "Clave Incorrecta ...Verifique");
    EXPECT_EQ(text("txtPassword"), "");
    identificarse("INACTIVO12");
    EXPECT_EQ(boxes.take().text, "Usuario se encuentra inactivo");
    EXPECT_TRUE(termina());
    EXPECT_THAT(eventos(), ElementsAre(3, 4, 7, 6));
    EXPECT_EQ(registros(), "");
}

// The exchange's refusal, logged as 0, comes as the third failed try, the one that ends the
// program in the test above. Here the sign-in must stay open for a fourth, whose wrong password
// ends it.
TEST_F(Ingreso, ARefusalCountsButNeverEndsItAndABlankPasswordAdmitsNobody) {
    // With a blank stored as the password, an empty entry would match if the two were compared
    // without regard to blanks. It must count as a wrong password, code 4.
    exchange.query("select practice.set_password('OPER14', ' ')");
    identificarse("sinrol12");
    EXPECT_THAT(boxes.take().text, HasText("El usuario sinrol12 no tiene definido los parámetros de modulo"));
    identificarse("OPER14", "");
    boxes.take();
    exchange.replyNext(20);
    identificarse("ADMIN");
    EXPECT_EQ(boxes.take().text, "Accion cancelada porque no esta activa la sesion");
    // ADMIN's record is the first one, which also shows that the two failures before it sent
    // nothing to the exchange.
    EXPECT_EQ(exchange.records(wire::Kind::Session).at(0)["MODULO"], "M");
    identificarse("OPER14", "cualquiera");
    boxes.take();
    EXPECT_TRUE(termina());
    EXPECT_THAT(eventos(), ElementsAre(5, 4, 0, 4, 6));
}

TEST_F(Ingreso, AUserWithoutRightsIsWarnedAndAMissingCheckerIsOnlyReported) {
    exchange.execute("delete from ttr_habil_tiex");
    // Must come before the sign-in, which looks for the checker in this folder. The session still
    // opens and closes, as the 1 and the 5 show.
    ctx.desk.programFolder = ctx.desk.folder;
    identificarse("OPER12");
    EXPECT_EQ(boxes.take().text, "Garantía para operar vencida");
    EXPECT_THAT(boxes.take().text, HasText("Ckob"));
    EXPECT_EQ(exchange.lastLogRow().origin, "KOB - Inicio");
    EXPECT_EQ(ctx.usuario.gNegAfp, "N");
    clickCloseBox();
    EXPECT_EQ(registros(), "1 5");
}

TEST_F(Ingreso, TheCheckerNotesEachChangeOfState) {
    ctx.config.gTiempoChequeo = 50;
    llegarAlSelector("OPER12");
    // Reads the file afresh at each call, since another process writes it. No file yet counts as
    // no lines, and the empty piece after the last newline is dropped, so the size is the number
    // of entries.
    const auto lineas = [&] {
        QFile archivo(ctx.desk.file("ckob.log"));
        return archivo.open(QFile::ReadOnly) ? QString(archivo.readAll()).split('\n', Qt::SkipEmptyParts)
                                             : QStringList();
    };
    EXPECT_TRUE(waitUntil([&] { return !lineas().empty(); }));
    exchange.kill();
    waitUntil([&] { return lineas().size() > 1; });
    // This wait is meant to run out: a checker that noted every check, and not just each change,
    // would add a third line.
    EXPECT_FALSE(waitUntil([&] { return lineas().size() > 2; }, 300));
    EXPECT_THAT(lineas(), ElementsAre(HasText(": Hay conexión con el servidor " + exchange.address() + ":52125"),
                                      HasText(": No hay conexión")));
}

TEST_F(Ingreso, TheCheckerStartsFromAFolderThatNoShellWouldTakeAsOne) {
    // A shell would split this path at its blanks and end the command at the semicolon, so the
    // checker appears only if the path is passed on whole.
    const QString carpeta = ctx.desk.file("con blancos; y más");
    ASSERT_TRUE(QDir().mkpath(carpeta));
    ASSERT_TRUE(QFile::copy(ctx.desk.programFolder + "/Ckob", carpeta + "/Ckob"));
    ctx.desk.programFolder = carpeta;
    llegarAlSelector("OPER12");
    EXPECT_TRUE(waitUntil([&] { return QFile::exists(ctx.desk.file("ckob.log")); }));
    EXPECT_THAT(chequeadores(), testing::SizeIs(1));
}

/// The README's first block of commands that speaks of the checker, as the shell reads it, from the README as it is.
QString readmesCheckerCommand() {
    QFile source(QCoreApplication::applicationDirPath() + "/source-folder");
    QFile readme(source.open(QFile::ReadOnly) ? QString::fromUtf8(source.readAll().trimmed()) + "/README.md" : "");
    // When either file cannot be read the result is empty, and the caller's check for the desk's
    // folder stops the test.
    if (!readme.open(QFile::ReadOnly)) {
        return {};
    }
    QStringList block;
    for (const QString& line : QString::fromUtf8(readme.readAll()).split('\n')) {
        if (line.startsWith("    ")) {
            block += line.mid(4);
        } else if (block.join('\n').contains("Ckob")) {
            break;
        } else {
            // Any line without the four-space indent ends a block, even an empty one, so a command
            // with a blank line inside would lose what stands above it.
            block.clear();
        }
    }
    return block.join('\n');
}

// The README's command, for one desk, leaves the checkers of a desk whose folder lies within that one's, and of one
// whose folder that one's would match as a pattern.
TEST_F(Ingreso, TheReadmesCommandStopsTheCheckerOfOneDeskAlone) {
    const QString nido = ctx.desk.file("nido");
    const QStringList carpetas = {nido + "/d.1", nido + "/dx1", nido + "/d.1/otra"};
    for (const QString& carpeta : carpetas) {
        ASSERT_TRUE(QDir().mkpath(carpeta));
        // canonicalFilePath gives an empty string for a folder that does not exist, so mkpath has
        // to come first.
        ASSERT_TRUE(desk::startProcess(carpeta, ctx.desk.programFolder + "/Ckob",
                                       {exchange.address() + ",52125,1000", QFileInfo(carpeta).canonicalFilePath()}));
    }
    // Exactly one: the checker of d.1/otra must not be counted among those of d.1.
    const auto corren = [](const QString& carpeta) { return desk::processesOf(carpeta, "Ckob").size() == 1; };
    ASSERT_TRUE(waitUntil([&] { return std::ranges::all_of(carpetas, corren); }));

    // The README's desk is the one that the shell is given.
    QString orden = readmesCheckerCommand();
    ASSERT_THAT(orden.toStdString(), HasSubstr("~/kob-b-desk"));
    // The shell takes "-" as $0 and the folder as $1, quoted so that it stays one word. Without
    // the check above, a changed README would leave nothing to replace, and the command would run
    // on whatever desk it names.
    orden.replace("~/kob-b-desk", R"("$1")");
    QProcess::execute("bash", {"-c", orden, "-", nido + "/d.1"});
    EXPECT_TRUE(waitUntil([&] { return desk::processesOf(carpetas[0], "Ckob").empty(); }));
    EXPECT_FALSE(waitUntil([&] { return !corren(carpetas[1]) || !corren(carpetas[2]); }, 300));
    // The fixture's destructor ends only the checkers of the desk's own folder, so those of these
    // nested folders are ended here.
    for (const QString& carpeta : carpetas) {
        std::ranges::for_each(desk::processesOf(carpeta, "Ckob"), desk::endProcess);
    }
}

TEST_F(Ingreso, TheChooserStaysAfterARefusalAndObeysTheAdministratorsBlock) {
    llegarAlSelector("REMOTO20");
    click("ButtonMac2");
    EXPECT_EQ(boxes.take().text, "Acceso a Mercado de Reportos no aplica para Operadores Remotos");
    exchange.replyNext(20);
    click("ButtonMac1");
    boxes.take();
    EXPECT_THAT(exchange.lastLogRow().text, HasText("Ingreso al Mercado Primario-Secundario :: ERR-20: "));
    click("ButtonMac1");
    menu("Salida");

    exchange.notify("1");
    exchange.notify("8");
    exchange.notify("09");
    EXPECT_EQ(boxes.take().text, "El Usuario ha sido bloqueado por el Administrador ...");
    EXPECT_TRUE(termina());
    EXPECT_EQ(exchange.lastLogRow().origin, "KOB - Selección de Mercado");
    EXPECT_EQ(exchange.lastLogRow().text, "Mensaje del servidor: El Usuario ha sido bloqueado por el Administrador");
    // The first 30O is the refused entry and the second the admitted one. The remote operator's
    // try at the other market sent no record, and the block ends the program without a 5.
    EXPECT_EQ(registros(), "1 30O 30O 31O");
}

TEST_F(Ingreso, ARefusedEntryStillHearsTheAdministratorsClose) {
    llegarAlSelector("OPER12");
    exchange.replyNext(20);
    click("ButtonMac1");
    boxes.take();
    exchange.notify("9");
    EXPECT_EQ(boxes.take().text, "La Aplicacion se cerrara por el Administrador ...");
    EXPECT_TRUE(termina());
    EXPECT_EQ(registros(), "1 30O");
}

// The block arrives with the password window open over the market, and every window must go, the
// hidden chooser included. Neither a 31 nor a 5 is sent.
TEST_F(Ingreso, ABlockInAMarketTakesTheChooserAlong) {
    llegarAlSelector("OPER12");
    click("ButtonMac1");
    menu("Cambio_Clave");
    exchange.command({"block", "OPER12"});
    boxes.take();
    EXPECT_TRUE(termina());
    EXPECT_EQ(registros(), "1 30O");
}

TEST_F(Ingreso, APasswordThatExpiresTodayMustBeChangedAndThenOnlyTheNewOneWorks) {
    // Today by the machine's calendar, not by the exchange's practice date, and set for every
    // user.
    exchange.execute({"update seg_usuario set seg_feccam=?", QDate::currentDate()});
    identificarse("OPER12");
    ASSERT_TRUE(aparece(ventanas::FrmZANTO800000));
    EXPECT_THAT(layoutFaults(), IsEmpty());
    screenshot("cambio_forzado");
    fill({{"TDBClave1", "Nueva 2025"}, {"TDBClave2", "Nueva 2025"}});
    press(Qt::Key_Return);
    EXPECT_EQ(boxes.take().text, "Clave de Acceso ha sido cambiada satisfactoriamente");
    EXPECT_EQ(exchange.lastLogRow().code, 1522);
    click("ButtonMac3");

    // A second start within the same test, on the same database, so the changed password is still
    // in force.
    llegarAlIngreso();
    identificarse("OPER12");
    EXPECT_EQ(boxes.take().text, "Clave Incorrecta ...Verifique");
    identificarse("OPER12", "Nueva 2025");
    EXPECT_TRUE(aparece(ventanas::frmMercado));
}

TEST_F(Ingreso, ADemandedChangeCannotBeSkipped) {
    identificarse("CAMBIO12");
    ASSERT_TRUE(aparece(ventanas::FrmZANTO800000));
    click("cmdCancelar");
    EXPECT_EQ(boxes.take().text, "Proceso de cambio de clave se ha cancelado");
    EXPECT_TRUE(termina());
    EXPECT_EQ(exchange.lastLogRow().code, 1523);
    EXPECT_EQ(registros(), "1");

    // Both starts share one ctx, so this value has to be put back by hand before the second.
    ctx.gError = "N";
    llegarAlIngreso();
    identificarse("CAMBIO12");
    ASSERT_TRUE(aparece(ventanas::FrmZANTO800000));
    fill({{"TDBClave1", "cambiada1"}, {"TDBClave2", "cambiada1"}});
    click("cmdAceptar");
    boxes.take();
    // The change must also clear the demand stored for the user.
    EXPECT_EQ(exchange.value("select seg_camclv from seg_usuario where seg_codusu='CAMBIO12'"), "N");
}

} // namespace
} // namespace kob::test
