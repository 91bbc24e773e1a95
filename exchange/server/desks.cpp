/*
 * Sends datagrams to the signed-in desks from one UDP socket bound to the server's address.
 * Reading the table fills m_seats, and writing picks the receivers from it, so a reading comes
 * before each sending. An operator's datagram that cannot be encoded is thrown back, while an
 * announced one is only warned about.
 */
#include "server/desks.h"

#include <QNetworkProxy>

#include <algorithm>

#include "platform/base/code_page.h"
#include "platform/base/error.h"

namespace kob::exchange {
namespace {

/// Nothing when the datagram holds a character outside the desks' code page.
std::optional<QByteArray> inCodePage(const QString& datagram) {
    try {
        return toCodePage(datagram);
    } catch (const Error&) {
        return std::nullopt;
    }
}

} // namespace

Desks::Desks(Connection& database, const QHostAddress& serverAddress, const Ports& ports)
    : m_database(database), m_ports(ports) {
    m_socket.setProxy(QNetworkProxy::NoProxy);
    // The desks obey only the server's address. The system may offer one of their own port numbers: ask again.
    do {
        // A bound socket cannot be bound again, so each round closes it first; bind is given no
        // port, which leaves the choice to the system.
        m_socket.close();
        if (!m_socket.bind(serverAddress)) {
            throw Failure("cannot send from " + serverAddress.toString() + ": " + m_socket.errorString());
        }
    } while (std::ranges::count(ports, m_socket.localPort()) != 0);
}

void Desks::read() {
    QStringList rows;
    try {
        // concat_ws skips a null market, so such a row ends after the user and its third section
        // reads as empty.
        rows = m_database.run(
            "select concat_ws(e'\\t', host(address), user_code, market) from practice.desks order by address");
    } catch (const SqlFailure& failure) {
        if (!failure.isOutOfReach()) {
            throw;
        }
        return;
    }
    // Cleared only once the query has succeeded, which is what leaves the last reading in place
    // after a failure.
    m_seats.clear();
    for (const QString& row : rows) {
        m_seats.append({QHostAddress(row.section('\t', 0, 0)), row.section('\t', 1, 1), row.section('\t', 2)});
    }
}

QStringList Desks::describe() {
    read();
    QStringList lines;
    for (const Seat& seat : m_seats) {
        lines << QStringList{seat.address.toString(), seat.user, seat.market}.join(' ').trimmed();
    }
    return lines;
}

void Desks::send(const QString& datagram, int portIndex, const QString& user) {
    // Encoded before anything is sent, so a refused datagram reaches no desk at all.
    const std::optional<QByteArray> bytes = inCodePage(datagram);
    if (!bytes) {
        throw Failure("the datagram \"" + datagram + "\" holds a character outside the desks' code page");
    }
    read();
    write(*bytes, portIndex, user);
}

void Desks::deliver(const QStringList& announcements) {
    if (announcements.isEmpty()) {
        return;
    }
    try {
        read();
    } catch (const Failure& failure) {
        // What was announced is committed, and its record or command is answered all the same.
        qWarning("kob-exchange: the desks are told from the last reading, since the table cannot be read: %s",
                 failure.what());
    }
    for (const QString& announcement : announcements) {
        // "1 TEXT ana" sends TEXT to the desks of ana on the port with index 1. Blanks separate
        // the parts, so a datagram that is announced can hold none.
        const QString datagram = announcement.section(' ', 1, 1);
        if (const std::optional<QByteArray> bytes = inCodePage(datagram)) {
            write(*bytes, announcement.section(' ', 0, 0).toInt(), announcement.section(' ', 2));
        } else {
            qWarning(
                "kob-exchange: the datagram \"%s\" holds a character outside the desks' code page, and is not sent",
                qPrintable(datagram));
        }
    }
}

// The index must be 0 to 2, since at throws beyond the array. An "@ADDRESS" target needs no seat,
// so it also reaches a desk that the table does not list, such as one just signed out. A user
// signed in at two addresses gets the datagram at both.
void Desks::write(const QByteArray& datagram, int portIndex, const QString& target) {
    if (target.startsWith('@')) {
        m_socket.writeDatagram(datagram, QHostAddress(target.mid(1)), m_ports.at(portIndex));
        return;
    }
    for (const Seat& seat : m_seats) {
        if (target.isEmpty() || target == seat.user) {
            m_socket.writeDatagram(datagram, seat.address, m_ports.at(portIndex));
        }
    }
}

} // namespace kob::exchange
