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

/// How many times a figure of timings is measured in one run.
constexpr int kRepetitions = 5;

/// Repeats a whole measurement and gives the median of each of its figures, so that one repetition that the machine
/// disturbed, as a fastest of many rounds still can be when the machine is loaded throughout, decides nothing.
std::vector<double> medianOf(int repetitions, const std::function<std::vector<double>()>& measurement);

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
