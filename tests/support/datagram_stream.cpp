#include "support/datagram_stream.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstring>
#include <string>

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

namespace kob::test {
namespace {

constexpr char kArgument[] = "--datagram-stream";

sockaddr_in addressOf(const char* host, int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET, host, &address.sin_addr);
    return address;
}

} // namespace

qint64 monotonicMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

DatagramStream::DatagramStream(const QString& from, const QString& to, int port, const QStringList& cycle,
                               int perSecond) {
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(QCoreApplication::applicationFilePath(),
                   QStringList{kArgument, from, to, QString::number(port), QString::number(perSecond)} + cycle);
    EXPECT_TRUE(process_.waitForStarted());
    // It says so once its socket is bound, and the stream has begun.
    EXPECT_TRUE(process_.waitForReadyRead(10'000));
    EXPECT_EQ(process_.readLine().trimmed(), "streaming");
}

DatagramStream::~DatagramStream() {
    if (process_.state() != QProcess::NotRunning) {
        stop();
    }
}

void DatagramStream::interject(const QString& datagram) {
    process_.write(datagram.toLatin1() + '\n');
    process_.waitForBytesWritten();
}

std::vector<qint64> DatagramStream::interjectedAt(std::size_t count) {
    while (sent_.size() < count && (process_.canReadLine() || process_.waitForReadyRead(5000))) {
        while (process_.canReadLine()) {
            sent_.push_back(process_.readLine().trimmed().toLongLong());
        }
    }
    return sent_;
}

qint64 DatagramStream::stop() {
    process_.closeWriteChannel();
    EXPECT_TRUE(process_.waitForFinished(10'000));
    qint64 total = -1;
    for (const QByteArray& line : process_.readAllStandardOutput().split('\n')) {
        if (line.startsWith("total ")) {
            total = line.mid(6).toLongLong();
        }
    }
    return total;
}

std::optional<int> streamDatagrams(int argc, char* argv[]) {
    if (argc < 7 || std::strcmp(argv[1], kArgument) != 0) {
        return std::nullopt;
    }
    const int socket = ::socket(AF_INET, SOCK_DGRAM, 0);
    const sockaddr_in from = addressOf(argv[2], 0);
    const sockaddr_in to = addressOf(argv[3], std::atoi(argv[4]));
    if (::bind(socket, reinterpret_cast<const sockaddr*>(&from), sizeof from) != 0) {
        std::perror("bind");
        return EXIT_FAILURE;
    }
    const auto send = [&](const std::string& datagram) {
        ::sendto(socket, datagram.data(), datagram.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
    };
    const long gap = 1'000'000'000L / std::atoi(argv[5]);
    std::printf("streaming\n");
    std::fflush(stdout);
    timespec next{};
    clock_gettime(CLOCK_MONOTONIC, &next);
    qint64 sent = 0;
    std::string line;
    for (int turn = 0;; turn = (turn + 1) % (argc - 6)) {
        pollfd input{STDIN_FILENO, POLLIN, 0};
        while (::poll(&input, 1, 0) > 0) {
            char c = 0;
            if (::read(STDIN_FILENO, &c, 1) != 1) {
                std::printf("total %lld\n", static_cast<long long>(sent));
                return EXIT_SUCCESS;
            }
            if (c != '\n') {
                line += c;
                continue;
            }
            send(line);
            ++sent;
            std::printf("%lld\n", static_cast<long long>(monotonicMs()));
            std::fflush(stdout);
            line.clear();
        }
        send(argv[6 + turn]);
        ++sent;
        next.tv_nsec += gap;
        if (next.tv_nsec >= 1'000'000'000L) {
            next.tv_nsec -= 1'000'000'000L;
            ++next.tv_sec;
        }
        clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr);
    }
}

} // namespace kob::test
