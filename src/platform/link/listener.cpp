#include "platform/link/listener.h"

#include <QHostAddress>
#include <QScopeGuard>

#include <array>
#include <cerrno>
#include <fstream>
#include <utility>

#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/base/code_page.h"

namespace kob::link {
namespace {

/// The largest receive buffer that the system grants a socket that asks, or a generous one where it does not say.
int largestReceiveBuffer() {
    std::ifstream limit("/proc/sys/net/core/rmem_max");
    int bytes = 0;
    return limit >> bytes && bytes > 0 ? bytes : 16 << 20;
}

/// So many datagrams read in a row wake the window's thread even while more are still coming.
constexpr int kReadsPerWake = 256;

} // namespace

Listener::Listener() = default;

Listener::~Listener() {
    close();
}

void Listener::bind(const QString& localAddress, int port, const QString& server) {
    close();
    const QString where = localAddress + ':' + QString::number(port);
    bool local = false;
    const quint32 address = QHostAddress(localAddress).toIPv4Address(&local);
    socket_ = local ? ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0) : -1;
    if (socket_ < 0) {
        throw Error(Error::kAddressUnavailable, "La dirección " + where + " no está disponible en este equipo");
    }
    sockaddr_in name{};
    name.sin_family = AF_INET;
    name.sin_port = htons(static_cast<quint16>(port));
    name.sin_addr.s_addr = htonl(address);
    if (::bind(socket_, reinterpret_cast<const sockaddr*>(&name), sizeof name) != 0) {
        const int error = errno;
        ::close(std::exchange(socket_, -1));
        if (error == EADDRINUSE) {
            throw Error(Error::kAddressInUse, "La dirección " + where + " ya está en uso");
        }
        throw Error(Error::kAddressUnavailable, "La dirección " + where + " no está disponible en este equipo");
    }
    server_ = QHostAddress(server).toIPv4Address();

    // The reading keeps the kernel's buffer nearly empty; the buffer only bridges the reading thread's own pauses.
    const int asked = largestReceiveBuffer();
    ::setsockopt(socket_, SOL_SOCKET, SO_RCVBUF, &asked, sizeof asked);
    int granted = 0;
    socklen_t size = sizeof granted;
    ::getsockopt(socket_, SOL_SOCKET, SO_RCVBUF, &granted, &size);
    // Linux reports twice what it holds for datagrams, the rest being its own bookkeeping.
    if (granted / 2 < asked) {
        qWarning("%s: the receive buffer holds %d bytes, not the %d asked", qPrintable(where), granted / 2, asked);
    }

    wakeUp_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    {
        const std::scoped_lock lock(mutex_);
        stopping_ = false;
        reading_ = true;
    }
    reader_ = std::thread([this, kindOf = refreshKind, first = goesFirst] { read(kindOf, first); });
}

void Listener::close() {
    stopReading();
    if (socket_ >= 0) {
        ::close(std::exchange(socket_, -1));
    }
    if (wakeUp_ >= 0) {
        ::close(std::exchange(wakeUp_, -1));
    }
    const std::scoped_lock lock(mutex_);
    waiting_.clear();
}

void Listener::stopReading() {
    if (!reader_.joinable()) {
        return;
    }
    {
        const std::scoped_lock lock(mutex_);
        stopping_ = true;
    }
    const quint64 one = 1;
    [[maybe_unused]] const ssize_t written = ::write(wakeUp_, &one, sizeof one);
    reader_.join();
}

void Listener::read(std::function<std::optional<int>(const QString&)> kindOf,
                    std::function<bool(const QString&)> first) {
    const auto ended = qScopeGuard([this] {
        {
            const std::scoped_lock lock(mutex_);
            reading_ = false;
        }
        counted_.notify_all();
    });
    std::array<char, 65536> data{};
    std::array<pollfd, 2> watched{{{socket_, POLLIN, 0}, {wakeUp_, POLLIN, 0}}};
    while (true) {
        if (::poll(watched.data(), watched.size(), -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            return;
        }
        // A mark asked before this reading counts all that the socket holds now.
        std::optional<quint64> mark;
        if (watched[1].revents & POLLIN) {
            quint64 count = 0;
            [[maybe_unused]] const ssize_t taken = ::read(wakeUp_, &count, sizeof count);
            const std::scoped_lock lock(mutex_);
            if (stopping_) {
                return;
            }
            mark = marksAsked_;
        }
        int arrived = 0;
        while (true) {
            sockaddr_in sender{};
            socklen_t length = sizeof sender;
            const ssize_t size = ::recvfrom(socket_, data.data(), data.size(), MSG_DONTWAIT,
                                            reinterpret_cast<sockaddr*>(&sender), &length);
            if (size < 0) {
                if (errno == EINTR) {
                    continue;
                }
                break;
            }
            if (ntohl(sender.sin_addr.s_addr) != server_) {
                continue;
            }
            QString text = fromCodePage(QByteArrayView(data.data(), size));
            const std::optional<int> refresh = kindOf ? kindOf(text) : std::nullopt;
            const bool before = first && first(text);
            queue({std::move(text), 0, refresh, before});
            if (++arrived % kReadsPerWake == 0) {
                wake();
            }
        }
        if (mark) {
            {
                const std::scoped_lock lock(mutex_);
                marksCounted_ = *mark;
                markedUpTo_ = arrivals_;
            }
            counted_.notify_all();
        }
        if (arrived > 0) {
            wake();
        }
    }
}

void Listener::queue(Waiting arrived) {
    const std::scoped_lock lock(mutex_);
    if (arrived.refresh &&
        std::ranges::any_of(waiting_, [&](const Waiting& waiting) { return waiting.refresh == arrived.refresh; })) {
        return; // The one that waits reads what this one announces.
    }
    arrived.arrival = ++arrivals_;
    if (arrived.first) {
        const auto after = std::ranges::find_if(waiting_, [](const Waiting& waiting) { return !waiting.first; });
        waiting_.insert(after, std::move(arrived));
    } else {
        waiting_.push_back(std::move(arrived));
    }
}

void Listener::wake() {
    {
        const std::scoped_lock lock(mutex_);
        if (std::exchange(woken_, true)) {
            return;
        }
    }
    QMetaObject::invokeMethod(
        &mailbox_, [this] { arrived(); }, Qt::QueuedConnection);
}

void Listener::arrived() {
    {
        const std::scoped_lock lock(mutex_);
        woken_ = false;
    }
    offer();
    checkServed();
}

void Listener::take(ui::Window& window, std::function<void(const QString&)> serve) {
    std::erase_if(takers_, [&](const Taker& taker) { return taker.window == &window; });
    takers_.push_back({&window, std::move(serve), {}});
    window.releaseOnUnload([this, &window] { giveBack(window); });
    handOver();
}

void Listener::giveBack(const ui::Window& window) {
    const bool held = holder() == &window;
    std::erase_if(takers_, [&](const Taker& taker) { return taker.window == &window; });
    if (whenServed_ && whenServed_->window == &window) {
        whenServed_.reset();
    }
    if (held) {
        handOver();
    }
}

void Listener::leaveForTheNext(const ui::Window& window, std::function<bool(const QString&)> which) {
    for (Taker& taker : takers_) {
        if (taker.window == &window) {
            taker.leaves = std::move(which);
        }
    }
    if (holder() == &window) {
        handOver();
    }
}

void Listener::whenServed(ui::Window& window, ui::Handler step) {
    std::unique_lock lock(mutex_);
    quint64 upTo = arrivals_;
    if (reading_) {
        // The reading counts in what the socket holds at its next look, which this call brings about at once.
        const quint64 mark = ++marksAsked_;
        const quint64 one = 1;
        [[maybe_unused]] const ssize_t written = ::write(wakeUp_, &one, sizeof one);
        counted_.wait(lock, [&] { return marksCounted_ >= mark || !reading_; });
        upTo = markedUpTo_;
    }
    lock.unlock();
    whenServed_ = Step{&window, std::move(step), upTo};
    checkServed();
}

void Listener::handOver() {
    ++round_;
    posted_.reset();
    offer();
    checkServed();
}

std::deque<Listener::Waiting>::iterator Listener::nextForTheHolder() {
    const std::function<bool(const QString&)>* leaves = takers_.empty() ? nullptr : &takers_.back().leaves;
    return std::ranges::find_if(waiting_, [&](const Waiting& waiting) {
        return !(leaves && *leaves && (*leaves)(waiting.text)) && (serving_ == 0 || waiting.refresh || waiting.first);
    });
}

/// One turn at a time, each posted as the one before begins.
void Listener::offer() {
    ui::Window* window = holder();
    if (!window || posted_ == round_) {
        return;
    }
    {
        const std::scoped_lock lock(mutex_);
        if (nextForTheHolder() == waiting_.end()) {
            return;
        }
    }
    posted_ = round_;
    window->post([this, round = round_] { serveOne(round); });
}

void Listener::serveOne(unsigned round) {
    if (round != round_ || takers_.empty()) {
        return;
    }
    posted_.reset();
    QString text;
    {
        const std::scoped_lock lock(mutex_);
        const auto next = nextForTheHolder();
        if (next == waiting_.end()) {
            return;
        }
        text = std::move(next->text);
        waiting_.erase(next);
    }
    ++serving_;
    // What waited for this serving goes before what landed behind it.
    const auto served = qScopeGuard([this] {
        --serving_;
        checkServed();
        offer();
    });
    // While this serving waits under a box, only refreshes and those that go first are served under it: the next
    // turn is posted before it, for them.
    offer();
    // A copy: serving may unload the window, and with it its taking.
    if (const std::function<void(const QString&)> serve = takers_.back().serve) {
        serve(text);
    }
}

void Listener::checkServed() {
    if (!whenServed_ || whenServed_->window != holder() || !allServed()) {
        return;
    }
    ui::Window* window = whenServed_->window;
    window->post([this, window] {
        // Another window may have taken the port since this was posted, or a serving begun.
        if (whenServed_ && whenServed_->window == window && holder() == window && allServed()) {
            const ui::Handler step = std::move(whenServed_->step);
            whenServed_.reset();
            step();
        }
    });
}

bool Listener::allServed() {
    if (serving_ > 0) {
        return false;
    }
    const auto& leaves = takers_.back().leaves;
    const std::scoped_lock lock(mutex_);
    return std::ranges::none_of(waiting_, [&](const Waiting& waiting) {
        return waiting.arrival <= whenServed_->upTo && !(leaves && leaves(waiting.text));
    });
}

} // namespace kob::link
