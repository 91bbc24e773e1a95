// The dealing library for the practice exchange: one TCP connection for each record, and never a second attempt. The
// connection leaves from the desk's own address, by which the exchange knows the desk that sent the record.

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <string>

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/link/wire.h"

namespace {

using namespace kob;
using Clock = std::chrono::steady_clock;

// No connection was made, so nothing of the record was sent.
constexpr std::int16_t kCannotConnect = 0;
// The connection was made but no whole reply came: the record may or may not have arrived.
constexpr std::int16_t kNoConfirmation = 79;

/// The desk's address, as the desk last said it; empty before it has.
class LocalAddress {
public:
    void set(const char* address) {
        const std::scoped_lock lock(mutex_);
        address_ = address;
    }
    // Returns a copy, which stays valid after the lock is released even if `set` runs meanwhile.
    std::string get() const {
        const std::scoped_lock lock(mutex_);
        return address_;
    }

private:
    mutable std::mutex mutex_;
    std::string address_;
};

LocalAddress localAddress;

// Unset, zero, negative or non-numeric settings give the default: "250" means 250 ms, while "abc"
// and "-5" mean 8000.
std::chrono::milliseconds patience() {
    const char* setting = std::getenv("KOB_LINK_TIMEOUT_MS");
    const int milliseconds = setting ? std::atoi(setting) : 0;
    return std::chrono::milliseconds(milliseconds > 0 ? milliseconds : 8000);
}

// A TCP connection for one record, whose steps share a single deadline, set at construction. Of
// 8000 ms, a connect that takes 3000 leaves 5000 for sending and reply together.
class Socket {
public:
    Socket() : descriptor_(socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0)) {}
    // A copy would close the same descriptor a second time.
    Socket(const Socket&) = delete;
    ~Socket() { close(descriptor_); }

    bool connectTo(const char* address, int port) {
        sockaddr_in server{.sin_family = AF_INET, .sin_port = htons(port)};
        if (inet_pton(AF_INET, address, &server.sin_addr) != 1) {
            return false;
        }
        // An address that is not this machine's leaves the choice to the system, and the exchange finds no seat.
        sockaddr_in desk{.sin_family = AF_INET};
        if (inet_pton(AF_INET, localAddress.get().c_str(), &desk.sin_addr) == 1) {
            // The port in `desk` is zero, so the system picks a free one.
            bind(descriptor_, reinterpret_cast<sockaddr*>(&desk), sizeof desk);
        }
        // The socket does not block, so EINPROGRESS is the usual answer here and the outcome is
        // known only later.
        if (connect(descriptor_, reinterpret_cast<sockaddr*>(&server), sizeof server) != 0 && errno != EINPROGRESS) {
            return false;
        }
        int failure = 0;
        socklen_t size = sizeof failure;
        // Becoming writable says only that the attempt has ended; SO_ERROR tells a refusal from a
        // success.
        return waitFor(POLLOUT) && getsockopt(descriptor_, SOL_SOCKET, SO_ERROR, &failure, &size) == 0 && failure == 0;
    }

    bool sendAll(std::string_view bytes) {
        while (!bytes.empty()) {
            // Without MSG_NOSIGNAL, a connection closed by the exchange would raise SIGPIPE, which
            // by default ends the whole process.
            const ssize_t sent = waitFor(POLLOUT) ? send(descriptor_, bytes.data(), bytes.size(), MSG_NOSIGNAL) : -1;
            if (sent <= 0) {
                return false;
            }
            // `send` may take only a part: if it takes 60 of 100 bytes, the next turn sends the
            // last 40.
            bytes.remove_prefix(sent);
        }
        return true;
    }

    std::optional<std::int16_t> reply() {
        std::array<char, wire::kReplySize> bytes{};
        // Read byte by byte, so a reply that comes in pieces is still put together. A connection
        // that closes early makes `recv` return 0, which counts as no reply.
        for (char& byte : bytes) {
            if (!waitFor(POLLIN) || recv(descriptor_, &byte, 1, 0) != 1) {
                return std::nullopt;
            }
        }
        return wire::decodeReply({bytes.data(), bytes.size()});
    }

private:
    bool waitFor(short event) const {
        pollfd wanted{.fd = descriptor_, .events = event};
        int ready = 0;
        do {
            // Worked out again after each signal, so interruptions do not lengthen the wait.
            // Rounding up makes 0.4 ms left a poll of 1 ms rather than of none.
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline_ - Clock::now()).count();
            ready = left > 0 ? poll(&wanted, 1, static_cast<int>(left)) : 0;
        } while (ready < 0 && errno == EINTR);
        // An error or a hang-up also wakes `poll`, so the call that follows must still check its
        // own result.
        return ready > 0;
    }

    int descriptor_;
    Clock::time_point deadline_ = Clock::now() + patience();
};

std::int16_t deliver(wire::Kind kind, const char* record, const std::int32_t* lengths, const char* address,
                     std::int32_t port, std::int32_t operation, std::int32_t flag) {
    const wire::Shape shape = wire::shapeOf(kind);
    // The kind alone decides how far both pointers are read: the caller's arrays must hold at
    // least `shape.fields` lengths and `shape.bytes` bytes.
    const wire::Request request{kind, operation, flag, {lengths, lengths + shape.fields}, {record, shape.bytes}};
    Socket socket;
    if (!socket.connectTo(address, port)) {
        return kCannotConnect;
    }
    return socket.sendAll(wire::encode(request)) ? socket.reply().value_or(kNoConfirmation) : kNoConfirmation;
}

} // namespace

extern "C" {

/// The address from which the records that follow leave: the desk's.
void enviar_desde(const char* address) {
    localAddress.set(address);
}

// The record, lengths and address are only read here, though the signature lets a library write to
// them.
std::int16_t enviar_datos(char* record, std::int32_t* lengths, char* address, std::int32_t port, std::int32_t operation,
                          std::int32_t flag) {
    return deliver(wire::Kind::Session, record, lengths, address, port, operation, flag);
}

// Only `enviar_datos` has an operation to pass on; the other kinds send zero in its place.
std::int16_t enviar_orden(char* record, std::int32_t* lengths, char* address, std::int32_t port, std::int32_t flag) {
    return deliver(wire::Kind::Order, record, lengths, address, port, 0, flag);
}

std::int16_t enviar_senal(char* record, std::int32_t* lengths, char* address, std::int32_t port, std::int32_t flag) {
    return deliver(wire::Kind::Signal, record, lengths, address, port, 0, flag);
}

std::int16_t enviar_subasta(char* record, std::int32_t* lengths, char* address, std::int32_t port, std::int32_t flag) {
    return deliver(wire::Kind::Auction, record, lengths, address, port, 0, flag);
}
}
