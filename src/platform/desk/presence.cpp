/*
 * Publishes this process's window captions in a file named after its process number and listens on
 * a local socket named the same way. Readers need only the number to find both. Each change of
 * captions rewrites the file, and each line received on the socket is passed to the desktop as the
 * caption to raise.
 */
#include "platform/desk/presence.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocalSocket>

namespace kob::desk {
namespace {

QString captionsFile(const QString& deskFolder, qint64 pid) {
    return QString("%1/windows.%2").arg(deskFolder).arg(pid);
}

QString socketName(qint64 pid) {
    return QString("kob-windows-%1").arg(pid);
}

void removeFilesOfEndedCopies(const QString& deskFolder) {
    for (const QFileInfo& file : QDir(deskFolder).entryInfoList({"windows.*"}, QDir::Files)) {
        // The number is the file's suffix: `windows.812` stays while `/proc/812` exists.
        if (!QFileInfo::exists("/proc/" + file.suffix())) {
            QFile::remove(file.filePath());
        }
    }
}

} // namespace

Presence::Presence(const QString& deskFolder, ui::Desktop& desktop)
    : path_(captionsFile(deskFolder, QCoreApplication::applicationPid())), desktop_(desktop) {
    removeFilesOfEndedCopies(deskFolder);
    // Must be set before `listen`, and `raise` must set the same option, or the two would use
    // different names. An abstract name leaves no socket file behind.
    server_.setSocketOptions(QLocalServer::AbstractNamespaceOption);
    server_.listen(socketName(QCoreApplication::applicationPid()));
    QObject::connect(&server_, &QLocalServer::newConnection, &server_, [this] { serve(); });
    desktop_.onCaptionsChanged = [this] { publish(); };
    publish();
}

Presence::~Presence() {
    // The callback holds `this`, and the desktop is only referred to, so it may live on after this
    // object.
    desktop_.onCaptionsChanged = {};
    QFile::remove(path_);
}

QStringList Presence::captionsOf(const QString& deskFolder, int pid) {
    QFile file(captionsFile(deskFolder, pid));
    if (pid == QCoreApplication::applicationPid() || !file.open(QFile::ReadOnly)) {
        return {};
    }
    return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
}

void Presence::raise(int pid, const QString& caption) {
    QLocalSocket socket;
    socket.setSocketOptions(QLocalSocket::AbstractNamespaceOption);
    socket.connectToServer(socketName(pid));
    // Each wait is bounded, so a process that does not answer delays the caller by about a second
    // at most.
    if (socket.waitForConnected(500)) {
        socket.write(caption.toUtf8() + '\n');
        socket.waitForBytesWritten(500);
    }
}

void Presence::publish() const {
    const QString draft = path_ + ".new";
    if (QFile file(draft); file.open(QFile::WriteOnly) && file.write(desktop_.captions().join('\n').toUtf8()) >= 0) {
        file.close();
        // Renaming replaces the old file in one step, so a reader finds either the old captions or
        // the new ones, never half a list. Closing first flushes the draft.
        std::rename(QFile::encodeName(draft).constData(), QFile::encodeName(path_).constData());
    }
}

void Presence::serve() {
    while (QLocalSocket* caller = server_.nextPendingConnection()) {
        // A request has to fit in this buffer with its line end; a longer one never forms a
        // complete line and is not acted on.
        caller->setReadBufferSize(1024);
        QObject::connect(caller, &QLocalSocket::disconnected, caller, &QObject::deleteLater);
        QObject::connect(caller, &QLocalSocket::readyRead, caller, [this, caller] {
            if (caller->canReadLine()) {
                desktop_.raise(QString::fromUtf8(caller->readLine()).chopped(1));
            }
        });
    }
}

} // namespace kob::desk
