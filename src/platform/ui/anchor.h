#pragma once

#include "platform/ui/timer.h"

namespace kob::ui {

/// Keeps a window in the screen's top left corner. A drag cannot be refused, so it is undone when it comes to rest.
class Anchor : public QObject {
public:
    explicit Anchor(Window* window);

private:
    bool eventFilter(QObject* watched, QEvent* event) override;

    Timer rest_;
    std::optional<QPoint> undone_;
};

} // namespace kob::ui
