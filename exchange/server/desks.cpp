#include "server/desks.h"

#include <QNetworkProxy>

#include <algorithm>

#include "failure.h"

namespace kob::exchange {

Desks::Desks(const QHostAddress& serverAddress, const Ports& ports) : m_ports(ports) {
    m_socket.setProxy(QNetworkProxy::NoProxy);
    // The desks obey only the server's address. The system may offer one of their own port numbers: ask again.
    do {
        m_socket.close();
        if (!m_socket.bind(serverAddress)) {
            throw Failure("cannot send from " + serverAddress.toString() + ": " + m_socket.errorString());
        }
    } while (std::ranges::count(ports, m_socket.localPort()) != 0);
}

void Desks::seat(const QHostAddress& address, const QString& user, const QString& market) {
    m_seats[address.toIPv4Address()] = {user, market};
}

void Desks::leave(const QHostAddress& address) {
    m_seats.remove(address.toIPv4Address());
}

QStringList Desks::describe() const {
    QStringList lines;
    for (const auto& [address, seat] : m_seats.asKeyValueRange()) {
        lines << QStringList{QHostAddress(address).toString(), seat.user, seat.market}.join(' ').trimmed();
    }
    return lines;
}

void Desks::send(const QByteArray& datagram, int portIndex, const QString& user) {
    for (const auto& [address, seat] : m_seats.asKeyValueRange()) {
        if (user.isEmpty() || user == seat.user) {
            m_socket.writeDatagram(datagram, QHostAddress(address), m_ports.at(portIndex));
        }
    }
}

void Desks::deliver(const QStringList& announcements) {
    for (const QString& announcement : announcements) {
        send(announcement.section(' ', 1, 1).toLatin1(), announcement.section(' ', 0, 0).toInt(),
             announcement.section(' ', 2));
    }
}

} // namespace kob::exchange
