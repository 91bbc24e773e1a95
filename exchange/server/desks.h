#pragma once

#include <QHostAddress>
#include <QMap>
#include <QUdpSocket>

#include <array>

namespace kob::exchange {

/// The server takes records on these over TCP; the desks hear datagrams on the same numbers.
using Ports = std::array<quint16, 3>;
inline constexpr int kNoticePort = 1;

/// Who is signed in where. A desk is its address, so one that vanished is replaced when it signs in again.
class Desks {
public:
    Desks(const QHostAddress& serverAddress, const Ports& ports);

    /// The market is "O", "R", or empty while the desk is in neither.
    void seat(const QHostAddress& address, const QString& user, const QString& market);
    void leave(const QHostAddress& address);
    QStringList describe() const;

    /// To every desk, or to those of one user.
    void send(const QByteArray& datagram, int portIndex, const QString& user = {});

    /// Sends what the database has announced: each is "PORT_INDEX DATAGRAM [USER]".
    void deliver(const QStringList& announcements);

private:
    struct Seat {
        QString user;
        QString market;
    };

    Ports m_ports;
    QUdpSocket m_socket;
    QMap<quint32, Seat> m_seats;
};

} // namespace kob::exchange
