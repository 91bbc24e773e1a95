#include "core/log.h"

#include "core/calendario.h"
#include "core/log_local.h"
#include "support/terminal.h"

namespace kob::test {
namespace {

using testing::ElementsAre;
using testing::Not;

class Log : public TerminalTest {
protected:
    QStringList localLog(const QString& columns = "ttr_orilog") {
        QStringList rows;
        db::CipherFile file(ctx.desk.file(kArchivoDeLog), ctx.desk.localLogPassword);
        for (const db::Row& row : file.run("select " + columns + " from ttr_log_cliente order by id")) {
            rows += row[1].text();
        }
        return rows;
    }
};

TEST_F(Log, AnEventBeforeTheSignInFindsThePasswordAndMarksWhatIsUnknown) {
    call([this] { WriteLogEvento(ctx, 0, QString(120, 'o'), "O'Higgins " + QString(600, 'x'), TipoLog::Advertencia); });
    const db::Row row = exchange.query("select * from ttr_log_cliente").first();
    EXPECT_EQ(row["ttr_tiplog"], "2");
    EXPECT_EQ(row["ttr_orilog"], QString(100, 'o'));
    EXPECT_EQ(row["ttr_suceso"], "O'Higgins " + QString(540, 'x'));
    for (const char* key : {"ttr_modulo", "ttr_acceso", "ttr_codusu", "ttr_numipe", "ttr_codcas", "ttr_tipmer"}) {
        EXPECT_EQ(row[key], "?") << key;
    }
    EXPECT_EQ(row["ttr_numses"], 0);
}

TEST_F(Log, ACodedEventBringsItsOwnTextAndType) {
    signIn("OPER12");
    const std::tuple<int, const char*, const char*> cases[] = {
        {1, "1", "Ingreso al sistema"},
        {1450, "2", "Mensaje del servidor: hola"},
        {9999, "2", "Evento no registrado en el sistema"},
    };
    for (const auto& [code, type, text] : cases) {
        call([&] { WriteLogEvento(ctx, code, "Origen", "hola", TipoLog::Error); });
        EXPECT_EQ(exchange.lastLogRow().type, type);
        EXPECT_EQ(exchange.lastLogRow().text, text);
    }
}

TEST_F(Log, AFailedQueryIsLoggedAndShownOnceWithoutItsValues) {
    signIn("OPER12");
    call([this] {
        withOrigin("Consulta", [this] { ctx.gConexion.gOpenRS({"select nada from dual where 1=?", 424242}); });
    });
    const ui::Message box = boxes.take();
    EXPECT_EQ(box.title, "Error de sistema");
    EXPECT_THAT(box.text, testing::AllOf(HasText("-2147217900 "), Not(HasText("424242"))));
    EXPECT_EQ(exchange.lastLogRow().origin, "Consulta");

    call([] { throw Error(Error::kAddressInUse, "En uso"); });
    EXPECT_EQ(exchange.lastLogRow().code, 10048);
}

TEST_F(Log, AnErrorThatTheCentralLogRefusesIsKeptAndForwardedRowByRow) {
    signIn("OPER12");
    exchange.execute("alter table ttr_log_cliente add constraint closed check (ttr_idsuce < 0)");
    for (const int number : {7, 8}) {
        call([&] { WriteLogError(ctx, {number, QString(300, 'd')}, false); });
        EXPECT_EQ(boxes.take().text, QString("%1 %2").arg(number).arg(QString(300, 'd')));
    }
    EXPECT_THAT(localLog("length(ttr_suceso)"), ElementsAre("255", "255"));

    exchange.execute("alter table ttr_log_cliente drop constraint closed, add check (ttr_idsuce <> 8)");
    call([this] { EnvioLocLocal(ctx); });
    boxes.take();
    EXPECT_THAT(localLog("ttr_logenv"), ElementsAre("-1", "0"));
    EXPECT_EQ(exchange.value("select ttr_idsuce from ttr_log_cliente where ttr_f_tran is not null"), 7);
}

TEST_F(Log, ALostDatabaseEndsTheProgramAfterItsBox) {
    signIn("OPER12");
    exchange.command({"database", "down"});
    call([this] { DiasNoHabiles(ctx, {2025, 3, 5}, 1); });
    EXPECT_FALSE(exitStatus());
    EXPECT_EQ(boxes.take().text, "No hay conexión con la base de datos. Contacte con el Administrador del sistema.");
    EXPECT_EQ(exitStatus(), 1);
    EXPECT_THAT(localLog(), ElementsAre("gOpenRS"));
}

TEST_F(Log, AnEventThatTheCentralLogCannotTakeIsKeptWholeAndForwarded) {
    signIn("OPER12");
    const QString order = "Ingreso de orden de venta " + QString(300, 'v');
    exchange.execute("alter table ttr_log_cliente add constraint closed check (ttr_idsuce < 0)");
    call([&] { WriteLogEvento(ctx, 0, "KOB - Ofertas", order); });
    EXPECT_EQ(boxes.take().title, "Error de sistema");
    EXPECT_EQ(exchange.lastLogRow().origin, "WriteLogEvento");
    EXPECT_THAT(localLog("ttr_tiplog || ' ' || ttr_orilog || ' ' || ttr_suceso"),
                ElementsAre("1 KOB - Ofertas " + order));

    exchange.execute("alter table ttr_log_cliente drop constraint closed");
    call([this] { EnvioLocLocal(ctx); });
    EXPECT_EQ(exchange.value("select ttr_tiplog || ttr_idsuce || ' ' || ttr_suceso from ttr_log_cliente "
                             "where ttr_f_tran is not null and ttr_orilog = 'KOB - Ofertas'"),
              "10 " + order);
}

TEST_F(Log, AnEventIsKeptLocallyBeforeALostDatabaseEndsTheProgram) {
    signIn("OPER12");
    exchange.command({"database", "down"});
    call([this] { WriteLogEvento(ctx, 0, "KOB - Ofertas", "Ingreso de orden de venta", TipoLog::Advertencia); });
    EXPECT_EQ(boxes.take().text, "No hay conexión con la base de datos. Contacte con el Administrador del sistema.");
    EXPECT_EQ(exitStatus(), 1);
    EXPECT_THAT(localLog("ttr_tiplog || ' ' || ttr_orilog || ' ' || ttr_suceso"),
                ElementsAre("2 KOB - Ofertas Ingreso de orden de venta", HasText("3 ConexionLOG ")));
}

TEST_F(Log, AWrongBootstrapPasswordIsNoLostConnectionAndShowsNoSecret) {
    ctx.desk.bootstrapPassword = "secreto";
    call([this] { Abrir_Conexion_ini(ctx); });
    EXPECT_THAT(boxes.take().text, testing::AllOf(HasText("rechazó la conexión"), Not(HasText("secreto"))));
    EXPECT_EQ(ctx.gError, "S");
    EXPECT_FALSE(exitStatus());
}

TEST_F(Log, TheLocalLogIsCompactedUnderItsPasswordAndNeverCreated) {
    const QString log = ctx.desk.file(kArchivoDeLog);
    const QString copy = ctx.desk.file("tmp.kob");
    call([&] {
        WriteLogLocal(ctx, 5, "Texto", "Antes");
        EXPECT_TRUE(CompactarBase(ctx, log, copy));
        QFile::remove(log);
        WriteLogLocal(ctx, 5, "Texto", "Perdido");
    });
    EXPECT_EQ(boxes.take().title, "Error de sistema");
    ASSERT_TRUE(QFile::rename(copy, log));
    EXPECT_THAT(localLog(), ElementsAre("Antes"));
    EXPECT_THROW(db::CipherFile(log, "otra"), Error);
}

TEST_F(Log, ACompactionLeavesNoWriteAheadLogForTheFileThatReplacesIt) {
    const QString log = ctx.desk.file(kArchivoDeLog);
    const QString copy = ctx.desk.file("tmp.kob");
    // The notes of records in flight are kept in a write-ahead log, whose pages are still beside the file.
    ctx.enviosEnCurso.salida({.clase = ClaseDeEnvio::Orden, .origen = "Origen", .textoEnDuda = "Texto"});
    call([&] { WriteLogLocal(ctx, 5, "Texto", "Antes"); });
    ASSERT_TRUE(CompactarBase(ctx, log, copy));
    ASSERT_TRUE(QFile::remove(log) && QFile::rename(copy, log));
    call([&] { WriteLogLocal(ctx, 5, "Texto", "Despues"); });
    EXPECT_THAT(localLog(), ElementsAre("Antes", "Despues"));
    EXPECT_FALSE(boxes.any());
}

} // namespace
} // namespace kob::test
