/*
 * Keeps the list of loaded windows and runs their handlers so that a failing one is reported
 * instead of ending the program. An event enters at `handle`, passes through `trap`, `runAs` and
 * `report`, and ends in `settle`, which serves the activations and focus steps it left behind.
 * `running_` is the stack of windows whose handlers are in progress, and `eventStart_` marks where
 * the current event's part begins, since a waiting handler lets further events run on top of it.
 */
#include "platform/ui/desktop.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QScopeGuard>
#include <QScopedValueRollback>

#include <cstdio>

#include "platform/ui/window.h"

namespace kob::ui {

void Host::waitUntil(const std::function<bool()>& done) {
    while (!done()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::EventLoopExec);
    }
    // The wait below this one may have ended meanwhile, and must not fall asleep.
    QAbstractEventDispatcher::instance()->wakeUp();
}

void Host::exit(int status) {
    std::fflush(nullptr);
    std::_Exit(status);
}

Desktop::~Desktop() {
    freeze();
    windows_.clear();
    // Deleting a window can release another, whose deleter adds to `released_` again; the exchange
    // leaves it an empty list to add to, and the loop goes on until nothing is left.
    while (!released_.empty()) {
        qDeleteAll(std::exchange(released_, {}));
    }
}

std::shared_ptr<Window> Desktop::adopt(Window* created) {
    // The last owner often lets go inside one of the window's own Qt events, so the deletion waits for the loop.
    const std::shared_ptr<Window> window(created, [this](Window* unowned) {
        released_.push_back(unowned);
        // One call deletes whatever has gathered by then, and later ones find the list empty.
        // After `freeze` the call does nothing, and the destructor deletes the rest.
        post(nullptr, [this] { qDeleteAll(std::exchange(released_, {})); });
    });
    if (std::shared_ptr<Window> loaded = find(window->name())) {
        return loaded;
    }
    windows_.push_back(window);
    window->loaded_ = true;
    captionsChanged();
    try {
        // An ordinary error in `onLoad` is reported and the window stays loaded; `Unloaded` passes
        // through `report` and discards it.
        runAs(*window, [&] { window->onLoad(); });
    } catch (const Unloaded&) {
        window->discard();
        throw;
    }
    return window;
}

void Desktop::forget(Window& window) {
    std::erase(stacking_, &window);
    std::erase(activations_, &window);
    if (active_ == &window) {
        active_ = nullptr;
    }
    std::erase_if(windows_, [&](const auto& loaded) { return loaded.get() == &window; });
    captionsChanged();
}

std::shared_ptr<Window> Desktop::find(const QString& name) const {
    const int position = IsLoaded(name);
    return position > 0 ? windows_[position - 1] : nullptr;
}

int Desktop::IsLoaded(const QString& name) const {
    const auto found = std::ranges::find(windows_, name, &Window::name);
    return found == windows_.end() ? 0 : static_cast<int>(found - windows_.begin()) + 1;
}

bool Desktop::unload(const QString& name) {
    const std::shared_ptr<Window> window = find(name);
    return !window || window->unload();
}

void Desktop::run(const Handler& start) {
    handle(nullptr, start);
    host_.waitUntil([this] { return windows_.empty(); });
    end();
}

void Desktop::end() {
    // `onEnd` is emptied before the call, so it cannot run twice, even if it ends the program
    // itself.
    if (const Handler last = std::exchange(onEnd, {})) {
        last();
    }
}

void Desktop::handle(Window* window, const Handler& handler) {
    // Held until the focus has settled too: Qt's own frames for this window are still on the stack.
    const std::shared_ptr<Window> held = window ? window->weak_from_this().lock() : nullptr;
    if (frozen_ || (window && !window->loaded())) {
        return;
    }
    trap(window, handler);
    settle();
    QAbstractEventDispatcher::instance()->wakeUp();
}

void Desktop::post(Window* window, Handler handler) {
    ++posted_;
    const std::weak_ptr<Window> target = window ? window->weak_from_this() : std::weak_ptr<Window>();
    QMetaObject::invokeMethod(
        &mailbox_,
        [this, window, target, handler = std::move(handler)] {
            --posted_;
            // A null window marks an event for no window, which still runs; an expired one is
            // gone, and its raw pointer must not be used.
            if (!window || !target.expired()) {
                handle(window, handler);
            }
        },
        Qt::QueuedConnection);
}

void Desktop::trap(Window* window, const Handler& handler) {
    // When one window's handler waits at a box, an event served meanwhile starts at 1, so a box
    // that this event opens does not count the outer window among its waiters. The old start comes
    // back when the event ends.
    const QScopedValueRollback start(eventStart_, running_.size());
    try {
        window ? runAs(*window, handler) : attempt("KOB", handler);
    } catch (const Unloaded&) {
    }
}

bool Desktop::runAs(Window& window, const Handler& step) {
    // The shared pointer keeps the window alive while its handler runs, even if that handler
    // unloads it.
    running_.push_back(window.shared_from_this());
    const auto leave = qScopeGuard([this] { running_.pop_back(); });
    return report([&] { return window.caption(); }, step);
}

bool Desktop::attempt(const QString& origin, const Handler& step) {
    return report([&] { return origin; }, step);
}

bool Desktop::report(const std::function<QString()>& origin, const Handler& step) {
    std::optional<Error> failure;
    try {
        step();
        return true;
    } catch (const Error& error) {
        failure = error;
    } catch (const std::exception& error) {
        failure = Error(Error::kInternal, QString("Error interno: ") + error.what());
    }
    if (failure->origin.isEmpty()) {
        failure->origin = origin();
    }
    if (!failure->reported && onError) {
        onError(*failure);
    }
    return false;
}

bool Desktop::isBusy(const Window& window) const {
    return std::ranges::any_of(running_, [&](const auto& running) { return running.get() == &window; });
}

/// What an event leaves to be done once its handler has returned: activations, queued Tabs, focus events.
void Desktop::settle() {
    // Two handlers that keep passing the focus to each other must not hang the desk.
    constexpr int kMostSteps = 200;
    // Activations go before focus steps, and the windows are searched anew after each step,
    // because a step may load or unload some.
    for (int step = 0; step < kMostSteps && !frozen_; ++step) {
        if (raiseNextActivation()) {
            continue;
        }
        const auto unsettled = std::ranges::find_if(windows_, [this](const auto& window) {
            return window->visible() && !isBusy(*window) && !isBlocked(*window) && !window->focus_.settled();
        });
        if (unsettled == windows_.end()) {
            return;
        }
        Window* window = unsettled->get();
        trap(window, [window] { window->focus_.step(); });
    }
}

void Desktop::endAtOnce(int status) {
    // Frozen first, so that events served while `onEnd` shows a box reach no window.
    freeze();
    end();
    host_.exit(status);
    std::abort();
}

QStringList Desktop::captions() const {
    QStringList captions;
    for (const auto& window : windows_) {
        captions += window->caption();
    }
    for (const Modal* modal : modals_) {
        if (!modal->dialog) {
            captions += modal->widget->windowTitle();
        }
    }
    return captions;
}

void Desktop::captionsChanged() const {
    if (onCaptionsChanged) {
        onCaptionsChanged();
    }
}

} // namespace kob::ui
