#pragma once

#include <QObject>
#include <QPalette>
#include <QPointer>
#include <QWidget>

#include <functional>

#include "platform/ui/key.h"
#include "platform/ui/look.h"

namespace kob::ui {

class Panel;
class Window;

/// Where a control lies: straight on a window or in a panel.
struct Parent {
    Parent(Window* window) : window(window) {}
    Parent(Panel* panel);

    Window* window;
    Panel* panel = nullptr;
};

/// Sets one colour of a widget's palette, unless it is "no colour".
void paint(QWidget& widget, QPalette::ColorRole role, Color color);

/// What all controls share. "Enabled" and "visible" are the control's own flags, whatever its window or panel does.
class Control : public QObject {
public:
    ~Control() override;

    const QString& name() const { return name_; }
    Window& window() const { return window_; }
    QWidget& widget() const { return *widget_; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool visible() const { return visible_; }
    void setVisible(bool visible);

    /// Enabled and visible, like the panels around it, and of a kind that takes keys.
    bool canTakeFocus() const;
    bool hasFocus() const;
    /// Moves the focus here without checking the field left. Does nothing when the control cannot take it.
    void focus();
    /// For a button such as "Cancelar": a click on it does not check the field left.
    void skipChecksOnClick() { checksFieldLeft_ = false; }

    const Place& place() const { return place_; }
    void move(const Place& place);
    Font font() const { return font_; }
    void setFont(const Font& font);
    void setUnderlined(bool underlined);
    virtual void setForeColor(Color color);
    virtual void setBackColor(Color color);
    void setToolTip(const QString& text);
    /// What a screen reader calls it. A field without one takes the label to its left, or the one above.
    void setAccessibleName(const QString& text);

    /// The check, run once when the user leaves for another control of the window. False keeps the focus here.
    std::function<bool()> onValidate;
    /// Sees each key before the window's router. True when it takes the key.
    std::function<bool(const Key&)> onKey;
    /// Run when the event that moved the focus has ended.
    std::function<void()> onFocus;
    std::function<void()> onBlur;

protected:
    enum class Keys { Taken, NotTaken };

    /// Takes the widget over.
    Control(Parent parent, const QString& name, const Place& place, QWidget* widget, Keys keys);

    /// Runs a handler for something that the user did, through the window's trap.
    void fromUser(const std::function<void()>& handler);
    /// Has a click on a part of the widget move the focus like a click on the widget.
    void watch(QWidget& part) { part.installEventFilter(this); }
    /// Takes the focus as a click does, after the check of the field left. False when that holds it back.
    bool clickFocus();
    /// Applies the place again, after the text or the font changed.
    void fit();
    bool eventFilter(QObject* watched, QEvent* event) override;

    virtual QRect fitted(QRect designed) const { return designed; }
    virtual QWidget& focusWidget() const { return widget(); }
    virtual bool isTabStop() const { return canTakeFocus(); }
    virtual bool passesFocusOn() const { return false; }
    virtual void focusChanged() {}
    /// Whether the key goes straight to the widget, past the window's router.
    virtual bool ownsKey(const Key&) const { return false; }
    /// The control's turn at a key that the router left. True keeps it from the widget.
    virtual bool takeKey(const QKeyEvent&) { return false; }

private:
    friend class Focus;
    friend class Window;

    bool isReachable() const;
    void takeNameFromNearestLabel();

    Window& window_;
    const Control* panel_;
    QString name_;
    Place place_;
    Font font_;
    QPointer<QWidget> widget_;
    bool takesKeys_;
    bool enabled_ = true;
    bool visible_ = true;
    bool checksFieldLeft_ = true;
};

} // namespace kob::ui
