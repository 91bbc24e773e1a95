#pragma once

#include <optional>
#include <vector>

#include <ucontext.h>

#include "platform/ui/desktop.h"

namespace kob::test {

/// Runs the program's event loop on a stack of its own, in turns with the test. The program may thus be deep inside
/// a dialog or a box, waiting for the user, while the test goes on with its next line.
class Stage : public ui::Host {
public:
    Stage();

    void attach(ui::Desktop& desktop) { desktop_ = &desktop; }
    /// Does `action` on the program's side, and returns when the program has nothing left to do but wait. With no
    /// action, it returns after some turns all the same, so that a test can watch a program that a stream keeps busy.
    void run(ui::Handler action);
    /// Unwinds whatever the program was waiting in. The desktop must outlive this call.
    void close();

    /// Set once the program has ended at once.
    std::optional<int> exitStatus() const { return exitStatus_; }

    void waitUntil(const std::function<bool()>& done) override;
    [[noreturn]] void exit(int status) override;

private:
    static void play(Stage* stage);
    void switchToProgram();
    void switchToTest(bool forGood = false);

    ui::Desktop* desktop_ = nullptr;
    std::unique_ptr<char[]> stack_;
    ucontext_t program_{};
    ucontext_t test_{};
    const void* testStack_ = nullptr;
    std::size_t testStackSize_ = 0;
    ui::Handler action_;
    int quietTurns_ = 0;
    /// Turns left to a run with no action.
    std::optional<int> turnsLeft_;
    bool closing_ = false;
    std::optional<int> exitStatus_;
};

} // namespace kob::test
