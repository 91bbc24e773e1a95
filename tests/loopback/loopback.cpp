#include "loopback/loopback.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace kob::test {
namespace {

/// 127.1.0 to 127.255.255.
constexpr int kBlocks = 255 * 256;

QString prefix(int block) {
    return QString("127.%1.%2.").arg(1 + block / 256).arg(block % 256);
}

/// Reading is enough for a lock, so the programs of every user share the file of whoever made it first. The programs
/// that a test starts do not inherit the claim: the database cluster that one of them starts outlives the test.
int openLockFile(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    const int descriptor = open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor >= 0 || errno != ENOENT) {
        return descriptor;
    }
    return open(name.constData(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
}

} // namespace

LoopbackBlock::LoopbackBlock(const QString& folder) {
    int error = 0;
    for (int block = 0; block < kBlocks; ++block) {
        const int descriptor = openLockFile(folder + "/kob-loopback-" + prefix(block) + "lock");
        if (descriptor < 0) {
            // Another user's file, which this one may not read, or one just made by another user: not ours.
            error = errno;
            continue;
        }
        if (flock(descriptor, LOCK_EX | LOCK_NB) == 0) {
            number_ = block;
            lock_ = descriptor;
            return;
        }
        error = errno;
        close(descriptor);
    }
    throw std::runtime_error("No loopback block is free in " + folder.toStdString() + ": " + std::strerror(error));
}

LoopbackBlock::~LoopbackBlock() {
    close(lock_);
}

QString LoopbackBlock::address(int host) const {
    return prefix(number_) + QString::number(host);
}

int LoopbackBlock::databasePort() const {
    // The blocks are claimed from the first, so the numbers in use stay far below the range's size.
    constexpr int kFirst = 10000;
    constexpr int kPorts = 10000;
    return kFirst + number_ % kPorts;
}

const LoopbackBlock& LoopbackBlock::ofThisProgram() {
    // The loopback network is the machine's, so the claims are made in its one temporary folder, whatever TMPDIR a
    // run or a test has set.
    static const LoopbackBlock block("/tmp");
    return block;
}

} // namespace kob::test
