#include <QDir>
#include <QUdpSocket>

#include "core/regional.h"
#include "core/store/log_local.h"
#include "startup/arranque.h"
#include "startup/desde_el_arranque.h"

namespace kob::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using Inicio = DesdeElArranque;

TEST_F(Inicio, ASoundDeskReachesTheSignInAndForwardsItsLocalLog) {
    db::CipherFile(ctx.desk.file(kArchivoDeLog), ctx.desk.localLogPassword)
        .run("insert into ttr_log_cliente (ttr_tiplog,ttr_idsuce,ttr_feclog,ttr_logenv) values "
             "('3',101,'2025-03-04 23:59:59',-1),('3',102,'2025-03-05 00:00:00',-1),('3',103,'2025-03-05 09:00:00',0)");
    QFile::copy(ctx.desk.file("kob.ini"), ctx.desk.file("tmp.kob"));
    llegarAlIngreso();

    EXPECT_THAT(eventos(), ElementsAre(103));
    EXPECT_EQ(db::CipherFile(ctx.desk.file(kArchivoDeLog), ctx.desk.localLogPassword)
                  .run("select group_concat(ttr_idsuce) from ttr_log_cliente where ttr_logenv=-1")
                  .first()[1],
              "102,103");
    EXPECT_FALSE(QFile::exists(ctx.desk.file("tmp.kob")));
    EXPECT_FALSE(QUdpSocket().bind(QHostAddress(ctx.desk.localAddress), 52121));
    EXPECT_EQ(window(ventanas::frmInicio).control<ui::Label>("lbl_04").text(), "Formato de fecha Ok.");

    switchTo(ventanas::frmInicio);
    EXPECT_EQ(focused(), "txtUserName");
    EXPECT_THAT(layoutFaults(), IsEmpty());
    clickCloseBox();
    EXPECT_TRUE(termina());
    EXPECT_THAT(chequeadores(), IsEmpty());
}

TEST_F(Inicio, WhatTheServersRowLacksTakesItsDefault) {
    const std::tuple<const char*, int, std::vector<qint64>> casos[] = {
        {"ttr_tiempo=999", 1000, {24}},
        {"ttr_tiempo=1000", 1000, {}},
        {"ttr_tiempo=60000", 60000, {}},
        {"ttr_tiempo=60001", 60000, {25}},
        {"ttr_tiempo=null,ttr_puerto=null,ttr_port_0=7,ttr_port_1=null", 1000, {26, 0, 23}},
    };
    for (const auto& [cambio, tiempo, anotados] : casos) {
        exchange.execute("delete from ttr_log_cliente");
        exchange.execute(QString("update ttr_ip_server set ") + cambio);
        call([&] { CargarConfiguracion(ctx, "Inicio"); });
        EXPECT_EQ(ctx.config.gTiempoChequeo, tiempo) << cambio;
        EXPECT_EQ(eventos(), anotados) << cambio;
    }
    EXPECT_THAT((std::array{ctx.config.gPuertoChequeo, ctx.config.gPuerto0, ctx.config.gPuerto1}),
                ElementsAre(52125, 7, 52121));
    EXPECT_EQ(exchange.logRows().at(1).text,
              "El puerto Port_1 no encontrado. El sistema tomará puerto por defecto 52121");
}

struct Averia {
    const char* nombre;
    void (*causar)(Terminal&);
    const char* mensaje;
    std::vector<qint64> eventos;
};

const Averia kAverias[] = {
    {"NoActiveVersion",
     [](Terminal& t) { t.exchange.execute("update ttr_version set ttr_estado='I'"); },
     "no ha encontrado la validación de la versión activa",
     {16}},
    {"AnotherVersion",
     [](Terminal& t) { t.exchange.execute("update ttr_version set ttr_versio='2.1.6'"); },
     "es la 2.0.0 y actualmente se esta utilizando la 2.1.6.",
     {21}},
    {"NoServerAddress",
     [](Terminal& t) { t.exchange.execute("update ttr_ip_server set ttr_numeip=null"); },
     "La dirección IP del servidor no ha sido encontrado",
     {22}},
    {"FailingQuery",
     [](Terminal& t) { t.exchange.execute("drop table ttr_version"); },
     "ttr_version",
     {Error::kStatementFailed}},
    {"WrongBootstrapPassword", [](Terminal& t) { t.ctx.desk.bootstrapPassword = "otra"; }, "-2147217843", {}},
    {"ForeignAddress", [](Terminal& t) { t.ctx.desk.localAddress = "192.0.2.1"; }, "192.0.2.1", {10049}},
    {"PortTaken",
     [](Terminal& t) {
         (new QUdpSocket(qApp))->bind(QHostAddress(t.ctx.desk.localAddress = t.exchange.address(9)), 52121);
     },
     "Existe una Aplicación Activa ...Verifique",
     {}},
    {"NoLocalLog",
     [](Terminal& t) { QFile::remove(t.ctx.desk.file(kArchivoDeLog)); },
     "Archivo de registro de operaciones no encontrado",
     {}},
};

class InicioAveriado : public DesdeElArranque, public testing::WithParamInterface<Averia> {};

TEST_P(InicioAveriado, EndsAfterOneBox) {
    GetParam().causar(*this);
    arrancar();
    EXPECT_THAT(boxes.take().text, HasText(GetParam().mensaje));
    EXPECT_EQ(exitStatus(), EXIT_FAILURE);
    EXPECT_EQ(eventos(), GetParam().eventos);
}

INSTANTIATE_TEST_SUITE_P(, InicioAveriado, testing::ValuesIn(kAverias),
                         [](const auto& caso) { return caso.param.nombre; });

TEST_F(Inicio, AStoppedDatabaseEndsItAfterOneBoxAndIsKeptLocally) {
    exchange.command({"database", "down"});
    arrancar();
    EXPECT_EQ(boxes.take().text, "No hay conexión con la base de datos. Contacte con el Administrador del sistema.");
    EXPECT_FALSE(boxes.any());
    EXPECT_EQ(exitStatus(), EXIT_FAILURE);
    EXPECT_EQ(db::CipherFile(ctx.desk.file(kArchivoDeLog), ctx.desk.localLogPassword)
                  .run("select ttr_orilog from ttr_log_cliente")
                  .first()[1],
              "Abrir_Conexion_ini");
}

TEST_F(Inicio, WrongSettingsAreRewrittenWithTheUsersLeave) {
    WriteStringToRegistry(ctx, kClaveOracle, "NLS_DATE_FORMAT", "");
    WriteStringToRegistry(ctx, kClaveInternacional, "sThousand", ".");
    WriteStringToRegistry(ctx, kClaveInternacional, "sDecimal", ",");
    WriteStringToRegistry(ctx, kClaveInternacional, "sShortDate", "DD/mm/yyyy");
    arrancar();
    ASSERT_TRUE(aparece(ventanas::frmConfiguracion));
    EXPECT_THAT(text("Lista").split('\n'),
                ElementsAre("Variables de Oracle no encontrada",
                            "Simbolo separador de miles incorrecto (.) El correcto debe de ser la coma (,)",
                            "Simbolo decimal incorrecto (,) El correcto debe de ser el punto (.)"));
    EXPECT_THAT(layoutFaults(), IsEmpty());
    screenshot("configuracion");
    click("cmdOK");
    EXPECT_TRUE(aparece(ventanas::frmLogin));
    EXPECT_THAT(eventos(), ElementsAre(12, 13, 14, 17, 18, 19));
    EXPECT_EQ(desk::Settings(ctx.desk.file("kob.ini")).value(kClaveInternacional, "sDecimal"), ".");
}

TEST_F(Inicio, WrongSettingsThatAreLeftEndTheProgram) {
    WriteStringToRegistry(ctx, kClaveInternacional, "sShortDate", "d/M/yyyy");
    arrancar();
    ASSERT_TRUE(aparece(ventanas::frmConfiguracion));
    clickCloseBox();
    EXPECT_EQ(exitStatus(), EXIT_FAILURE);
    EXPECT_THAT(eventos(), ElementsAre(15));
}

TEST_F(Inicio, SettingsThatCannotBeWrittenEndTheProgram) {
    WriteStringToRegistry(ctx, kClaveInternacional, "sShortDate", "d/M/yyyy");
    QFile::remove(ctx.desk.file("kob.ini"));
    QDir().mkdir(ctx.desk.file("kob.ini"));
    arrancar();
    ASSERT_TRUE(aparece(ventanas::frmConfiguracion));
    click("cmdOK");
    EXPECT_EQ(boxes.take().text, "La configuración del formato de la fecha no pudo ser actualizada, contacte con el "
                                 "administrador de su equipo");
    EXPECT_EQ(exitStatus(), EXIT_FAILURE);
    EXPECT_THAT(eventos(), ElementsAre(15, 11));
}

// The forwarding's marks, which the copy would have carried, go into the file that stays.
TEST_F(Inicio, AFailedCompactionDoesNotStopIt) {
    db::CipherFile(ctx.desk.file(kArchivoDeLog), ctx.desk.localLogPassword)
        .run("insert into ttr_log_cliente (ttr_tiplog,ttr_idsuce,ttr_feclog,ttr_codusu,ttr_logenv) values "
             "('3',103,'2025-03-05 09:00:00','OPER12',0)");
    QDir().mkdir(ctx.desk.file("tmp.kob"));
    arrancar();
    EXPECT_EQ(boxes.take().title, "Error de sistema");
    EXPECT_TRUE(aparece(ventanas::frmLogin));
    EXPECT_THAT(eventos(), ElementsAre(103));
    EXPECT_EQ(db::CipherFile(ctx.desk.file(kArchivoDeLog), ctx.desk.localLogPassword)
                  .run("select ttr_logenv from ttr_log_cliente where ttr_idsuce=103")
                  .first()[1],
              -1);
}

TEST_F(Inicio, GivesWayToTheAdministrativeModule) {
    QFile::copy("/bin/sleep", ctx.desk.file("KOB2ADM"));
    QProcess modulo;
    modulo.start(ctx.desk.file("KOB2ADM"), {"60"});
    modulo.waitForStarted();
    QFile ventanas(ctx.desk.file(QString("windows.%1").arg(modulo.processId())));
    ventanas.open(QFile::WriteOnly | QFile::Unbuffered);
    ventanas.write("Login - Módulo Administrativo");

    arrancar();
    EXPECT_EQ(boxes.take().text, "El módulo administrativo se encuentra en ejecución");
    EXPECT_EQ(exitStatus(), EXIT_SUCCESS);
    EXPECT_TRUE(desk::endProcess(static_cast<int>(modulo.processId())));
    modulo.waitForFinished();
}

// The start forgets the times taken on the days before the last seven on which the desk took any, whatever the clock
// says: a start under a clock days ahead forgets none of the days dealt on, and once the clock is back and stands, the
// next record leaves at a millisecond of its own.
TEST_F(Inicio, TheTakenTimesOutliveAStartUnderAClockDaysAhead) {
    const auto file = [this] { return db::CipherFile(ctx.desk.file(kArchivoDeLog), ctx.desk.localLogPassword); };
    file().run("CREATE TABLE ttr_hora_tomada (ttr_feclog TEXT PRIMARY KEY) WITHOUT ROWID");
    file().run("INSERT INTO ttr_hora_tomada VALUES ('2025-02-13 10:00:00.000'),('2025-02-18 10:00:00.000'),"
               "('2025-02-21 10:00:00.000'),('2025-02-23 10:00:00.000'),('2025-02-24 10:00:00.000'),"
               "('2025-03-02 10:00:00.000'),('2025-03-04 10:00:00.000'),('2025-03-05 10:00:00.000'),"
               "('2025-03-05 10:00:00.001')");
    exchange.command({"clock", "2025-03-13", "10:00:00"});
    llegarAlIngreso();
    EXPECT_EQ(file()
                  .run("SELECT group_concat(substr(ttr_feclog,6,5)) FROM (SELECT ttr_feclog FROM ttr_hora_tomada "
                       "ORDER BY 1)")
                  .first()[1],
              "02-18,02-21,02-23,02-24,03-02,03-04,03-05,03-05");

    exchange.command({"clock", "2025-03-05", "10:00:00"});
    QDateTime hora;
    call([&] { hora = ctx.enviosEnCurso.horaDeSalida(); });
    EXPECT_EQ(hora.toString(kFormatoDeHora), "2025-03-05 10:00:00.002");
}

} // namespace
} // namespace kob::test
