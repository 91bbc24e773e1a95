/*
 * Runs the release build on a virtual X display with a temporary folder as its home, and drives it
 * from outside: xdotool sends keys and clicks, xwininfo and import look at the screen. The program
 * does not tell when it has finished a step, so the waits poll for up to twenty seconds, mostly
 * for the caption of the window that has the keyboard. Points are relative to that window, and
 * `geometry` moves them to the screen. `run` waits for a short-lived tool, while `start` keeps a
 * process until the destructor ends it.
 */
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

} // namespace

QString releaseBuild() {
    return QCoreApplication::applicationDirPath() + "/../../release";
}

RealDesk::RealDesk(Exchange& exchange, int number, WindowManager manager) {
    exchange.command({"desk", folder_.path(), exchange.address(number)});
    // A process gets its environment when it starts, so all of this is set before the first
    // `start`, and DISPLAY before anything that draws.
    environment_.insert("KOB_DESK", folder_.path());
    environment_.insert("XDG_RUNTIME_DIR", folder_.path());
    environment_.insert("HOME", folder_.path());
    environment_.insert("QT_QPA_PLATFORM", "xcb");
    environment_.insert("LC_ALL", "C.UTF-8");

    QProcess& server = start("Xvfb", {"-displayfd", "1", "-screen", "0", "1920x1080x24", "-dpi", "96", "-noreset"});
    // No event loop runs here, so `waitForReadyRead` is what fetches the output. Its result is
    // dropped; only a complete line counts, as half a number would name another display.
    waitUntil([&] { return server.waitForReadyRead(100), server.canReadLine(); }, "the display");
    // With `-displayfd` the server picks a free display and writes its number to the standard
    // output: "7" becomes ":7".
    environment_.insert("DISPLAY", ':' + server.readLine().trimmed());
    if (manager == WindowManager::Openbox) {
        // Openbox runs the startup command once it manages the display, and the file appears in
        // the working directory that `start` sets.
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
    // Added at the front, so the destructor ends the latest first and the display server goes
    // after the programs that draw on it.
    QProcess& process = processes_.emplace_front();
    process.setProcessEnvironment(environment_);
    process.setWorkingDirectory(folder_.path());
    // An empty name stands for the program under test, whose output goes on to the test's own.
    // That of the tools is kept apart, to be read here.
    process.setProcessChannelMode(program.isEmpty() ? QProcess::ForwardedChannels : QProcess::SeparateChannels);
    // Runs in the child before the program starts, and has the kernel end it if the test dies
    // without reaching the destructor.
    process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    process.start(program.isEmpty() ? releaseBuild() + "/bin/KOB2" : program, arguments);
    if (!process.waitForStarted()) {
        throw std::runtime_error("Cannot start " + process.program().toStdString() + "; ./check provides it");
    }
    return process;
}

int RealDesk::exitStatus(QProcess& process) {
    waitUntil([&] { return process.state() == QProcess::NotRunning || process.waitForFinished(100); },
              "the end of " + process.program());
    // A crash has no exit code of its own and is reported as -1.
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
    // A tool that could not start gives an empty text. `hasWriting` reads that as 0 colours, so a
    // wait for writing just tries again.
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

void RealDesk::expect(const QString& caption) {
    try {
        waitUntil([&] { return activeCaption() == caption.trimmed(); }, caption);
    } catch (const std::runtime_error& error) {
        // Taken before the error leaves, while the screen still shows what was there instead.
        screenshot("unexpected");
        throw std::runtime_error(error.what() + ("; the keyboard is in \"" + activeCaption() + '"').toStdString());
    }
}

bool RealDesk::hasWriting(QPoint point) {
    point += geometry().topLeft();
    // A strip of 40 by 6 pixels around the point. With the window at (100, 50), the point (200,
    // 80) lies at (300, 130) on the screen and gives "40x6+280+127".
    const QString area = QString("40x6+%1+%2").arg(point.x() - 20).arg(point.y() - 3);
    // An empty cell has the colours of its ground and its edge; smoothed letters have many more.
    return run("import", {"-window", "root", "-crop", area, "-format", "%k", "info:"}).toInt() > 4;
}

void RealDesk::expectWriting(QPoint point) {
    waitUntil([&] { return hasWriting(point); }, QString("writing at %1, %2").arg(point.x()).arg(point.y()));
}

QRect RealDesk::geometry() {
    // The position that xdotool reports counts a window manager's frame twice.
    const QString report = run("xwininfo", {"-id", xdotool("getwindowfocus")});
    // Finds the number behind a label in the report, with its sign, as a window may begin left of
    // the screen. A label that is not there gives 0.
    const auto number = [&](const QString& label) {
        return QRegularExpression(label + ": +(-?\\d+)").match(report).captured(1).toInt();
    };
    return {number("Absolute upper-left X"), number("Absolute upper-left Y"), number("Width"), number("Height")};
}

void RealDesk::press(const QString& keys) {
    xdotool("key " + keys);
}

void RealDesk::press(const QString& keys, const QString& caption) {
    press(keys);
    expect(caption);
}

void RealDesk::pressForAnother(const QString& keys, const QString& caption) {
    // Noted before the keys are sent. The next window may have the same caption, so only its
    // identity tells it from the one just answered.
    const QString answered = activeWindow();
    press(keys);
    try {
        waitUntil([&] { return activeWindow() != answered && activeCaption() == caption.trimmed(); },
                  "another " + caption);
    } catch (const std::runtime_error& error) {
        screenshot("unexpected");
        throw std::runtime_error(error.what() + ("; the keyboard is in \"" + activeCaption() + '"').toStdString());
    }
}

void RealDesk::type(const QString& text) {
    // The "--" lets a text begin with a hyphen without being taken for an option. Line ends are
    // sent as carriage returns, for the Return key.
    run("xdotool", {"type", "--", QString(text).replace('\n', '\r')});
}

void RealDesk::click(QPoint point, int times) {
    point += geometry().topLeft();
    xdotool(QString("mousemove %1 %2 click --repeat %3 --delay 40 1").arg(point.x()).arg(point.y()).arg(times));
}

void RealDesk::drag(QPoint from, QPoint to) {
    // The corner is read once, before the button goes down, so the whole drag is measured from one
    // place. The pauses give the program time to see each move.
    const auto moveTo = [corner = geometry().topLeft()](QPoint point) {
        return QString("mousemove %1 %2 sleep 0.1").arg((corner + point).x()).arg((corner + point).y());
    };
    xdotool(QStringList{moveTo(from), "mousedown 1", moveTo((from + to) / 2), moveTo(to), "mouseup 1"}.join(' '));
}

void RealDesk::signIn(const QString& user, const QString& password) {
    expect(kLogin);
    // The tab leads from the user to the password, and the line end confirms the window.
    type(user + '\t' + password + '\n');
    expect(kChooser);
}

void RealDesk::menu(const QString& keys, const QString& caption) {
    // These are coordinates of the screen, not of a window, because the keyboard may be in another
    // window until this click.
    xdotool("mousemove 1500 28 click 1"); // The empty part of the menu bar.
    try {
        // Only the beginning is compared, since the market's name follows in the brackets.
        waitUntil([this] { return activeCaption().startsWith("KOB - Mernivo ("); }, "the main window");
    } catch (const std::runtime_error& error) {
        screenshot("unexpected");
        throw std::runtime_error(error.what() + ("; the keyboard is in \"" + activeCaption() + '"').toStdString());
    }
    press(keys, caption);
}

void RealDesk::screenshot(const QString& name) {
    if (const QString folder = qEnvironmentVariable("KOB_SCREENSHOTS"); !folder.isEmpty()) {
        QThread::msleep(300); // For the painting.
        run("import", {"-window", "root", folder + '/' + name + ".png"});
    }
}

} // namespace kob::test
