// Ckob, the connection checker: tries the dealing server at intervals, and notes each change in the desk's "ckob.log".

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QNetworkProxy>
#include <QTcpSocket>
#include <QThread>

#include "platform/base/format.h"

namespace {

bool answers(const QString& address, quint16 port, int milliseconds) {
    QTcpSocket socket;
    socket.setProxy(QNetworkProxy::NoProxy);
    socket.connectToHost(address, port);
    return socket.waitForConnected(milliseconds);
}

void report(const QString& folder, const QString& text) {
    if (QFile log(folder + "/ckob.log"); log.open(QFile::Append)) {
        log.write((kob::formatDateTime(QDateTime::currentDateTime()) + " : " + text + '\n').toUtf8());
    }
}

} // namespace

int main(int argc, char* argv[]) {
    const QCoreApplication application(argc, argv);
    const QStringList target = QCoreApplication::arguments().value(1).split(',');
    const quint16 port = target.value(1).toUShort();
    const int interval = target.value(2).toInt();
    // The desk's folder is on the command line, so that one desk's checker can be told from another's.
    const QString folder = QCoreApplication::arguments().value(2);
    if (argc != 3 || target.size() != 3 || port == 0 || interval <= 0 || folder.isEmpty()) {
        qCritical("usage: Ckob ADDRESS,PORT,MILLISECONDS DESK_FOLDER");
        return EXIT_FAILURE;
    }
    for (std::optional<bool> reported;; QThread::msleep(interval)) {
        if (const bool connected = answers(target[0], port, interval); connected != reported) {
            report(folder, (connected ? "Hay conexión con el servidor " : "No hay conexión con el servidor ") +
                               target[0] + ':' + target[1]);
            reported = connected;
        }
    }
}
