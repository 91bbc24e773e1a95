/*
 * Runs the exchange program as a child process and stands in for the desks around it. start()
 * launches the server and waits until it reports ready; after that, commands run as further
 * processes of the same program, records go over TCP, datagrams arrive at the UDP sockets of a
 * Desk, and SQL goes through one connection. The fixture remembers the address at which each user
 * last signed in, so that send() can connect from there. Closing the server's input ends it, and
 * TearDown() checks that it ended cleanly.
 */
#include "running_exchange.h"

#include <QCoreApplication>
#include <QNetworkDatagram>

#include <unistd.h>

#include "loopback/loopback.h"

namespace kob::exchange::test {
namespace {

// A limit for a hang, not an expected duration: the waits return as soon as their event comes.
constexpr int kPatienceMs = 60'000;

QString program() {
    return QCoreApplication::applicationDirPath() + "/kob-exchange";
}

Lines toLines(const QStringList& texts) {
    Lines lines;
    for (const QString& text : texts) {
        lines.push_back(text.toStdString());
    }
    return lines;
}

} // namespace

QMap<QString, QString> readSettings(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QMap<QString, QString> settings;
    for (const QString& line : QString(file.readAll()).split('\n')) {
        // Splits at the first "=" only, so a value may contain more of them. If a name occurs
        // twice, the later line wins.
        settings[line.section('=', 0, 0)] = line.section('=', 1);
    }
    return settings;
}

Desk::Desk(const QString& address, const QString& server) : address(address.toStdString()), m_server(server) {
    // The three sockets take ports 52120 to 52122 in order, so the default index 1 of heard() is
    // 52121. DontShareAddress makes a second desk at the same address fail instead of splitting
    // the datagrams.
    quint16 port = 52120;
    for (QUdpSocket& socket : m_sockets) {
        EXPECT_TRUE(socket.bind(QHostAddress(address), port++, QUdpSocket::DontShareAddress));
    }
}

Lines Desk::heard(int portIndex) {
    Lines lines;
    // Empties the socket, so a later call returns just what came since. Each datagram must also
    // come from the server's own address.
    while (m_sockets.at(portIndex).hasPendingDatagrams()) {
        const QNetworkDatagram datagram = m_sockets.at(portIndex).receiveDatagram();
        EXPECT_EQ(datagram.senderAddress(), m_server);
        lines.push_back(datagram.data().toStdString());
    }
    return lines;
}

QString RunningExchange::sharedHome() {
    // The user id in the default path keeps two users of one machine out of each other's home.
    return qEnvironmentVariable("KOB_EXCHANGE_HOME", QString("/tmp/kob-test-exchange-%1").arg(geteuid()));
}

RunningExchange::RunningExchange() {
    m_server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
}

void RunningExchange::start(const QStringList& words) {
    // A connection kept from an earlier server would be stale, so it is dropped and database()
    // logs in again on next use.
    m_database.reset();
    m_server.start(program(), QStringList{"--home", m_home, "--address", address()} + words);
    while (!m_server.canReadLine()) {
        // Also fails when the server exits before it has written a line. The assertion leaves
        // start() alone, not the calling test.
        ASSERT_TRUE(m_server.waitForReadyRead(kPatienceMs));
    }
    const QString line = m_server.readLine().trimmed();
    ASSERT_TRUE(line.startsWith("ready "));
    m_controlSocket = line.section(' ', 1);
}

void RunningExchange::TearDown() {
    // The end of its input is what tells the server to stop. The state is checked before the exit
    // code, because a server that is still running has no code to judge.
    m_server.closeWriteChannel();
    m_server.waitForFinished(kPatienceMs);
    EXPECT_EQ(m_server.state(), QProcess::NotRunning);
    EXPECT_EQ(m_server.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(m_server.exitCode(), 0);
}

QString RunningExchange::address(int host) const {
    return kob::test::LoopbackBlock::ofThisProgram().address(host);
}

std::unique_ptr<QProcess> RunningExchange::startProgram(const QStringList& words) const {
    auto process = std::make_unique<QProcess>();
    // Without input of its own, the program cannot wait on the terminal of the test run.
    process->setStandardInputFile(QProcess::nullDevice());
    process->start(program(), QStringList{"--home", m_home, "--address", address()} + words);
    return process;
}

RunningExchange::Outcome RunningExchange::outcomeOf(QProcess& process) {
    EXPECT_TRUE(process.waitForFinished(kPatienceMs));
    return {process.exitCode(), process.readAllStandardOutput().toStdString(),
            process.readAllStandardError().toStdString()};
}

RunningExchange::Outcome RunningExchange::runProgram(const QStringList& words) const {
    // The temporary process lives until the whole expression is done, long enough for its outcome
    // to be copied out.
    return outcomeOf(*startProgram(words));
}

Lines RunningExchange::command(const QString& words) const {
    // Splits at each blank, so an argument that contains one must go through runProgram() instead.
    const Outcome outcome = runProgram(words.split(' '));
    EXPECT_EQ(outcome.status, 0) << outcome.error;
    return toLines(QString::fromStdString(outcome.output).split('\n', Qt::SkipEmptyParts));
}

Desk& RunningExchange::desk(const QString& user, int host) {
    command(QString("attach %1 %2 O").arg(user, address(host)));
    m_deskOf[user] = address(host);
    // Desks are held by pointer so that the returned reference stays valid when a further desk
    // makes the vector grow.
    return *m_desks.emplace_back(std::make_unique<Desk>(address(host), address()));
}

void RunningExchange::seat(const QStringList& users) {
    // Above the hosts of the desks that tests hear.
    constexpr int kFirstUnheard = 100;
    for (const QString& user : users) {
        // The first user seated gets host 100, the next 101; the counter runs on over several
        // calls, so no address is given twice.
        m_deskOf[user] = address(kFirstUnheard + m_seats++);
        command(QString("attach %1 %2 O").arg(user, m_deskOf[user]));
    }
}

std::unique_ptr<QTcpSocket> RunningExchange::connect(int port, const QString& from) const {
    auto socket = std::make_unique<QTcpSocket>();
    if (!from.isEmpty()) {
        // Binding before connecting sets the address that the server sees as the sender's. No port
        // is given, so the system picks one.
        EXPECT_TRUE(socket->bind(QHostAddress(from))) << from.toStdString();
    }
    socket->connectToHost(address(), port);
    EXPECT_TRUE(socket->waitForConnected(kPatienceMs));
    return socket;
}

std::optional<int> RunningExchange::replyOn(QTcpSocket& socket, int patienceMs) {
    // A reply may arrive in pieces, so reading waits for its full size. The patience applies to
    // each wait, and a timeout or a closed connection gives nothing.
    while (socket.bytesAvailable() < static_cast<qint64>(wire::kReplySize)) {
        if (!socket.waitForReadyRead(patienceMs)) {
            return std::nullopt;
        }
    }
    return wire::decodeReply(socket.readAll().toStdString());
}

std::optional<int> RunningExchange::send(const wire::Request& request, int port) const {
    // Every kind begins with the user, and a session record goes on with the desk's address.
    const QString user = QString::fromStdString(request.record.substr(0, 21)).trimmed();
    if (request.kind != wire::Kind::Session) {
        return sendFrom(seatOf(user), request, port);
    }
    const std::optional<int> reply = sendFrom({}, request, port);
    constexpr int kSignIn = 1;
    // A sign-in counts only once the server has accepted it with 1; a refused one leaves the user
    // at the previous desk. The address sits behind the 21 bytes of the user.
    if (request.operation == kSignIn && reply == 1) {
        m_deskOf[user] = QString::fromStdString(request.record.substr(21, 16)).trimmed();
    }
    return reply;
}

std::optional<int> RunningExchange::sendFrom(const QString& from, const wire::Request& request, int port) const {
    const auto socket = connect(port, from);
    // The write is only buffered here; the wait in replyOn() also sends it.
    socket->write(QByteArray::fromStdString(wire::encode(request)));
    return replyOn(*socket);
}

QString RunningExchange::seatOf(const QString& user) const {
    const auto desk = m_deskOf.find(user);
    // An empty address makes connect() skip the bind, so a user who never signed in sends from
    // wherever the system chooses.
    return desk == m_deskOf.end() ? QString() : desk->second;
}

Login RunningExchange::login() const {
    // The command prints name=value pairs parted by blanks. With "=" turned into a blank, the
    // values stand at the odd places 1 to 9, which holds only while no value contains either
    // character.
    const QStringList words = QString::fromStdString(command("database").at(0)).replace('=', ' ').split(' ');
    return {words.value(1), words.value(3).toInt(), words.value(5), words.value(7), words.value(9)};
}

Connection& RunningExchange::database() {
    return m_database ? *m_database : m_database.emplace(login());
}

void RunningExchange::execute(const QString& sql) {
    database().run(sql);
}

Lines RunningExchange::rows(const QString& columns, const QString& from) {
    // concat_ws leaves out nulls without a placeholder, so a missing value shifts the rest to the
    // left. Where that matters, a query adds a literal as a marker.
    return toLines(database().run("select concat_ws(' ', " + columns + ") from " + from));
}

} // namespace kob::exchange::test
