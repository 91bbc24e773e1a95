// The desktop's waiting for dialogs and boxes, and the activation of windows around them.

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QScopeGuard>
#include <QWindow>

#include "platform/ui/desktop.h"
#include "platform/ui/window.h"

namespace kob::ui {
namespace {

bool contains(const std::vector<Window*>& windows, const Window& window) {
    return std::ranges::find(windows, &window) != windows.end();
}

void moveToBack(std::vector<Window*>& windows, Window& window) {
    std::erase(windows, &window);
    windows.push_back(&window);
}

void keepAbove(QWidget& widget, QWidget* owner) {
    if (owner && owner != &widget && owner->windowHandle()) {
        widget.winId(); // Creates the native window.
        widget.windowHandle()->setTransientParent(owner->windowHandle());
    }
}

/// Tells the desktop of every window that comes on screen, for the keyboard that it may be owed, and of every click on
/// one.
class Showings : public QObject {
public:
    Showings(const std::function<void(QWindow*)>& shown, const std::function<void(QWindow*)>& pressed)
        : shown_(shown), pressed_(pressed) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose) {
            shown_(static_cast<QWindow*>(watched));
        } else if (event->type() == QEvent::MouseButtonPress) {
            pressed_(static_cast<QWindow*>(watched));
        }
        return false;
    }

private:
    std::function<void(QWindow*)> shown_;
    std::function<void(QWindow*)> pressed_;
};

} // namespace

bool Desktop::showBox(const Message& message) {
    const std::unique_ptr<QMessageBox> box = makeBox(message);
    wait({.widget = box.get(), .isQuestion = message.buttons != Buttons::Ok, .outlivesWaiters = message.tellsOutcome},
         [&] {
             box->show();
             toFront(*box);
         });
    return box->clickedButton() && box->standardButton(box->clickedButton()) != QMessageBox::No;
}

bool Desktop::showNotice(const Message& message) {
    awaitOutcomes();
    return showBox(message);
}

void Desktop::wait(Modal modal, const Handler& open) {
    for (std::size_t at = eventStart_; at < running_.size(); ++at) {
        if (running_[at]->loaded()) {
            modal.waiters.push_back(running_[at].get());
        }
    }
    QWidget* owner = topModalWidget();
    keepAbove(*modal.widget, owner || stacking_.empty() ? owner : &stacking_.back()->widget());

    const bool busyCursor = QGuiApplication::overrideCursor() != nullptr;
    if (busyCursor) {
        QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    }
    {
        modals_.push_back(&modal);
        const auto close = qScopeGuard([&] { std::erase(modals_, &modal); });
        captionsChanged();
        open();
        host_.waitUntil([&] { return !modal.widget->isVisible(); });
    }
    captionsChanged();
    if (busyCursor) {
        QGuiApplication::restoreOverrideCursor();
    }
    restoreActivation();
    if (modal.cancelled) {
        throw Unloaded();
    }
}

void Desktop::cancelModalsOf(const Window& waiter) {
    const std::vector<Modal*> open = modals_;
    std::vector<Modal*> kept;
    for (auto modal = open.rbegin(); modal != open.rend(); ++modal) {
        if (!contains((*modal)->waiters, waiter)) {
            continue;
        }
        if ((*modal)->outlivesWaiters) {
            // What a record got is read before its window goes; the handler still does not resume after it.
            (*modal)->cancelled = true;
            if ((*modal)->widget->isVisible()) {
                kept.push_back(*modal);
            }
        } else if (!std::exchange((*modal)->cancelled, true)) {
            if (Window* dialog = (*modal)->dialog; dialog && !dialog->unload()) {
                dialog->discard();
            }
            (*modal)->widget->hide();
        }
    }
    awaitAnswers(kept);
}

void Desktop::awaitOutcomes() {
    std::vector<Modal*> open;
    std::ranges::copy_if(modals_, std::back_inserter(open),
                         [](const Modal* modal) { return modal->outlivesWaiters && modal->widget->isVisible(); });
    awaitAnswers(open);
}

/// The unloading waits as a box would, for the handlers that asked for it: one whose window went meanwhile, by a notice
/// served under the box, does not resume.
void Desktop::awaitAnswers(const std::vector<Modal*>& kept) {
    if (kept.empty()) {
        return;
    }
    std::vector<std::weak_ptr<Window>> callers;
    for (std::size_t at = eventStart_; at < running_.size(); ++at) {
        if (running_[at]->loaded()) {
            callers.push_back(running_[at]);
        }
    }
    host_.waitUntil(
        [&] { return std::ranges::none_of(kept, [](Modal* modal) { return modal->widget->isVisible(); }); });
    if (std::ranges::any_of(callers, [](const auto& caller) { return caller.expired() || !caller.lock()->loaded(); })) {
        throw Unloaded();
    }
}

void Desktop::dismissQuestionsOf(const Window& waiter) {
    for (Modal* modal : modals_) {
        if (modal->isQuestion && contains(modal->waiters, waiter)) {
            modal->widget->hide();
        }
    }
}

QWidget* Desktop::topModalWidget() const {
    for (auto modal = modals_.rbegin(); modal != modals_.rend(); ++modal) {
        if ((*modal)->widget->isVisible()) {
            return (*modal)->widget;
        }
    }
    return nullptr;
}

bool Desktop::isBlocked(const Window& window) const {
    const QWidget* top = topModalWidget();
    return top && top != &window.widget();
}

void Desktop::raise(const QString& caption) {
    const auto named = std::ranges::find_if(stacking_, [&](Window* window) { return window->caption() == caption; });
    if (named != stacking_.end()) {
        bringForward(**named);
    }
    if (QWidget* top = topModalWidget()) {
        toFront(*top);
    }
}

/// Done by hand, since there may be no window manager.
void Desktop::bringForward(Window& window) {
    moveToBack(stacking_, window);
    moveToBack(activations_, window);
    QWidget* top = topModalWidget();
    toFront(top ? *top : window.widget());
}

/// Raises the widget and asks for the keyboard for it. One that is not on screen yet is asked for once it is there, and
/// only if no other has been sent to the front meanwhile: asked for at once, the display would grant it on mapping the
/// window, so late that the windows shown after it in the same event would lose the keyboard to it.
void Desktop::toFront(QWidget& widget) {
    widget.raise();
    wanted_ = &widget;
    owed_ = true;
    QWindow* native = widget.windowHandle();
    if (!native) {
        return;
    }
    if (!showings_) {
        showings_ = std::make_unique<Showings>([this](QWindow* shown) { activateOnceShown(shown); },
                                               [this](QWindow* pressed) { activateOnPress(pressed); });
    }
    native->installEventFilter(showings_.get());
    activateOnceShown(native);
}

void Desktop::activateOnceShown(QWindow* shown) {
    if (owed_ && wanted_ && wanted_->windowHandle() == shown && shown->isExposed()) {
        owed_ = false;
        wanted_->activateWindow();
    }
}

/// A click gives the keyboard to the window that it lands on, unless a dialog or a box blocks it. Without a window
/// manager only Qt asks for it, as it reads the click from the display, and only for a window other than the one that
/// it then holds to be active. When the display has just given the keyboard to another of our windows but Qt has not
/// yet served that news, Qt takes the clicked window to be still active, asks for nothing, and the click is lost. By
/// the time the click is served here, Qt has served all that the display told before it.
void Desktop::activateOnPress(QWindow* pressed) {
    const QWidget* top = topModalWidget();
    if (pressed != QGuiApplication::focusWindow() && (!top || top->windowHandle() == pressed)) {
        pressed->requestActivate();
    }
}

/// The user, or the window manager, made the window the active one.
void Desktop::noteActivation(Window& window) {
    // Also for the one that we hold to be active: the display reports late, and a window shown before it may just have
    // had its turn.
    if (window.visible() && !isBlocked(window)) {
        moveToBack(stacking_, window);
        moveToBack(activations_, window);
        post(nullptr, [] {});
    }
}

void Desktop::restoreActivation() {
    QWidget* top = topModalWidget();
    const auto dialog = std::ranges::find(stacking_, top, [](Window* window) { return &window->widget(); });
    if (dialog != stacking_.end()) {
        bringForward(**dialog);
    } else if (top) {
        toFront(*top);
    } else if (!stacking_.empty()) {
        bringForward(*stacking_.back());
    }
}

bool Desktop::raiseNextActivation() {
    const auto due = std::ranges::find_if(activations_, [this](Window* w) { return !isBusy(*w) && !isBlocked(*w); });
    if (due == activations_.end()) {
        return false;
    }
    const std::shared_ptr<Window> window = (*due)->shared_from_this();
    activations_.erase(due);
    // Coming back from a box or from another program finds the same window active, and raises nothing.
    if (Window* previous = std::exchange(active_, window.get()); previous != window.get()) {
        if (previous) {
            trap(previous, [previous] { previous->onDeactivate(); });
        }
        if (window->loaded()) {
            trap(window.get(), [&] { window->onActivate(); });
        }
    }
    return true;
}

} // namespace kob::ui
