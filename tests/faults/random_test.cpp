// KOB_RANDOM_STEPS and KOB_RANDOM_SEED give each user a longer run or another one; KOB_RANDOM_TRACE prints its steps.

#include <QGuiApplication>

#include <set>

#include <unistd.h>

#include "faults/random_dealer.h"
#include "faults/watched_terminal.h"
#include "support/spreadsheet.h"

namespace kob::test {
namespace {

/// The alarm ends a process whose step takes this long.
constexpr int kSecondsToHang = 60;

// A variable that is set but holds no number counts as 0, not as the usual value:
// KOB_RANDOM_STEPS=abc takes no step at all.
int setting(const char* name, int usual) {
    return qEnvironmentVariableIsSet(name) ? qEnvironmentVariableIntValue(name) : usual;
}

class RandomRun : public WatchedTerminal, public testing::WithParamInterface<std::string> {
protected:
    RandomRun() {
        // The alarm starts afresh at each step, so the limit is per step and not per run. The
        // trail keeps the newest 40 entries and adds this one, 41 at most.
        dealer.onStep = [this](const QString& step) {
            alarm(kSecondsToHang);
            lastSteps = lastSteps.mid(lastSteps.size() - 40) << step;
            if (qEnvironmentVariableIsSet("KOB_RANDOM_TRACE")) {
                std::cerr << step.toStdString() << '\n';
            }
        };
        ctx.desktop.onError = [this, log = ctx.desktop.onError](const Error& error) {
            ADD_FAILURE() << (error.origin + ": " + error.description).toStdString() << trail();
            log(error);
        };
    }
    // A pending alarm would otherwise go off in whatever the process runs next.
    ~RandomRun() override { alarm(0); }

    std::string trail() const { return "\nafter:\n  " + lastSteps.join("\n  ").toStdString(); }

    void takeStep() {
        // With no window and no box left, the walk signs in again: "OPER12_O" gives the user
        // OPER12 and the market O. The sign-in is reported by hand, so that it is on the trail and
        // has its own alarm.
        if (ctx.desktop.windows().empty() && !boxes.any()) {
            const QStringList seat = QString::fromStdString(GetParam()).split('_');
            dealer.onStep("enter the market");
            enterMarket(seat[0], seat[1]);
        }
        dealer.step();
        for (const auto& window : ctx.desktop.windows()) {
            opened.insert(window->name());
        }
    }

    // Must stay above the dealer, whose initialiser reads it.
    const int seed = setting("KOB_RANDOM_SEED", 1);
    SpreadsheetProgram spreadsheets;
    RandomDealer dealer{*this, static_cast<quint32>(qHash(QByteArray::fromStdString(GetParam())) + seed)};
    QStringList lastSteps;
    std::set<QString> opened;
};

TEST_P(RandomRun, EndsWithoutAnErrorOrAHang) {
    const int steps = setting("KOB_RANDOM_STEPS", 120);
    // An error reported through onError fails the test without leaving it, so the loop has to look
    // for failures itself.
    for (int step = 0; step < steps && !HasFailure(); ++step) {
        ASSERT_NO_THROW(takeStep()) << trail();
        ASSERT_FALSE(exitStatus()) << trail();
    }
    EXPECT_TRUE(dealer.leave()) << trail();
    // Override cursors stack, so one left over means a wait cursor that was never restored.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    for (const LogRow& row : exchange.logRows()) {
        EXPECT_THAT(row.text, testing::Not(HasText(":: ERR-37:"))) << "The exchange found a record malformed";
    }
    std::cout << "Seed " << seed << ": " << steps << " steps, " << exchange.orders().size() << " orders, "
              << exchange.records(wire::Kind::Auction).size() << " auction records, in "
              << QStringList(opened.begin(), opened.end()).join(' ').toStdString() << '\n';
}

INSTANTIATE_TEST_SUITE_P(Users, RandomRun,
                         testing::Values("OPER12_O", "OPER12_R", "OPER14_R", "ADMIN_O", "ADMIN_R", "REMOTO20_O",
                                         "REGISTRO12_R", "CONSULTA12_O"),
                         [](const auto& seat) { return seat.param; });

} // namespace
} // namespace kob::test
