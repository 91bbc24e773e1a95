#pragma once

#include <QLocalServer>
#include <QStringList>

#include <functional>

/// The operator's way into a running server. A request is one line, a JSON array of words; its answer is one line,
/// {"ok":true,"lines":[...]} or {"ok":false,"error":"..."}.
namespace kob::exchange {

class ControlSocket {
public:
    using Handler = std::function<QStringList(const QStringList& words)>;

    ControlSocket(const QString& path, Handler handler);

private:
    QByteArray answer(const QByteArray& request) const;

    Handler m_handler;
    QLocalServer m_listener;
};

bool isServed(const QString& path);

/// Sends one command and gives its lines; its error is thrown as a Failure.
QStringList ask(const QString& path, const QStringList& words);

/// Ends the server behind a socket and waits until it is gone. A socket that nobody serves is removed.
void endServer(const QString& path);

} // namespace kob::exchange
