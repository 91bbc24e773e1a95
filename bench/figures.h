#pragma once

#include <QSqlDatabase>

#include "support/terminal.h"

/// A benchmark is a `TerminalTest` that measures and calls `report`.
namespace kob::bench {

/// Prints the line "name value". A value over the limit fails the run.
void report(const char* name, double value, double limit = std::numeric_limits<double>::infinity());

double millisecondsOf(const std::function<void()>& work);

/// Runs the measurements in turns and gives the least result of each, which is the one least disturbed by whatever
/// else the machine does.
std::vector<double> fastestOf(int rounds, const std::vector<std::function<double()>>& measurements);

/// A plain Qt connection to the terminal's database: what a ratio compares the terminal with.
class BareConnection {
public:
    explicit BareConnection(const test::Terminal& terminal);
    ~BareConnection();

    /// Runs a statement as the terminal sent it, and reads none of its values.
    void execute(const db::Sql& sent) const;

private:
    QSqlDatabase database_;
};

} // namespace kob::bench
