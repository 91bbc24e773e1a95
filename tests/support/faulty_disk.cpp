/*
 * Puts a SQLite VFS in front of the default one, so that a test can make writes fail or hold one
 * opening or one sync. Once install() has registered it, open() wraps each file and gives it a
 * method table that forwards to the real file; write() and sync() first look at the shared fault
 * and hold. A test may set these on one thread while SQLite runs on another, hence the atomic and
 * the mutex.
 */
#include "support/faulty_disk.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include <sqlite3.h>

namespace kob::test::faulty_disk {
namespace {

std::atomic<int> fault{SQLITE_OK};
sqlite3_vfs* disk = nullptr;
sqlite3_vfs faulty;
sqlite3_io_methods methods;

/// A step held once, on the next file whose name ends so.
struct Hold {
    std::string suffix;
    std::function<bool()> until;
};

std::mutex holding;
Hold heldOpening;
Hold heldSyncing;

/// The condition that this step of that file waits for, once.
std::function<bool()> holdFor(Hold& hold, const char* name) {
    const std::scoped_lock locked(holding);
    // SQLite opens temporary files with a null name, which becomes empty and matches no suffix.
    const std::string file = name ? name : "";
    if (hold.suffix.empty() || !file.ends_with(hold.suffix)) {
        return {};
    }
    // Clearing the suffix under the lock makes the hold serve one file only, even when two threads
    // arrive together. The condition is handed out, so the wait runs without the lock and other
    // files go on meanwhile.
    hold.suffix.clear();
    return std::exchange(hold.until, {});
}

void wait(const std::function<bool()>& until) {
    while (!until()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

/// Ours, with the disk's own file right behind it.
struct File {
    // Must come first: SQLite passes a pointer to this member, and the methods cast it back to
    // File.
    sqlite3_file base;
    sqlite3_file* real;
    /// As SQLite opened it, which it keeps until the file is closed.
    const char* name;
};

template <auto Method>
struct Forward;

template <class Result, class... Arguments, Result (*sqlite3_io_methods::*Method)(sqlite3_file*, Arguments...)>
struct Forward<Method> {
    static Result call(sqlite3_file* file, Arguments... arguments) {
        sqlite3_file* real = reinterpret_cast<File*>(file)->real;
        return (real->pMethods->*Method)(real, arguments...);
    }
};

int write(sqlite3_file* file, const void* data, int size, sqlite3_int64 offset) {
    // On a failure nothing reaches the real file; reads, truncations and syncs still do.
    if (const int code = fault.load(); code != SQLITE_OK) {
        return code;
    }
    return Forward<&sqlite3_io_methods::xWrite>::call(file, data, size, offset);
}

int sync(sqlite3_file* file, int flags) {
    if (const std::function<bool()> until = holdFor(heldSyncing, reinterpret_cast<File*>(file)->name)) {
        wait(until);
    }
    return Forward<&sqlite3_io_methods::xSync>::call(file, flags);
}

int open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    if (const std::function<bool()> until = holdFor(heldOpening, name)) {
        wait(until);
    }
    auto* ours = reinterpret_cast<File*>(file);
    ours->real = reinterpret_cast<sqlite3_file*>(ours + 1);
    ours->name = name;
    const int opened = disk->xOpen(disk, name, ours->real, flags, outFlags);
    // The table is filled once, from the first file that opens; version 0 marks it as still empty.
    // Taking over the real file's version keeps SQLite from calling methods that it lacks.
    if (ours->real->pMethods && methods.iVersion == 0) {
        methods = {.iVersion = ours->real->pMethods->iVersion,
                   .xClose = Forward<&sqlite3_io_methods::xClose>::call,
                   .xRead = Forward<&sqlite3_io_methods::xRead>::call,
                   .xWrite = write,
                   .xTruncate = Forward<&sqlite3_io_methods::xTruncate>::call,
                   .xSync = sync,
                   .xFileSize = Forward<&sqlite3_io_methods::xFileSize>::call,
                   .xLock = Forward<&sqlite3_io_methods::xLock>::call,
                   .xUnlock = Forward<&sqlite3_io_methods::xUnlock>::call,
                   .xCheckReservedLock = Forward<&sqlite3_io_methods::xCheckReservedLock>::call,
                   .xFileControl = Forward<&sqlite3_io_methods::xFileControl>::call,
                   .xSectorSize = Forward<&sqlite3_io_methods::xSectorSize>::call,
                   .xDeviceCharacteristics = Forward<&sqlite3_io_methods::xDeviceCharacteristics>::call,
                   .xShmMap = Forward<&sqlite3_io_methods::xShmMap>::call,
                   .xShmLock = Forward<&sqlite3_io_methods::xShmLock>::call,
                   .xShmBarrier = Forward<&sqlite3_io_methods::xShmBarrier>::call,
                   .xShmUnmap = Forward<&sqlite3_io_methods::xShmUnmap>::call,
                   .xFetch = Forward<&sqlite3_io_methods::xFetch>::call,
                   .xUnfetch = Forward<&sqlite3_io_methods::xUnfetch>::call};
    }
    // SQLite closes a file even after a failed open if pMethods is set, so it stays null when the
    // real file has no methods to close with.
    file->pMethods = ours->real->pMethods ? &methods : nullptr;
    return opened;
}

} // namespace

void install() {
    if (disk) {
        return;
    }
    disk = sqlite3_vfs_find(nullptr);
    faulty = *disk;
    faulty.zName = "faulty";
    // SQLite allocates this many bytes per file, which leaves room for the real file that open()
    // places at ours + 1.
    faulty.szOsFile = static_cast<int>(sizeof(File)) + disk->szOsFile;
    faulty.xOpen = open;
    sqlite3_vfs_register(&faulty, 1);
}

void failWrites(int code) {
    fault = code;
}

void holdOpening(const std::string& suffix, std::function<bool()> until) {
    const std::scoped_lock locked(holding);
    heldOpening = {suffix, std::move(until)};
}

void holdSyncing(const std::string& suffix, std::function<bool()> until) {
    const std::scoped_lock locked(holding);
    heldSyncing = {suffix, std::move(until)};
}

void heal() {
    fault = SQLITE_OK;
}

} // namespace kob::test::faulty_disk
