#pragma once

#include <QProcess>

namespace kob::test {

/// Another process at the server's address, which sends a desk's port a steady stream of datagrams, the given ones in
/// turn, until it goes. It is this very program, started again with `streamDatagrams`'s arguments.
class DatagramStream {
public:
    DatagramStream(const QString& from, const QString& to, int port, const QStringList& cycle, int perSecond);
    ~DatagramStream();

    /// Sends one datagram in the midst of the stream, at once, and does not wait for it to leave.
    void interject(const QString& datagram);
    /// When the interjected datagrams left, on the clock of `monotonicMs`, in order; waits for them.
    std::vector<qint64> interjectedAt(std::size_t count);
    /// How many datagrams it had sent when it was asked to stop, the interjected ones included.
    qint64 stop();

private:
    QProcess process_;
    std::vector<qint64> sent_;
};

/// The clock that the stream's process and the test share: milliseconds since the machine started.
qint64 monotonicMs();

/// The stream's own program, when the test program is started with "--datagram-stream" first. Nothing otherwise.
std::optional<int> streamDatagrams(int argc, char* argv[]);

} // namespace kob::test
