#pragma once

#include <QTimer>

#include "platform/ui/window.h"

namespace kob::ui {

/// A window's timer. It also ticks under dialogs and boxes, and stops when the window unloads.
class Timer {
public:
    explicit Timer(Window* window) {
        timer_.setTimerType(Qt::PreciseTimer);
        // Posted, because Qt holds a timer's ticks back for as long as one of them waits on a box.
        QObject::connect(&timer_, &QTimer::timeout, &timer_, [this, window] {
            window->post([this] {
                if (running()) {
                    onTick();
                }
            });
        });
        window->releaseOnUnload([this] { stop(); });
    }

    /// Ticks every `milliseconds`, counted from now, until stopped.
    void start(int milliseconds) { timer_.start(milliseconds); }
    void stop() { timer_.stop(); }
    bool running() const { return timer_.isActive(); }
    int interval() const { return timer_.interval(); }

    Handler onTick;

private:
    QTimer timer_;
};

} // namespace kob::ui
