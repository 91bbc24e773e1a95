/*
 * Turns the steps of a test into key and mouse events on the program's side of the stage, and
 * reads back what the windows show. Each event is a `run` of its own, so when it returns the
 * program has settled or waits inside a box. Controls are looked up in the active window, which is
 * found from the keyboard focus. A missing box, cell or window ends the test through `giveUp`.
 * `sitAt` must come before the steps that need the desktop.
 */
#include "support/user.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QThread>
#include <QWindow>
#include <qtestkeyboard.h>
#include <qtestmouse.h>

#include "support/layout.h"

namespace kob::test {
namespace {

// Null also when the active modal widget is a dialog of another kind.
QMessageBox* topBox() {
    return qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
}

ui::Message read(const QMessageBox& box) {
    // Indexed by `QMessageBox::Icon`, so the order has to follow Qt's values: 0 is no icon, 3 is
    // critical, 4 is a question.
    constexpr ui::Icon kIcons[] = {ui::Icon::None, ui::Icon::Information, ui::Icon::Warning, ui::Icon::Critical,
                                   ui::Icon::Question};
    // An Ok button decides first. Without one it is a Yes/No box, and the default button tells the
    // two kinds apart.
    const auto buttons = box.button(QMessageBox::Ok)                          ? ui::Buttons::Ok
                         : box.defaultButton() == box.button(QMessageBox::No) ? ui::Buttons::YesNoDefaultNo
                                                                              : ui::Buttons::YesNo;
    return {box.text(), box.windowTitle(), kIcons[box.icon()], buttons};
}

/// Ends the test: its next steps would only fail in confusing ways.
[[noreturn]] void giveUp(const QString& why) {
    throw std::runtime_error((why + (topBox() ? "; a box says: " + topBox()->text() : "")).toStdString());
}

} // namespace

bool Boxes::any() const {
    return topBox() != nullptr;
}

ui::Message Boxes::peek() {
    // Waiting serves the program's events, so a box that a timer or a notification brings can
    // still appear.
    if (!user_.waitUntil([this] { return any(); }, 5000)) {
        giveUp("No message box is open");
    }
    return read(*topBox());
}

ui::Message Boxes::answer(int button) {
    // Copied before the click, because the box may be gone once its handler goes on.
    const ui::Message message = peek();
    QAbstractButton* found = topBox()->button(static_cast<QMessageBox::StandardButton>(button));
    if (!found) {
        giveUp("The box has no such button");
    }
    user_.click(*found);
    return message;
}

ui::Message Boxes::take() {
    return answer(QMessageBox::Ok);
}

ui::Message Boxes::yes() {
    return answer(QMessageBox::Yes);
}

ui::Message Boxes::no() {
    return answer(QMessageBox::No);
}

void User::sitAt(ui::Desktop& desktop) {
    desktop_ = &desktop;
    stage_.attach(desktop);
}

void User::call(ui::Handler code) {
    // The handler is moved in, not referred to: it may still be waiting in a box after this
    // function has returned.
    stage_.run([this, code = std::move(code)] { desktop_->handle(nullptr, code); });
}

bool User::waitUntil(const std::function<bool()>& condition, int milliseconds) {
    // The condition is tested before the deadline, so one that already holds succeeds even with 0
    // milliseconds. The empty `run` between two tests is limited in turns, so a busy program
    // cannot keep the loop from its deadline.
    for (const QDeadlineTimer deadline(milliseconds); !condition(); stage_.run({})) {
        if (deadline.hasExpired()) {
            return false;
        }
        QThread::msleep(1);
    }
    return true;
}

void User::stroke(int key, Qt::KeyboardModifiers modifiers, const QString& text, bool repeated) {
    // Press and release are separate runs, and each looks up the focus window anew: the press may
    // open or close a window, and the release then goes to whichever has the keyboard.
    for (const bool down : {true, false}) {
        stage_.run([=] {
            if (QWindow* window = QGuiApplication::focusWindow()) {
                qt_handleKeyEvent(window, down ? QEvent::KeyPress : QEvent::KeyRelease, key, modifiers, text, repeated);
            }
        });
    }
}

void User::press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    // Keys below `Key_nobreakspace` have their character's code, so `Key_A` (0x41) gives "a", with
    // Shift too. `Key_Tab` (0x01000001) lies above and gives no text, as does any key with Control
    // or Alt.
    const bool types = key < Qt::Key_nobreakspace && !(modifiers & (Qt::ControlModifier | Qt::AltModifier));
    stroke(key, modifiers, types ? QString(QChar(key)).toLower() : QString());
}

void User::repeat(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    stroke(key, modifiers, {}, true);
}

void User::type(const QString& text) {
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar character = text[at];
        // A character beyond the basic plane comes in one stroke, as an input method gives it.
        if (character.isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate()) {
            // `at++` steps over the second half of the pair: a letter followed by such a character
            // is three units long and makes two strokes.
            stroke(Qt::Key_unknown, {}, text.mid(at++, 2));
        } else {
            stroke(character.toUpper().unicode(), {}, character);
        }
    }
}

void User::type(const QString& name, const QString& text) {
    auto& field = control<ui::Field>(name);
    // An open box would take the keys in place of the field.
    if (boxes.any() || !field.canTakeFocus()) {
        giveUp("Cannot type into " + name);
    }
    call([&] { field.focus(); });
    // Handlers that run on the change of focus may send it elsewhere, and the text would then land
    // in another control.
    if (!field.hasFocus()) {
        giveUp(name + " does not keep the focus");
    }
    // With an empty `text` no typing follows, so Delete is the only key that can clear the field
    // and is pressed whatever `accepted` says.
    if (!field.isEmpty() && (text.isEmpty() || field.accepted())) {
        press(Qt::Key_Delete);
    }
    type(text);
}

void User::fill(const std::vector<std::pair<QString, QString>>& fields) {
    // The order counts: Tab makes each field run its checks on leaving before the next one is
    // filled.
    for (const auto& [name, text] : fields) {
        type(name, text);
        press(Qt::Key_Tab);
    }
}

void User::click(QWidget& widget, std::optional<QPoint> point) {
    // The press may destroy the window. The pointer then becomes null and the release is dropped.
    const QPointer<QWindow> window = widget.window()->windowHandle();
    const QPoint at = widget.mapTo(widget.window(), point.value_or(widget.rect().center()));
    for (const QTest::MouseAction action : {QTest::MousePress, QTest::MouseRelease}) {
        stage_.run([=] {
            if (window) {
                QTest::mouseEvent(action, window.data(), Qt::LeftButton, {}, at);
            }
        });
    }
}

void User::click(const QString& name) {
    // Aims 8 pixels in from the left edge, or at the middle of anything narrower than 16: a width
    // of 100 gives 8, a width of 10 gives 5.
    QWidget& widget = control(name).widget();
    // A box or an option only hears clicks on its mark and its caption.
    click(widget, QPoint(std::min(8, widget.width() / 2), widget.height() / 2));
}

void User::clickCommand(const QString& key, const QString& bar) {
    click(control<ui::CommandBar>(bar)[key].widget());
}

QPoint User::cellCenter(ui::Grid& grid, int line, const QString& key) {
    // A column that is not shown has a negative index, so the one validity check catches a wrong
    // key as well as a wrong line.
    const QModelIndex index = grid.view().model()->index(line, grid.displayIndex(key));
    if (!index.isValid()) {
        giveUp(QString("The grid shows no cell %1 in line %2").arg(key).arg(line));
    }
    // Must come before `visualRect`, whose result moves with the scrolling. The point returned is
    // relative to the viewport.
    grid.view().scrollTo(index);
    return grid.view().visualRect(index).center();
}

void User::clickCell(int line, const QString& key, const QString& name) {
    click(*grid(name).view().viewport(), cellCenter(grid(name), line, key));
}

void User::doubleClickCell(int line, const QString& key, const QString& name) {
    QWidget& viewport = *grid(name).view().viewport();
    // The event goes to the native window, so the point is converted from the viewport's
    // coordinates to the window's.
    const QPoint at = viewport.mapTo(viewport.window(), cellCenter(grid(name), line, key));
    stage_.run(
        [window = viewport.window()->windowHandle(), at] { QTest::mouseDClick(window, Qt::LeftButton, {}, at); });
}

void User::clickHeader(const QString& key, const QString& name) {
    QHeaderView& header = *grid(name).view().horizontalHeader();
    const int section = grid(name).displayIndex(key);
    if (section < 0) {
        giveUp("The grid shows no column " + key);
    }
    // The middle of the section: one that starts at 200 and is 60 wide is clicked at 230.
    click(*header.viewport(), QPoint(header.sectionViewportPosition(section) + header.sectionSize(section) / 2, 8));
}

void User::drag(QWidget& from, QPoint start, QWidget& to, QPoint end) {
    QWindow* window = from.window()->windowHandle();
    // Both points end up in window coordinates but every event goes to the window of `from`, which
    // is why the two widgets have to share it.
    start = from.mapTo(from.window(), start);
    end = to.mapTo(to.window(), end);
    stage_.run([=] { QTest::mousePress(window, Qt::LeftButton, {}, start); });
    // Two moves, so that the widgets see the pointer travel: from (10, 10) to (110, 10) it passes
    // (60, 10).
    for (const QPoint at : {(start + end) / 2, end}) {
        stage_.run([=] { QTest::mouseMove(window, at); });
    }
    stage_.run([=] { QTest::mouseRelease(window, Qt::LeftButton, {}, end); });
}

void User::clickCloseBox() {
    // Closing may ask the user something, so it happens on the program's side, where a box can
    // wait.
    stage_.run([&widget = window().widget()] { widget.close(); });
}

void User::takeKeyboardBack(QWidget& window) {
    // Left alone when a visible window has the focus, so a window that was just opened keeps the
    // keyboard.
    if (const QWindow* focus = QGuiApplication::focusWindow(); !focus || !focus->isVisible()) {
        stage_.run([&window] { window.activateWindow(); });
    }
}

void User::switchTo(const QString& windowName) {
    stage_.run([&widget = window(windowName).widget()] { widget.activateWindow(); });
}

ui::Window& User::window() const {
    // A message box is not among the desktop's windows, so the search climbs from the focus
    // through the transient parents until it meets one that is.
    for (const QWindow* native = QGuiApplication::focusWindow(); native; native = native->transientParent()) {
        for (const auto& window : desktop_->windows()) {
            if (window->visible() && window->widget().windowHandle() == native) {
                return *window;
            }
        }
    }
    giveUp("No window is active");
}

ui::Window& User::window(const QString& name) const {
    if (!isLoaded(name)) {
        giveUp(name + " is not loaded");
    }
    return *desktop_->find(name);
}

QString User::focused() const {
    const ui::Control* control = window().focusedControl();
    return control ? control->name() : QString();
}

QString User::text(const QString& name) const {
    if (const auto* field = dynamic_cast<ui::Field*>(&control(name))) {
        return field->displayedText();
    }
    const QWidget& widget = control(name).widget();
    // A property that the widget lacks reads as an empty text, so the sum is simply the one it
    // has: a label's `text` or a list's `currentText`.
    return widget.property("text").toString() + widget.property("currentText").toString() +
           widget.property("plainText").toString();
}

namespace {

QStringList columnTexts(const ui::Grid& grid, const QString& key) {
    QStringList texts;
    for (int line = 0; line < grid.rowCount(); ++line) {
        texts += grid.cellText(line, key);
    }
    return texts;
}

} // namespace

QStringList User::column(const QString& key, const QString& name) const {
    return columnTexts(grid(name), key);
}

QStringList User::columnOf(const QString& windowName, const QString& key) const {
    // Goes through the window's name, since `grid` would search the active window.
    return columnTexts(window(windowName).control<ui::Grid>("GEXConsulta"), key);
}

QStringList User::layoutFaults() const {
    return layoutFaultsOf(window());
}

void User::screenshot(const QString& name) const {
    if (const QString folder = qEnvironmentVariable("KOB_SCREENSHOTS"); !folder.isEmpty()) {
        window().widget().grab().save(folder + '/' + name + ".png");
    }
}

} // namespace kob::test
