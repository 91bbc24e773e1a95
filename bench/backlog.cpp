/*
 * Compares the fastest sale before and after refused rows are kept.
 */
#include "refused_backlog.h"

namespace kob::bench {
namespace {

TEST_F(RefusedBacklog, SaleWhileRowsWait) {
    int repetition = 0;
    const std::vector<double> figures = medianOf(kRepetitions, [&] {
        const double none = fastestSale();
        keep(repetition);
        const double backlog = fastestSale();
        // Takes the number just kept, then advances it, so that the next repetition's `none` is
        // timed without these rows.
        drain(repetition++);
        return std::vector{backlog, backlog / none};
    });
    report("refused_backlog_ms", figures[0]);
    report("refused_backlog_ratio", figures[1], 1.5);
}

} // namespace
} // namespace kob::bench
