#pragma once

#include "support/terminal.h"

namespace kob::test {

/// The texts of the central log's error rows.
inline QStringList errorRows(Exchange& exchange) {
    QStringList texts;
    for (const LogRow& row : exchange.logRows()) {
        if (row.type == "3") {
            texts += row.origin + ": " + row.text;
        }
    }
    return texts;
}

/// A terminal whose test fails when it has logged an error.
class WatchedTerminal : public TerminalTest {
protected:
    void TearDown() override {
        EXPECT_THAT(errorRows(exchange), testing::IsEmpty());
        TerminalTest::TearDown();
    }
};

} // namespace kob::test
