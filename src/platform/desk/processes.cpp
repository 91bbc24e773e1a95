#include "platform/desk/processes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <csignal>
#include <optional>

#include <unistd.h>

namespace kob::desk {
namespace {

QString bareName(const QString& program) {
    const QString name = program.toUpper();
    return name.endsWith(".EXE") ? name.chopped(4) : name;
}

/// Empty for a process that has ended, even if its parent has not collected it yet.
QString executableOf(int pid) {
    return QFile::symLinkTarget(QString("/proc/%1/exe").arg(pid)).remove(" (deleted)");
}

QString deskOf(int pid) {
    QFile environment(QString("/proc/%1/environ").arg(pid));
    const QByteArray prefix = "KOB_DESK=";
    if (environment.open(QFile::ReadOnly)) {
        for (const QByteArray& variable : environment.readAll().split('\0')) {
            if (variable.startsWith(prefix) && variable != prefix) {
                const QDir workingFolder(QString("/proc/%1/cwd").arg(pid));
                return workingFolder.absoluteFilePath(QFile::decodeName(variable.mid(prefix.size())));
            }
        }
    }
    return QFileInfo(executableOf(pid)).path();
}

/// When it started, in ticks of the system's clock since the boot, and its number; nothing once it has gone.
std::optional<std::pair<qint64, int>> startOf(int pid) {
    QFile stat(QString("/proc/%1/stat").arg(pid));
    if (!stat.open(QFile::ReadOnly)) {
        return std::nullopt;
    }
    // The fields after the command's closing parenthesis, from the third on: the start is the twenty-second.
    const QByteArray text = stat.readAll();
    const QByteArrayList fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    constexpr int kStart = 22 - 3;
    bool read = false;
    const qint64 ticks = fields.size() > kStart ? fields[kStart].toLongLong(&read) : 0;
    return read ? std::optional(std::pair{ticks, pid}) : std::nullopt;
}

} // namespace

std::vector<int> processesOf(const QString& deskFolder, const QString& program) {
    const QString desk = QFileInfo(deskFolder).canonicalFilePath();
    std::vector<int> found;
    for (const QFileInfo& entry : QDir("/proc").entryInfoList({"[0-9]*"}, QDir::Dirs)) {
        const int pid = entry.fileName().toInt();
        if (entry.ownerId() == geteuid() && bareName(QFileInfo(executableOf(pid)).fileName()) == bareName(program) &&
            QFileInfo(deskOf(pid)).canonicalFilePath() == desk) {
            found.push_back(pid);
        }
    }
    return found;
}

bool startedBeforeThis(int pid) {
    const auto other = startOf(pid);
    return other && *other < startOf(getpid()).value();
}

bool startProcess(const QString& deskFolder, const QString& path, const QStringList& arguments) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("KOB_DESK", deskFolder);
    QProcess process;
    process.setProgram(path);
    process.setArguments(arguments);
    process.setProcessEnvironment(environment);
    // It outlives this program, and must not hold open the pipes of whoever waits for that.
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    return process.startDetached();
}

bool endProcess(int pid) {
    if (pid <= 0 || pid == getpid() || (kill(pid, SIGKILL) != 0 && errno != ESRCH)) {
        return false;
    }
    // Its ports are free only once it has gone.
    for (int attempt = 0; attempt < 300 && !executableOf(pid).isEmpty(); ++attempt) {
        QThread::msleep(10);
    }
    return executableOf(pid).isEmpty();
}

} // namespace kob::desk
