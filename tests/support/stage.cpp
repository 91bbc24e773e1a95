/*
 * Switches one thread between two stacks: the test's own and one on which the program's event loop
 * runs. `run` and `close` enter the program's side, `waitUntil` and `exit` come back from it, and
 * each side resumes where it left off. They share the action, the turn counts and `closing_`
 * without locks, because one stands still while the other runs. A desktop must be attached before
 * the first `run`.
 */
#include "support/stage.h"

#include <QCoreApplication>

#include <sanitizer/common_interface_defs.h>

// Weak, so that the stage also links without the address sanitizer.
#pragma weak __sanitizer_start_switch_fiber
#pragma weak __sanitizer_finish_switch_fiber

namespace kob::test {
namespace {

constexpr std::size_t kStackSize = 8 << 20;
constexpr int kTurnsToSettle = 3;
constexpr int kTurnsOfAWait = 100;

void announceSwitch(void** ownFrames, const void* stack, std::size_t size) {
    if (__sanitizer_start_switch_fiber) {
        __sanitizer_start_switch_fiber(ownFrames, stack, size);
    }
}

void completeSwitch(void* ownFrames, const void** stackLeft, std::size_t* sizeLeft) {
    if (__sanitizer_finish_switch_fiber) {
        __sanitizer_finish_switch_fiber(ownFrames, stackLeft, sizeLeft);
    }
}

/// As swapcontext, whose interception by the sanitizer would wipe its record of the waiting frames.
[[gnu::noinline, gnu::no_sanitize_address]] void swap(ucontext_t* from, const ucontext_t* to) {
    // `getcontext` returns a second time when the other side switches back. The flag is volatile
    // so that it is read from the stack, not from a restored register; it is then true and
    // `setcontext` is skipped.
    volatile bool resumed = false;
    getcontext(from);
    if (!resumed) {
        resumed = true;
        setcontext(to);
    }
}

} // namespace

Stage::Stage() : stack_(new char[kStackSize]) {
    getcontext(&program_);
    program_.uc_stack = {.ss_sp = stack_.get(), .ss_size = kStackSize};
    makecontext(&program_, reinterpret_cast<void (*)()>(&Stage::play), 1, this);
}

// Must not return: `program_` has no successor context, so its end would end the thread.
void Stage::play(Stage* stage) {
    completeSwitch(nullptr, &stage->testStack_, &stage->testStackSize_);
    try {
        stage->waitUntil([] { return false; });
    } catch (const ui::Unloaded&) {
    }
    stage->switchToTest(true);
}

void Stage::run(ui::Handler action) {
    turnsLeft_ = action ? std::nullopt : std::optional(kTurnsOfAWait);
    action_ = std::move(action);
    quietTurns_ = 0;
    switchToProgram();
}

void Stage::close() {
    // A second call does nothing, so a fixture and the terminal's destructor may both close the
    // stage.
    if (!std::exchange(closing_, true)) {
        desktop_->freeze();
        switchToProgram();
    }
}

void Stage::waitUntil(const std::function<bool()>& done) {
    while (!done()) {
        if (closing_) {
            throw ui::Unloaded();
        }
        if (action_) {
            // Emptied before it is called, since the action may wait in a box and enter this loop
            // again.
            std::exchange(action_, {})();
            quietTurns_ = 0;
        } else if ((quietTurns_++ < kTurnsToSettle || desktop_->hasPostedEvents()) && turnsLeft_ != 0) {
            QCoreApplication::processEvents();
            if (turnsLeft_) {
                --*turnsLeft_;
            }
        } else {
            switchToTest();
        }
    }
    quietTurns_ = 0;
}

void Stage::exit(int status) {
    exitStatus_ = status;
    // A later `run` only comes back here, so an ended program stays ended until `close` unwinds
    // it.
    while (!closing_) {
        switchToTest();
    }
    throw ui::Unloaded();
}

void Stage::switchToProgram() {
    void* frames = nullptr;
    announceSwitch(&frames, stack_.get(), kStackSize);
    swap(&test_, &program_);
    completeSwitch(frames, nullptr, nullptr);
}

void Stage::switchToTest(bool forGood) {
    void* frames = nullptr;
    announceSwitch(forGood ? nullptr : &frames, testStack_, testStackSize_);
    swap(&program_, &test_);
    completeSwitch(frames, &testStack_, &testStackSize_);
}

} // namespace kob::test
