#include <chrono>

#include "refused_backlog.h"

namespace kob::bench {
namespace {

using Clock = std::chrono::steady_clock;

/// The rows kept while the central log refused them reach it once the refusal ends, after the reply of the next sale.
class CatchUp : public RefusedBacklog {
protected:
    /// The longest that the event loop waited for one event while the kept rows reached the central log after a sale:
    /// an event that posts itself again, as long as others wait, measures the time between its turns.
    double longestStall() {
        prepare();
        std::optional<Clock::time_point> last;
        Clock::duration longest{};
        std::function<void()> beat = [&] {
            const Clock::time_point now = Clock::now();
            if (last) {
                longest = std::max(longest, now - *last);
            }
            last = now;
            if (ctx.desktop.hasPostedEvents()) {
                ctx.desktop.post(nullptr, beat);
            }
        };
        bool beating = false;
        // The sale's own row is the first that reaches the central log; what follows its reply is measured.
        ctx.baseDeDatos.onStatement = [&](const db::Sql& sent) {
            if (!beating && sent.text.contains("ttr_log_cliente", Qt::CaseInsensitive)) {
                beating = true;
                ctx.desktop.post(nullptr, beat);
            }
        };
        press(Qt::Key_F10);
        ctx.baseDeDatos.onStatement = {};
        EXPECT_FALSE(isLoaded(ventanas::FrmZANTO110200)) << "the sale was not accepted";
        return std::chrono::duration<double, std::milli>(longest).count();
    }
};

TEST_F(CatchUp, KeptRowsReachTheCentralLogWithoutStallingTheDesk) {
    int repetition = 0;
    const std::vector<double> figures = medianOf(kRepetitions, [&] {
        const double sale = fastestSale();
        keep(repetition);
        exchange.execute("alter table ttr_log_cliente drop constraint refused");
        const double stall = longestStall();
        EXPECT_EQ(waiting(), 0);
        EXPECT_EQ(central(QString("ttr_suceso like 'Retenida %1.%'").arg(repetition)), kKeptRows)
            << "a kept row did not arrive once";
        EXPECT_EQ(central("ttr_suceso like 'Retenida%'"), kKeptRows);
        exchange.execute("delete from ttr_log_cliente where ttr_suceso like 'Retenida%'");
        local().run("DELETE FROM ttr_log_cliente WHERE ttr_suceso LIKE 'Retenida%'");
        refuse();
        ++repetition;
        return std::vector{stall, stall / sale};
    });
    report("catch_up_stall_ms", figures[0]);
    report("catch_up_stall_ratio", figures[1], 2);
}

} // namespace
} // namespace kob::bench
