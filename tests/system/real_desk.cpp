#include "system/real_desk.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QRegularExpression>
#include <QThread>

#include <csignal>

#include <sys/prctl.h>

#include "platform/desk/processes.h"

namespace kob::test {
namespace {

constexpr int kPatience = 20'000;

QString releasedTerminal() {
    return QCoreApplication::applicationDirPath() + "/../../release/bin/KOB2";
}

} // namespace

RealDesk::RealDesk(Exchange& exchange, int number, WindowManager manager) {
    exchange.command({"desk", folder_.path(), exchange.address(number)});
    environment_.insert("KOB_DESK", folder_.path());
    environment_.insert("XDG_RUNTIME_DIR", folder_.path());
    environment_.insert("HOME", folder_.path());
    environment_.insert("QT_QPA_PLATFORM", "xcb");
    environment_.insert("LC_ALL", "C.UTF-8");

    QProcess& server = start("Xvfb", {"-displayfd", "1", "-screen", "0", "1920x1080x24", "-dpi", "96", "-noreset"});
    waitUntil([&] { return server.waitForReadyRead(100), server.canReadLine(); }, "the display");
    environment_.insert("DISPLAY", ':' + server.readLine().trimmed());
    if (manager == WindowManager::Openbox) {
        start("openbox", {"--startup", "touch managed"});
        waitUntil([&] { return QFile::exists(file("managed")); }, "the window manager");
    }
}

RealDesk::~RealDesk() {
    for (QProcess& process : processes_) {
        process.terminate();
        process.waitForFinished(kPatience);
    }
    std::ranges::for_each(desk::processesOf(folder_.path(), "Ckob"), desk::endProcess);
}

QProcess& RealDesk::start(const QString& program, const QStringList& arguments) {
    QProcess& process = processes_.emplace_front();
    process.setProcessEnvironment(environment_);
    process.setWorkingDirectory(folder_.path());
    process.setProcessChannelMode(program.isEmpty() ? QProcess::ForwardedChannels : QProcess::SeparateChannels);
    process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    process.start(program.isEmpty() ? releasedTerminal() : program, arguments);
    if (!process.waitForStarted()) {
        throw std::runtime_error("Cannot start " + process.program().toStdString() + "; ./check provides it");
    }
    return process;
}

int RealDesk::exitStatus(QProcess& process) {
    waitUntil([&] { return process.state() == QProcess::NotRunning || process.waitForFinished(100); },
              "the end of " + process.program());
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

void RealDesk::waitUntil(const std::function<bool()>& condition, const QString& what) {
    for (const QDeadlineTimer deadline(kPatience); !condition(); QThread::msleep(20)) {
        if (deadline.hasExpired()) {
            throw std::runtime_error("Waited in vain for " + what.toStdString());
        }
    }
}

QString RealDesk::run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setProcessEnvironment(environment_);
    process.start(program, arguments);
    process.waitForFinished(kPatience);
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

void RealDesk::expect(const QString& caption) {
    const auto active = [this] { return xdotool("getwindowfocus getwindowname"); };
    try {
        waitUntil([&] { return active() == caption.trimmed(); }, caption);
    } catch (const std::runtime_error& error) {
        screenshot("unexpected");
        throw std::runtime_error(error.what() + ("; the keyboard is in \"" + active() + '"').toStdString());
    }
}

QRect RealDesk::geometry() {
    // The position that xdotool reports counts a window manager's frame twice.
    const QString report = run("xwininfo", {"-id", xdotool("getwindowfocus")});
    const auto number = [&](const QString& label) {
        return QRegularExpression(label + ": +(-?\\d+)").match(report).captured(1).toInt();
    };
    return {number("Absolute upper-left X"), number("Absolute upper-left Y"), number("Width"), number("Height")};
}

void RealDesk::press(const QString& keys) {
    xdotool("key " + keys);
}

void RealDesk::type(const QString& text) {
    run("xdotool", {"type", "--", QString(text).replace('\n', '\r')});
}

void RealDesk::click(QPoint point, int times) {
    point += geometry().topLeft();
    xdotool(QString("mousemove %1 %2 click --repeat %3 --delay 40 1").arg(point.x()).arg(point.y()).arg(times));
}

void RealDesk::drag(QPoint from, QPoint to) {
    const auto moveTo = [corner = geometry().topLeft()](QPoint point) {
        return QString("mousemove %1 %2 sleep 0.1").arg((corner + point).x()).arg((corner + point).y());
    };
    xdotool(QStringList{moveTo(from), "mousedown 1", moveTo((from + to) / 2), moveTo(to), "mouseup 1"}.join(' '));
}

void RealDesk::signIn(const QString& user, const QString& password) {
    expect("Login - Módulo Operativo");
    type(user + '\t' + password + '\n');
    expect("Mernivo");
}

void RealDesk::screenshot(const QString& name) {
    if (const QString folder = qEnvironmentVariable("KOB_SCREENSHOTS"); !folder.isEmpty()) {
        QThread::msleep(300); // For the painting.
        run("import", {"-window", "root", folder + '/' + name + ".png"});
    }
}

} // namespace kob::test
