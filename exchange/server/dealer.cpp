/*
 * Turns a record into one call of a function in the practice schema and its outcome into the
 * return code for the desk. Orders, signals and auctions pass on as JSON with the sender's
 * address, while session records are first taken apart into plain arguments. Both ways end in
 * call, which tells the desks only after the database has accepted the change.
 */
#include "server/dealer.h"

#include <QJsonDocument>

#include "server/record_fields.h"

namespace kob::exchange {
namespace {

enum SessionOperation { kSignIn = 1, kLeaveProgram = 5, kEnterMarket = 30, kLeaveMarket = 31 };

} // namespace

std::int16_t Dealer::take(const wire::Request& request, const QHostAddress& from) {
    const auto fields = readFields(request);
    if (!fields) {
        return kMalformed;
    }
    const QString json = QJsonDocument(*fields).toJson(QJsonDocument::Compact);
    const QString sender = QHostAddress(from.toIPv4Address()).toString();
    switch (request.kind) {
        case wire::Kind::Session:
            return takeSession(request.operation, *fields);
        case wire::Kind::Order:
            return call("take_order", {json, sender});
        case wire::Kind::Signal:
            return call("take_signal", {json, sender});
        case wire::Kind::Auction:
            return call("take_auction", {json, sender});
    }
    return kMalformed;
}

std::int16_t Dealer::takeSession(int operation, const QJsonObject& fields) {
    const QString user = fields["codusu"].toString();
    const QString market = operation == kEnterMarket ? fields["tipmer"].toString() : QString();
    const QHostAddress address(fields["numipe"].toString());
    // The seat's address comes from the record itself here, not from the connection. A blank or
    // unwritten numipe reads as an empty text, which is no IPv4 address.
    if (address.protocol() != QHostAddress::IPv4Protocol ||
        (operation == kEnterMarket && market != "O" && market != "R")) {
        return kMalformed;
    }
    switch (operation) {
        case kSignIn:
            return call("sign_in", {address.toString(), user});
        case kEnterMarket:
            return call("enter_market", {address.toString(), user, market});
        case kLeaveMarket:
            return call("leave_market", {address.toString(), user});
        case kLeaveProgram:
            return call("sign_out", {address.toString()});
        default:
            return kMalformed;
    }
}

std::int16_t Dealer::call(const QString& function, const QStringList& arguments) {
    QStringList placeholders;
    for (qsizetype i = 1; i <= arguments.size(); ++i) {
        placeholders << '$' + QString::number(i);
    }
    try {
        // Two arguments give "select practice.take_order($1, $2)"; the values travel apart from
        // the statement and need no quoting.
        m_database.run(QString("select practice.%1(%2)").arg(function, placeholders.join(", ")), arguments);
    } catch (const SqlFailure& failure) {
        // The dealing functions refuse a record by raising a state whose last three characters are
        // the return code: KB037 becomes 37.
        if (failure.state.startsWith("KB")) {
            return failure.state.mid(2).toShort();
        }
        if (failure.isOutOfReach()) {
            return kUnavailable;
        }
        qWarning("kob-exchange: %s failed: %s", qPrintable(function), failure.what());
        return kMalformed;
    }
    m_desks.deliver(m_database.takeNotifications());
    return kAccepted;
}

} // namespace kob::exchange
