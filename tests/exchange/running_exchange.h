#pragma once

#include <QProcess>
#include <QTcpSocket>
#include <QUdpSocket>

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <gmock/gmock.h>

#include "requests.h"
#include "store/connection.h"

namespace kob::exchange::test {

using Lines = std::vector<std::string>;

/// The values of a desk's kob.ini by their names, whatever their sections.
QMap<QString, QString> readSettings(const QString& path);

/// The sockets of a desk.
class Desk {
public:
    Desk(const QString& address, const QString& server);

    /// What has come to a port since the last call. The server sends before it replies, so there is no wait.
    Lines heard(int portIndex = 1);

    const std::string address;

private:
    QHostAddress m_server;
    std::array<QUdpSocket, 3> m_sockets;
};

/// A scratch exchange as a process of its own, on a loopback network of its own.
class RunningExchange : public testing::Test {
protected:
    struct Outcome {
        int status = 0;
        std::string output;
        std::string error;
    };

    /// The server's standard error is the test's, unless a test changes the channel mode before it starts.
    RunningExchange();

    void SetUp() override { start({"serve", "--scratch"}); }
    void TearDown() override;

    void start(const QStringList& words);
    QString address(int host = 1) const;
    /// The operator's program with those words, after the home and the address.
    std::unique_ptr<QProcess> startProgram(const QStringList& words) const;
    static Outcome outcomeOf(QProcess& process);
    Outcome runProgram(const QStringList& words) const;

    /// An operator's command, which must succeed.
    Lines command(const QString& words) const;

    /// A desk at that host, signed in.
    Desk& desk(const QString& user, int host = 2);
    /// Signs each user in at an address of its own, where no desk listens, so that the records that the test sends in
    /// its name come from a seated desk.
    void seat(const QStringList& users);

    /// From `from`, when it is given, as a desk's dealing library connects from the desk's address.
    std::unique_ptr<QTcpSocket> connect(int port = 52121, const QString& from = {}) const;
    static std::optional<int> replyOn(QTcpSocket& socket, int patienceMs = 20'000);
    /// An order, a signal or an auction record leaves from the desk at which the test last signed its user in, as
    /// from that desk; a session record, which names its desk, from anywhere.
    std::optional<int> send(const wire::Request& request, int port = 52121) const;
    std::optional<int> sendFrom(const QString& from, const wire::Request& request, int port = 52121) const;
    /// The address of that desk, or nothing.
    QString seatOf(const QString& user) const;
    std::optional<int> order(const Fields& fields) const { return send(orderRecord(fields)); }

    Login login() const;
    void execute(const QString& sql);

    /// The rows of a query, each with its values that are not null joined by blanks.
    Lines rows(const QString& columns, const QString& from);

    static QString sharedHome();

    QString m_home = sharedHome();
    QProcess m_server;
    QString m_controlSocket;

private:
    Connection& database();

    std::optional<Connection> m_database;
    mutable std::map<QString, QString> m_deskOf;
    std::vector<std::unique_ptr<Desk>> m_desks;
    int m_seats = 0;
};

} // namespace kob::exchange::test
