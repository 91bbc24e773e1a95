/*
 * Listens on the three record ports and on a check port, which closes each connection as soon as
 * it is accepted. On a record port, the bytes are looked at as they arrive until one request is
 * whole; then the dealer, or a reply forced beforehand, decides the answer. A connection that
 * brings no whole request in time is deleted.
 */
#include "server/record_port.h"

#include <QNetworkProxy>
#include <QTcpSocket>
#include <QTimer>

#include <chrono>

namespace kob::exchange {
namespace {

constexpr int kBacklog = 1024;
// serve never looks at more than this, so the longest request must fit with its header, or it
// would count as incomplete until the time runs out.
constexpr int kReadBuffer = 4096;
constexpr std::chrono::seconds kPatience(10);

void reply(QTcpSocket* socket, std::int16_t code) {
    socket->write(QByteArray::fromStdString(wire::encodeReply(code)));
    // Qt closes the connection only after the waiting bytes are written, so the reply still goes
    // out.
    socket->disconnectFromHost();
}

} // namespace

RecordPort::RecordPort(const QHostAddress& address, const Ports& ports, quint16 checkPort, Dealer& dealer)
    : m_dealer(dealer) {
    for (const quint16 port : ports) {
        QTcpServer& listener = listen(address, port);
        QObject::connect(&listener, &QTcpServer::newConnection, [this, &listener] {
            while (QTcpSocket* socket = listener.nextPendingConnection()) {
                welcome(socket);
            }
        });
    }
    QTcpServer& check = listen(address, checkPort);
    QObject::connect(&check, &QTcpServer::newConnection, [&check] {
        while (QTcpSocket* socket = check.nextPendingConnection()) {
            socket->deleteLater();
        }
    });
}

QTcpServer& RecordPort::listen(const QHostAddress& address, quint16 port) {
    // A list never moves its elements, so the references that the callbacks hold stay good as
    // listeners are added.
    QTcpServer& listener = m_listeners.emplace_back();
    listener.setProxy(QNetworkProxy::NoProxy);
    listener.setListenBacklogSize(kBacklog);
    // QTcpServer reuses the address on Unix, so the connections that an earlier server here closed, and that still
    // wait out their time, do not keep the next one from listening.
    if (!listener.listen(address, port)) {
        throw Failure(QString("cannot listen on %1:%2: %3")
                          .arg(address.toString(), QString::number(port), listener.errorString()));
    }
    // Running out of descriptors pauses a listener for good; they come back as idle connections are dropped.
    QObject::connect(&listener, &QTcpServer::acceptError, [&listener] {
        QTimer::singleShot(std::chrono::seconds(1), &listener, &QTcpServer::resumeAccepting);
    });
    return listener;
}

void RecordPort::welcome(QTcpSocket* socket) {
    socket->setReadBufferSize(kReadBuffer);
    // A child of the socket, so it goes when the socket does.
    auto* waiting = new QTimer(socket);
    waiting->callOnTimeout(socket, &QObject::deleteLater);
    waiting->start(kPatience);
    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    QObject::connect(socket, &QTcpSocket::readyRead, waiting, [this, socket, waiting] {
        // The timer doubles as the mark of an open request: once it is stopped, further bytes on
        // the connection are not taken for a second record.
        if (waiting->isActive() && serve(socket)) {
            waiting->stop();
        }
    });
}

/// False while the request is still incomplete.
bool RecordPort::serve(QTcpSocket* socket) {
    const std::string bytes = socket->peek(kReadBuffer).toStdString();
    const auto size = wire::requestSize(bytes);
    // Without a size, a whole header is awaited first; if there is still none then, the header is
    // malformed and is answered so below.
    if (bytes.size() < size.value_or(wire::kHeaderSize)) {
        return false;
    }
    socket->readAll();
    if (!size) {
        reply(socket, kMalformed);
        return true;
    }
    const std::string request = bytes.substr(0, *size);
    m_received << QByteArray::fromStdString(request);
    // Each forced reply serves one record, in the order given, and the dealer never sees that
    // record. Silence matches neither branch below: nothing is sent, and the connection stays open
    // until the desk closes it.
    if (m_forced.isEmpty()) {
        reply(socket, m_dealer.take(*wire::decode(request), socket->peerAddress()));
    } else if (const ForcedReply forced = m_forced.dequeue(); forced.kind == ForcedReply::Code) {
        reply(socket, forced.code);
    } else if (forced.kind == ForcedReply::Drop) {
        socket->disconnectFromHost();
    }
    return true;
}

} // namespace kob::exchange
