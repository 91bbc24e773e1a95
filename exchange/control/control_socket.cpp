/*
 * Carries operator commands between two processes over a local socket, one line for each message.
 * On the client's side ask sends the words, waits for the ready line, says go and waits for the
 * answer. On the server's side a ControlSocket holds the latest request of a connection and calls
 * its handler only on go. A Failure from the handler crosses as text and is thrown again in the
 * client.
 */
#include "control/control_socket.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>

#include <iostream>
#include <optional>

#include <poll.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "failure.h"

namespace kob::exchange {
namespace {

// Bounds each wait for a connection, and in endServer also the wait for the ready line and for the
// server's end.
constexpr int kPatienceMs = 30'000;
/// A command that takes longer has most likely met a stalled database.
constexpr int kQuickMs = 2'000;
// Both sides compare whole lines, and readLine keeps the line break, so it is part of these
// constants.
constexpr char kReady[] = "{\"ready\":true}\n";
constexpr char kGo[] = "go\n";

// JSON escapes line breaks inside strings and the compact form adds none, so the one appended here
// is the only one and ends the message.
QByteArray line(const QJsonDocument& document) {
    return document.toJson(QJsonDocument::Compact) + '\n';
}

/// Nothing when none came in time, or the socket was closed. A patience of -1 waits as long as the socket lives.
std::optional<QByteArray> nextLine(QLocalSocket& socket, int patienceMs) {
    // One deadline spans all the reads, so a line that arrives in pieces does not start the
    // patience afresh. For -1 the timer never expires and remainingTime gives -1 again, which Qt
    // takes as no limit.
    const QDeadlineTimer deadline(patienceMs);
    while (!socket.canReadLine()) {
        if (!socket.waitForReadyRead(static_cast<int>(deadline.remainingTime()))) {
            return std::nullopt;
        }
    }
    return socket.readLine();
}

QStringList ask(QLocalSocket& socket, const QStringList& words, int patienceMs) {
    socket.write(line(QJsonDocument(QJsonArray::fromStringList(words))));
    socket.flush();
    // Without "go" the server never starts the command, so a client that gives up here leaves nothing undone.
    if (nextLine(socket, patienceMs) != kReady) {
        throw Failure("the exchange does not answer; the command is dropped");
    }
    socket.write(kGo);
    socket.flush();
    std::optional<QByteArray> answered = nextLine(socket, kQuickMs);
    // nextLine gives nothing both for a timeout and for a closed socket, and the state tells them
    // apart. Once "go" is sent the command cannot be withdrawn, so a live connection is waited on
    // without limit.
    if (!answered && socket.state() == QLocalSocket::ConnectedState) {
        std::cerr << "kob-exchange: the exchange has taken the command and waits for its database\n" << std::flush;
        answered = nextLine(socket, -1);
    }
    if (!answered) {
        throw Failure("the exchange ended before it answered; the command may have been done");
    }
    const QJsonDocument answer = QJsonDocument::fromJson(*answered);
    if (!answer["ok"].toBool()) {
        throw Failure(answer["error"].toString());
    }
    return answer["lines"].toVariant().toStringList();
}

/// A descriptor that turns readable when the process at the other end has ended.
int watchPeer(const QLocalSocket& socket) {
    ucred peer{};
    socklen_t size = sizeof peer;
    // For the connecting side, Linux reports the process that called listen on the socket.
    getsockopt(static_cast<int>(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &peer, &size);
    // The descriptor stays bound to that process even if its number is used again. It is -1 where
    // the system cannot give one, which endServer allows for.
    return static_cast<int>(syscall(SYS_pidfd_open, peer.pid, 0));
}

} // namespace

ControlSocket::ControlSocket(const QString& path, Handler handler) : m_handler(std::move(handler)) {
    // A socket file left by an ended server would make listen fail. It is removed without asking
    // whether anyone still serves it, so the caller has to know that the path is free.
    QLocalServer::removeServer(path);
    // Has to come before listen, which applies the access rights as it creates the socket.
    m_listener.setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_listener.listen(path)) {
        throw Failure("cannot listen on " + path + ": " + m_listener.errorString());
    }
    QObject::connect(&m_listener, &QLocalServer::newConnection, [this] {
        while (QLocalSocket* socket = m_listener.nextPendingConnection()) {
            QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            // The lambda owns pending, so each connection has its own waiting request, and mutable
            // lets converse change it.
            QObject::connect(
                socket, &QLocalSocket::readyRead,
                [this, socket, pending = std::optional<QByteArray>()]() mutable { converse(*socket, pending); });
        }
    });
}

void ControlSocket::converse(QLocalSocket& socket, std::optional<QByteArray>& pending) const {
    // One signal may bring several lines or part of one; an unfinished line stays in the socket's
    // buffer until the next signal.
    while (socket.canReadLine()) {
        const QByteArray request = socket.readLine();
        if (pending && request == kGo) {
            socket.write(answer(*pending));
            // Emptied after the run, so a repeated "go" does not do the same command twice.
            pending.reset();
        } else {
            pending = request;
            socket.write(kReady);
        }
        // Before the next line, whose command may wait long for the database.
        socket.flush();
    }
}

QByteArray ControlSocket::answer(const QByteArray& request) const {
    try {
        // A line that is no JSON array becomes an empty list of words, and the handler decides
        // what to say to that.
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

QStringList ask(const QString& path, const QStringList& words, std::chrono::milliseconds patience) {
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(kPatienceMs)) {
        throw Failure("the exchange is not running");
    }
    return ask(socket, words, static_cast<int>(patience.count()));
}

void endServer(const QString& path) {
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(kPatienceMs)) {
        QLocalServer::removeServer(path);
        return;
    }
    // Taken before "quit" is sent, while the server is still there to be identified.
    pollfd ended{.fd = watchPeer(socket), .events = POLLIN};
    ask(socket, {"quit"}, kPatienceMs);
    // Without a process descriptor, the closing of the connection is the nearest sign that the
    // server has ended.
    if (ended.fd < 0) {
        socket.waitForDisconnected(kPatienceMs);
        return;
    }
    // Waits for the end of the process itself, which may come later than its answer to "quit".
    poll(&ended, 1, kPatienceMs);
    close(ended.fd);
}

} // namespace kob::exchange
