#pragma once

#include "platform/ui/choices.h"
#include "platform/ui/command_bar.h"
#include "platform/ui/fields.h"
#include "platform/ui/grid.h"
#include "platform/ui/labels.h"
#include "platform/ui/window.h"
#include "support/printing.h"
#include "support/stage.h"

namespace kob::test {

class User;

/// The message boxes. One stays open, with its handler waiting, until the test answers it.
class Boxes {
public:
    explicit Boxes(User& user) : user_(user) {}

    bool any() const;
    /// The topmost box, left open. These wait a moment for one to appear, and fail the test when none does.
    ui::Message peek();
    /// Clicks "Aceptar", "Sí" or "No".
    ui::Message take();
    ui::Message yes();
    ui::Message no();

private:
    ui::Message answer(int button);

    User& user_;
};

/// Someone at the keyboard. Keys and clicks are real events; controls are found by name in the active window.
class User {
public:
    explicit User(Stage& stage) : stage_(stage) {}
    void sitAt(ui::Desktop& desktop);

    /// Runs program code as an event. Whatever may open a box or a window has to go through here.
    void call(ui::Handler code);
    /// Serves events until the condition holds. False when it still does not after some seconds.
    bool waitUntil(const std::function<bool()>& condition, int milliseconds = 10000);

    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {});
    /// One more stroke of a key that is held down.
    void repeat(Qt::Key key, Qt::KeyboardModifiers modifiers = {});
    void type(const QString& text);
    /// Replaces the field's text and stays in it. Getting there checks no other field.
    void type(const QString& name, const QString& text);
    /// Types into each field and leaves it with Tab.
    void fill(const std::vector<std::pair<QString, QString>>& fields);

    void click(const QString& name);
    void click(QWidget& widget, std::optional<QPoint> point = {});
    void clickCommand(const QString& key, const QString& bar = "SUIComandos");
    void clickCell(int line, const QString& key, const QString& name = "GEXConsulta");
    void doubleClickCell(int line, const QString& key, const QString& name = "GEXConsulta");
    void clickHeader(const QString& key, const QString& name = "GEXConsulta");
    /// Presses the button on one widget, moves, and lets go on another of the same window.
    void drag(QWidget& from, QPoint start, QWidget& to, QPoint end);
    void clickCloseBox();
    /// The offscreen platform gives the keyboard to a menu or a dropped list, and to nobody when that closes.
    void takeKeyboardBack(QWidget& window);
    /// Makes another window the active one, as a click on its title would.
    void switchTo(const QString& windowName);

    /// The active window, or the one under the open boxes.
    ui::Window& window() const;
    ui::Window& window(const QString& name) const;
    bool isLoaded(const QString& name) const { return desktop_->IsLoaded(name) > 0; }
    template <class C = ui::Control>
    C& control(const QString& name) const {
        return window().control<C>(name);
    }
    ui::Grid& grid(const QString& name = "GEXConsulta") const { return control<ui::Grid>(name); }
    ui::CommandBar::Command& command(const QString& key) const { return control<ui::CommandBar>("SUIComandos")[key]; }
    /// The name of the control that has the focus.
    QString focused() const;
    /// What a field, a label or a list shows.
    QString text(const QString& name) const;
    /// What a grid shows in one column, top to bottom.
    QStringList column(const QString& key, const QString& name = "GEXConsulta") const;
    /// The same, of the list of a window that need not be the active one.
    QStringList columnOf(const QString& windowName, const QString& key) const;

    /// What is clipped or overlaps in the active window.
    QStringList layoutFaults() const;
    /// Saves a picture of the active window, when `KOB_SCREENSHOTS` names a folder.
    void screenshot(const QString& name) const;

    Boxes boxes{*this};

private:
    void stroke(int key, Qt::KeyboardModifiers modifiers, const QString& text, bool repeated = false);
    QPoint cellCenter(ui::Grid& grid, int line, const QString& key);

    Stage& stage_;
    ui::Desktop* desktop_ = nullptr;
};

} // namespace kob::test
