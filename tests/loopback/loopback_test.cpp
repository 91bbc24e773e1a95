#include "loopback/loopback.h"

#include <QDir>
#include <QTemporaryDir>

#include <optional>

#include <fcntl.h>
#include <gmock/gmock.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kob::test {
namespace {

using testing::Not;
using testing::StartsWith;

std::string serverOf(const LoopbackBlock& block) {
    return block.address(1).toStdString();
}

/// Another test program, which claims a block in that folder as it starts and holds it until it is killed.
class OtherProgram {
public:
    explicit OtherProgram(const QString& folder) {
        int channel[2];
        if (pipe(channel) != 0) {
            throw std::runtime_error("no pipe");
        }
        pid_ = fork();
        if (pid_ == 0) {
            close(channel[0]);
            try {
                const LoopbackBlock block(folder);
                const std::string line = serverOf(block) + '\n';
                if (write(channel[1], line.data(), line.size()) == static_cast<ssize_t>(line.size())) {
                    pause();
                }
            } catch (const std::exception&) {
            }
            _exit(EXIT_FAILURE);
        }
        close(channel[1]);
        char letter = 0;
        while (read(channel[0], &letter, 1) == 1 && letter != '\n') {
            server_ += letter;
        }
        close(channel[0]);
    }
    ~OtherProgram() { kill(); }

    void kill() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
            pid_ = 0;
        }
    }

    /// Its server's address; empty if it could claim no block.
    const std::string& server() const { return server_; }

private:
    pid_t pid_ = 0;
    std::string server_;
};

/// A program that the holder of a claim starts and that outlives the claim, as the database cluster that a test starts
/// outlives the test program.
class StartedProgram {
public:
    StartedProgram() {
        int started[2];
        if (pipe2(started, O_CLOEXEC) != 0) {
            throw std::runtime_error("no pipe");
        }
        pid_ = fork();
        if (pid_ == 0) {
            execl("/bin/sleep", "sleep", "600", static_cast<char*>(nullptr));
            _exit(EXIT_FAILURE);
        }
        close(started[1]);
        // Its end of the pipe closes as the program starts, and so does each descriptor that the program may not keep.
        char letter = 0;
        while (read(started[0], &letter, 1) > 0) {
        }
        close(started[0]);
    }
    ~StartedProgram() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    StartedProgram(const StartedProgram&) = delete;
    StartedProgram& operator=(const StartedProgram&) = delete;

private:
    pid_t pid_ = 0;
};

TEST(LoopbackBlocks, NoTwoHoldersShareOneAndTheBlockOfOneThatEndedIsFreeAgain) {
    const QTemporaryDir folder;
    std::optional<LoopbackBlock> first(std::in_place, folder.path());
    const LoopbackBlock second(folder.path());
    const LoopbackBlock third(folder.path());
    const std::string ended = serverOf(*first);
    EXPECT_NE(ended, serverOf(second));
    EXPECT_NE(ended, serverOf(third));
    EXPECT_NE(serverOf(second), serverOf(third));
    for (const std::string& address : {ended, serverOf(second), serverOf(third)}) {
        EXPECT_THAT(address, Not(StartsWith("127.0.0."))) << "the desks of ./run are there";
    }

    first.reset();
    EXPECT_EQ(serverOf(LoopbackBlock(folder.path())), ended);
}

TEST(LoopbackBlocks, AnotherProgramHasABlockOfItsOwnUntilItIsKilled) {
    const QTemporaryDir folder;
    OtherProgram other(folder.path());
    ASSERT_THAT(other.server(), StartsWith("127."));
    const LoopbackBlock own(folder.path());
    EXPECT_NE(serverOf(own), other.server());

    other.kill();
    EXPECT_EQ(serverOf(LoopbackBlock(folder.path())), other.server());
}

TEST(LoopbackBlocks, AProgramThatTheHolderStartedDoesNotKeepTheBlockOnceTheHolderHasEnded) {
    // The claim makes the block's file, or opens the one that an earlier holder left, as it mostly does on a shared
    // machine.
    for (const bool fileWasThere : {false, true}) {
        SCOPED_TRACE(fileWasThere ? "the file was there" : "the claim made the file");
        const QTemporaryDir folder;
        if (fileWasThere) {
            const LoopbackBlock earlier(folder.path());
        }
        ASSERT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), fileWasThere ? 1 : 0);
        std::optional<LoopbackBlock> holder(std::in_place, folder.path());
        const std::string claimed = serverOf(*holder);
        const StartedProgram started;

        holder.reset();
        EXPECT_EQ(serverOf(LoopbackBlock(folder.path())), claimed) << "the started program has kept the claim";
    }
}

} // namespace
} // namespace kob::test
