#pragma once

#include "platform/db/sql.h"

namespace kob::db {

/// Rewrites an Oracle statement for PostgreSQL: `decode`, `nvl`, `sysdate`, `systimestamp`, `rowid`, the empty text,
/// `LIKE` without an escape character, and a cast on every parameter. The practice database supplies the rest.
Sql adaptToPostgres(const Sql& statement);

} // namespace kob::db
