/*
 * Wraps one top-level Qt widget: callers place and size it in twips with the border included, the
 * widget works in pixels. The surface turns Qt's close, key, resize and activation events into
 * calls on the window and its desktop. show() and showModal() meet in open(), which lays out,
 * starts the focus and shows the widget before the desktop brings it forward. unload() asks
 * onUnload() and goes on to discard(), which clears loaded_; from then on show() does nothing.
 */
#include "platform/ui/window.h"

#include <QCloseEvent>
#include <QScopedValueRollback>
#include <QWidget>
#include <QWindow>

namespace kob::ui {
namespace {

/// A key that is held down must not repeat a command.
bool repeatsACommand(const QKeyEvent& event) {
    // Held down, F8 acts once, while a letter or an arrow goes on repeating. The plus counts only
    // on the keypad.
    const Key key(event);
    return event.isAutoRepeat() && (key.isFunctionKey() || key == Qt::Key_Return || key == Qt::Key_Escape ||
                                    (key.keypad && key == Qt::Key_Plus));
}

Qt::WindowFlags flagsFor(Border border) {
    if (border == Border::None) {
        return Qt::Window | Qt::FramelessWindowHint;
    }
    // CustomizeWindowHint drops Qt's default decorations, so only the title and the close box
    // named here are left. Sizable gets the same flags as Fixed; the constructor tells them apart
    // by fixing the size.
    return Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
}

} // namespace

class Window::Surface : public QWidget {
public:
    Surface(Window& window, Border border) : QWidget(nullptr, flagsFor(border)), window_(window) {
        setAttribute(Qt::WA_QuitOnClose, false);
        // Neither Qt nor the window manager activates it on showing: the desktop does.
        setAttribute(Qt::WA_ShowWithoutActivating);
    }

protected:
    // Keeps Qt from moving the focus by itself when a field is disabled or hidden.
    bool focusNextPrevChild(bool) override { return true; }

    void closeEvent(QCloseEvent* event) override {
        // Refused every time, or Qt would hide the widget by itself. onCloseBox() decides, and by
        // default goes through unload(), which may keep the window.
        event->ignore();
        window_.desktop_.handle(&window_, [this] { window_.onCloseBox(); });
    }

    void keyPressEvent(QKeyEvent* event) override {
        // A control has already routed its keys, also those that it lets climb up to here.
        if (!window_.focusedControl()) {
            window_.routeKey(nullptr, *event);
        }
    }

    void resizeEvent(QResizeEvent* event) override {
        // Spontaneous sizes come from the window system; for those set by the program,
        // Window::resize() calls onResize() itself. The call is posted, and resizing_ keeps a
        // resize() within it from starting another.
        if (event->spontaneous() && size() != window_.laidOutSize_) {
            window_.laidOutSize_ = size();
            window_.post([this] {
                const QScopedValueRollback once(window_.resizing_, true);
                window_.onResize();
            });
        }
    }

    void changeEvent(QEvent* event) override {
        if (event->type() == QEvent::ActivationChange && isActiveWindow() && window_.loaded()) {
            window_.desktop_.noteActivation(window_);
        }
    }

private:
    Window& window_;
};

Window::Window(Desktop& desktop, const WindowDesign& design)
    : desktop_(desktop),
      name_(design.name),
      caption_(design.caption),
      border_(design.border),
      surface_(std::make_unique<Surface>(*this, design.border)) {
    surface_->setObjectName(name_);
    surface_->setWindowTitle(caption_);
    surface_->setFont(Font().toQt());
    surface_->resize(toPixels(design.clientWidth), toPixels(design.clientHeight));
    if (border_ != Border::Sizable) {
        surface_->setFixedSize(surface_->size());
    }
}

Window::~Window() {
    // The surface is destroyed after this body; an activation change reported until then finds the
    // window unloaded and is not noted.
    loaded_ = false;
}

QWidget& Window::widget() const {
    return *surface_;
}

void Window::setCaption(const QString& caption) {
    caption_ = caption;
    surface_->setWindowTitle(caption);
    desktop_.captionsChanged();
}

void Window::setBackColor(Color color) {
    paint(*surface_, QPalette::Window, color);
}

bool Window::visible() const {
    return surface_->isVisible();
}

void Window::layOut() {
    // The size stays the same, but laidOutSize_ is still empty at the first showing, so this runs
    // onResize(). That may change the size, which is why place() is read again below.
    resize(place().width, place().height);
    if (!placed_) {
        const Place screen = screenPlace();
        // On a screen 15000 wide from 0, a window of 9000 goes to (15000 - 9000) / 2 = 3000.
        // moveTo() sets placed_, so the centring happens once.
        moveTo(screen.left + (screen.width - place().width) / 2, screen.top + (screen.height - place().height) / 2);
    }
}

void Window::open() {
    if (!visible()) {
        layOut();
        focus_.start();
        surface_->show();
    }
    desktop_.bringForward(*this);
}

void Window::show() {
    if (loaded_) {
        open();
    }
}

void Window::showModal() {
    if (!loaded_ || visible()) {
        return;
    }
    // Keeps the window alive through the wait, during which an unload may drop the other
    // references.
    const std::shared_ptr<Window> self = shared_from_this();
    const QPoint position = surface_->pos();
    // Qt changes the flags through setParent(), so the position is put back afterwards. Moving the
    // surface directly leaves placed_ as it was: a window that was never moved is still centred.
    surface_->setWindowFlag(Qt::Dialog);
    surface_->move(position);
    // Before the native window exists: from then on, and until it has a frame, Qt would place its client area instead.
    layOut();
    surface_->setWindowModality(Qt::ApplicationModal);
    desktop_.wait({.widget = surface_.get(), .dialog = this}, [this] {
        open();
        desktop_.settle();
    });
}

void Window::hide() {
    if (visible()) {
        // Out of both lists first, so that restoreActivation() cannot find there the window that
        // is about to go.
        std::erase(desktop_.stacking_, this);
        std::erase(desktop_.activations_, this);
        if (desktop_.active_ == this) {
            desktop_.active_ = nullptr;
        }
        // The keyboard is passed on while the window is still on screen: left to the window manager, it would go to a
        // window of its choosing, and late. A dialog passes it on to what it covered, which it blocks until it has
        // gone.
        const bool dialog = desktop_.topModalWidget() == surface_.get();
        if (!dialog) {
            desktop_.restoreActivation();
        }
        surface_->hide();
        if (dialog) {
            desktop_.restoreActivation();
        }
    }
}

bool Window::unload() {
    const std::shared_ptr<Window> self = shared_from_this();
    desktop_.cancelModalsOf(*this);
    // A second unload() while onUnload() is still running, for instance from the close box, does
    // not ask again.
    if (loaded_ && !unloading_) {
        const QScopedValueRollback once(unloading_, true);
        // Stays true when onUnload() fails: attempt() reports the failure, and the window goes all
        // the same.
        bool allowed = true;
        attempt([&] { allowed = onUnload(); });
        if (allowed) {
            discard();
        }
    }
    return !loaded_;
}

void Window::discard() {
    // Cleared before the releases run, so that one of them leading back here does nothing.
    if (std::exchange(loaded_, false)) {
        for (const Handler& release : releases_) {
            release();
        }
        hide();
        desktop_.forget(*this);
    }
}

QSize Window::borderSize() const {
    if (border_ == Border::None) {
        return {0, 0};
    }
    // Without a frame the difference is 0 x 0 and the constants count: 120 x 360. expandedTo()
    // takes the larger value for each side, so a real 90 x 450 gives 120 x 450.
    const QSize real = (surface_->frameSize() - surface_->size()) * kTwipsPerPixel;
    return real.expandedTo({kBorderWidth, kBorderHeight});
}

Place Window::place() const {
    const QSize size = surface_->size() * kTwipsPerPixel + borderSize();
    return {surface_->x() * kTwipsPerPixel, surface_->y() * kTwipsPerPixel, size.width(), size.height()};
}

Place Window::clientArea() const {
    return {0, 0, surface_->width() * kTwipsPerPixel, surface_->height() * kTwipsPerPixel};
}

void Window::moveTo(int left, int top) {
    const Place screen = screenPlace();
    const Place own = place();
    placed_ = true;
    // On a screen from 0 to 15000, a window 6000 wide that is sent to 12000 stops at 9000. One
    // 16000 wide would get -1000; the outer max puts it at 0, so that its left edge stays in view.
    surface_->move(toPixels(std::max(screen.left, std::min(left, screen.right() - own.width))),
                   toPixels(std::max(screen.top, std::min(top, screen.bottom() - own.height))));
    // Shown, but the window manager has not framed it yet.
    if (QWindow* native = surface_->windowHandle(); visible() && native->frameMargins().isNull()) {
        native->setFramePosition(surface_->pos());
    }
}

void Window::resize(int width, int height) {
    const QSize border = borderSize();
    const QSize size(toPixels(width - border.width()), toPixels(height - border.height()));
    const bool changed = size != surface_->size();
    border_ == Border::Sizable ? surface_->resize(size) : surface_->setFixedSize(size);
    // Growing may push the window over the edge of the screen. Before its first placing it is left
    // alone: moveTo() would set placed_, and the centring would be lost.
    if (changed && placed_) {
        moveTo(place().left, place().top);
    }
    if (std::exchange(laidOutSize_, surface_->size()) != surface_->size() && loaded_ && !resizing_) {
        const QScopedValueRollback once(resizing_, true);
        attempt([this] { onResize(); });
    } else if (!loaded_) {
        // Forgotten while the window is not loaded, so that the first layOut() after loading sees
        // a difference and runs onResize().
        laidOutSize_ = {};
    }
}

void Window::setMinimumSize(int width, int height) {
    surface_->setMinimumSize(toPixels(width - kBorderWidth), toPixels(height - kBorderHeight));
}

Control* Window::findControl(const QString& name) const {
    const auto found = std::ranges::find(controls_, name, &Control::name);
    return found == controls_.end() ? nullptr : *found;
}

void Window::tell(const QString& text, const QString& title, Icon icon) const {
    desktop_.showBox({text, title, icon});
}

void Window::tellOutcome(const QString& text, const QString& title, Icon icon) const {
    desktop_.showBox({text, title, icon, Buttons::Ok, true});
}

bool Window::ask(const QString& text, const QString& title, Icon icon) const {
    return desktop_.showBox({text, title, icon, Buttons::YesNoDefaultNo});
}

/// True when the key has been dealt with, and the widget must not see it.
bool Window::routeKey(Control* control, const QKeyEvent& event) {
    if (repeatsACommand(event)) {
        return true;
    }
    const Key key(event);
    // Stays true for a Tab, and for a key without a control whatever onKey() answers.
    bool taken = true;
    desktop_.handle(this, [&] {
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
            const bool backward = key == Qt::Key_Backtab || key.modifiers & Qt::ShiftModifier;
            focus_.tab(backward ? Direction::Backward : Direction::Forward);
        } else if (!control) {
            onKey(key);
        } else if (!control->onKey || !control->onKey(key)) {
            // The control's own handler has declined. A key that the control owns goes to its
            // widget; any other is offered to the window first and to takeKey() last.
            taken = !control->ownsKey(key) && (onKey(key) || control->takeKey(event));
        }
    });
    // A handler may have unloaded the window, and then the widget must not act on the key either.
    return taken || !loaded_;
}

} // namespace kob::ui
