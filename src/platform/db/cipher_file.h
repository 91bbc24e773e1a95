#pragma once

#include <functional>

#include "platform/db/recordset.h"
#include "platform/db/sql.h"

struct sqlite3;

namespace kob::db {

/// An open, password-protected database file. Opening never creates it. Every failure throws, saying in Spanish what
/// is wrong with the file; SQLite's own words go to standard error.
class CipherFile {
public:
    CipherFile(const QString& path, const QString& password);

    /// Dates are stored, and come back, as "yyyy-mm-dd hh:mm:ss" texts.
    Recordset run(const Sql& statement);
    /// Runs `work` in one transaction, which takes the file's write lock at once: commits it, or rolls it back and
    /// throws.
    void transaction(const std::function<void()>& work);
    /// Writes a compact copy, under the same password, into a file that does not exist yet. `alsoInTheCopy`, when
    /// given, runs in the copy's transaction once the copy holds everything, with the copy attached as "compact": what
    /// it changes there reaches the disk with the copy, and the file itself keeps its rows as they were.
    void compactInto(const QString& path, const std::function<void()>& alsoInTheCopy = {});
    /// Moves what a write-ahead log beside the file holds into the file itself, and empties that log. Throws when a
    /// reader of an older state of the file keeps it from being emptied.
    void checkpoint();

private:
    /// Opens the file with pages of that size, and gives the result of its first read.
    int open(const char* pageSize);
    void check(int result) const;

    std::shared_ptr<sqlite3> handle_;
    QString path_;
    QString password_;
    /// The key that the password gives for this file, with the file's salt, as SQLite takes a key already derived;
    /// empty for a file too short to hold a salt, which takes the password itself.
    QByteArray key_;
};

} // namespace kob::db
