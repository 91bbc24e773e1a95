#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/db/recordset.h"
#include "platform/db/sql.h"

namespace kob::db {

struct DataSource {
    QString driver; ///< Qt's name for it: "QPSQL", "QOCI" or "QODBC".
    QString host;
    int port = 0;
    QString name;
    /// How long one statement may run, or wait for a lock, before the server cuts it short as a failed statement; zero
    /// for no limit. So a lock that another session holds, or a server too busy to answer, cannot hold the desk for
    /// ever. It needs a server that still runs: one that is stopped outright cuts nothing. PostgreSQL's alone.
    int statementTimeoutMs = 30'000;
    /// How long one statement may wait for a lock that another session holds; zero for no limit. Shorter than the
    /// statement's own, so that a held lock is told as such.
    int lockTimeoutMs = 10'000;
};

struct Account {
    QString user;
    QString password;
    bool operator==(const Account&) const = default;
};

class Link;
class Database;

/// An open connection. Every failure throws; an unreachable or dropped server is `Error::kLostConnection`.
class Connection {
public:
    Connection(Connection&&) = default;
    ~Connection();

    Recordset query(const Sql& statement);
    /// Returns the number of rows changed.
    int execute(const Sql& statement);
    /// Inserts `rows` after `into`, "INSERT INTO t (…)": each row is the list of its values' expressions. The rows go
    /// in their order, one statement for each run of rows of one form (see `sameForm`); on PostgreSQL it is planned
    /// once however many rows it carries, elsewhere a run goes fifty rows to a statement. Returns the number of rows
    /// inserted.
    int insertRows(const QString& into, const std::vector<Sql>& rows);
    /// Commits what `work` did, or rolls it back and lets its exception through.
    void transaction(const std::function<void()>& work);

private:
    friend class Database;
    Connection(Database& database, std::shared_ptr<Link> link) : database_(database), link_(std::move(link)) {}

    Database& database_;
    std::shared_ptr<Link> link_;
};

/// The way to one data source. It keeps closed connections at hand, since every log row opens one.
class Database {
public:
    explicit Database(DataSource source) : source_(std::move(source)) {}

    Connection connect(const Account& account);

    /// Sees every statement as it goes to the server; for measurements.
    std::function<void(const Sql&)> onStatement;

private:
    friend class Connection;

    DataSource source_;
    std::vector<std::shared_ptr<Link>> idle_;
};

} // namespace kob::db
