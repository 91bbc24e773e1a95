/*
 * Ties a Qt widget to its window, its optional panel and the window's focus order. Changes of
 * place or font end in fit, which lets a subclass adjust the rectangle through fitted. For a
 * control that takes keys, eventFilter sees the widget's events first: it hands keys to the window
 * and makes a mouse press ask for the focus before the widget gets it. Handlers for user actions
 * go through fromUser to the desktop, together with the window they belong to.
 */
#include "platform/ui/control.h"

#include <QGuiApplication>
#include <QLabel>

#include "platform/ui/labels.h"
#include "platform/ui/window.h"

namespace kob::ui {

Parent::Parent(Panel* panel) : window(&panel->window()), panel(panel) {}

void paint(QWidget& widget, QPalette::ColorRole role, Color color) {
    if (color.isSet()) {
        QPalette palette = widget.palette();
        palette.setColor(role, color.painted());
        widget.setPalette(palette);
    }
}

Control::Control(Parent parent, const QString& name, const Place& place, QWidget* widget, Keys keys)
    : window_(*parent.window),
      panel_(parent.panel),
      name_(name),
      place_(place),
      widget_(widget),
      takesKeys_(keys == Keys::Taken) {
    widget->setParent(panel_ ? &panel_->widget() : &window_.widget());
    widget->setObjectName(name);
    widget->setGeometry(place.pixels());
    // Qt is not allowed to focus on a click, since eventFilter has to ask clickFocus first.
    widget->setFocusPolicy(takesKeys_ ? Qt::TabFocus : Qt::NoFocus);
    widget->setContextMenuPolicy(Qt::NoContextMenu);
    // setParent hides a widget, so it must be shown again.
    widget->show();
    window_.controls_.push_back(this);
    if (takesKeys_) {
        window_.focus_.append(*this);
        watch(*widget);
    }
}

Control::~Control() {
    if (widget_) {
        // Deleting the widget can still send it events, and they must not reach a control that is
        // half destroyed.
        widget_->removeEventFilter(this);
        delete widget_;
    }
}

void Control::setEnabled(bool enabled) {
    enabled_ = enabled;
    widget_->setEnabled(enabled);
}

void Control::setVisible(bool visible) {
    visible_ = visible;
    widget_->setVisible(visible);
}

// A disabled or hidden panel puts all it holds out of reach. The control's own flags are used
// because Qt's visibility also depends on whether the window is on screen.
bool Control::isReachable() const {
    return enabled_ && visible_ && (!panel_ || panel_->isReachable());
}

bool Control::canTakeFocus() const {
    return takesKeys_ && isReachable();
}

bool Control::hasFocus() const {
    return window_.focusedControl() == this;
}

void Control::focus() {
    window_.focus_.place(*this);
}

bool Control::clickFocus() {
    return window_.focus_.click(*this);
}

void Control::move(const Place& place) {
    place_ = place;
    fit();
}

void Control::fit() {
    // Starts from the designed place each time, so growth does not add up and a shorter caption
    // gets its original size back.
    widget_->setGeometry(fitted(place_.pixels()));
}

void Control::setFont(const Font& font) {
    font_ = font;
    widget_->setFont(font.toQt());
    fit();
}

void Control::setUnderlined(bool underlined) {
    font_.underline = underlined;
    setFont(font_);
}

void Control::setForeColor(Color color) {
    paint(*widget_, widget_->foregroundRole(), color);
}

void Control::setBackColor(Color color) {
    // Without this, a plain child widget would not paint its background, and the palette colour
    // would not show. An unset colour turns the filling off again.
    widget_->setAutoFillBackground(color.isSet());
    paint(*widget_, widget_->backgroundRole(), color);
}

void Control::setToolTip(const QString& text) {
    widget_->setToolTip(text);
}

void Control::setAccessibleName(const QString& text) {
    widget_->setAccessibleName(text);
}

// Looks among the labels with the same parent for one to the left, whose middle lies within the
// control's height, or one higher up that overlaps it sideways. The lowest distance wins, the
// first on a tie. If none fits, the name stays empty.
void Control::takeNameFromNearestLabel() {
    const QRect own = widget_->geometry();
    int nearest = std::numeric_limits<int>::max();
    for (const QLabel* label : widget_->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        const QRect other = label->geometry();
        const bool beside =
            other.left() < own.left() && other.center().y() >= own.top() && other.center().y() <= own.bottom();
        const bool above = other.top() < own.top() && other.right() > own.left() && other.left() < own.right();
        // Height counts twelvefold, which favours labels at the side: one that ends 20 pixels to
        // the left scores 20, one whose top is 20 pixels higher scores 240.
        const int distance = beside ? own.left() - other.right() : 12 * (own.top() - other.top());
        if ((beside || above) && !label->isHidden() && distance < nearest) {
            nearest = distance;
            setAccessibleName(label->text());
        }
    }
}

void Control::fromUser(const std::function<void()>& handler) {
    if (handler) {
        window_.desktop().handle(&window_, handler);
    }
}

bool Control::eventFilter(QObject* watched, QEvent* event) {
    // While the window is not loaded, events go to the widget untouched.
    if (!window_.loaded()) {
        return false;
    }
    switch (event->type()) {
        case QEvent::Show:
            // Done on showing rather than in the constructor, when labels created later would not
            // be there yet. A name set explicitly is kept.
            if (widget_->accessibleName().isEmpty()) {
                takeNameFromNearestLabel();
            }
            return false;
        case QEvent::KeyPress:
            // A key press that Qt passes on to another watched widget is not routed a second time.
            return watched == &focusWidget() && window_.routeKey(this, *static_cast<QKeyEvent*>(event));
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            // With the focus already here, or no way to take it, the press goes straight to the
            // widget.
            if (!canTakeFocus() || hasFocus()) {
                return false;
            }
            // Stays false if the handler does not get to run, and the press is then swallowed. The
            // widget gets the press only if the focus arrived and is still here, the window is
            // still loaded and a button is still down.
            bool arrived = false;
            fromUser([&] { arrived = clickFocus(); });
            // If the check showed a box, the button was released over it, and this press would never end.
            return !arrived || !hasFocus() || !window_.loaded() || QGuiApplication::mouseButtons() == Qt::NoButton;
        }
        default:
            return false;
    }
}

} // namespace kob::ui
