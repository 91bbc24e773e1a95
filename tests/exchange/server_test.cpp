#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTemporaryDir>

#include <csignal>

#include <sys/stat.h>
#include <unistd.h>

#include "loopback/loopback.h"
#include "running_exchange.h"

namespace kob::exchange::test {
namespace {

using testing::AnyOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

/// The state letter and the parent in /proc/PID/stat, which follow the command's closing parenthesis.
std::optional<std::pair<char, pid_t>> stateOf(const QString& process) {
    QFile stat("/proc/" + process + "/stat");
    if (!stat.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    const QByteArray text = stat.readAll();
    const QByteArrayList fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 2 || fields[0].isEmpty()) {
        return std::nullopt;
    }
    return std::pair{fields[0][0], static_cast<pid_t>(fields[1].toInt())};
}

/// A zombie is dead, however long its parent takes to collect it.
bool lives(pid_t process) {
    const auto state = stateOf(QString::number(process));
    return state && state->first != 'Z' && state->first != 'X';
}

/// The database's server and the processes that it started, which are each a group of their own.
std::vector<pid_t> livingProcessesOf(pid_t server) {
    std::vector<pid_t> processes;
    for (const QString& entry : QDir("/proc").entryList(QDir::Dirs)) {
        const pid_t process = entry.toInt();
        const auto state = process > 0 ? stateOf(entry) : std::nullopt;
        if (state && (process == server || state->second == server) && lives(process)) {
            processes.push_back(process);
        }
    }
    return processes;
}

/// A group of the system's freezer, whose processes stand still until it thaws, even with a kill pending. It thaws as
/// it goes, and is removed once its processes have ended.
class Freezer {
public:
    Freezer() : m_folder("/sys/fs/cgroup/freezer/kob-exchange-test-" + QString::number(getpid())) {
        m_made = QDir().mkdir(m_folder);
    }
    Freezer(const Freezer&) = delete;
    ~Freezer() {
        if (m_made) {
            write("freezer.state", "THAWED");
            for (int attempt = 0; attempt < 6000 && !QDir().rmdir(m_folder); ++attempt) {
                usleep(10'000);
            }
        }
    }

    bool isUsable() const { return m_made; }

    bool write(const QString& file, const QByteArray& text) const {
        QFile control(m_folder + "/" + file);
        return control.open(QIODevice::WriteOnly | QIODevice::Append) && control.write(text) == text.size();
    }

private:
    QString m_folder;
    bool m_made = false;
};

QByteArray aSale(int amount = 5000) {
    return QByteArray::fromStdString(wire::encode(orderRecord(offer("OPER12", "V", "100", std::to_string(amount)))));
}

class Server : public RunningExchange {
protected:
    /// The orders, and the auction's bids, that the market holds.
    Lines ordersAndBids() { return rows("count(*), (select count(ttr_codmim) from ttr_subastas)", "ttr_ordenes"); }
};

/// An order, a signal and a bid of OPER12's, on auction 1: the records that deal, and so need a seat.
std::vector<wire::Request> dealingRecords() {
    return {
        orderRecord(offer("OPER12", "V", "100", "5000")),
        signalRecord({{"CODUSU", "OPER12"}, {"CODOPE", "28"}, {"CODCAS", "12"}}),
        auctionRecord(
            {{"CODUSU", "OPER12"}, {"CODOPE", "20"}, {"NUMSUB", "1"}, {"FECSUB", "05/03/2025"}, {"TIPSEL", "2"}}),
    };
}

TEST_F(Server, ADeskHearsFromSignInUntilItLeavesOrTheOperatorEndsIt) {
    Desk& bystander = desk("OPER14", 3);
    Desk own(address(2), address());
    const Fields user = {{"CODUSU", "OPER12"}, {"NUMIPE", own.address}};
    EXPECT_EQ(send(sessionRecord(1, user + Fields{{"NUMIPE", "nowhere"}}), 52120), 37);
    EXPECT_EQ(send(sessionRecord(1, user), 52120), 1);
    EXPECT_EQ(send(sessionRecord(1, user), 52120), 1);
    EXPECT_EQ(send(sessionRecord(30, user + Fields{{"TIPMER", "R"}}), 52120), 1);
    EXPECT_THAT(command("desks"), ElementsAre(own.address + " OPER12 R", bystander.address + " OPER14 O"));

    command("notify 34 2");
    command("block OPER12");
    EXPECT_THAT(command("desks"), ElementsAre(bystander.address + " OPER14 O"));
    EXPECT_EQ(send(sessionRecord(1, user), 52120), 6);
    command("unblock OPER12");
    EXPECT_EQ(send(sessionRecord(1, user), 52120), 1);
    EXPECT_EQ(send(sessionRecord(30, user + Fields{{"TIPMER", "R"}}), 52120), 1);
    EXPECT_EQ(send(sessionRecord(31, user + Fields{{"TIPMER", "R"}}), 52120), 1);
    EXPECT_THAT(command("desks"), ElementsAre(own.address + " OPER12", bystander.address + " OPER14 O"));
    command("notify 1");
    command("close-desks");
    EXPECT_THAT(command("desks"), IsEmpty());
    command("notify 2");
    EXPECT_EQ(send(sessionRecord(1, user), 52120), 1);
    EXPECT_EQ(send(sessionRecord(5, user), 52120), 1);
    command("notify 3");
    EXPECT_THAT(own.heard(2), ElementsAre("34"));
    EXPECT_THAT(own.heard(), ElementsAre("8", "1", "9"));
    EXPECT_THAT(bystander.heard(), ElementsAre("1", "9"));
}

// A desk whose seat the close freed deals no more; the session records still answer as they did.
TEST_F(Server, ADeskWhoseSeatTheCloseFreedDealsNoMoreButSignsInAndOutAsBefore) {
    Desk own(address(2), address());
    const Fields user = {{"CODUSU", "OPER12"}, {"NUMIPE", own.address}};
    EXPECT_EQ(send(sessionRecord(1, user), 52120), 1);
    EXPECT_EQ(send(sessionRecord(30, user + Fields{{"TIPMER", "O"}}), 52120), 1);
    command("auction add 1002");
    command("auction open 1");
    own.heard();
    command("close-desks");
    EXPECT_THAT(own.heard(), ElementsAre("9"));
    Desk& bystander = desk("OPER14", 3);
    const std::vector<wire::Request> records = dealingRecords();
    for (const wire::Request& record : records) {
        EXPECT_EQ(send(record), 8) << record.record;
    }
    EXPECT_THAT(ordersAndBids(), ElementsAre("26 0"));
    EXPECT_THAT(bystander.heard(), IsEmpty());
    EXPECT_THAT(bystander.heard(0), IsEmpty());

    // Seated again by its sign-in, the same records are taken.
    EXPECT_EQ(send(sessionRecord(1, user), 52120), 1);
    for (const wire::Request& record : records) {
        EXPECT_EQ(send(record), 1) << record.record;
    }
    EXPECT_THAT(ordersAndBids(), ElementsAre("27 1"));
    EXPECT_THAT(bystander.heard(), ElementsAre("1", "7"));
    EXPECT_EQ(send(sessionRecord(30, user + Fields{{"TIPMER", "O"}}), 52120), 1);
    EXPECT_EQ(send(sessionRecord(31, user), 52120), 1);
    EXPECT_EQ(send(sessionRecord(5, user), 52120), 1);
    EXPECT_EQ(send(records[0]), 8);
    EXPECT_THAT(ordersAndBids(), ElementsAre("27 1"));
}

// A record finds its sender's seat by the desk that it came from as well as by its user: the user's sign-in at another
// desk after the close seats that desk alone.
TEST_F(Server, ARecordFromADeskWhoseSeatWasFreedIsRefusedWhileItsUserSitsAtAnother) {
    command("auction add 1002");
    command("auction open 1");
    const auto signIn = [this](int host) {
        return send(sessionRecord(1, {{"CODUSU", "OPER12"}, {"NUMIPE", address(host).toStdString()}}), 52120);
    };
    EXPECT_EQ(signIn(2), 1);
    command("close-desks");
    EXPECT_EQ(signIn(3), 1);
    const std::vector<wire::Request> records = dealingRecords();
    for (const wire::Request& record : records) {
        EXPECT_EQ(sendFrom(address(2), record), 8) << record.record;
    }
    EXPECT_THAT(ordersAndBids(), ElementsAre("26 0"));
    for (const wire::Request& record : records) {
        EXPECT_EQ(sendFrom(address(3), record), 1) << record.record;
    }
    EXPECT_THAT(ordersAndBids(), ElementsAre("27 1"));
}

// The server may serve the close or a block before a leave or an entry record that came earlier, while both waited for
// a stalled database: what counts is the order in which they are served, and here the ending comes first. Only a
// sign-in seats the desk again.
TEST_F(Server, ALeaveOrEntryRecordServedAfterTheCloseOrABlockLeavesTheDeskUnseated) {
    Desk own(address(2), address());
    const Fields user = {{"CODUSU", "OPER12"}, {"NUMIPE", own.address}, {"TIPMER", "R"}};
    const struct {
        std::string ending;
        int operation;
        int reply;
    } cases[] = {
        {"close-desks", 31, 1},
        {"block OPER12", 31, 6},
        {"close-desks", 30, 8},
        {"block OPER12", 30, 6},
    };
    for (const auto& [ending, operation, reply] : cases) {
        SCOPED_TRACE(ending + " then " + std::to_string(operation));
        EXPECT_EQ(send(sessionRecord(1, user), 52120), 1);
        EXPECT_EQ(send(sessionRecord(30, user), 52120), 1);
        command(QString::fromStdString(ending));
        EXPECT_EQ(send(sessionRecord(operation, user), 52120), reply);
        command("notify 1");
        EXPECT_THAT(command("desks"), IsEmpty());
        EXPECT_EQ(send(sessionRecord(5, user), 52120), 1);
        EXPECT_THAT(command("desks"), IsEmpty());
        EXPECT_THAT(own.heard(), ElementsAre(ending == "close-desks" ? "9" : "8"));
        command("unblock OPER12");
    }
}

// Only an operator's desk ends on a block: an administrator's stays open, keeps its seat and hears the exchange.
TEST_F(Server, ABlockFreesTheSeatOfAnOperatorAloneAndEveryBlockedUsersRecordsGetSix) {
    Desk& operatorDesk = desk("OPER12", 2);
    Desk& administrator = desk("ADMIN", 3);
    command("block OPER12");
    command("block ADMIN");
    EXPECT_THAT(command("desks"), ElementsAre(administrator.address + " ADMIN O"));
    command("session stop secondary");
    EXPECT_THAT(operatorDesk.heard(), ElementsAre("8"));
    EXPECT_THAT(administrator.heard(), ElementsAre("8", "142"));
    EXPECT_EQ(order(offer("ADMIN", "V", "100", "5000")), 6);
    EXPECT_EQ(order(offer("OPER12", "V", "100", "5000")), 6);
}

TEST_F(Server, TheOperatorLeadsATradingDay) {
    Desk& listener = desk("OPER12");
    const struct {
        const char* words;
        Lines datagrams;
        const char* session;
        int reply;
    } steps[] = {
        {"clock 2025-03-05 10:30:00", {}, "A 480 90", 1},
        {"session stop secondary", {"142"}, "D 480 90", 20},
        {"clock 2025-03-05 11:00:00", {}, "D 480 90", 20},
        {"session resume secondary", {"152"}, "A 480 90", 1},
        {"session resize secondary 200", {"162"}, "A 200 90", 1},
        {"session finish primary", {"131"}, "A 200 90", 1},
        {"session start secondary", {"122"}, "A 200 0", 1},
        {"parameter O HT N", {"5"}, "A 200 0", 1},
        {"close-day", {"17"}, "F 200 0", 20},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.words);
        command(step.words);
        EXPECT_EQ(listener.heard(), step.datagrams);
        EXPECT_THAT(rows("ttr_estado, ttr_parase, ttr_tietra", "vtr_sesiones where ttr_parmer = 'S'"),
                    ElementsAre(step.session));
        EXPECT_EQ(order(offer("OPER12", "V", "100", "5000")), step.reply);
        listener.heard();
    }
    EXPECT_THAT(rows("ftr_valida_ht(), count(*)", "vtr_ordenes_cv"), ElementsAre("0 0"));
    command("clock 2025-03-06");
    EXPECT_THAT(command("clock"), ElementsAre("2025-03-06 11:00:00"));
}

TEST_F(Server, ABadCommandGetsOneLineAndTheSocketGoesOn) {
    const std::pair<QStringList, const char*> cases[] = {
        {{"dance"}, "unknown command"},
        {{"session", "stop", "third"}, "expected session start|stop"},
        {{"block", "NADIE"}, "no user NADIE"},
        {{"auction", "open", "4"}, "no auction 4"},
        {{"serve", "--scratch"}, "running already"},
    };
    for (const auto& [words, text] : cases) {
        const Outcome outcome = runProgram(words);
        EXPECT_EQ(outcome.status, 1);
        EXPECT_THAT(outcome.error, HasSubstr(text));
    }

    QLocalSocket socket;
    socket.connectToServer(m_controlSocket);
    const auto answer = [&socket](const QByteArray& line) {
        socket.write(line + '\n');
        while (!socket.canReadLine() && socket.waitForReadyRead()) {
        }
        return socket.readLine().trimmed().toStdString();
    };
    constexpr char kReady[] = R"({"ready":true})";
    EXPECT_EQ(answer("{not json"), kReady);
    EXPECT_THAT(answer("go"), HasSubstr(R"("ok":false)"));
    // Any line but "go" is the next request, and drops the one before.
    EXPECT_EQ(answer(R"(["block","OPER12"])"), kReady);
    EXPECT_EQ(answer(R"(["clock"])"), kReady);
    EXPECT_EQ(answer("go"), R"({"lines":["2025-03-05 10:00:00"],"ok":true})");
    EXPECT_THAT(rows("code", "practice.blocked_users"), IsEmpty());
}

/// A session command that waits for a lock on the sessions' rows, held from another connection. Its patience is a
/// second, which binds only until the server takes it.
class StalledDatabase : public RunningExchange {
protected:
    static constexpr char kNote[] = "the exchange has taken the command and waits for its database";

    void SetUp() override {
        RunningExchange::SetUp();
        m_listener = &desk("OPER12");
        m_holder.emplace(login());
        m_holder->run("begin; select from ttr_sesiones for update");
        m_slow = startProgram({"--patience", "1", "session", "stop", "secondary"});
        m_slow->setReadChannel(QProcess::StandardError);
        while (!m_slow->canReadLine()) {
            ASSERT_TRUE(m_slow->waitForReadyRead(20'000));
        }
        EXPECT_THAT(m_slow->readLine().toStdString(), HasSubstr(kNote));
    }

    void TearDown() override {
        m_holder.reset();
        RunningExchange::TearDown();
    }

    /// The slow command's outcome, once the lock is gone.
    Outcome release() {
        EXPECT_EQ(m_slow->state(), QProcess::Running);
        m_holder->run("rollback");
        return outcomeOf(*m_slow);
    }

    Desk* m_listener = nullptr;
    std::optional<Connection> m_holder;
    std::unique_ptr<QProcess> m_slow;
};

TEST_F(StalledDatabase, ACommandThatTheExchangeHasTakenWaitsForItsAnswer) {
    EXPECT_FALSE(m_slow->waitForFinished(2'000));
    const Outcome slow = release();
    EXPECT_EQ(slow.status, 0) << slow.error;
    EXPECT_THAT(m_listener->heard(), ElementsAre("142"));
    EXPECT_THAT(rows("ttr_estado", "vtr_sesiones where ttr_parmer = 'S'"), ElementsAre("D"));
    EXPECT_EQ(runProgram({"clock"}).error, "");
}

TEST_F(StalledDatabase, ACommandThatTheExchangeDoesNotTakeInTimeIsNeverDone) {
    QElapsedTimer waited;
    waited.start();
    const Outcome dropped = runProgram({"--patience", "1", "block", "OPER12"});
    EXPECT_LT(waited.elapsed(), 10'000);
    EXPECT_EQ(dropped.status, 1);
    EXPECT_THAT(dropped.error, HasSubstr("the exchange does not answer; the command is dropped"));
    EXPECT_EQ(release().status, 0);
    // By now the server has come to the dropped request, which arrived before this one.
    EXPECT_THAT(command("desks"), ElementsAre(m_listener->address + " OPER12 O"));
    EXPECT_THAT(rows("code", "practice.blocked_users"), IsEmpty());
    EXPECT_THAT(m_listener->heard(), ElementsAre("142"));
}

TEST_F(Server, ForcedRepliesComeInOrderAndHaveNoEffect) {
    seat({"OPER12"});
    for (const char* words : {"reply-next -3", "reply-next drop", "reply-next silence"}) {
        command(words);
    }
    const wire::Request sale = *wire::decode(aSale().toStdString());
    EXPECT_EQ(send(sale), -3);
    EXPECT_EQ(send(sale), std::nullopt);
    const auto unanswered = connect(52121, seatOf("OPER12"));
    unanswered->write(aSale());
    EXPECT_EQ(replyOn(*unanswered, 300), std::nullopt);
    EXPECT_EQ(unanswered->state(), QTcpSocket::ConnectedState);
    EXPECT_EQ(send(sale), 1);

    EXPECT_EQ(command("records"), Lines(4, aSale().toHex().toStdString()));
    EXPECT_THAT(rows("ttr_numord", "vtr_orden_ao where ttr_codccm = '12'"), ElementsAre("27"));
}

TEST_F(Server, ItOutlivesItsDatabase) {
    Desk& listener = desk("OPER12");
    execute("select 1");
    command("database down");
    EXPECT_THROW(execute("select 1"), SqlFailure);
    EXPECT_EQ(order(offer("OPER12", "V", "100", "5000")), 5);
    command("notify 3");
    command("database up");
    EXPECT_EQ(order(offer("OPER12", "V", "100", "5000")), 1);
    execute("select pg_terminate_backend(pid, 5000) from pg_stat_activity "
            "where datname = current_database() and usename = user and pid <> pg_backend_pid()");
    EXPECT_EQ(order(offer("OPER12", "V", "100", "5000")), 1);
    EXPECT_THAT(listener.heard(), ElementsAre("3", "1", "1"));
}

/// A server whose standard error the test reads.
class Overheard : public RunningExchange {
protected:
    void SetUp() override {
        m_server.setProcessChannelMode(QProcess::SeparateChannels);
        RunningExchange::SetUp();
        m_server.setReadChannel(QProcess::StandardError);
    }

    std::string errorLine() {
        while (!m_server.canReadLine() && m_server.waitForReadyRead(20'000)) {
        }
        return m_server.readLine().toStdString();
    }
};

TEST_F(Overheard, AFailureToTellTheDesksAfterACommitCostsNoReplyAndEndsNothing) {
    Desk& listener = desk("OPER12");
    command("desks");
    // The seats stay readable by user and address, as a record asks about its sender's, and not by market, which the
    // reading of the desks needs.
    execute("revoke select on practice.desks from current_user; grant select (user_code, address) on practice.desks "
            "to current_user");
    EXPECT_EQ(order(offer("OPER12", "V", "100", "5000")), 1);
    EXPECT_THAT(errorLine(), HasSubstr("permission denied"));
    EXPECT_EQ(runProgram({"session", "stop", "secondary"}).status, 0);
    EXPECT_THAT(errorLine(), HasSubstr("permission denied"));
    EXPECT_THAT(listener.heard(), ElementsAre("1", "142"));

    execute("grant select on practice.desks to current_user");
    EXPECT_THAT(rows("ttr_estado", "vtr_sesiones where ttr_parmer = 'S'"), ElementsAre("D"));
    EXPECT_THAT(rows("count(*)", "vtr_orden_ao where ttr_codccm = '12'"), ElementsAre("1"));
    EXPECT_THAT(command("desks"), ElementsAre(listener.address + " OPER12 O"));
}

TEST_F(Server, FiftyDesksAreServedAmidNoiseAndIdleConnections) {
    seat({"OPER12"});
    std::vector<std::unique_ptr<QTcpSocket>> noise;
    QRandomGenerator random(7);
    for (int i = 0; i < 80; ++i) {
        // Nothing, part of a request, random bytes, and random bytes behind a good header.
        QByteArray bytes = aSale().left(std::array<int, 4>{0, 100, 0, wire::kHeaderSize}[i % 4]);
        while (i % 4 >= 2 && bytes.size() < 5000) {
            bytes += static_cast<char>(random.bounded(256));
        }
        noise.push_back(connect(std::array{52120, 52121, 52122, 52125, 52121}[i % 5]));
        noise.back()->write(bytes);
        noise.back()->flush();
    }

    std::vector<std::unique_ptr<QTcpSocket>> desks;
    for (int i = 1; i <= 50; ++i) {
        desks.push_back(connect(52121, seatOf("OPER12")));
        desks.back()->write(aSale(i).left(200));
        desks.back()->flush();
    }
    for (int i = 1; i <= 50; ++i) {
        desks[i - 1]->write(aSale(i).mid(200));
        desks[i - 1]->flush();
    }
    for (const auto& socket : desks) {
        EXPECT_EQ(replyOn(*socket), 1);
    }
    EXPECT_THAT(rows("count(*), count(distinct ttr_valnop)", "vtr_orden_ao where ttr_codccm = '12'"),
                ElementsAre("50 50"));
}

class OwnHome : public RunningExchange {
protected:
    void SetUp() override {
        m_home = m_folder.path();
        // The port that the exchange would draw could be another home's whose cluster is down for a moment.
        QFile port(m_folder.filePath("port"));
        ASSERT_TRUE(port.open(QIODevice::WriteOnly));
        port.write(QByteArray::number(kob::test::LoopbackBlock::ofThisProgram().databasePort()) + '\n');
    }
    void TearDown() override { stop(); }

    void stop() {
        command("stop");
        m_server.waitForFinished();
    }

    /// After a crash of the server, or the operator's stop of the server and its database.
    void serveAgain(bool afterCrash) {
        SCOPED_TRACE(afterCrash ? "after a crash" : "after a stop");
        if (afterCrash) {
            m_server.kill();
            ASSERT_TRUE(m_server.waitForFinished());
        } else {
            stop();
        }
        start({"serve"});
    }

    /// Its server alone, whose processes go on for a moment and hold its memory, or all of them at once, as a crash
    /// leaves the database: with what the system was given to write, and nothing that waited in the server's memory.
    void killCluster(bool everyProcess) {
        QFile pidFile(m_home + "/cluster/data/postmaster.pid");
        ASSERT_TRUE(pidFile.open(QIODevice::ReadOnly));
        const pid_t postmaster = pidFile.readLine().trimmed().toInt();
        const std::vector<pid_t> killed = everyProcess ? livingProcessesOf(postmaster) : std::vector{postmaster};
        for (const pid_t process : killed) {
            ASSERT_EQ(::kill(process, SIGKILL), 0);
        }
        // The system takes a killed process down in its own time, and under load that may be long after this.
        QElapsedTimer waited;
        waited.start();
        while (std::ranges::any_of(killed, lives)) {
            ASSERT_LT(waited.elapsed(), 60'000) << "what was killed does not end";
            usleep(10'000);
        }
    }

    /// The next line of the server's standard error, which it reads when the test has set SeparateChannels.
    std::string nextNote() {
        m_server.setReadChannel(QProcess::StandardError);
        while (!m_server.canReadLine() && m_server.waitForReadyRead(60'000)) {
        }
        const std::string note = m_server.readLine().toStdString();
        m_server.setReadChannel(QProcess::StandardOutput);
        return note;
    }

    QTemporaryDir m_folder;
};

/// Homes that no exchange serves.
class UnreachableHome : public RunningExchange {
protected:
    void SetUp() override {
        if (geteuid() != 0) {
            GTEST_SKIP() << "only root's database runs as another user, postgres, whose way to the home is checked";
        }
    }
};

// Root's database runs as the postgres user, and a home that it could not reach is refused before its cluster is
// made, in a line that names the home and the folder closed to it: under a private folder of root's before anything
// is made, and under a folder that the exchange made itself with a strict mask before the cluster's files are.
TEST_F(UnreachableHome, IsRefusedInOneLineThatNamesTheFolderClosedToTheDatabase) {
    const QTemporaryDir privateFolder;
    const QTemporaryDir open;
    ASSERT_TRUE(QFile::setPermissions(open.path(), QFile::permissions(open.path()) | QFile::ExeOther));
    const struct {
        QString home;
        QString closed;
        mode_t mask;
    } cases[] = {
        {privateFolder.filePath("kob-b"), privateFolder.path(), 022},
        {open.filePath("made/kob-b"), open.filePath("made"), 077},
    };
    for (const auto& [home, closed, mask] : cases) {
        SCOPED_TRACE(home.toStdString());
        QProcess serve;
        serve.setChildProcessModifier([mask] { umask(mask); });
        serve.start(QCoreApplication::applicationDirPath() + "/kob-exchange",
                    {"--home", home, "--address", address(), "serve"});
        const Outcome refused = outcomeOf(serve);
        EXPECT_EQ(refused.status, 1);
        EXPECT_EQ(refused.output, "");
        EXPECT_EQ(refused.error,
                  ("kob-exchange: the database's user postgres cannot reach " + home + ": give a home outside " +
                   closed + ", such as /var/lib/kob-b, or let postgres into " + closed + "\n")
                      .toStdString());
    }
    const auto entries = [](const QString& folder) {
        return QDir(folder)
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
            .join(' ')
            .toStdString();
    };
    EXPECT_EQ(entries(privateFolder.path()), "");
    EXPECT_EQ(entries(open.filePath("made/kob-b/cluster")), "");
}

TEST_F(OwnHome, AScratchMarketGoesWithItsServerOrIfThatWasKilledWithTheCluster) {
    const QString others = "pg_database where datname like 'scratch%' and datname <> current_database()";
    std::string last;
    for (const auto end : {&QProcess::terminate, &QProcess::kill}) {
        start({"serve", "--scratch"});
        last = login().database.toStdString();
        (m_server.*end)();
        ASSERT_TRUE(m_server.waitForFinished());
    }
    start({"serve", "--scratch"});
    EXPECT_THAT(rows("datname", others), ElementsAre(last));
    stop();
    start({"serve", "--scratch"});
    EXPECT_THAT(rows("datname", others), IsEmpty());
}

TEST_F(OwnHome, AKilledExchangeStartedAgainServesTheDesksThatWereSignedIn) {
    start({"serve"});
    Desk trader(address(2), address());
    Desk gone(address(3), address());
    Desk& attached = desk("OPER16", 4);
    const Fields trading = {{"CODUSU", "OPER14"}, {"NUMIPE", trader.address}};
    const Fields leaving = {{"CODUSU", "OPER12"}, {"NUMIPE", gone.address}};
    for (const auto& [operation, fields] :
         {std::pair{1, trading}, {30, trading + Fields{{"TIPMER", "R"}}}, {1, leaving}, {5, leaving}}) {
        EXPECT_EQ(send(sessionRecord(operation, fields), 52120), 1);
    }
    const Lines signedIn = command("desks");
    EXPECT_THAT(signedIn, ElementsAre(trader.address + " OPER14 R", attached.address + " OPER16 O"));

    m_server.kill();
    ASSERT_TRUE(m_server.waitForFinished());
    start({"serve"});
    EXPECT_EQ(command("desks"), signedIn);
    command("session stop secondary");
    command("block OPER14");
    command("close-desks");
    EXPECT_THAT(trader.heard(), ElementsAre("142", "8"));
    EXPECT_THAT(attached.heard(), ElementsAre("142", "9"));
    EXPECT_THAT(gone.heard(), IsEmpty());
}

TEST_F(OwnHome, AnInstalledDeskReachesTheDatabaseAfterEveryStartUnlessAnotherProgramHoldsItsPort) {
    start({"serve"});
    const QTemporaryDir folder;
    command("desk " + folder.path() + " " + address(2));
    const auto settings = readSettings(folder.filePath("kob.ini"));
    const Login bootstrap{settings["host"], settings["port"].toInt(), settings["name"], "login",
                          settings["bootstrap_password"]};
    for (const bool afterCrash : {false, true, false}) {
        serveAgain(afterCrash);
        EXPECT_THAT(Connection(bootstrap).run("select count(*) from seg_clavedbu"), ElementsAre("1"));
    }

    stop();
    {
        QTcpServer squatter;
        ASSERT_TRUE(squatter.listen(QHostAddress::LocalHost, bootstrap.port));
        const Outcome refused = runProgram({"serve"});
        EXPECT_EQ(refused.status, 1);
        EXPECT_EQ(refused.output, "");
        EXPECT_THAT(refused.error, HasSubstr("another program holds port " + std::to_string(bootstrap.port)));
    }
    start({"serve"});
    EXPECT_THAT(Connection(bootstrap).run("select count(*) from seg_clavedbu"), ElementsAre("1"));
}

TEST_F(OwnHome, AStartOnTheMarketsOwnDayKeepsItsSessionsAndItsClock) {
    start({"serve"});
    const QString day = QString::fromStdString(command("clock").at(0)).left(10);
    // Hours from the machine's, which the clock would show if it were set again.
    const QTime from(QTime::currentTime().hour() < 12 ? 14 : 2, 0);
    const auto clockAt = [&](int minutes) {
        command(QString("clock %1 %2").arg(day, from.addSecs(minutes * 60).toString("HH:mm:ss")));
    };
    clockAt(0);
    seat({"OPER12"});
    for (const char* words :
         {"session start primary", "session start secondary", "session resize secondary 200", "session start repo2"}) {
        command(words);
    }
    clockAt(30);
    command("session stop primary");
    const QString sessions = "ttr_parmer, ttr_estado, ttr_numses, ttr_parase, ttr_tietra";
    const QString table = "vtr_sesiones order by ttr_parmer";
    const Fields lasting = {{"FECVEN", "31/12/2069"}};

    for (const bool afterCrash : {true, false}) {
        clockAt(90);
        EXPECT_THAT(rows(sessions, table), ElementsAre("P D 1 480 30", "R A 2 480 90", "S A 1 200 90"));
        serveAgain(afterCrash);
        EXPECT_THAT(rows(sessions, table), ElementsAre("P D 1 480 30", "R A 2 480 90", "S A 1 200 90"));
    }

    command("close-day");
    const Lines closed = rows(sessions, table);
    const int port = login().port;
    for (const bool afterCrash : {true, false}) {
        serveAgain(afterCrash);
        EXPECT_EQ(login().port, port);
        EXPECT_EQ(rows(sessions, table), closed);
        EXPECT_THAT(rows("ttr_estado", "vtr_sesiones"), ElementsAre("F", "F", "F"));
        EXPECT_EQ(order(offer("OPER12", "V", "100", "5000") + lasting), 20);
    }
    // A clock moved to another day goes back to the machine's, and the day stays the market's own.
    command("clock " + QDate::fromString(day, Qt::ISODate).addDays(1).toString(Qt::ISODate));
    serveAgain(true);
    EXPECT_THAT(command("clock").at(0), StartsWith(day.toStdString()));
    EXPECT_EQ(rows(sessions, table), closed);
    command("session start secondary");
    EXPECT_EQ(order(offer("OPER12", "V", "100", "5000") + lasting), 1);
}

// The market holds the one address at which its desks reach the server: a second server at another address would
// take it from the first, whose desks could no longer sign in.
TEST_F(OwnHome, AServeOfAHomeThatIsServedAlreadyChangesNothingAndNamesTheAddressAtWhichItIsServed) {
    start({"serve"});
    const Lines served = rows("ttr_numeip", "ttr_ip_server");
    EXPECT_THAT(served, ElementsAre(address().toStdString()));
    const QStringList elsewhere = {"--address", address(5)}; // The last address given is the one taken.
    const Outcome refused = runProgram(elsewhere + QStringList{"serve"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.output, "");
    EXPECT_THAT(refused.error, HasSubstr("is served already at " + address().toStdString() + ";"));
    EXPECT_EQ(rows("ttr_numeip", "ttr_ip_server"), served);
    EXPECT_THAT(runProgram(elsewhere + QStringList{"clock"}).error, HasSubstr("the exchange is not running"));
    Desk own(address(2), address());
    EXPECT_EQ(send(sessionRecord(1, {{"CODUSU", "OPER12"}, {"NUMIPE", own.address}}), 52120), 1);

    // A killed server holds the home no longer.
    m_server.kill();
    ASSERT_TRUE(m_server.waitForFinished());
    const std::unique_ptr<QProcess> moved = startProgram(elsewhere + QStringList{"serve"});
    while (!moved->canReadLine()) {
        ASSERT_TRUE(moved->waitForReadyRead(60'000)) << moved->readAllStandardError().toStdString();
    }
    EXPECT_THAT(moved->readLine().toStdString(), StartsWith("ready "));
    EXPECT_THAT(rows("ttr_numeip", "ttr_ip_server"), ElementsAre(address(5).toStdString()));
    stop();
    EXPECT_TRUE(moved->waitForFinished());
}

TEST_F(OwnHome, AKeptMarketKeepsItsOrdersAndOpensAnewOnALaterDay) {
    {
        QTcpServer squatter;
        ASSERT_TRUE(squatter.listen(QHostAddress(address()), 52121));
        EXPECT_THAT(runProgram({"serve"}).error, HasSubstr("cannot listen on " + address().toStdString() + ":52121"));
    }
    start({"serve"});
    seat({"OPER12"});
    EXPECT_EQ(order(offer("OPER12", "V", "100", "5000") + Fields{{"FECVEN", "31/12/2069"}}), 1);
    command("close-day");
    // As if all of it had happened a week ago.
    execute(R"(update practice.clock set stocked_on = stocked_on - 7;
               update ttr_emisiones set ttr_f_colo = ttr_f_colo - 7;
               update ttr_operaciones set ttr_fecope = ttr_fecope - 7)");
    const Login before = login();
    stop();
    EXPECT_THROW(Connection(before).run("select 1"), SqlFailure);

    for (int run = 0; run < 2; ++run) {
        start({"serve"});
        EXPECT_THAT(rows("ttr_estado", "vtr_sesiones"), ElementsAre("A", "A", "A"));
        EXPECT_THAT(rows("practice.is_business_day(sysdate()), ttr_f_colo = trunc(sysdate())",
                         "vtr_tit_esp where ttr_codtit || ttr_cserie = 'NUEVO12'"),
                    ElementsAre("t t"));
        EXPECT_THAT(rows("count(*), count(*) filter (where ttr_codccm = '12')", "vtr_orden_ao"), ElementsAre("15 1"));
        stop();
    }
}

// A served market answers no order and takes no row of the central log before they are on disk, so a database killed
// right after loses neither; its server starts it again, whether it notices by itself or at the next command.
TEST_F(OwnHome, AServedMarketKeepsWhatItAnsweredThroughACrashOfItsDatabase) {
    m_server.setProcessChannelMode(QProcess::SeparateChannels);
    start({"serve"});
    const std::string died = "kob-exchange: the database in " + (m_home + "/cluster/data").toStdString() + " died";
    seat({"OPER12"});
    const Lines seated = command("desks");
    int orders = 0;
    Lines logged;
    for (const bool everyProcess : {false, true}) {
        SCOPED_TRACE(everyProcess ? "every process killed" : "its server killed");
        EXPECT_EQ(order(offer("OPER12", "V", "100", "5000")), 1);
        ++orders;
        killCluster(everyProcess);
        EXPECT_EQ(nextNote(), died + ", and was started again\n");
        EXPECT_THAT(rows("count(*)", "vtr_orden_ao where ttr_codccm = '12'"), ElementsAre(std::to_string(orders)));

        // As a desk logs the reply.
        logged.push_back("Registro aceptado " + std::to_string(orders));
        execute(QString("insert into ttr_log_cliente (ttr_tiplog, ttr_feclog, ttr_suceso, ttr_codusu) "
                        "values ('1', localtimestamp, '%1', 'OPER12')")
                    .arg(QString::fromStdString(logged.back())));
        killCluster(everyProcess);
        EXPECT_EQ(command("desks"), seated);
        EXPECT_EQ(rows("ttr_suceso", "ttr_log_cliente where ttr_codusu = 'OPER12' order by id"), logged);
        EXPECT_EQ(nextNote(), died + ", and was started again\n");
    }
    EXPECT_EQ(m_server.state(), QProcess::Running);
}

// A killed database goes on for a moment with its command line while the system takes it down, and answers nothing.
// The system's freezer holds it in that state here, with its kill pending, while a command comes: the command is
// answered by the database started again, once the old one is gone.
TEST_F(OwnHome, ADyingDatabaseIsNotTakenForARunningOne) {
    Freezer freezer;
    if (!freezer.isUsable()) {
        GTEST_SKIP() << "the system's freezer cannot be used here";
    }
    m_server.setProcessChannelMode(QProcess::SeparateChannels);
    start({"serve"});
    EXPECT_THAT(command("clock"), ElementsAre(testing::_));
    QFile pidFile(m_home + "/cluster/data/postmaster.pid");
    ASSERT_TRUE(pidFile.open(QIODevice::ReadOnly));
    const pid_t postmaster = pidFile.readLine().trimmed().toInt();
    const std::vector<pid_t> killed = livingProcessesOf(postmaster);
    for (const pid_t process : killed) {
        ASSERT_TRUE(freezer.write("tasks", QByteArray::number(process)));
    }
    ASSERT_TRUE(freezer.write("freezer.state", "FROZEN"));
    for (const pid_t process : killed) {
        ASSERT_EQ(::kill(process, SIGKILL), 0);
    }
    ASSERT_TRUE(lives(postmaster));

    const std::unique_ptr<QProcess> asked = startProgram({"clock"});
    asked->setReadChannel(QProcess::StandardError);
    // Until the exchange has taken the command and waits for its database, or has not come to it in that time since it
    // waits for the old database to go.
    asked->waitForReadyRead(5'000);
    ASSERT_TRUE(freezer.write("freezer.state", "THAWED"));
    EXPECT_TRUE(asked->state() == QProcess::NotRunning || asked->waitForFinished(60'000));
    EXPECT_EQ(asked->exitCode(), 0) << asked->readAllStandardError().toStdString();
    EXPECT_EQ(nextNote(), "kob-exchange: the database in " + (m_home + "/cluster/data").toStdString() +
                              " died, and was started again\n");
    EXPECT_THAT(rows("count(*)", "vtr_orden_ao where ttr_codccm = '12'"), ElementsAre("0"));
}

// Its market was a copy for the life of one server of the cluster, which a new start would take for a killed
// server's: whether the cluster stays dead or the kept market's server starts it again, the scratch one ends.
TEST_F(OwnHome, ADatabaseThatDiesUnderAScratchMarketEndsItsServerWhichNamesIt) {
    m_server.setProcessChannelMode(QProcess::SeparateChannels);
    const std::string died = "kob-exchange: the database in " + (m_home + "/cluster/data").toStdString();
    const QStringList elsewhere = {"--address", address(5)};
    for (const bool besideAKeptMarket : {false, true}) {
        SCOPED_TRACE(besideAKeptMarket ? "beside a kept market" : "alone");
        std::unique_ptr<QProcess> kept;
        if (besideAKeptMarket) {
            kept = startProgram(elsewhere + QStringList{"serve"});
            while (!kept->canReadLine()) {
                ASSERT_TRUE(kept->waitForReadyRead(60'000)) << kept->readAllStandardError().toStdString();
            }
        }
        start({"serve", "--scratch"});
        const std::string copy = login().database.toStdString();
        killCluster(true);
        if (kept) {
            EXPECT_EQ(runProgram(elsewhere + QStringList{"desks"}).status, 0);
            EXPECT_THAT(nextNote(), AnyOf(died + " died, and took the scratch market " + copy + " with it\n",
                                          died + " was started anew, without the scratch market " + copy + "\n"));
        } else {
            EXPECT_EQ(nextNote(), died + " died, and took the scratch market " + copy + " with it\n");
        }
        ASSERT_TRUE(m_server.waitForFinished(60'000));
        EXPECT_EQ(m_server.exitCode(), 1);
        EXPECT_THAT(runProgram({"clock"}).error, HasSubstr("the exchange is not running"));
        if (kept) {
            EXPECT_EQ(runProgram(elsewhere + QStringList{"desks"}).status, 0);
            stop();
            EXPECT_TRUE(kept->waitForFinished());
        }
    }
}

// The write-ahead log is the cluster's: once a kept market is served, the scratch copies share it with the cluster's
// files synced, and only they keep the commits that are answered before they reach the disk.
TEST_F(OwnHome, AKeptMarketSyncsTheClusterThatAScratchOneStartedAndAloneCommitsToDisk) {
    const QString settings = "current_setting('fsync'), current_setting('full_page_writes'), "
                             "current_setting('synchronous_commit')";
    const QString none = "(values (0)) as one";
    start({"serve", "--scratch"});
    EXPECT_THAT(rows(settings, none), ElementsAre("off off off"));
    m_server.terminate();
    ASSERT_TRUE(m_server.waitForFinished());
    start({"serve"});
    EXPECT_THAT(rows(settings, none), ElementsAre("on on on"));
    stop();
    start({"serve", "--scratch"});
    EXPECT_THAT(rows(settings, none), ElementsAre("on on off"));
}

} // namespace
} // namespace kob::exchange::test
