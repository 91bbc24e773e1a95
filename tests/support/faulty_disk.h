#pragma once

#include <functional>
#include <string>

/// Fails the writes of this process's SQLite files, as a full or failing disk does. It sits under every file that is
/// opened once it is installed, so install it before the first file opens.
namespace kob::test::faulty_disk {

void install();
/// From now on every write fails with that SQLite code, such as SQLITE_FULL or SQLITE_IOERR_WRITE.
void failWrites(int code);
void heal();

/// Holds the next opening of a file whose name ends so, on whichever thread opens it, until `until` holds, which it
/// asks every few milliseconds on that thread.
void holdOpening(const std::string& suffix, std::function<bool()> until);
/// Holds the next sync of a file whose name ends so, as a slow disk does, on whichever thread syncs it, until `until`
/// holds, which it asks every few milliseconds on that thread.
void holdSyncing(const std::string& suffix, std::function<bool()> until);

/// Fails the writes for as long as it lives.
struct Failing {
    explicit Failing(int code) { failWrites(code); }
    ~Failing() { heal(); }
    Failing(const Failing&) = delete;
};

} // namespace kob::test::faulty_disk
