#pragma once

#include <QString>

#include <span>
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

/// Whether two lists of values differ only in their values: the same text, and values of the same types, nulls too.
bool sameForm(const Sql& one, const Sql& other);

/// Many rows in one statement: `into` is "INSERT INTO t (…)", and each row the list of its values' expressions, all of
/// one form. Each row is a SELECT … FROM dual, joined by UNION ALL.
Sql insertOfRows(const QString& into, std::span<const Sql> rows);

} // namespace kob::db
