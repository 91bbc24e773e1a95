#pragma once

#include <deque>
#include <vector>

namespace kob::ui {

class Control;
class Window;

enum class Direction { Forward, Backward };

/// The focus within one window. Qt's focus only follows it, so that a field's check runs when the user leaves the
/// field for another one, and at no other time.
class Focus {
public:
    explicit Focus(Window& window) : window_(window) {}

    Control* current() const { return current_; }
    void append(Control& control) { order_.push_back(&control); }
    void setOrder(std::vector<Control*> order) { order_ = std::move(order); }

    /// A move made by code: no check.
    void place(Control& control);
    /// The user's moves. `click` is false when the check holds the focus back or takes it elsewhere.
    void tab(Direction direction);
    bool click(Control& control);
    void queueTab(Direction direction) { queued_.push_back(direction); }

    /// Whether anything is left to do when an event ends; `step` does the next thing.
    bool settled() const;
    void step();
    /// Gives a window that has no focused control its first one.
    void start();

private:
    bool check();
    bool mustMoveOn() const;
    /// The next tab stop; with `holding`, the next that keeps the focus rather than passing it on. Either may be none.
    Control* next(Direction direction, bool holding = false) const;
    Control* nextHolder(Direction direction) const { return next(direction, true); }
    void setCurrent(Control* control);

    Window& window_;
    std::vector<Control*> order_;
    Control* current_ = nullptr;
    Control* announced_ = nullptr; ///< The last one whose `onFocus` was run.
    std::deque<Direction> queued_;
    int placements_ = 0;
};

} // namespace kob::ui
