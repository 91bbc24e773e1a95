#include "control/control_socket.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>

#include <poll.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "failure.h"

namespace kob::exchange {
namespace {

constexpr int kPatienceMs = 30'000;

QByteArray line(const QJsonDocument& document) {
    return document.toJson(QJsonDocument::Compact) + '\n';
}

QStringList ask(QLocalSocket& socket, const QStringList& words) {
    socket.write(line(QJsonDocument(QJsonArray::fromStringList(words))));
    while (!socket.canReadLine()) {
        if (!socket.waitForReadyRead(kPatienceMs)) {
            throw Failure("the exchange does not answer");
        }
    }
    const QJsonDocument answer = QJsonDocument::fromJson(socket.readLine());
    if (!answer["ok"].toBool()) {
        throw Failure(answer["error"].toString());
    }
    return answer["lines"].toVariant().toStringList();
}

/// A descriptor that turns readable when the process at the other end has ended.
int watchPeer(const QLocalSocket& socket) {
    ucred peer{};
    socklen_t size = sizeof peer;
    getsockopt(static_cast<int>(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &peer, &size);
    return static_cast<int>(syscall(SYS_pidfd_open, peer.pid, 0));
}

} // namespace

ControlSocket::ControlSocket(const QString& path, Handler handler) : m_handler(std::move(handler)) {
    QLocalServer::removeServer(path);
    m_listener.setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_listener.listen(path)) {
        throw Failure("cannot listen on " + path + ": " + m_listener.errorString());
    }
    QObject::connect(&m_listener, &QLocalServer::newConnection, [this] {
        while (QLocalSocket* socket = m_listener.nextPendingConnection()) {
            QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            QObject::connect(socket, &QLocalSocket::readyRead, [this, socket] {
                while (socket->canReadLine()) {
                    socket->write(answer(socket->readLine()));
                }
                socket->flush();
            });
        }
    });
}

QByteArray ControlSocket::answer(const QByteArray& request) const {
    try {
        const QStringList lines = m_handler(QJsonDocument::fromJson(request).toVariant().toStringList());
        return line(QJsonDocument({{"ok", true}, {"lines", QJsonArray::fromStringList(lines)}}));
    } catch (const Failure& failure) {
        return line(QJsonDocument({{"ok", false}, {"error", failure.what()}}));
    }
}

bool isServed(const QString& path) {
    QLocalSocket socket;
    socket.connectToServer(path);
    return socket.waitForConnected(kPatienceMs);
}

QStringList ask(const QString& path, const QStringList& words) {
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(kPatienceMs)) {
        throw Failure("the exchange is not running");
    }
    return ask(socket, words);
}

void endServer(const QString& path) {
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(kPatienceMs)) {
        QLocalServer::removeServer(path);
        return;
    }
    pollfd ended{.fd = watchPeer(socket), .events = POLLIN};
    ask(socket, {"quit"});
    if (ended.fd < 0) {
        socket.waitForDisconnected(kPatienceMs);
        return;
    }
    poll(&ended, 1, kPatienceMs);
    close(ended.fd);
}

} // namespace kob::exchange
