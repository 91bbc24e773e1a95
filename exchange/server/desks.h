#pragma once

#include <QHostAddress>
#include <QList>
#include <QUdpSocket>

#include <array>

#include "store/connection.h"

namespace kob::exchange {

/// The server takes records on these over TCP; the desks hear datagrams on the same numbers.
using Ports = std::array<quint16, 3>;
inline constexpr int kNoticePort = 1;

/// Who is signed in where, as the market's table practice.desks says; the dealing functions sign desks in and out.
/// Each use reads the table again. While the market is out of reach, the last reading stands in for it, since nobody
/// can change the table meanwhile.
class Desks {
public:
    Desks(Connection& database, const QHostAddress& serverAddress, const Ports& ports);

    /// Each is "ADDRESS USER [MARKET]".
    QStringList describe();

    /// To every desk, or to those of one user. A datagram travels in the desks' code page; one that holds a character
    /// outside it is refused.
    void send(const QString& datagram, int portIndex, const QString& user = {});

    /// Sends what the database has announced: each is "PORT_INDEX DATAGRAM [USER|@ADDRESS]". It comes after a commit,
    /// so it throws nothing: when the table cannot be read, the last reading stands in for it, and a datagram outside
    /// the code page is left unsent with a warning.
    void deliver(const QStringList& announcements);

    /// Reads the table, or keeps the last reading when the market is out of reach.
    void read();

private:
    struct Seat {
        QHostAddress address;
        QString user;
        QString market;
    };

    void write(const QByteArray& datagram, int portIndex, const QString& target);

    Connection& m_database;
    Ports m_ports;
    QUdpSocket m_socket;
    QList<Seat> m_seats;
};

} // namespace kob::exchange
