/*
 * Turns repeated measurements into single figures, prints them and holds them to their limits.
 * `fastestOf` usually runs inside the measurement given to `medianOf`, whose medians then go to
 * `report`. The test framework's own printer is replaced before the tests run, so that failures go
 * to the standard error. `BareConnection` runs statements outside the terminal, for ratios to
 * compare with.
 */
#include "figures.h"

#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <chrono>
#include <iomanip>

namespace kob::bench {
namespace {

/// Leaves the standard output to the figures.
class FailuresOnly : public testing::EmptyTestEventListener {
    void OnTestPartResult(const testing::TestPartResult& result) override {
        if (result.failed()) {
            std::cerr << result << '\n';
        }
    }
};

// Runs during static initialization. `Release` hands the printer's ownership back, hence the
// `delete`, while `Append` takes over the new listener.
[[maybe_unused]] const bool kQuiet = [] {
    testing::TestEventListeners& listeners = testing::UnitTest::GetInstance()->listeners();
    delete listeners.Release(listeners.default_result_printer());
    listeners.Append(new FailuresOnly);
    return true;
}();

} // namespace

void report(const char* name, double value, double limit) {
    std::cout << name << ' ' << std::setprecision(4) << value << std::endl;
    // The limit itself still passes, and the check uses the full value, not the four significant
    // digits printed: 1.50004 prints as 1.5 but fails a limit of 1.5.
    EXPECT_LE(value, limit) << name << " is over its limit";
}

double millisecondsOf(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

std::vector<double> fastestOf(int rounds, const std::vector<std::function<double()>>& measurements) {
    std::vector<double> fastest(measurements.size(), std::numeric_limits<double>::infinity());
    for (int round = 0; round < rounds; ++round) {
        // Within a round the measurements run in list order, so one may build on what the one
        // before it left. With no rounds the results stay infinite.
        for (std::size_t at = 0; at < measurements.size(); ++at) {
            fastest[at] = std::min(fastest[at], measurements[at]());
        }
    }
    return fastest;
}

std::vector<double> medianOf(int repetitions, const std::function<std::vector<double>()>& measurement) {
    std::vector<std::vector<double>> figures;
    for (int repetition = 0; repetition < repetitions; ++repetition) {
        const std::vector<double> measured = measurement();
        // Turns the results round: `figures[at]` gathers one figure over all repetitions. Each
        // repetition must give the same number of figures.
        figures.resize(measured.size());
        for (std::size_t at = 0; at < measured.size(); ++at) {
            figures[at].push_back(measured[at]);
        }
    }
    std::vector<double> medians;
    for (std::vector<double>& values : figures) {
        std::ranges::sort(values);
        const std::size_t middle = values.size() / 2;
        // Of 3, 4, 5, 7, 9 the median is 5; of 2, 4, 6, 9 it is (4 + 6) / 2 = 5.
        medians.push_back(values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2);
    }
    return medians;
}

BareConnection::BareConnection(const test::Terminal& terminal) {
    const db::DataSource& source = terminal.ctx.desk.dataSource;
    database_ = QSqlDatabase::addDatabase(source.driver, "bare");
    database_.setHostName(source.host);
    database_.setPort(source.port);
    database_.setDatabaseName(source.name);
    if (!database_.open(terminal.exchange.account().user, terminal.exchange.account().password)) {
        throw std::runtime_error(database_.lastError().text().toStdString());
    }
}

BareConnection::~BareConnection() {
    // Qt wants no `QSqlDatabase` object to hold the connection when it is removed, so the member
    // lets go first.
    database_ = {};
    QSqlDatabase::removeDatabase("bare");
}

void BareConnection::execute(const db::Sql& sent) const {
    QSqlQuery query(database_);
    if (!sent.values.empty()) {
        query.prepare(sent.text);
        for (const Value& value : sent.values) {
            // Dates are bound as text in a fixed format, down to the second; other values as their
            // own text.
            const bool isDate = !value.isNull() && value.type() == Value::Type::Date;
            query.addBindValue(isDate ? value.dateTime().toString("yyyy-MM-dd HH:mm:ss") : value.text());
        }
    }
    if (!(sent.values.empty() ? query.exec(sent.text) : query.exec())) {
        throw std::runtime_error(query.lastError().text().toStdString());
    }
}

} // namespace kob::bench
