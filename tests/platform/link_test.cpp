// Our dealing library against a server of the test's own, on a real socket.

#include <QCoreApplication>
#include <QScopeGuard>

#include <array>
#include <future>

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/link/dealing_library.h"
#include "platform/link/wire.h"

namespace kob::test {
namespace {

/// An order's shape: 48 fields in 300 bytes.
constexpr auto kLayout = [] {
    std::array<link::FieldLayout, wire::shapeOf(wire::Kind::Order).fields> layout{};
    layout.fill({"CAMPO", 6});
    layout.back().width = 300 - 6 * (layout.size() - 1);
    return layout;
}();

/// Waits for the descriptor, two seconds at most. False when it is not ready.
bool ready(int descriptor, short event = POLLIN) {
    pollfd wanted{.fd = descriptor, .events = event};
    return poll(&wanted, 1, 2000) > 0;
}

/// Listens on 127.0.0.1, at a port of its own, for one connection, and serves it in a thread as told.
class Server {
public:
    enum Behaviour { Replies, NeverReplies, HangsUpAtOnce, HangsUpInMidReply };

    explicit Server(Behaviour behaviour) : listener_(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        socklen_t size = sizeof address;
        EXPECT_EQ(bind(listener_, reinterpret_cast<sockaddr*>(&address), size), 0);
        EXPECT_EQ(listen(listener_, 1), 0);
        EXPECT_EQ(getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size), 0);
        port_ = ntohs(address.sin_port);
        received_ = std::async(std::launch::async, [this, behaviour] { return serve(behaviour); });
    }
    ~Server() {
        if (received_.valid()) {
            received_.wait();
        }
        close(listener_);
    }

    int port() const { return port_; }
    /// The bytes of the request, as far as they came, once the connection is over.
    std::string received() { return received_.get(); }

private:
    std::string serve(Behaviour behaviour) const {
        if (!ready(listener_)) {
            return {};
        }
        const int connection = accept(listener_, nullptr, nullptr);
        const auto closing = qScopeGuard([connection] { close(connection); });
        std::string bytes;
        std::array<char, 512> chunk{};
        while (bytes.size() < wire::requestSize(bytes).value_or(wire::kHeaderSize) && ready(connection)) {
            const ssize_t got = recv(connection, chunk.data(), chunk.size(), 0);
            if (got <= 0) {
                return bytes;
            }
            bytes.append(chunk.data(), got);
        }
        const std::string reply = wire::encodeReply(1);
        if (behaviour == Replies) {
            send(connection, reply.data(), reply.size(), MSG_NOSIGNAL);
        } else if (behaviour == HangsUpInMidReply) {
            send(connection, reply.data(), 1, MSG_NOSIGNAL);
        } else if (behaviour == NeverReplies) {
            // Until the library gives up.
            while (ready(connection) && recv(connection, chunk.data(), chunk.size(), 0) > 0) {
            }
        }
        return bytes;
    }

    int listener_;
    int port_ = 0;
    std::future<std::string> received_;
};

class Link : public testing::Test {
protected:
    Link() { qputenv("KOB_LINK_TIMEOUT_MS", "500"); }
    ~Link() override { qunsetenv("KOB_LINK_TIMEOUT_MS"); }

    int send(int port) {
        QString address = "127.0.0.1";
        return library_.enviar_orden(record_, address, port, 1);
    }
    /// The request that `send` makes, as the server must receive it whole.
    std::string request() const {
        return wire::encode({wire::Kind::Order, 0, 1, record_.lengths(), record_.image().toStdString()});
    }

private:
    link::DealingLibrary library_{QCoreApplication::applicationDirPath() + "/libkoblink.so"};
    link::FixedRecord record_{kLayout};
};

TEST_F(Link, AReplyComesBackAsItsCode) {
    Server server(Server::Replies);
    EXPECT_EQ(send(server.port()), 1);
    EXPECT_EQ(server.received(), request());
}

TEST_F(Link, AServerThatTookTheRecordAndNeverRepliesIsNoConfirmation) {
    Server server(Server::NeverReplies);
    EXPECT_EQ(send(server.port()), 79);
    EXPECT_EQ(server.received(), request());
}

TEST_F(Link, AServerThatHangsUpBeforeOrInMidReplyIsNoConfirmation) {
    for (const Server::Behaviour behaviour : {Server::HangsUpAtOnce, Server::HangsUpInMidReply}) {
        Server server(behaviour);
        EXPECT_EQ(send(server.port()), 79) << behaviour;
        EXPECT_EQ(server.received(), request()) << behaviour;
    }
}

TEST_F(Link, AServerThatIsNotThereIsDefinite) {
    // A port that was free a moment ago, and that nobody hears now.
    const int unheard = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    ASSERT_EQ(bind(unheard, reinterpret_cast<sockaddr*>(&address), size), 0);
    ASSERT_EQ(getsockname(unheard, reinterpret_cast<sockaddr*>(&address), &size), 0);
    close(unheard);
    EXPECT_EQ(send(ntohs(address.sin_port)), 0);
}

} // namespace
} // namespace kob::test
