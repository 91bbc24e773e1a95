#include <QElapsedTimer>
#include <QFile>
#include <QSettings>

#include <csignal>

#include "core/codigos_de_retorno.h"
#include "platform/db/cipher_file.h"
#include "platform/desk/processes.h"
#include "system/real_desk.h"

namespace kob::test {
namespace {

using testing::ElementsAre;
using testing::SizeIs;

const QString kMainWindow = kOrdinary.mainWindow();

class Keyboard : public testing::TestWithParam<WindowManager> {};

TEST_P(Keyboard, FromTheSplashIntoAMarketAndOut) {
    Exchange exchange;
    RealDesk desk(exchange, 2, GetParam());
    const QString shot = GetParam() == WindowManager::None ? "bare_" : "managed_";
    QProcess& terminal = desk.start();
    desk.expect(kLogin);
    desk.type("oper12\nwrong\n");
    desk.expect("KOB");
    desk.screenshot(shot + "login");
    desk.press("Return");
    desk.expect(kLogin);
    desk.type("practica1\n");
    desk.expect(kChooser);
    const QRect chooser = desk.geometry();
    desk.screenshot(shot + "chooser");

    desk.enter(kOrdinary);
    const QRect strip = desk.geometry();
    EXPECT_TRUE(QRect(0, 0, 1920, 160).contains(strip));
    desk.press("alt+m Down Return");
    desk.expect("KOB -Cambio de Clave de Acceso");
    EXPECT_GT(desk.geometry().top() - strip.top(), strip.bottom()) << "its title bar covers the main window";
    exchange.command({"session", "stop", "primary"});
    desk.expect(kNotice);
    desk.screenshot(shot + "market");
    desk.press("Return");
    desk.expect("KOB -Cambio de Clave de Acceso");
    desk.type("practica1\n");
    desk.press("Escape");
    desk.expect(kMainWindow);

    desk.press("alt+y Right");
    desk.screenshot(shot + "menu");
    desk.press("s");
    desk.expect(kChooser);
    EXPECT_EQ(desk.geometry(), chooser);
    desk.press("Up Return");
    EXPECT_EQ(desk.exitStatus(terminal), 0);

    std::vector<int> operations;
    std::ranges::transform(exchange.records(wire::Kind::Session), std::back_inserter(operations),
                           &SentRecord::operation);
    EXPECT_THAT(operations, ElementsAre(1, 30, 31, 5));
}

TEST_P(Keyboard, GoesBackToTheLastOfSeveralWindowsOpenedAtOnce) {
    Exchange exchange;
    RealDesk desk(exchange, 2, GetParam());
    QProcess& terminal = desk.start();
    desk.signIn("OPER12");
    desk.enter(kOrdinary);
    desk.press("alt+p Down Down Down Down Return");
    const QString auctions = kOrdinary.auctions();
    desk.expect(auctions);
    exchange.command({"session", "stop", "primary"});
    desk.expect(kNotice);
    desk.screenshot("boards");
    desk.press("Return");
    desk.expect(auctions);

    exchange.command({"close-desks"});
    desk.expect("KOB");
    desk.press("Return");
    EXPECT_EQ(desk.exitStatus(terminal), 0);
}

// The boards that open with it are not on screen yet when the open one is brought back: they must not take the
// keyboard once they get there.
TEST_P(Keyboard, StaysInAWindowBroughtBackWhileOthersOpenBehindIt) {
    Exchange exchange;
    RealDesk desk(exchange, 2, GetParam());
    desk.start();
    desk.signIn("OPER12");
    desk.enter(kOrdinary);
    const QString auctions = kOrdinary.auctions();
    desk.press(item::kAuctions, auctions);
    desk.menu(item::kAllBoards, auctions);
    desk.press("Escape", kOrdinary.window("Ofertas Próximas a Subasta"));
    desk.press("Escape", kOrdinary.board());
    desk.press("Escape", kMainWindow);
}

INSTANTIATE_TEST_SUITE_P(, Keyboard, testing::Values(WindowManager::Openbox, WindowManager::None),
                         [](const auto& run) { return run.param == WindowManager::None ? "Bare" : "Managed"; });

class Start : public testing::Test {
protected:
    Exchange exchange;
    RealDesk desk{exchange};
};

TEST_F(Start, TheMainWindowCanBeMadeTallerButNotMoved) {
    desk.start();
    desk.signIn("OPER12");
    desk.enter(kOrdinary);
    const QRect strip = desk.geometry();
    desk.drag({900, -10}, {1000, 400});
    RealDesk::waitUntil([&] { return desk.geometry() == strip; }, "the window's return");
    desk.drag({900, strip.height() + 2}, {900, strip.height() + 102});
    RealDesk::waitUntil([&] { return desk.geometry() == strip.adjusted(0, 0, 0, 100); }, "the taller window");
}

TEST_F(Start, ASecondCopyRaisesTheFirstAndOneCheckerServesBoth) {
    QProcess& first = desk.start();
    desk.signIn("OPER12");
    RealDesk::waitUntil([&] { return QFile::exists(desk.file("ckob.log")); }, "the checker");
    desk.start("xmessage", {"-title", "other", "other"});
    desk.expect("other");
    EXPECT_EQ(desk.exitStatus(desk.start()), 0);
    desk.expect(kChooser);

    desk.click({130, 197}); // "Salida del Sistema".
    EXPECT_EQ(desk.exitStatus(first), 0);
    desk.start();
    desk.signIn("OPER12");
    desk.enter(kOrdinary);
    EXPECT_THAT(desk::processesOf(desk.file("."), "Ckob"), SizeIs(1));
}

TEST_F(Start, AHungCopyIsEndedAndThatOfAnotherDeskIsNot) {
    RealDesk neighbour(exchange, 3);
    neighbour.start();
    neighbour.expect(kLogin);
    QFile::copy("/bin/sleep", desk.file("KOB2"));
    QProcess& hung = desk.start(desk.file("KOB2"), {"600"});
    desk.start();
    desk.expect(kLogin);
    EXPECT_EQ(desk.exitStatus(hung), -1);
    neighbour.signIn("OPER14");
}

// Each finds the other without a window: the later one ends the earlier one or gives way to its window, and the earlier
// one leaves the later alone. So it goes however far apart the two are in their checks: here the later one makes sure
// of the earlier only once that one has looked and opened its window, and gives way to it.
TEST_F(Start, OfTwoCopiesStartedAtOnceOneGoesOn) {
    QProcess& one = desk.start();
    QProcess& other = desk.start();
    ASSERT_EQ(kill(static_cast<pid_t>(other.processId()), SIGSTOP), 0);
    desk.expect(kLogin);
    ASSERT_EQ(kill(static_cast<pid_t>(other.processId()), SIGCONT), 0);
    EXPECT_EQ(desk.exitStatus(other), 0);
    EXPECT_EQ(one.state(), QProcess::Running);
    EXPECT_THAT(desk::processesOf(desk.file("."), "KOB2"), SizeIs(1));
    desk.signIn("OPER12");
}

// A copy started after this one is still making sure of this one, and is not taken for a hung copy.
TEST_F(Start, ACopyStartedLaterIsNoHungCopy) {
    QFile::copy("/bin/sleep", desk.file("KOB2"));
    desk.start();
    QProcess& later = desk.start(desk.file("KOB2"), {"600"});
    desk.expect(kLogin);
    EXPECT_FALSE(later.waitForFinished(1000));
}

// The exchange sends a record's notices before its reply, while the window that sent it still holds the port.
TEST_F(Start, TheAdministratorsCloseThatComesWithTheEntryOrTheLeaveEndsTheDesk) {
    exchange.execute("create function practice.cerrar() returns trigger language plpgsql as $$ "
                     "begin perform practice.unseat('9'); return null; end $$");
    for (const bool alSalir : {false, true}) {
        exchange.execute("drop trigger if exists cerrar on practice.desks");
        exchange.execute(
            QString("create trigger cerrar after update on practice.desks for each row when (%1) "
                    "execute function practice.cerrar()")
                .arg(alSalir ? "old.market is not null and new.market is null" : "new.market is not null"));
        QProcess& terminal = desk.start();
        desk.signIn("OPER12");
        if (alSalir) {
            desk.enter(kOrdinary);
            desk.menu(item::kLeave, "KOB");
        } else {
            desk.press(kOrdinary.chooserKeys, "KOB");
        }
        desk.press("Return");
        EXPECT_EQ(desk.exitStatus(terminal), 0) << alSalir;
        EXPECT_THAT(exchange.command({"desks"}), testing::IsEmpty());
    }
    std::vector<int> operations;
    std::ranges::transform(exchange.records(wire::Kind::Session), std::back_inserter(operations),
                           &SentRecord::operation);
    EXPECT_THAT(operations, ElementsAre(1, 30, 1, 30, 31));
}

TEST_F(Start, AnInstalledCopySignsInAndStartsItsChecker) {
    const QString prefix = desk.file("installed");
    ASSERT_EQ(desk.exitStatus(desk.start("cmake", {"--install", releaseBuild(), "--prefix", prefix})), 0);
    desk.start(prefix + "/bin/KOB2");
    desk.signIn("OPER12");
    desk.enter(kOrdinary);
    EXPECT_THAT(exchange.command({"desks"}), ElementsAre(exchange.address(2) + " OPER12 O"));
    RealDesk::waitUntil([&] { return QFile::exists(desk.file("ckob.log")); }, "the checker");
}

TEST_F(Start, WrongSettingsAreMendedAndADemandedPasswordChangeComesBeforeTheChooser) {
    QFile settings(desk.file("kob.ini"));
    ASSERT_TRUE(settings.open(QFile::ReadWrite));
    const QByteArray written = settings.readAll();
    settings.resize(0);
    settings.write(QByteArray(written).replace("sDecimal=.", "sDecimal=,"));
    settings.close();

    desk.start();
    desk.expect("Configuración del sistema");
    desk.screenshot("settings");
    desk.press("Return", kLogin);
    desk.type("cambio12\npractica1\n");
    desk.expect("Cambio de clave de acceso");
    desk.screenshot("demanded_change");
    desk.type("cambiada1\tcambiada1\n");
    desk.expect(kNotice);
    desk.press("Return", kChooser);

    ASSERT_TRUE(settings.open(QFile::ReadOnly));
    EXPECT_EQ(settings.readAll(), written);
    EXPECT_EQ(exchange.value("select seg_camclv from seg_usuario where seg_codusu='CAMBIO12'").text(), "N");
}

TEST_F(Start, WithoutItsSettingsItSaysSoAndEnds) {
    QFile::remove(desk.file("kob.ini"));
    QProcess& terminal = desk.start();
    desk.expect(kNotice);
    desk.press("Return");
    EXPECT_EQ(desk.exitStatus(terminal), 1);
}

TEST_F(Start, ALostDatabaseIsInTheCentralLogAfterTheNextStart) {
    exchange.command({"database", "down"});
    QProcess& terminal = desk.start();
    desk.expect("Error de Conexión");
    desk.press("Return");
    EXPECT_EQ(desk.exitStatus(terminal), 1);

    exchange.command({"database", "up"});
    desk.start();
    desk.expect(kLogin);
    EXPECT_EQ(exchange.lastLogRow().origin, "Abrir_Conexion_ini");
}

// The sign-in's event, refused by the central log, waits in the desk, and reaches that log after the next start at the
// server's time of its moment, to the millisecond, however far the desk's own clock is from the server's.
TEST_F(Start, AKeptEventArrivesAfterTheNextStartAtTheServersTime) {
    QElapsedTimer since;
    since.start();
    exchange.command({"clock", "2025-03-05", "10:00:00"});
    exchange.execute("alter table ttr_log_cliente add constraint closed check (ttr_suceso <> 'Ingreso al sistema')");
    QProcess& refused = desk.start();
    desk.expect(kLogin);
    desk.type("OPER12\tpractica1\n");
    desk.expect("Log central");
    const qint64 span = since.elapsed();
    desk.press("Return", kChooser);
    refused.kill();
    ASSERT_EQ(desk.exitStatus(refused), -1);

    exchange.execute("alter table ttr_log_cliente drop constraint closed");
    exchange.command({"clock", "2025-03-05", "11:00:00"});
    desk.start();
    desk.expect(kLogin);
    const db::Sql forwarded("select to_char(ttr_feclog,'yyyy-mm-dd hh24:mi:ss.ff3') from ttr_log_cliente "
                            "where ttr_suceso='Ingreso al sistema' and ttr_f_tran is not null");
    RealDesk::waitUntil([&] { return !exchange.query(forwarded).empty(); }, "the kept event forwarded");
    const db::Recordset times = exchange.query(forwarded);
    ASSERT_EQ(times.size(), 1);
    const QDateTime set = QDateTime::fromString("2025-03-05 10:00:00.000", "yyyy-MM-dd HH:mm:ss.zzz");
    const QDateTime taken = QDateTime::fromString(times.first()[1].text(), "yyyy-MM-dd HH:mm:ss.zzz");
    EXPECT_TRUE(taken.isValid() && set <= taken && set.msecsTo(taken) <= span) << times.first()[1].text().toStdString();
}

const QString kSaleEntry = kSecondaryEntry + "Ingreso Venta Normal";

/// From the main window, a sale on the board's entry window, ready to be sent.
void writeTheSale(RealDesk& desk) {
    desk.press(item::kBoard, kOrdinary.board());
    desk.press("F2", kSaleEntry);
    desk.type("\nbono\n2\n99.5\n25000\n\n120001\n");
}

/// The central log's rows whose text has that.
std::vector<LogRow> rowsWith(Exchange& exchange, const QString& text) {
    std::vector<LogRow> rows = exchange.logRows();
    std::erase_if(rows, [&](const LogRow& row) { return !row.text.contains(text); });
    return rows;
}

/// The desk's local log, opened as the terminal opens it.
db::CipherFile localLogOf(const RealDesk& desk) {
    const QSettings settings(desk.file("kob.ini"), QSettings::IniFormat);
    return db::CipherFile(desk.file("log.kob"), settings.value("desk/local_log_password").toString());
}

/// How long the desks started meanwhile wait for the server's reply.
struct LinkTimeout {
    explicit LinkTimeout(const char* milliseconds) { qputenv("KOB_LINK_TIMEOUT_MS", milliseconds); }
    ~LinkTimeout() { qunsetenv("KOB_LINK_TIMEOUT_MS"); }
    LinkTimeout(const LinkTimeout&) = delete;
};

/// The waits of the practice exchange's desks at the central log, on a lock that the test holds.
class HeldLog {
public:
    /// Holds each insert of a row of the central log that meets that condition on the row `new`.
    HeldLog(Exchange& exchange, const QString& condition) : exchange_(exchange), holder_(exchange.connect()) {
        exchange.execute("create function held() returns trigger language plpgsql as $$ "
                         "begin perform pg_advisory_xact_lock(4242); return new; end $$");
        exchange.execute("create trigger held before insert on ttr_log_cliente for each row when (" + condition +
                         ") execute function held()");
        holder_.query("select pg_advisory_lock(4242) from dual");
    }
    void waitForTheInsert() {
        RealDesk::waitUntil([&] { return waiting() == 1; }, "the row held at the central log");
    }
    /// The insert that waits is lost, as when its desk was gone before the database saw it.
    void loseTheInsert() {
        exchange_.query(db::Sql("select pg_terminate_backend(pid) from pg_locks where") + kOurs);
        RealDesk::waitUntil([&] { return waiting() == 0; }, "the held row lost");
    }
    /// Lets the waiting inserts go on, and holds no more.
    void release() {
        holder_.query("select pg_advisory_unlock(4242) from dual");
        exchange_.execute("drop trigger held on ttr_log_cliente");
    }

private:
    // The cluster is shared by the tests that run at once, each in a database of its own.
    static constexpr char kOurs[] = "locktype = 'advisory' and not granted "
                                    "and database = (select oid from pg_database where datname = current_database())";

    int waiting() {
        return static_cast<int>(exchange_.value(db::Sql("select count(*) from pg_locks where") + kOurs).integer());
    }

    Exchange& exchange_;
    db::Connection holder_;
};

/// A desk whose sale reached the server, and which was killed before the reply.
class Restart : public testing::Test {
protected:
    void SetUp() override {
        QProcess& killed = desk.start();
        desk.signIn("OPER12");
        writeTheSale();
        exchange.command({"reply-next", "silence"});
        desk.press("F10");
        RealDesk::waitUntil([&] { return exchange.orders().size() == 1; }, "the sale at the server");
        killed.kill();
        ASSERT_EQ(desk.exitStatus(killed), -1);
    }

    void writeTheSale() {
        desk.enter(kOrdinary);
        test::writeTheSale(desk);
    }
    /// The same sale is asked about, and the default answer leaves it unsent.
    void expectTheQuestionBeforeTheSameSale() {
        writeTheSale();
        desk.press("F10", "Confirmación");
        desk.screenshot("restart_question");
        desk.press("Return", entry); // "No", the default.
        EXPECT_EQ(exchange.orders().size(), 1);
    }
    std::vector<LogRow> unconfirmed() { return rowsWith(exchange, ":: ERR-79: "); }

    // The desk waits for the reply until it is killed.
    LinkTimeout patience{"60000"};
    Exchange exchange;
    RealDesk desk{exchange};
    const QString entry = kSaleEntry;
};

TEST_F(Restart, ADeskKilledWithItsRecordAtTheServerLogsItAndAsksBeforeTheSameSale) {
    EXPECT_THAT(unconfirmed(), testing::IsEmpty());
    desk.start();
    desk.signIn("OPER12");
    ASSERT_THAT(unconfirmed(), SizeIs(1));
    EXPECT_EQ(unconfirmed()[0].type, "2");
    EXPECT_EQ(unconfirmed()[0].origin, entry);
    EXPECT_THAT(unconfirmed()[0].text, HasText("BONO"));
    expectTheQuestionBeforeTheSameSale();
}

// What the start recovered is in the file itself, and the write-ahead log beside it, lost, brings nothing back.
TEST_F(Restart, WhatTheStartRecoveredOutlivesTheLossOfTheWriteAheadLog) {
    QProcess& recovering = desk.start();
    desk.expect(kLogin);
    ASSERT_THAT(unconfirmed(), SizeIs(1));
    recovering.kill();
    ASSERT_EQ(desk.exitStatus(recovering), -1);
    for (const char* beside : {"log.kob-wal", "log.kob-shm"}) {
        QFile::remove(desk.file(beside));
    }

    desk.start();
    desk.signIn("OPER12");
    EXPECT_THAT(unconfirmed(), SizeIs(1));
    expectTheQuestionBeforeTheSameSale();
}

// The central log stores the recovered row after the desk that sent it was killed waiting for its answer.
TEST_F(Restart, ADeskKilledWhileTheCentralLogTakesAKeptRowForwardsItOnce) {
    HeldLog held(exchange, "new.ttr_f_tran is not null");
    QProcess& forwarding = desk.start();
    held.waitForTheInsert();
    forwarding.kill();
    ASSERT_EQ(desk.exitStatus(forwarding), -1);
    held.release();
    RealDesk::waitUntil([&] { return unconfirmed().size() == 1; }, "the row stored after the kill");

    desk.start();
    desk.signIn("OPER12");
    EXPECT_THAT(unconfirmed(), SizeIs(1));
    expectTheQuestionBeforeTheSameSale();
}

/// A desk killed while the central log holds the row of its sale's reply, whose insert is then lost. The row was kept
/// in the desk's log before it left, and the next start logs it.
class KilledAtTheReplysRow : public testing::TestWithParam<int> {
protected:
    std::vector<LogRow> ofTheSale() { return rowsWith(exchange, "BONO"); }

    // A 79 comes soon; an answer, however loaded the machine.
    LinkTimeout patience{GetParam() == kSinConfirmacion ? "2000" : "60000"};
    Exchange exchange;
    RealDesk desk{exchange};
};

TEST_P(KilledAtTheReplysRow, TheNextStartLogsTheReplyOnceAndAsksOnlyAfterA79) {
    const bool unconfirmed = GetParam() == kSinConfirmacion;
    HeldLog held(exchange, "new.ttr_f_tran is null and position('BONO' in new.ttr_suceso) > 0");
    QProcess& killed = desk.start();
    desk.signIn("OPER12");
    desk.enter(kOrdinary);
    writeTheSale(desk);
    if (unconfirmed) {
        exchange.command({"reply-next", "silence"});
    }
    desk.press("F10");
    held.waitForTheInsert();
    killed.kill();
    ASSERT_EQ(desk.exitStatus(killed), -1);
    held.loseTheInsert();
    held.release();
    ASSERT_THAT(ofTheSale(), testing::IsEmpty());

    desk.start();
    desk.signIn("OPER12");
    ASSERT_THAT(ofTheSale(), SizeIs(1));
    EXPECT_EQ(ofTheSale()[0].type, unconfirmed ? "2" : "1");
    EXPECT_EQ(ofTheSale()[0].origin, kSaleEntry);
    EXPECT_EQ(ofTheSale()[0].text.contains(":: ERR-79: "), unconfirmed);

    desk.enter(kOrdinary);
    writeTheSale(desk);
    if (unconfirmed) {
        desk.press("F10", "Confirmación");
        desk.press("Return", kSaleEntry); // "No", the default.
        EXPECT_EQ(exchange.orders().size(), 1);
    } else {
        desk.press("F10", kOrdinary.board());
        RealDesk::waitUntil([&] { return exchange.orders().size() == 2; }, "the second sale at the server");
    }
    EXPECT_THAT(ofTheSale(), SizeIs(unconfirmed ? 1 : 2));
}

INSTANTIATE_TEST_SUITE_P(Replies, KilledAtTheReplysRow, testing::Values(kAceptado, kSinConfirmacion),
                         [](const testing::TestParamInfo<int>& reply) {
                             return reply.param == kAceptado ? "Accepted" : "WithoutConfirmation";
                         });

/// A desk whose local log fails at one kind of statement on its notes, as a full disk fails it.
class FailedClose : public testing::Test {
protected:
    /// At "INSERT" no record can be noted; at "DELETE" no accepted one can be closed.
    void failTheLocalLogAt(const QString& statement) {
        localLogOf(desk).run("CREATE TRIGGER full BEFORE " + statement +
                             " ON ttr_envio_en_curso BEGIN SELECT raise(abort, 'database or disk is full'); END");
    }
    void healTheLocalLog() { localLogOf(desk).run("DROP TRIGGER full"); }
    std::vector<LogRow> ofTheSale() { return rowsWith(exchange, "BONO"); }

    // An answer, however loaded the machine.
    LinkTimeout patience{"60000"};
    Exchange exchange;
    RealDesk desk{exchange};
};

// A desk whose local log cannot close the note of its accepted sale has the sale's row in the central log before it
// shows its box; killed under the box, it leaves no doubt, and its next start asks nothing before the same sale again.
TEST_F(FailedClose, ADeskKilledUnderTheBoxOfAnAcceptedSaleLeavesNoDoubt) {
    QProcess& killed = desk.start();
    desk.signIn("OPER12");
    desk.enter(kOrdinary);
    failTheLocalLogAt("DELETE");
    writeTheSale(desk);
    desk.press("F10", "Registro aceptado");
    desk.screenshot("failed_close");
    ASSERT_THAT(ofTheSale(), SizeIs(1));
    EXPECT_EQ(ofTheSale()[0].type, "1");
    killed.kill();
    ASSERT_EQ(desk.exitStatus(killed), -1);
    healTheLocalLog();

    desk.start();
    desk.signIn("OPER12");
    desk.enter(kOrdinary);
    writeTheSale(desk);
    desk.press("F10", kOrdinary.board());
    RealDesk::waitUntil([&] { return exchange.orders().size() == 2; }, "the second sale at the server");
    EXPECT_THAT(ofTheSale(), SizeIs(2));
    EXPECT_THAT(rowsWith(exchange, ":: ERR-79: "), testing::IsEmpty());
}

// A sale that the local log cannot note does not leave, and the window stays with it. One whose row the central log
// refuses is accepted and closes the window; its row waits in the desk and reaches the central log once, after the next
// sale that the central log takes.
TEST_F(FailedClose, ASaleThatTheDeskCannotNoteStaysAndOneWhoseRowIsRefusedIsKept) {
    desk.start();
    desk.signIn("OPER12");
    desk.enter(kOrdinary);
    failTheLocalLogAt("INSERT");
    writeTheSale(desk);
    desk.press("F10", "Error de sistema");
    desk.screenshot("not_sent");
    desk.press("Return", kSaleEntry);
    EXPECT_THAT(exchange.orders(), testing::IsEmpty());
    healTheLocalLog();

    exchange.execute("alter table ttr_log_cliente add constraint refused check (position('BONO' in ttr_suceso) = 0)");
    desk.press("F10", "Registro aceptado");
    desk.screenshot("kept_in_the_desk");
    desk.press("Return", kOrdinary.board());
    EXPECT_THAT(exchange.orders(), SizeIs(1));
    EXPECT_THAT(ofTheSale(), testing::IsEmpty());
    exchange.execute("alter table ttr_log_cliente drop constraint refused");

    desk.press("F2", kSaleEntry);
    desk.type("\nbono\n2\n99.5\n25000\n\n120001\n");
    desk.press("F10", kOrdinary.board());
    RealDesk::waitUntil([&] { return exchange.orders().size() == 2; }, "the second sale at the server");
    // The kept row follows the reply of the sale whose row the central log took.
    RealDesk::waitUntil([&] { return ofTheSale().size() >= 2; }, "the kept row in the central log");
    EXPECT_THAT(ofTheSale(), SizeIs(2));
}

// The start marks every kept row before it forwards the first, in the file itself: with the write-ahead log lost after
// a kill, the next start asks the central log about each row rather than send it again.
TEST(Forwarding, AKillAndALostWriteAheadLogSendNoKeptRowTwice) {
    Exchange exchange;
    RealDesk desk(exchange);
    {
        const QSettings settings(desk.file("kob.ini"), QSettings::IniFormat);
        db::CipherFile log(desk.file("log.kob"), settings.value("desk/local_log_password").toString());
        for (int row = 1; row <= 4; ++row) {
            log.run({"INSERT INTO ttr_log_cliente (ttr_tiplog,ttr_feclog,ttr_orilog,ttr_idsuce,ttr_modulo,ttr_acceso,"
                     "ttr_suceso,ttr_codusu,ttr_numipe,ttr_logenv,ttr_codcas,ttr_tipmer,ttr_numses) "
                     "VALUES ('3','2025-03-05 09:00:00','Origen',7,'M','O',?,'OPER12','127.0.0.1',0,'12','O','1')",
                     "Guardada " + QString::number(row)});
        }
    }
    const auto forwarded = [&] {
        return exchange.value("select count(*) from ttr_log_cliente where ttr_suceso like 'Guardada %'").integer();
    };
    HeldLog held(exchange, "new.ttr_suceso = 'Guardada 3'");
    QProcess& forwarding = desk.start();
    held.waitForTheInsert();
    forwarding.kill();
    ASSERT_EQ(desk.exitStatus(forwarding), -1);
    for (const char* beside : {"log.kob-wal", "log.kob-shm"}) {
        QFile::remove(desk.file(beside));
    }
    held.release();
    // The rows go in one slice, which the central log stores whole once the held row goes on.
    RealDesk::waitUntil([&] { return forwarded() == 4; }, "the held slice stored after the kill");

    desk.start();
    desk.signIn("OPER12");
    EXPECT_EQ(forwarded(), 4);
    EXPECT_EQ(
        exchange.value("select count(distinct ttr_suceso) from ttr_log_cliente where ttr_suceso like 'Guardada %'"), 4);
}

} // namespace
} // namespace kob::test
