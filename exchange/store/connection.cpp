/*
 * Sends SQL over a single libpq connection that is opened when a statement needs it. Before each
 * statement run() checks the link, and open() replaces a missing or lost one and repeats the
 * greeting, so session state set outside the greeting does not survive a reconnect. A failed
 * statement is thrown, not retried. takeNotifications() then collects what the statements left
 * queued in the same connection.
 */
#include "store/connection.h"

#include <vector>

namespace kob::exchange {

QString Login::conninfo() const {
    // The values go in unquoted, so none may be empty or hold a space. All five are filled in one
    // pass, which leaves a "%1" inside a password as it is.
    return QString("host=%1 port=%2 dbname=%3 user=%4 password=%5")
        .arg(host, QString::number(port), database, user, password);
}

Connection::Connection(Login login, QString greeting) : m_login(std::move(login)), m_greeting(std::move(greeting)) {}

bool Connection::isAlive() const {
    // A backend that was ended leaves its farewell, and behind that the end of the stream.
    return m_connection && PQconsumeInput(m_connection.get()) && PQconsumeInput(m_connection.get());
}

void Connection::open() {
    const QString options = " connect_timeout=10 client_encoding=UTF8 sslmode=disable gssencmode=disable";
    m_connection.reset(PQconnectdb((m_login.conninfo() + options).toUtf8()));
    if (PQstatus(m_connection.get()) != CONNECTION_OK) {
        // Copied before close(), which frees the connection that owns the message.
        const QString reason = PQerrorMessage(m_connection.get());
        close();
        // The empty state is what makes isOutOfReach() true.
        throw SqlFailure(reason, {});
    }
    PQsetNoticeProcessor(
        m_connection.get(), [](void*, const char*) {}, nullptr);
    if (!m_greeting.isEmpty()) {
        run(m_greeting);
    }
}

QStringList Connection::run(const QString& sql, const QStringList& parameters) {
    if (!isAlive()) {
        open();
    }
    // Owns the bytes that values points into, so it must live until the statement has run.
    QByteArrayList encoded;
    std::vector<const char*> values;
    for (const QString& parameter : parameters) {
        values.push_back(encoded.emplace_back(parameter.toUtf8()).constData());
    }
    PGconn* connection = m_connection.get();
    const std::unique_ptr<PGresult, decltype(&PQclear)> result(
        values.empty() ? PQexec(connection, sql.toUtf8())
                       : PQexecParams(connection, sql.toUtf8(), static_cast<int>(values.size()), nullptr, values.data(),
                                      nullptr, nullptr, 0),
        PQclear);

    const ExecStatusType status = PQresultStatus(result.get());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        // A failure without a server report, such as a lost link, has neither this field nor a
        // SQLSTATE, so libpq's own message stands in.
        const char* message = PQresultErrorField(result.get(), PG_DIAG_MESSAGE_PRIMARY);
        throw SqlFailure(message ? message : PQerrorMessage(connection),
                         PQresultErrorField(result.get(), PG_DIAG_SQLSTATE));
    }
    QStringList column;
    for (int row = 0; row < PQntuples(result.get()); ++row) {
        column << PQgetvalue(result.get(), row, 0);
    }
    return column;
}

QStringList Connection::takeNotifications() {
    QStringList payloads;
    while (PGnotify* notification = PQnotifies(m_connection.get())) {
        // Notifications from other sessions are discarded, but still have to be freed.
        if (notification->be_pid == PQbackendPID(m_connection.get())) {
            payloads << notification->extra;
        }
        PQfreemem(notification);
    }
    return payloads;
}

} // namespace kob::exchange
