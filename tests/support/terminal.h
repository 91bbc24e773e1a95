#pragma once

#include <QTemporaryDir>

#include "core/contexto.h"
#include "core/ventanas.h"
#include "support/exchange.h"
#include "support/user.h"

namespace kob::test {

/// A line of the desk's kob.ini, written before the terminal reads the file.
struct Setting {
    QString section;
    QString key;
    QString value;
};

/// A terminal on a desk of its own, with a practice exchange of its own and a user at the keyboard.
class Terminal : public User {
public:
    explicit Terminal(const std::vector<Setting>& settings = {});
    ~Terminal();

    /// Fills the session as the start-up, the sign-in and the main window would, and binds the notification port,
    /// without opening any of them.
    void signIn(const QString& user, const QString& market = "O");
    /// As `signIn`, and then opens the main window, so that the server's notifications reach the others.
    void enterMarket(const QString& user, const QString& market = "O");
    /// Clicks the main window's menu and its item of that key. One that the user cannot reach ends the test.
    void menu(const QString& key);

    /// Loads a window and shows it, as its opener would once the hand-over is filled.
    template <class W, class... Arguments>
    std::shared_ptr<W> open(Arguments&&... arguments) {
        return show<W>(&ui::Window::show, std::forward<Arguments>(arguments)...);
    }
    template <class W, class... Arguments>
    std::shared_ptr<W> openModal(Arguments&&... arguments) {
        return show<W>(&ui::Window::showModal, std::forward<Arguments>(arguments)...);
    }

    /// Set once the program has ended at once.
    std::optional<int> exitStatus() const { return stage.exitStatus(); }

    Stage stage;
    Exchange exchange;
    QTemporaryDir deskFolder;
    Contexto ctx;

private:
    desk::Desk makeDesk(const std::vector<Setting>& settings);

    template <class W, class... Arguments>
    std::shared_ptr<W> show(void (ui::Window::*showing)(), Arguments&&... arguments) {
        // The event may go on, inside a box or the window itself, long after this returns.
        const auto loaded = std::make_shared<std::weak_ptr<W>>();
        call([&, showing, loaded] {
            const std::shared_ptr<W> window = ctx.desktop.load<W>(ctx, std::forward<Arguments>(arguments)...);
            *loaded = window;
            (window.get()->*showing)();
        });
        return loaded->lock();
    }
};

/// The fixture of the window tests. A box that the test leaves unanswered fails it.
class TerminalTest : public testing::Test, public Terminal {
protected:
    explicit TerminalTest(const std::vector<Setting>& settings = {}) : Terminal(settings) {}
    void TearDown() override;

    /// The program has ended under the box of a lost database, which says `first` before it, and no record of `kind`
    /// reached the exchange. The database is back for what the test does next.
    void expectEndedUnsentByALostDatabase(const QString& first, wire::Kind kind = wire::Kind::Order);
};

} // namespace kob::test
