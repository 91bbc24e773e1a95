#pragma once

#include <QStringList>

#include <memory>

#include <libpq-fe.h>

#include "failure.h"

namespace kob::exchange {

struct Login {
    QString host;
    int port = 0;
    QString database;
    QString user;
    QString password;

    QString conninfo() const;
};

class SqlFailure : public Failure {
public:
    SqlFailure(const QString& message, const QString& state) : Failure(message), state(state) {}

    /// The database could not be reached, or is being taken down (class 57).
    bool isOutOfReach() const { return state.isEmpty() || state.startsWith("57"); }

    QString state; ///< The SQLSTATE; empty when the database could not be reached.
};

/// A connection that opens on first use, and again after it was lost.
class Connection {
public:
    /// The greeting is run on every new connection.
    explicit Connection(Login login, QString greeting = {});

    const Login& login() const { return m_login; }

    /// The first column of the result. Without parameters the text may hold several statements.
    QStringList run(const QString& sql, const QStringList& parameters = {});

    /// What this connection's own committed statements have notified since the last call.
    QStringList takeNotifications();

    void close() { m_connection.reset(); }

private:
    bool isAlive() const;
    void open();

    Login m_login;
    QString m_greeting;
    std::unique_ptr<PGconn, decltype(&PQfinish)> m_connection{nullptr, PQfinish};
};

} // namespace kob::exchange
