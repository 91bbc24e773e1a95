#pragma once

#include <QJsonObject>

#include "platform/link/wire.h"
#include "server/desks.h"
#include "store/connection.h"

namespace kob::exchange {

/// The return codes that the server gives by itself; the dealing functions in sql/dealing give the others.
enum ReturnCode : std::int16_t { kAccepted = 1, kUnavailable = 5, kMalformed = 37 };

/// Acts on a record: changes the rows, commits, then tells the desks. Signing a desk in or out is such a change.
class Dealer {
public:
    Dealer(Connection& database, Desks& desks) : m_database(database), m_desks(desks) {}

    /// `from` is the address of the desk that sent it, by which an order, a signal or an auction record finds its seat.
    std::int16_t take(const wire::Request& request, const QHostAddress& from);

private:
    std::int16_t takeSession(int operation, const QJsonObject& fields);
    std::int16_t call(const QString& function, const QStringList& arguments);

    Connection& m_database;
    Desks& m_desks;
};

} // namespace kob::exchange
