#include "market_board.h"

namespace kob::bench {
namespace {

TEST_F(MarketBoard, Refresh) {
    const BareConnection bare(*this);
    const auto small = [&] {
        // Ten in a row last as long as a large one, and so suffer as much from the rest of the machine.
        stock(500);
        double total = 0;
        for (int repeat = 0; repeat < 10; ++repeat) {
            total += refresh();
        }
        return total / 10;
    };
    const auto large = [&] {
        stock(5000);
        return refresh();
    };
    const auto fetch = [&] {
        bare.execute(statement); // Warms its connection up, as `stock` does the terminal's.
        return millisecondsOf([&] { bare.execute(statement); });
    };
    const std::vector<double> figures = medianOf(kRepetitions, [&] {
        const std::vector<double> fastest = fastestOf(5, {small, large, fetch});
        return std::vector{fastest[1], fastest[1] / fastest[2], fastest[1] / fastest[0]};
    });

    report("board_refresh_ms", figures[0]);
    report("board_refresh_ratio", figures[1], 1.5);
    report("board_scaling_ratio", figures[2], 12);
}

TEST_F(MarketBoard, Burst) {
    stock(500);
    queries = 0;
    for (int sent = 0; sent < 200; ++sent) {
        // Only the last datagram tells of this order.
        if (sent == 199) {
            exchange.query("select practice.offer('OPER14','V','LETRAA',2,99.5,25000)");
        }
        notify();
    }
    EXPECT_TRUE(waitUntil([&] { return grid().rowCount() == 501; }));
    waitUntil([] { return false; }, 500);
    report("burst_refreshes", queries, 5);
}

TEST_F(MarketBoard, MixedBurst) {
    stock(500);
    queries = 0;
    const QByteArray kinds[] = {"1", "2", "5", "7"};
    for (int sent = 0; sent < 1000; ++sent) {
        // Only the last "1" tells of this order.
        if (sent == 996) {
            exchange.query("select practice.offer('OPER14','V','LETRAA',2,99.5,25000)");
        }
        notify(kinds[sent % 4]);
    }
    EXPECT_TRUE(waitUntil([&] { return grid().rowCount() == 501; }));
    waitUntil([] { return false; }, 500);
    report("mixed_burst_refreshes", queries, 2);
}

} // namespace
} // namespace kob::bench
