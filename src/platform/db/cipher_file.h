#pragma once

#include <functional>
#include <future>
#include <optional>
#include <thread>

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
    /// Whether a transaction of this connection is open.
    bool inTransaction() const;
    /// Writes a compact copy, under the same password, into a file that does not exist yet. `alsoInTheCopy`, when
    /// given, runs in the copy's transaction once the copy holds everything, with the copy attached as "compact": what
    /// it changes there reaches the disk with the copy, and the file itself keeps its rows as they were. The file is
    /// only read, and its writers need not wait for the copy. A copy that fails is removed.
    void compactInto(const QString& path, const std::function<void()>& alsoInTheCopy = {});
    /// Moves what a write-ahead log beside the file holds into the file itself, and empties that log. Throws when a
    /// reader of an older state of the file keeps it from being emptied.
    void checkpoint();
    /// Whether its path still names the file that it opened, which a file put in its place does not.
    bool isStillAtItsPath() const;

private:
    /// Opens the file with pages of that size, and gives the result of its first read.
    int open(const char* pageSize);
    /// Runs `work` in a transaction begun by that statement, as `transaction` does.
    void within(const char* begin, const std::function<void()>& work);
    void check(int result) const;

    std::shared_ptr<sqlite3> handle_;
    QString path_;
    QString password_;
    /// The key that the password gives for this file, with the file's salt, as SQLite takes a key already derived;
    /// empty for a file too short to hold a salt, which takes the password itself.
    QByteArray key_;
    /// The device and the number of the file opened, by which it is known under whatever name.
    std::pair<quint64, quint64> identity_{};
};

/// A compact copy of a file, as `CipherFile::compactInto` writes it, made on a thread of its own and from a connection
/// of its own while the program goes on with the file. The copy may replace the file only if nothing was written to the
/// file after the copy read it, which `finish` tells. A copy that fails is no error: it is simply not there.
class CopyAside {
public:
    /// Starts the copy. `alsoInTheCopy` runs on the copy's thread as `compactInto`'s does, given the copy's connection
    /// to the file.
    CopyAside(const QString& file, const QString& password, const QString& copy,
              std::function<void(CipherFile&)> alsoInTheCopy);
    CopyAside(const CopyAside&) = delete;
    CopyAside& operator=(const CopyAside&) = delete;
    /// Waits for the copy, and leaves it as `finish(false)` does unless it was finished.
    ~CopyAside();

    /// Waits until the copy has moved what a write-ahead log beside the file held into the file itself, as
    /// `CipherFile::checkpoint` does, which is its first step; false when it could not.
    bool movedTheLog();
    /// Waits for the copy and lets go of the file. Keeps the copy, and says so, only when `wanted` and the copy was
    /// written whole and holds the file as it is now; otherwise removes it.
    bool finish(bool wanted);

private:
    QString copy_;
    std::optional<CipherFile> source_;
    /// The file as the copy read it, by SQLite's count of the changes that other connections made to it.
    std::optional<qint64> version_;
    std::promise<bool> logMoved_;
    std::shared_future<bool> logMovedFuture_ = logMoved_.get_future().share();
    std::thread thread_;
};

} // namespace kob::db
