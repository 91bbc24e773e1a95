/*
 * Moves the focus between a window's controls in two stages. A move by the user first runs the
 * check of the control being left, one by code does not, and both end in `setCurrent`, which
 * changes `current_` and Qt's focus at once. `onBlur` and `onFocus` wait for `step`, which does
 * one thing per call until `settled` holds: it leaves a control that cannot keep the focus,
 * announces a change, or takes a queued Tab.
 */
#include "platform/ui/focus.h"

#include <QScopeGuard>
#include <QWidget>

#include "platform/ui/control.h"
#include "platform/ui/window.h"

namespace kob::ui {

void Focus::place(Control& control) {
    if (control.canTakeFocus()) {
        ++placements_;
        setCurrent(&control);
    }
}

void Focus::tab(Direction direction) {
    if (check()) {
        // Chosen only now: the check may have opened or closed fields.
        setCurrent(next(direction));
    }
}

bool Focus::click(Control& control) {
    if (&control == current_) {
        return true;
    }
    if (control.checksFieldLeft_ && !check()) {
        return false;
    }
    setCurrent(control.canTakeFocus() ? &control : next(Direction::Forward));
    return current_ == &control;
}

/// True when the leave may go on.
bool Focus::check() {
    Control* const left = current_;
    if (!left || !left->canTakeFocus() || !left->onValidate) {
        return true;
    }
    // Placements are counted because a check may put the focus back on the very field being left.
    // That ends the leave too, though `current_` looks unchanged.
    const int placementsBefore = placements_;
    // A Tab sent by the check is this leave's move, unless it starts from where the check put the focus.
    const auto dropSentTabs = qScopeGuard([this, left, queuedBefore = queued_.size()] {
        if (current_ == left) {
            queued_.resize(std::min(queuedBefore, queued_.size()));
        }
    });
    return left->onValidate() && window_.loaded() && placements_ == placementsBefore;
}

bool Focus::mustMoveOn() const {
    return current_ ? !current_->canTakeFocus() || current_->passesFocusOn()
                    : nextHolder(Direction::Forward) != nullptr;
}

bool Focus::settled() const {
    return !mustMoveOn() && announced_ == current_ && queued_.empty();
}

void Focus::step() {
    const auto takeQueued = [this] {
        const Direction direction = queued_.front();
        queued_.pop_front();
        return direction;
    };
    if (mustMoveOn()) {
        setCurrent(nextHolder(queued_.empty() ? Direction::Forward : takeQueued()));
    } else if (announced_ != current_) {
        // `announced_` is updated before the handlers run, so a move made by `onBlur` shows as a
        // new difference: `onFocus` is skipped here and the next step deals with it.
        const Control* const previous = std::exchange(announced_, current_);
        if (previous && previous->onBlur) {
            previous->onBlur();
        }
        if (current_ && current_ == announced_ && current_->onFocus) {
            current_->onFocus();
        }
    } else if (!queued_.empty()) {
        tab(takeQueued());
    }
}

void Focus::start() {
    setCurrent(mustMoveOn() ? nextHolder(Direction::Forward) : current_);
}

Control* Focus::next(Direction direction, bool holding) const {
    const auto count = std::ssize(order_);
    // Going back is a step of count - 1 modulo count: among 5 controls, 0 leads to (0 + 4) % 5 =
    // 4. The current control is tried last, so a sole tab stop finds itself.
    const auto stride = direction == Direction::Forward ? 1 : count - 1;
    auto at = std::ranges::find(order_, current_) - order_.begin();
    if (at == count) {
        at = direction == Direction::Forward ? count - 1 : 0;
    }
    for (std::ptrdiff_t tried = 0; tried < count; ++tried) {
        at = (at + stride) % count;
        if (order_[at]->isTabStop() && !(holding && order_[at]->passesFocusOn())) {
            return order_[at];
        }
    }
    return nullptr;
}

void Focus::setCurrent(Control* control) {
    if (Control* const previous = std::exchange(current_, control); previous && previous != control) {
        previous->focusChanged();
    }
    (control ? control->focusWidget() : window_.widget()).setFocus(Qt::TabFocusReason);
    if (control) {
        control->focusChanged();
    }
}

} // namespace kob::ui
