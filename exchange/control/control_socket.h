#pragma once

#include <QLocalServer>
#include <QStringList>

#include <chrono>
#include <functional>
#include <optional>

/// The operator's way into a running server. A request is one line, a JSON array of words. The server answers it at
/// once with {"ready":true}, and starts the command only when the client then says "go"; any other line is the next
/// request, and the one before it is dropped. The answer is one line, {"ok":true,"lines":[...]} or
/// {"ok":false,"error":"..."}.
namespace kob::exchange {

class ControlSocket {
public:
    using Handler = std::function<QStringList(const QStringList& words)>;

    ControlSocket(const QString& path, Handler handler);

private:
    void converse(QLocalSocket& socket, std::optional<QByteArray>& pending) const;
    QByteArray answer(const QByteArray& request) const;

    Handler m_handler;
    QLocalServer m_listener;
};

bool isServed(const QString& path);

/// Sends one command and gives its lines; its error is thrown as a Failure. A server that has not come to the command
/// within the patience never does it. Once it has, the answer is awaited as long as it takes, with a note on standard
/// error when that is long.
QStringList ask(const QString& path, const QStringList& words, std::chrono::milliseconds patience);

/// Ends the server behind a socket and waits until it is gone. A socket that nobody serves is removed.
void endServer(const QString& path);

} // namespace kob::exchange
