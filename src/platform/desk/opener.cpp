#include "platform/desk/opener.h"

#include <QFileInfo>
#include <QProcess>

namespace kob::desk {

bool openWithDesktop(const QString& path) {
    constexpr int kMillisecondsToFail = 700;
    auto opener = std::make_unique<QProcess>();
    opener->setStandardInputFile(QProcess::nullDevice());
    opener->setProcessChannelMode(QProcess::ForwardedChannels);
    // An absolute path cannot be taken for an option or an address.
    opener->start("xdg-open", {QFileInfo(path).absoluteFilePath()});
    if (!opener->waitForStarted()) {
        return false;
    }
    if (opener->waitForFinished(kMillisecondsToFail)) {
        return opener->exitStatus() == QProcess::NormalExit && opener->exitCode() == 0;
    }
    // On some desktops it stays for as long as the program that it started, which must outlive the terminal.
    QProcess* staying = opener.release();
    QObject::connect(staying, &QProcess::finished, staying, &QObject::deleteLater);
    return true;
}

} // namespace kob::desk
