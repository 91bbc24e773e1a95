#include "platform/ui/anchor.h"

#include <QWidget>

namespace kob::ui {

Anchor::Anchor(Window* window) : rest_(window) {
    window->widget().installEventFilter(this);
    rest_.onTick = [this, window] {
        rest_.stop();
        const Place screen = screenPlace();
        const QPoint position = window->widget().pos();
        // A window manager that insists on its own place is not fought.
        if (std::exchange(undone_, position) != position && position != screen.pixels().topLeft()) {
            window->moveTo(screen.left, screen.top);
        }
    };
}

bool Anchor::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::Move && event->spontaneous()) {
        rest_.start(300);
    }
    return false;
}

} // namespace kob::ui
