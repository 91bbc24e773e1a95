#pragma once

#include "platform/ui/control.h"

class QPainter;

/// The controls that only show or hold things.
namespace kob::ui {

/// A line of plain text, which gets more room than designed when it needs it. It needs no width or height.
class Label : public Control {
public:
    Label(Parent parent, const QString& name, const Place& place, const QString& text = {}, const Font& font = {},
          Align align = Align::Left);

    QString text() const;
    void setText(const QString& text);
    /// Keeps the designed size and breaks the text into lines.
    void setWrapped();
    /// A sunken box, for a label that shows a value.
    void setBoxed();

private:
    QRect fitted(QRect designed) const override;
};

/// Holds other controls, whose places are relative to it. With a title it is drawn as a frame.
class Panel : public Control {
public:
    Panel(Parent parent, const QString& name, const Place& place);
    Panel(Parent parent, const QString& name, const Place& place, const QString& title);

    QString title() const;
    void setTitle(const QString& title);
};

/// A drawing, in pixels within `area`.
class Picture : public Control {
public:
    using Drawing = std::function<void(QPainter& painter, const QRect& area)>;

    Picture(Parent parent, const QString& name, const Place& place, Drawing drawing);
    /// A filled box, as in a legend.
    Picture(Parent parent, const QString& name, const Place& place, Color fill);
};

/// An unseen tab stop. Reached by Tab, Shift+Tab or code, it passes the focus forward when the event ends, to the next
/// control that keeps it; when there is none, no control has the focus.
class Relay : public Control {
public:
    Relay(Parent parent, const QString& name);

private:
    bool passesFocusOn() const override { return true; }
};

} // namespace kob::ui
