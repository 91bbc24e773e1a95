#pragma once

#include <span>

#include "platform/db/sql.h"

namespace kob::db {

/// Rewrites an Oracle statement for PostgreSQL: `decode`, `nvl`, `sysdate`, `systimestamp`, `rowid`, the empty text,
/// `LIKE` without an escape character, and a cast on every parameter. The practice database supplies the rest.
Sql adaptToPostgres(const Sql& statement);

/// A value's text as a PostgreSQL parameter: numbers as decimal text, so that equality holds, and dates as ISO text,
/// which no time zone can shift. Not for a null.
QString postgresText(const Value& value);

/// `insertOfRows` as PostgreSQL plans it once however many rows it carries: the k-th parameter of the rows' list reads
/// the k-th of arrays of their values, one element a row, and the arrays are the statement's values. The rows are of
/// one form (see `sameForm`). Still to go through `adaptToPostgres`.
Sql insertOfRowsFromArrays(const QString& into, std::span<const Sql> rows);

} // namespace kob::db
