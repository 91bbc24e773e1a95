#include "core/log.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>

#include <atomic>
#include <future>

#include <linux/capability.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "core/calendario.h"
#include "core/store/log_local.h"
#include "support/faulty_disk.h"
#include "support/pages.h"
#include "support/terminal.h"

namespace kob::test {
namespace {

using testing::_;
using testing::ElementsAre;
using testing::Not;

/// A file that nobody may write, root included: root writes through any permissions while its process holds the
/// capability to override them, which this takes from the thread in the meantime.
class ReadOnlyFile {
public:
    explicit ReadOnlyFile(const QString& path) : path_(path), permissions_(QFile::permissions(path)) {
        QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        syscall(SYS_capget, &header_, capabilities_);
        __user_cap_data_struct bound[_LINUX_CAPABILITY_U32S_3];
        std::ranges::copy(capabilities_, bound);
        bound[0].effective &= ~(1U << CAP_DAC_OVERRIDE);
        syscall(SYS_capset, &header_, bound);
    }
    ~ReadOnlyFile() {
        syscall(SYS_capset, &header_, capabilities_);
        QFile::setPermissions(path_, permissions_);
    }

private:
    QString path_;
    QFile::Permissions permissions_;
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct capabilities_[_LINUX_CAPABILITY_U32S_3] = {};
};

class Log : public TerminalTest {
protected:
    Log() { faulty_disk::install(); }

    QString logFile() const { return ctx.desk.file(kArchivoDeLog); }
    db::CipherFile local() { return {logFile(), ctx.desk.localLogPassword}; }
    QStringList localLog(const QString& columns = "ttr_orilog") {
        QStringList rows;
        for (const db::Row& row : local().run("select " + columns + " from ttr_log_cliente order by id")) {
            rows += row[1].text();
        }
        return rows;
    }
    /// A send's row of the signed-in user's, as the file keeps it.
    db::Row sendRow(const QDateTime& time, const QString& text) {
        const FirmaDeLog firma(ctx);
        const db::Row columnas =
            db::Recordset(kColumnasDeLog,
                          {{"1", time.toString(kFormatoDeHora), "Origen", 0, firma.modulo, firma.acceso, QString(),
                            firma.usuario, firma.direccion, firma.casa, firma.mercado, firma.sesion}})
                .first();
        return FilaPropia(columnas, TipoLog::Informacion, text);
    }
    /// The central log's rows of that text, as "own" or "forwarded" in the order of their arrival.
    QStringList centralKinds(const QString& text) {
        QStringList kinds;
        for (const db::Row& row : exchange.query({"select decode(ttr_f_tran,null,'own','forwarded') from "
                                                  "ttr_log_cliente where ttr_suceso = ? order by id",
                                                  text})) {
            kinds << row[1].text();
        }
        return kinds;
    }
    /// The rows of the central log that were forwarded from the local one with that text.
    int forwarded(const QString& text) {
        return static_cast<int>(
            exchange
                .value({"select count(*) from ttr_log_cliente where ttr_f_tran is not null and ttr_suceso = ?", text})
                .integer());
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

    exchange.execute(
        "alter table ttr_log_cliente drop constraint closed, add constraint partly check (ttr_idsuce <> 8)");
    call([this] { EnvioLocLocal(ctx); });
    boxes.take();
    // The refused row stays as a row whose fate is not known, which the next forwarding asks the central log about.
    EXPECT_THAT(localLog("ttr_logenv"), ElementsAre("-1", "3"));
    EXPECT_EQ(exchange.value("select ttr_idsuce from ttr_log_cliente where ttr_f_tran is not null"), 7);

    exchange.execute("alter table ttr_log_cliente drop constraint partly");
    call([this] { EnvioLocLocal(ctx); });
    EXPECT_THAT(localLog("ttr_logenv"), ElementsAre("-1", "-1"));
    EXPECT_EQ(forwarded(QString(255, 'd')), 2);
    EXPECT_FALSE(boxes.any());
}

// A row that the central log refuses for good waits in the desk, and is reported once at each start, naming its
// record, but the rows after it arrive, and those forwarded are forgotten on the next day.
TEST_F(Log, ARowThatTheCentralLogRefusesHoldsBackNoOther) {
    signIn("OPER12");
    call([this] {
        for (const int number : {7, 8, 9}) {
            WriteLogLocal(ctx, number, "Guardada", "Origen");
        }
    });
    local().run("UPDATE ttr_log_cliente SET ttr_feclog='2025-03-04 10:00:0' || id");
    exchange.execute("alter table ttr_log_cliente add constraint closed check (ttr_idsuce <> 7)");
    for (int start = 0; start < 2; ++start) {
        call([this] { EnvioLocLocal(ctx); });
        const ui::Message box = boxes.take();
        EXPECT_EQ(box.title, "Log central");
        EXPECT_EQ(box.icon, ui::Icon::Warning);
        EXPECT_TRUE(box.text.startsWith("El log central no aceptó la fila del registro:\r\n10:00:01 - Guardada\r\n\r\n"
                                        "La fila queda guardada en la base de datos local, y pasará al log central en "
                                        "cuanto este la acepte o al volver a ingresar al sistema.\r\n\r\n-2147217900 "))
            << box.text.toStdString();
        EXPECT_THAT(box.text, HasText("violates check constraint \"closed\""));
        EXPECT_FALSE(boxes.any());
        EXPECT_EQ(forwarded("Guardada"), 2);
        call([this] { BorrarLogEnviado(ctx, QDate(2025, 3, 5)); });
        EXPECT_THAT(localLog("ttr_idsuce || ' ' || ttr_logenv"), ElementsAre("7 1"));
    }
    exchange.execute("alter table ttr_log_cliente drop constraint closed");
    call([this] { EnvioLocLocal(ctx); });
    EXPECT_FALSE(boxes.any());
    EXPECT_EQ(forwarded("Guardada"), 3);
}

// A row that the desk wrote itself may fall on the second of a forwarded one; it is not that row's copy.
TEST_F(Log, OnlyForwardedRowsCountAsCopiesOfARowWhoseForwardingWasCutShort) {
    signIn("OPER12");
    call([this] {
        WriteLogLocal(ctx, 7, "Gemela", "Origen");
        EnvioLocLocal(ctx);
    });
    exchange.execute("update ttr_log_cliente set ttr_f_tran = null");
    local().run("UPDATE ttr_log_cliente SET ttr_logenv=1");
    call([this] { EnvioLocLocal(ctx); });
    EXPECT_EQ(forwarded("Gemela"), 1);
    EXPECT_EQ(exchange.value("select count(*) from ttr_log_cliente where ttr_suceso = 'Gemela'"), 2);
    EXPECT_FALSE(boxes.any());
}

// The same failure as a kill between the two steps: the central log has the row, and the local one does not say so.
TEST_F(Log, ARowWhoseSentMarkFailsAfterTheCentralLogTookItArrivesOnce) {
    signIn("OPER12");
    call([this] { WriteLogLocal(ctx, 7, "Guardada", "Origen"); });
    local().run("CREATE TRIGGER unmarked BEFORE UPDATE OF ttr_logenv ON ttr_log_cliente WHEN NEW.ttr_logenv=-1 "
                "BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END");
    call([this] { EnvioLocLocal(ctx); });
    EXPECT_THAT(boxes.take().text, HasText("No se puede usar la base de datos local"));
    EXPECT_EQ(forwarded("Guardada"), 1);

    local().run("DROP TRIGGER unmarked");
    call([this] { EnvioLocLocal(ctx); });
    EXPECT_EQ(forwarded("Guardada"), 1);
    EXPECT_THAT(localLog("ttr_logenv"), ElementsAre("-1"));
    EXPECT_FALSE(boxes.any());
}

// The start writes its marks only in the copy that replaces the file. One cut short before its copy replaced the
// file, here as a copy that cannot be made and a file that takes no mark, leaves the file as it found it, and the next
// start asks the central log about each row again: each arrives once, and the file that replaced the old one holds the
// marks itself.
TEST_F(Log, TheStartsMarksAreInTheCopyThatReplacesTheFile) {
    signIn("OPER12");
    const QDateTime morning(QDate(2025, 3, 5), QTime(9, 0), Qt::UTC);
    const QStringList texts{"Entregada 0", "Entregada 1", "Entregada 2"};
    {
        db::CipherFile file = local();
        file.transaction([&] {
            for (int row = 0; row < texts.size(); ++row) {
                GuardarFilaPropia(file, sendRow(morning.addMSecs(row), texts[row]));
            }
        });
    }
    ASSERT_EQ(EscribirFilaPropia(ctx, sendRow(morning, texts[0])), std::nullopt);
    local().run("CREATE TRIGGER unmarked BEFORE UPDATE OF ttr_logenv ON ttr_log_cliente WHEN NEW.ttr_logenv=-1 "
                "BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END");
    ASSERT_TRUE(QDir().mkdir(ctx.desk.file("tmp.kob")));
    std::vector<QString> steps;
    call([&] { MantenerLogLocal(ctx, [&](const QString& step) { steps.push_back(step); }); });
    EXPECT_THAT(steps, ElementsAre("Enviando registro de operaciones fuera de conexión...",
                                   "Compactando archivo de registro de operaciones..."));
    EXPECT_EQ(boxes.take().title, "Error de sistema");
    EXPECT_THAT(boxes.take().text, HasText("No se puede usar la base de datos local"));
    EXPECT_THAT(localLog("ttr_logenv"), testing::Each("2"));

    local().run("DROP TRIGGER unmarked");
    ASSERT_TRUE(QDir().rmdir(ctx.desk.file("tmp.kob")));
    call([this] { MantenerLogLocal(ctx, [](const QString&) {}); });
    EXPECT_FALSE(boxes.any());
    EXPECT_FALSE(QFile::exists(ctx.desk.file("tmp.kob")));
    EXPECT_FALSE(QFile::exists(logFile() + "-wal"));
    EXPECT_THAT(localLog("ttr_logenv"), testing::Each("-1"));
    for (const QString& text : texts) {
        EXPECT_THAT(centralKinds(text), ElementsAre("own")) << text.toStdString();
    }
}

// The start makes its copy of the file while the rows go, as though the central log took them all. A row that it
// refuses stays waiting in the file that replaces the old one, and arrives at a later start, once.
TEST_F(Log, ARowThatTheCentralLogRefusesAtTheStartWaitsInTheFileThatReplacesIt) {
    signIn("OPER12");
    const QDateTime morning(QDate(2025, 3, 5), QTime(9, 0), Qt::UTC);
    {
        db::CipherFile file = local();
        file.transaction([&] { GuardarFilaPropia(file, sendRow(morning, "Rechazada")); });
    }
    exchange.execute("alter table ttr_log_cliente add constraint closed check (ttr_suceso <> 'Rechazada')");
    // The copy reads the file only once the refusal's error row has taken its time there, as a slow copy would: the
    // file is then as the copy read it, and only what the central log took may be marked in it.
    const auto takenTimes = [this] {
        return db::CipherFile(logFile(), ctx.desk.localLogPassword)
            .run("SELECT count(*) FROM ttr_hora_tomada")
            .first()[1]
            .integer();
    };
    ctx.enviosEnCurso.recuperar();
    const qint64 before = takenTimes();
    faulty_disk::holdOpening("tmp.kob", [&] { return takenTimes() > before; });
    call([this] { MantenerLogLocal(ctx, [](const QString&) {}); });
    EXPECT_EQ(boxes.take().title, "Log central");
    EXPECT_FALSE(QFile::exists(ctx.desk.file("tmp.kob")));
    EXPECT_THAT(localLog("ttr_logenv"), ElementsAre(Not("-1")));

    exchange.execute("alter table ttr_log_cliente drop constraint closed");
    call([this] { MantenerLogLocal(ctx, [](const QString&) {}); });
    EXPECT_FALSE(boxes.any());
    EXPECT_THAT(localLog("ttr_logenv"), ElementsAre("-1"));
    EXPECT_THAT(centralKinds("Rechazada"), ElementsAre("own"));
}

// The start's copy only reads the file, and its way to a slow disk holds back none of the desk's own writes meanwhile:
// the row without a user, which goes alone, is marked as it goes, and the error row of the refusal, which the central
// log refuses as well, takes its time and is kept. The box is the refusal's.
TEST_F(Log, TheDesksWritesGoOnWhileTheStartsCopyReachesTheDisk) {
    signIn("OPER12");
    const QDateTime morning(QDate(2025, 3, 5), QTime(9, 0), Qt::UTC);
    {
        db::CipherFile file = local();
        file.transaction([&] {
            GuardarFilaPropia(file, sendRow(morning, "Rechazada"));
            const qint64 alone = GuardarFilaPropia(file, sendRow(morning.addMSecs(1), "Sin usuario"));
            file.run({"UPDATE ttr_log_cliente SET ttr_codusu=NULL WHERE id=?", alone});
        });
    }
    exchange.execute("alter table ttr_log_cliente add constraint closed "
                     "check (ttr_suceso <> 'Rechazada' and ttr_orilog <> 'EnvioLocLocal')");
    const QString keptError = "SELECT ttr_feclog FROM ttr_log_cliente WHERE ttr_orilog='EnvioLocLocal'";
    // The copy's commit waits on the disk until the error row is kept, or for as long as a slow disk takes.
    const QDeadlineTimer slowDisk(2500);
    faulty_disk::holdSyncing("tmp.kob", [&] {
        try {
            return slowDisk.hasExpired() || !local().run(keptError).empty();
        } catch (const Error&) {
            return false;
        }
    });
    call([this] { MantenerLogLocal(ctx, [](const QString&) {}); });
    const ui::Message box = boxes.take();
    EXPECT_EQ(box.title, "Log central");
    EXPECT_THAT(box.text, HasText("Rechazada"));
    EXPECT_FALSE(boxes.any());
    EXPECT_FALSE(QFile::exists(ctx.desk.file("tmp.kob")));

    // As the next start reads the file.
    EXPECT_THAT(localLog("ttr_suceso || ' ' || ttr_logenv"), ElementsAre(Not("Rechazada -1"), "Sin usuario -1", _));
    const db::Recordset kept = local().run(keptError);
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(local().run({"SELECT count(*) FROM ttr_hora_tomada WHERE ttr_feclog=?", kept.first()[1]}).first()[1], 1);
    EXPECT_THAT(centralKinds("Sin usuario"), ElementsAre("own"));
}

// A disk that fills during the start's compaction fails both the copy made aside and the one made after the
// forwarding: neither leaves anything to keep the disk full, and the failure is told once, though the marks in the file
// that stays fail alike. Once there is room, the next start compacts the file.
TEST_F(Log, ACompactionOnAFullDiskLeavesNoCopyAndIsToldOnce) {
    signIn("OPER12");
    {
        db::CipherFile file = local();
        GuardarFilaPropia(file, sendRow(QDateTime(QDate(2025, 3, 5), QTime(9, 0), Qt::UTC), "Entregada"));
    }
    std::atomic<bool> full = false;
    faulty_disk::holdOpening("tmp.kob", [&] { return full.load(); });
    call([&] {
        MantenerLogLocal(ctx, [&](const QString& step) {
            if (step.startsWith("Compactando")) {
                faulty_disk::failWrites(SQLITE_FULL);
                full = true;
            }
        });
    });
    EXPECT_EQ(boxes.take().text, "75 No se puede usar la base de datos local: el disco está lleno");
    EXPECT_FALSE(boxes.any());
    EXPECT_FALSE(QFile::exists(ctx.desk.file("tmp.kob")));
    faulty_disk::heal();

    const auto fileNumber = [this] {
        struct stat status {};
        return ::stat(QFile::encodeName(logFile()).constData(), &status) == 0 ? status.st_ino : 0;
    };
    const ino_t before = fileNumber();
    call([this] { MantenerLogLocal(ctx, [](const QString&) {}); });
    EXPECT_FALSE(boxes.any());
    EXPECT_FALSE(QFile::exists(ctx.desk.file("tmp.kob")));
    EXPECT_NE(fileNumber(), before);
    EXPECT_THAT(localLog("ttr_logenv"), ElementsAre("-1"));
    EXPECT_THAT(centralKinds("Entregada"), ElementsAre("own"));
}

// The rows forgotten between the kept ones leave these in many runs of numbers, here 1,200 runs of three: the marks
// hold for them all, in the copy that replaces the file as in the file itself.
TEST_F(Log, EveryRowIsMarkedHoweverManyRunsItsNumbersMake) {
    signIn("OPER12");
    for (const bool compacting : {true, false}) {
        SCOPED_TRACE(compacting ? "in the copy" : "in the file");
        const QDateTime morning(QDate(2025, 3, 5), QTime(compacting ? 9 : 10, 0), Qt::UTC);
        {
            db::CipherFile file = local();
            file.transaction([&] {
                const qint64 first = GuardarFilaPropia(file, sendRow(morning, "Corrida"));
                for (int row = 1; row < 4800; ++row) {
                    GuardarFilaPropia(file, sendRow(morning.addMSecs(row), "Corrida"));
                }
                file.run({"DELETE FROM ttr_log_cliente WHERE (id-?)%4=3", first});
            });
        }
        call([&] {
            if (compacting) {
                MantenerLogLocal(ctx, [](const QString&) {});
            } else {
                EnvioLocLocal(ctx);
            }
        });
        EXPECT_FALSE(boxes.any());
        // As the next start reads the file.
        EXPECT_EQ(local().run("SELECT count(*) FROM ttr_log_cliente WHERE ttr_logenv<>-1").first()[1], 0);
        EXPECT_EQ(
            local()
                .run({"SELECT count(*) FROM ttr_log_cliente WHERE ttr_feclog>=?", morning.toString(kFormatoDeHora)})
                .first()[1],
            3600);
    }
    EXPECT_EQ(exchange.value("select count(*) from ttr_log_cliente where ttr_suceso = 'Corrida'"), 7200);
}

// The start asks the central log about a user's kept rows 500 times at a time. Two rows alike in every column, whose
// time ends one slice and would begin the next, are two rows all the same: the central log's copy of the first, which
// a start cut short left there, does not count for the second as well. So it goes, of the desk's own rows and of the
// forwarded ones.
TEST_F(Log, TwoKeptRowsAlikeAtTheEdgeOfTheStartsSlicesBothArrive) {
    signIn("OPER12");
    constexpr int kAlone = 499;
    for (const bool own : {true, false}) {
        const QString kind = own ? "own" : "forwarded";
        SCOPED_TRACE(kind.toStdString());
        const QDateTime morning(QDate(2025, 3, 5), QTime(own ? 9 : 10, 0), Qt::UTC);
        const db::Row twin = sendRow(morning.addMSecs(kAlone), "Gemela " + kind);
        db::CipherFile file = local();
        file.transaction([&] {
            for (int row = 0; row < kAlone; ++row) {
                GuardarFilaPropia(file, sendRow(morning.addMSecs(row), "Sola " + kind));
            }
            GuardarFilaPropia(file, twin);
            GuardarFilaPropia(file, twin);
            // An event's or an error's row is forwarded, with its own time of forwarding.
            if (!own) {
                file.run("UPDATE ttr_log_cliente SET ttr_logenv=1 WHERE ttr_logenv=2");
            }
        });
        ASSERT_EQ(EscribirFilaPropia(ctx, twin), std::nullopt);
        if (!own) {
            exchange.execute("update ttr_log_cliente set ttr_f_tran = localtimestamp where ttr_suceso like 'Gemela%'");
        }
        call([this] { EnvioLocLocal(ctx); });
        EXPECT_FALSE(boxes.any());
        EXPECT_THAT(centralKinds("Gemela " + kind), ElementsAre(kind, kind));
        EXPECT_EQ(centralKinds("Sola " + kind).size(), kAlone);
        EXPECT_THAT(localLog("ttr_logenv"), testing::Each("-1"));
    }
}

// A send's row reaches the central log as the desk's own, and a kept event's row as a forwarded one: of two alike,
// neither is the other's copy, and a start cut short before its marks leaves each to the next start, which finds each
// where it went.
TEST_F(Log, OfTwoRowsAlikeTheOwnAndTheForwardedArriveOnceEachThoughAStartIsCutShort) {
    signIn("OPER12");
    const db::Row twin = sendRow(QDateTime(QDate(2025, 3, 5), QTime(10, 0), Qt::UTC), "Gemela");
    {
        db::CipherFile file = local();
        GuardarFilaPropia(file, twin);
        const qint64 forwarded = GuardarFilaPropia(file, twin);
        file.run({"UPDATE ttr_log_cliente SET ttr_logenv=1 WHERE id=?", forwarded});
    }
    local().run("CREATE TRIGGER unmarked BEFORE UPDATE OF ttr_logenv ON ttr_log_cliente WHEN NEW.ttr_logenv=-1 "
                "BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END");
    call([this] { EnvioLocLocal(ctx); });
    EXPECT_THAT(boxes.take().text, HasText("No se puede usar la base de datos local"));
    EXPECT_THAT(centralKinds("Gemela"), ElementsAre("own", "forwarded"));
    EXPECT_THAT(localLog("ttr_logenv"), ElementsAre("2", "1"));

    local().run("DROP TRIGGER unmarked");
    call([this] { EnvioLocLocal(ctx); });
    EXPECT_FALSE(boxes.any());
    EXPECT_THAT(centralKinds("Gemela"), ElementsAre("own", "forwarded"));
    EXPECT_THAT(localLog("ttr_logenv"), ElementsAre("-1", "-1"));
}

// Two errors alike in the same second are two rows all the same: the central log having one does not make the other
// arrived.
TEST_F(Log, OfTwoRowsAlikeTheOneThatTheCentralLogRefusedArrivesLater) {
    signIn("OPER12");
    call([this] {
        WriteLogLocal(ctx, 7, "Gemela", "Origen");
        WriteLogLocal(ctx, 7, "Gemela", "Origen");
    });
    local().run("UPDATE ttr_log_cliente SET ttr_feclog='2025-03-04 10:00:00'");
    exchange.execute("create unique index once on ttr_log_cliente (ttr_suceso) where ttr_f_tran is not null");
    call([this] { EnvioLocLocal(ctx); });
    boxes.take();
    EXPECT_EQ(forwarded("Gemela"), 1);
    // The next day's start forgets the forwarded rows of this one, but not yet the first twin, which tells that the
    // central log's row is not the second's.
    call([this] { BorrarLogEnviado(ctx, QDate(2025, 3, 5)); });
    EXPECT_THAT(localLog("ttr_logenv"), ElementsAre("-1", "1"));

    exchange.execute("drop index once");
    call([this] { EnvioLocLocal(ctx); });
    EXPECT_EQ(forwarded("Gemela"), 2);
    call([this] { EnvioLocLocal(ctx); });
    EXPECT_EQ(forwarded("Gemela"), 2);
    call([this] { BorrarLogEnviado(ctx, QDate(2025, 3, 5)); });
    EXPECT_THAT(localLog(), testing::IsEmpty());
    EXPECT_FALSE(boxes.any());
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
    // The box names the event, whose row waits in the desk, before the system's words.
    const ui::Message box = boxes.take();
    EXPECT_EQ(box.title, "Log central");
    EXPECT_TRUE(box.text.startsWith("El log central no aceptó la fila del registro:\r\n" + order.left(550) +
                                    "\r\n\r\nLa fila queda guardada en la base de datos local, y pasará al log "
                                    "central al volver a ingresar al sistema.\r\n\r\n-2147217900 "))
        << box.text.toStdString();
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

// The server ends the session in the middle of the row's insert, which a failed connect or a refused row does not show.
TEST_F(Log, AConnectionDroppedInTheMiddleOfAnEventsRowKeepsItForTheNextStart) {
    signIn("OPER12");
    const QString order = "Ingreso de orden de venta";
    exchange.execute("create function drop_session() returns trigger language plpgsql as $$ "
                     "begin perform pg_terminate_backend(pg_backend_pid()); return new; end $$");
    exchange.execute("create trigger dropped before insert on ttr_log_cliente for each row "
                     "when (new.ttr_suceso = 'Ingreso de orden de venta') execute function drop_session()");
    call([&] { WriteLogEvento(ctx, 0, "KOB - Ofertas", order, TipoLog::Advertencia); });
    EXPECT_EQ(boxes.take().text, "No hay conexión con la base de datos. Contacte con el Administrador del sistema");
    EXPECT_EQ(exitStatus(), 1);
    EXPECT_EQ(exchange.value({"select count(*) from ttr_log_cliente where ttr_suceso = ?", order}), 0);

    exchange.execute("drop trigger dropped on ttr_log_cliente");
    EnvioLocLocal(ctx);
    EXPECT_EQ(exchange.value({"select ttr_tiplog || ' ' || ttr_orilog || ' ' || ttr_codusu from ttr_log_cliente "
                              "where ttr_f_tran is not null and ttr_suceso = ?",
                              order}),
              "2 KOB - Ofertas OPER12");
    EXPECT_EQ(forwarded(order), 1);
}

// The desk's log rows commit as the exchange's database commits its own: to disk before the answer, when it says so,
// so that a crash of the database keeps every row that the desk was told it took. Each row notes the setting under
// which the desk's session stored it.
TEST_F(Log, TheDesksLogRowsCommitToDiskWhenTheDatabaseDoes) {
    exchange.execute("alter database " + exchange.value("select current_database()").text() +
                     " set synchronous_commit = on");
    exchange.execute("create table stored_under (setting text)");
    exchange.execute("create function note_setting() returns trigger language plpgsql as $$ begin "
                     "insert into stored_under values (current_setting('synchronous_commit')); return new; end $$");
    exchange.execute(
        "create trigger noted after insert on ttr_log_cliente for each row execute function note_setting()");
    signIn("OPER12");
    call([this] {
        WriteLogEvento(ctx, 0, "Origen", "Guardada");
        AnotarError(ctx, {4242, "Anotada"});
        WriteLogLocal(ctx, 7, "Reenviada", "Origen");
        EnvioLocLocal(ctx);
    });
    QStringList settings;
    for (const db::Row& row : exchange.query("select setting from stored_under")) {
        settings << row[1].text();
    }
    EXPECT_EQ(settings.size(), 3);
    EXPECT_THAT(settings, testing::Each("on"));
}

// SQLite's words stay out of the boxes, in English, for whoever mends the file.
TEST_F(Log, TheLocalLogsBoxesSayInSpanishWhatIsWrongWithTheFile) {
    signIn("OPER12");
    // A row kept at the time of its own insert takes nothing else from the file, which stays out of the write-ahead
    // log's mode: there a write goes to the log beside the file, which can be written when the file cannot.
    call([this] { WriteLogLocal(ctx, 7, "Guardada", "Origen", QDateTime(QDate(2025, 3, 5), QTime(10, 0), Qt::UTC)); });
    {
        const ReadOnlyFile readOnly(logFile());
        call([this] { EnvioLocLocal(ctx); });
        EXPECT_EQ(boxes.take().text, "75 No se puede usar la base de datos local: el archivo es de solo lectura");
    }
    EXPECT_EQ(forwarded("Guardada"), 0);

    ASSERT_TRUE(CompactarBase(ctx, logFile(), ctx.desk.file("tmp.kob")));
    QFile file(logFile());
    ASSERT_TRUE(file.open(QFile::ReadWrite));
    file.write(QByteArray(file.size(), 'x'));
    file.close();
    const QString damaged = "75 No se puede usar la base de datos local: el archivo está dañado o su clave no es la de "
                            "este puesto";
    call([this] { EnvioLocLocal(ctx); });
    EXPECT_EQ(boxes.take().text, damaged);
    call([this] { CompactarBase(ctx, logFile(), ctx.desk.file("otro.kob")); });
    EXPECT_EQ(boxes.take().text, damaged);

    ASSERT_TRUE(QFile::remove(logFile()) && QFile::rename(ctx.desk.file("tmp.kob"), logFile()));
    ctx.desk.localLogPassword = "otra";
    call([this] { EnvioLocLocal(ctx); });
    EXPECT_EQ(boxes.take().text, damaged);

    ASSERT_TRUE(QFile::remove(logFile()));
    call([this] { EnvioLocLocal(ctx); });
    EXPECT_EQ(boxes.take().text, "75 No se puede usar la base de datos local: no se puede abrir el archivo");
}

TEST_F(Log, TheLocalLogsBoxesSayWhenTheDiskIsFullOrFailsOrTheFileIsInUse) {
    signIn("OPER12");
    call([this] { WriteLogLocal(ctx, 7, "Guardada", "Origen"); });
    const std::pair<int, const char*> failures[] = {
        {SQLITE_FULL, "el disco está lleno"},
        {SQLITE_IOERR_WRITE, "no se puede leer o escribir el archivo"},
    };
    for (const auto& [failure, text] : failures) {
        const faulty_disk::Failing disk(failure);
        call([this] { EnvioLocLocal(ctx); });
        EXPECT_EQ(boxes.take().text, QString("75 No se puede usar la base de datos local: ") + text);
    }
    db::CipherFile writer = local();
    writer.run("BEGIN EXCLUSIVE");
    call([this] { EnvioLocLocal(ctx); });
    EXPECT_EQ(boxes.take().text, "75 No se puede usar la base de datos local: el archivo está en uso");
    writer.run("ROLLBACK");
    EXPECT_EQ(forwarded("Guardada"), 0);
}

// A reader of an older state keeps the write-ahead log from being emptied, and the rows in it from the file itself.
TEST_F(Log, ACheckpointThatCannotEmptyTheWriteAheadLogFails) {
    signIn("OPER12");
    ctx.enviosEnCurso.enDuda(ClaseDeEnvio::Orden, {});
    call([this] { WriteLogLocal(ctx, 7, "Antes", "Origen"); });
    db::CipherFile reader = local();
    reader.run("BEGIN");
    reader.run("SELECT count(*) FROM ttr_log_cliente");
    call([this] { WriteLogLocal(ctx, 7, "Despues", "Origen"); });
    EXPECT_THROW(AsentarLogLocal(ctx), Error);
    reader.run("COMMIT");
    AsentarLogLocal(ctx);
    EXPECT_EQ(QFileInfo(logFile() + "-wal").size(), 0);
}

// The start's copy moves the write-ahead log into the file while the central log answers, and no row leaves before
// the handing over of the rows is in the file itself: while a reader of an older state keeps the log from being
// emptied, none leaves at all.
TEST_F(Log, NoRowLeavesAtTheStartBeforeItsHandingOverIsInTheFileItself) {
    signIn("OPER12");
    // The desk's notes keep the file in a write-ahead log, beside which a reader holds back no writer.
    ctx.enviosEnCurso.recuperar();
    const QDateTime morning(QDate(2025, 3, 5), QTime(9, 0), Qt::UTC);
    {
        db::CipherFile file = local();
        file.transaction([&] { GuardarFilaPropia(file, sendRow(morning, "Entregada")); });
    }
    db::CipherFile reader = local();
    reader.run("BEGIN");
    reader.run("SELECT count(*) FROM ttr_log_cliente");
    call([this] { MantenerLogLocal(ctx, [](const QString&) {}); });
    EXPECT_THAT(centralKinds("Entregada"), testing::IsEmpty());
    EXPECT_THAT(boxes.take().text, HasText("el archivo está en uso"));
    while (boxes.any()) {
        boxes.take();
    }
    reader.run("COMMIT");

    call([this] { MantenerLogLocal(ctx, [](const QString&) {}); });
    EXPECT_FALSE(boxes.any());
    EXPECT_THAT(centralKinds("Entregada"), ElementsAre("own"));
    EXPECT_THAT(localLog("ttr_logenv"), ElementsAre("-1"));
}

// However it ends, the program leaves no note or kept row only in the write-ahead log beside the file.
TEST_F(Log, TheEndOfTheProgramPutsTheNotesAndKeptRowsIntoTheFileItself) {
    signIn("OPER12");
    ctx.enviosEnCurso.salida(
        {.clase = ClaseDeEnvio::Orden, .ventana = "Ventana", .origen = "Origen", .textoEnDuda = "Texto"});
    exchange.command({"database", "down"});
    call([this] { DiasNoHabiles(ctx, {2025, 3, 5}, 1); });
    EXPECT_EQ(boxes.take().text, "No hay conexión con la base de datos. Contacte con el Administrador del sistema.");
    ASSERT_EQ(exitStatus(), 1);
    EXPECT_EQ(QFileInfo(logFile() + "-wal").size(), 0);

    ASSERT_TRUE(QFile::remove(logFile() + "-wal") && QFile::remove(logFile() + "-shm"));
    EXPECT_THAT(localLog(), ElementsAre("gOpenRS"));
    EXPECT_EQ(local().run("SELECT ventana FROM ttr_envio_en_curso").first()[1], "Ventana");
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

// The desks' files have pages of 1 KiB, and the compaction copies them into pages of 4 KiB. A file of the older pages
// that a killed program left with rows only in its write-ahead log opens, and is copied with those rows.
TEST_F(Log, AFileOfTheOlderPagesIsCopiedWithTheRowsOfItsWriteAheadLog) {
    const QString log = logFile();
    const QString copy = ctx.desk.file("tmp.kob");
    ASSERT_TRUE(readsWithPages(log, ctx.desk.localLogPassword, 1024));
    // What the killed program left: the file, and its write-ahead log with the rows, as they were before its end moved
    // them into the file.
    const QString left = ctx.desk.file("dejado");
    {
        db::CipherFile file = local();
        file.run("PRAGMA journal_mode=WAL");
        file.run("INSERT INTO ttr_log_cliente (ttr_orilog, ttr_logenv) VALUES ('Antes', 0), ('En el log', 0)");
        ASSERT_TRUE(QFile::copy(log, left) && QFile::copy(log + "-wal", left + "-wal"));
    }
    ASSERT_GT(QFileInfo(left + "-wal").size(), 0);
    ASSERT_TRUE(QFile::remove(log) && QFile::rename(left, log) && QFile::rename(left + "-wal", log + "-wal"));
    QFile::remove(log + "-shm");

    ASSERT_TRUE(CompactarBase(ctx, log, copy));
    ASSERT_TRUE(QFile::remove(log) && QFile::rename(copy, log));
    EXPECT_FALSE(readsWithPages(log, ctx.desk.localLogPassword, 1024));
    EXPECT_TRUE(readsWithPages(log, ctx.desk.localLogPassword, 4096));
    EXPECT_THAT(localLog(), ElementsAre("Antes", "En el log"));
    EXPECT_FALSE(boxes.any());
}

// A copy made aside, on a thread of its own, replaces nothing unless it was wanted and the file is still as the copy
// read it; one that cannot be written is simply not there.
TEST_F(Log, ACopyAsideIsKeptOnlyWhileTheFileIsAsItWasRead) {
    const QString copy = ctx.desk.file("tmp.kob");
    const QString password = ctx.desk.localLogPassword;
    call([&] { WriteLogLocal(ctx, 5, "Texto", "Antes"); });
    const auto marked = [](db::CipherFile& file) { file.run("UPDATE compact.ttr_log_cliente SET ttr_orilog='Copia'"); };
    EXPECT_TRUE(db::CopyAside(logFile(), password, copy, marked).finish(true));
    EXPECT_THAT(localLog(), ElementsAre("Antes"));
    EXPECT_EQ(db::CipherFile(copy, password).run("SELECT ttr_orilog FROM ttr_log_cliente").first()[1], "Copia");
    ASSERT_TRUE(QFile::remove(copy));

    EXPECT_FALSE(db::CopyAside(logFile(), password, copy, marked).finish(false));
    EXPECT_FALSE(QFile::exists(copy));

    // A row written once the copy has read the file, which need not wait for the copy's transaction to end.
    std::promise<void> read;
    db::CopyAside aside(logFile(), password, copy, [&](db::CipherFile&) { read.set_value(); });
    read.get_future().wait();
    call([&] { WriteLogLocal(ctx, 5, "Texto", "Despues"); });
    EXPECT_FALSE(aside.finish(true));
    EXPECT_FALSE(QFile::exists(copy));
    EXPECT_THAT(localLog(), ElementsAre("Antes", "Despues"));

    ASSERT_TRUE(QDir().mkdir(copy));
    EXPECT_FALSE(db::CopyAside(logFile(), password, copy, marked).finish(true));
    EXPECT_FALSE(boxes.any());
    ASSERT_TRUE(QDir().rmdir(copy));

    // Its first step moves what the write-ahead log holds into the file, and empties the log.
    db::CipherFile writer = local();
    writer.run("INSERT INTO ttr_log_cliente (ttr_orilog, ttr_logenv) VALUES ('En el log', 0)");
    ASSERT_GT(QFileInfo(logFile() + "-wal").size(), 0);
    db::CopyAside moving(logFile(), password, copy, [](db::CipherFile&) {});
    EXPECT_TRUE(moving.movedTheLog());
    EXPECT_EQ(QFileInfo(logFile() + "-wal").size(), 0);
    EXPECT_TRUE(moving.finish(true));
}

// A connection knows whether its path still names its file, and not another put in its place.
TEST_F(Log, AConnectionKnowsWhetherItsFileWasReplaced) {
    call([&] { WriteLogLocal(ctx, 5, "Texto", "Antes"); });
    const db::CipherFile file = local();
    EXPECT_TRUE(file.isStillAtItsPath());
    const QString copy = ctx.desk.file("tmp.kob");
    ASSERT_TRUE(CompactarBase(ctx, logFile(), copy));
    ASSERT_EQ(std::rename(QFile::encodeName(copy), QFile::encodeName(logFile())), 0);
    EXPECT_FALSE(file.isStillAtItsPath());
    EXPECT_TRUE(local().isStillAtItsPath());
}

// A file put in the place of the one that the desk's notes have open is read afresh by the next recovery, whose notes
// then go into it: the connection to the one replaced goes before the new one opens, as it takes the write-ahead log
// beside the path for its own.
TEST_F(Log, TheRecoveryLetsGoOfAReplacedFileBeforeItOpensTheNewOne) {
    ctx.enviosEnCurso.recuperar();
    const QString copy = ctx.desk.file("tmp.kob");
    local().compactInto(copy);
    ASSERT_EQ(std::rename(QFile::encodeName(copy), QFile::encodeName(logFile())), 0);
    ctx.enviosEnCurso.recuperar();
    ctx.enviosEnCurso.salida({.clase = ClaseDeEnvio::Orden, .origen = "Origen", .textoEnDuda = "Texto"});
    EXPECT_EQ(local().run("SELECT count(*) FROM ttr_envio_en_curso").first()[1], 1);
    EXPECT_FALSE(boxes.any());
}

// The recovery opens the file again before it lets go of its earlier connection, which is then not the file's last:
// what the write-ahead log holds stays there, for the start's copy to move into the file on a thread of its own, and
// the window's thread does not wait for it.
TEST_F(Log, TheRecoveryLeavesTheWriteAheadLogOfAFileNotReplacedAsItIs) {
    ctx.enviosEnCurso.recuperar();
    call([&] { WriteLogLocal(ctx, 5, "Texto", "En el log"); });
    const qint64 logged = QFileInfo(logFile() + "-wal").size();
    ASSERT_GT(logged, 0);
    ctx.enviosEnCurso.recuperar();
    EXPECT_EQ(QFileInfo(logFile() + "-wal").size(), logged);
    EXPECT_THAT(localLog(), ElementsAre("En el log"));
}

// The start's checks log their rows before the log is compacted, each taking its time in the file; the rows after the
// compaction take theirs in the file that replaced it, which the next start reads whole.
TEST_F(Log, TheTimesTakenAroundTheCompactionAreAllInTheFileThatReplacesIt) {
    const QString log = ctx.desk.file(kArchivoDeLog);
    const QString copy = ctx.desk.file("tmp.kob");
    call([this] { WriteLogEvento(ctx, 17, "Origen"); });
    ASSERT_TRUE(CompactarBase(ctx, log, copy));
    ASSERT_TRUE(QFile::remove(log) && QFile::rename(copy, log));
    call([this] { WriteLogEvento(ctx, 18, "Origen"); });
    ctx.enviosEnCurso.recuperar();
    call([this] { WriteLogEvento(ctx, 19, "Origen"); });
    EXPECT_FALSE(boxes.any());
    EXPECT_EQ(local().run("SELECT count(*) FROM ttr_hora_tomada").first()[1], 3);
    EXPECT_EQ(local().run("PRAGMA integrity_check").first()[1], "ok");
}

// The start's box about the kept rows that the central log refused counts them as Spanish does: the row of one record,
// or the rows of so many, the first named and the others counted after it.
TEST_F(Log, TheStartsBoxCountsTheRefusedRowsInTheSingularAndThePlural) {
    signIn("OPER12");
    exchange.execute("alter table ttr_log_cliente add constraint closed check (ttr_idsuce <> 7)");
    const QString one = "La fila queda guardada en la base de datos local, y pasará al log central en cuanto este la "
                        "acepte o al volver a ingresar al sistema.";
    const QString many = "Las filas quedan guardadas en la base de datos local, y pasarán al log central en cuanto "
                         "este las acepte o al volver a ingresar al sistema.";
    const struct {
        int rows;
        QString named, waits;
    } cases[] = {
        {1, "la fila del registro:\r\n10:00:01 - Guardada", one},
        {2, "las filas de 2 registros:\r\n10:00:01 - Guardada\r\ny la de otro", many},
        {10, "las filas de 10 registros:\r\n10:00:01 - Guardada\r\ny las de otros 9", many},
    };
    for (const auto& [rows, named, waits] : cases) {
        call([&] {
            while (localLog().size() < rows) {
                WriteLogLocal(ctx, 7, "Guardada", "Origen");
            }
        });
        local().run("UPDATE ttr_log_cliente SET ttr_feclog='2025-03-04 10:00:01.000'");
        call([this] { EnvioLocLocal(ctx); });
        const QString box = boxes.take().text;
        EXPECT_TRUE(box.startsWith("El log central no aceptó " + named + "\r\n\r\n" + waits + "\r\n\r\n-2147217900 "))
            << box.toStdString();
        EXPECT_FALSE(boxes.any());
    }
}

// An error without words, as a driver may give one, is logged by what failed and its number, on every road to either
// log.
TEST_F(Log, AnErrorWithoutWordsIsLoggedByWhatFailedAndItsNumber) {
    signIn("OPER12");
    const QString words = "Falló Consulta sin que se dijera por qué (error 4242)";
    Error error(4242, "");
    error.origin = "Consulta";
    call([&] { WriteLogError(ctx, error); });
    EXPECT_EQ(boxes.take().text, "4242 " + words);
    EXPECT_EQ(exchange.lastLogRow().text, words);

    // Refused by the central log, it waits in the file.
    exchange.execute("alter table ttr_log_cliente add constraint closed check (ttr_idsuce < 0) not valid");
    call([&] { WriteLogError(ctx, error, false); });
    EXPECT_EQ(boxes.take().text, "4242 " + words);
    exchange.execute("alter table ttr_log_cliente drop constraint closed");
    // And so it does with the database lost, for a caller that tells the dealer itself.
    exchange.command({"database", "down"});
    call([&] { AnotarError(ctx, error, AnteConexionPerdida::Devolver); });
    EXPECT_THAT(localLog("ttr_idsuce || ' ' || ttr_orilog || ': ' || ttr_suceso"),
                ElementsAre("4242 Consulta: " + words, "4242 Consulta: " + words));
}

// An error whose caller tells the dealer first, as the close of a reply does, is kept in the desk under a lost
// database, and the program goes on to the caller's box; told to end, the logger ends the program under its own.
TEST_F(Log, AnErrorLoggedUnderALostDatabaseEndsTheProgramOnlyWhenTold) {
    signIn("OPER12");
    exchange.command({"database", "down"});
    bool kept = false;
    call([&] { kept = AnotarError(ctx, {4242, "Falla contada"}, AnteConexionPerdida::Devolver); });
    EXPECT_TRUE(kept);
    EXPECT_FALSE(boxes.any());
    EXPECT_FALSE(exitStatus());
    EXPECT_THAT(localLog("ttr_idsuce || ' ' || ttr_suceso"), ElementsAre("4242 Falla contada"));

    call([&] { AnotarError(ctx, {4243, "Falla terminal"}); });
    EXPECT_EQ(boxes.take().text, "No hay conexión con la base de datos. Contacte con el Administrador del sistema.");
    EXPECT_EQ(exitStatus(), EXIT_FAILURE);
}

} // namespace
} // namespace kob::test
