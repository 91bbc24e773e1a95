#pragma once

#include <QQueue>
#include <QTcpServer>

#include <list>

#include "server/dealer.h"

namespace kob::exchange {

/// What the server can be told to do with a record instead of acting on it.
struct ForcedReply {
    enum Kind { Code, Silence, Drop };

    Kind kind = Code;
    std::int16_t code = 0;
};

/// The TCP side of the dealing server. A connection brings one record and takes its reply.
class RecordPort {
public:
    RecordPort(const QHostAddress& address, const Ports& ports, quint16 checkPort, Dealer& dealer);

    /// Every well-framed request so far, as it came.
    const QByteArrayList& received() const { return m_received; }

    void replyNext(ForcedReply reply) { m_forced.enqueue(reply); }

private:
    QTcpServer& listen(const QHostAddress& address, quint16 port);
    void welcome(QTcpSocket* socket);
    bool serve(QTcpSocket* socket);

    Dealer& m_dealer;
    QByteArrayList m_received;
    QQueue<ForcedReply> m_forced;
    std::list<QTcpServer> m_listeners;
};

} // namespace kob::exchange
