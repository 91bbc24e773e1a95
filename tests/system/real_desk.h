#pragma once

#include <QProcess>
#include <QRect>
#include <QTemporaryDir>

#include <list>

#include "support/exchange.h"
#include "support/printing.h"
#include "system/landmarks.h"

namespace kob::test {

enum class WindowManager { Openbox, None };

QString releaseBuild();

/// A desk with a display of its own, on which the released terminal runs and is driven from outside.
/// Whatever does not come about in time throws, and so ends the test.
class RealDesk {
public:
    /// Desks of one exchange need different numbers, from 2.
    explicit RealDesk(Exchange& exchange, int number = 2, WindowManager manager = WindowManager::Openbox);
    ~RealDesk();

    QString file(const QString& name) const { return folder_.filePath(name); }
    /// Starts a copy of the terminal, or another program, at this desk.
    QProcess& start(const QString& program = {}, const QStringList& arguments = {});
    /// Waits for it to end, and gives its status; -1 when it was killed.
    int exitStatus(QProcess& process);

    /// Waits until the window or box of that caption has the keyboard.
    void expect(const QString& caption);
    /// Whether something is written around that point, such as the middle of a grid's cell.
    bool hasWriting(QPoint point);
    void expectWriting(QPoint point);
    /// Of the active window's client area, on the screen.
    QRect geometry();

    /// Keys by their X names, such as "alt+p Down Return".
    void press(const QString& keys);
    /// Keys that lead to another window.
    void press(const QString& keys, const QString& caption);
    /// Keys that answer a box and lead to another window of that caption, which may be the box's own, as the next of
    /// two boxes of one title.
    void pressForAnother(const QString& keys, const QString& caption);
    /// A line feed stands for Enter.
    void type(const QString& text);
    /// Points are relative to the active window's client area.
    void click(QPoint point, int times = 1);
    void drag(QPoint from, QPoint to);

    /// From a terminal just started to the market chooser.
    void signIn(const QString& user, const QString& password = "practica1");
    /// From the market chooser to the main window.
    void enter(const Market& market) { press(market.chooserKeys, market.mainWindow()); }
    /// Clicks on the main window, and presses the keys of a menu item that leads to another window.
    void menu(const QString& keys, const QString& caption);
    /// Saves the whole screen, when `KOB_SCREENSHOTS` names a folder.
    void screenshot(const QString& name);

    static void waitUntil(const std::function<bool()>& condition, const QString& what);

private:
    QString run(const QString& program, const QStringList& arguments);
    QString xdotool(const QString& words) { return run("xdotool", words.split(' ')); }
    QString activeCaption() { return xdotool("getwindowfocus getwindowname"); }
    QString activeWindow() { return xdotool("getwindowfocus"); }

    QTemporaryDir folder_;
    QProcessEnvironment environment_ = QProcessEnvironment::systemEnvironment();
    std::list<QProcess> processes_; ///< The newest first.
};

} // namespace kob::test
