/*
 * Compares statements and joins rows into one insert, the values following the order of their
 * placeholders.
 */
#include "platform/db/sql.h"

#include <algorithm>

namespace kob::db {

bool sameForm(const Sql& one, const Sql& other) {
    return one.text == other.text && std::ranges::equal(one.values, other.values, [](const Value& a, const Value& b) {
               return a.type() == b.type();
           });
}

Sql insertOfRows(const QString& into, std::span<const Sql> rows) {
    Sql statement(into);
    for (const Sql& row : rows) {
        // `+` supplies the blanks; only the first row goes without UNION ALL.
        statement += Sql(&row == rows.data() ? "SELECT" : "UNION ALL SELECT") + row + "FROM dual";
    }
    return statement;
}

} // namespace kob::db
