#pragma once

#include <QString>

#include <vector>

#include "platform/base/value.h"

namespace kob::db {

/// A statement in the exchange's dialect, with one "?" in its text for each value. The text is made of program
/// constants only; whatever comes from outside is a value.
struct Sql {
    Sql() = default;
    Sql(const char* text) : text(text) {}
    template <class... Values>
    Sql(const QString& text, const Values&... values) : text(text), values{Value(values)...} {}

    /// Appends a further clause, after a blank.
    Sql& operator+=(const Sql& clause) {
        text += ' ' + clause.text;
        values.insert(values.end(), clause.values.begin(), clause.values.end());
        return *this;
    }
    friend Sql operator+(Sql statement, const Sql& clause) { return statement += clause; }

    QString text;
    std::vector<Value> values;
};

} // namespace kob::db
