#include "platform/link/listener.h"

#include <QHostAddress>
#include <QScopeGuard>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <fstream>
#include <system_error>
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

/// The longest that `whenServed` waits for the reading to count what had landed.
constexpr std::chrono::milliseconds kCountWait{500};

/// The system's clock, which stamps the datagrams as they land, in nanoseconds.
qint64 realTime() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

/// When the datagram landed, if the system said.
std::optional<qint64> stampOf(msghdr& message) {
    for (cmsghdr* part = CMSG_FIRSTHDR(&message); part; part = CMSG_NXTHDR(&message, part)) {
        if (part->cmsg_level == SOL_SOCKET && part->cmsg_type == SCM_TIMESTAMPNS) {
            timespec landed{};
            std::memcpy(&landed, CMSG_DATA(part), sizeof landed);
            return qint64(landed.tv_sec) * 1'000'000'000 + landed.tv_nsec;
        }
    }
    return std::nullopt;
}

/// A datagram read without waiting: its size, or -1 with `errno`, its sender and when it landed.
struct Received {
    ssize_t size;
    quint32 sender;
    std::optional<qint64> landed;
};

Received receive(int socket, std::array<char, 65536>& data) {
    sockaddr_in sender{};
    iovec buffer{data.data(), data.size()};
    alignas(cmsghdr) std::array<char, CMSG_SPACE(sizeof(timespec))> control{};
    msghdr message{};
    message.msg_name = &sender;
    message.msg_namelen = sizeof sender;
    message.msg_iov = &buffer;
    message.msg_iovlen = 1;
    message.msg_control = control.data();
    message.msg_controllen = control.size();
    const ssize_t size = ::recvmsg(socket, &message, MSG_DONTWAIT);
    return {size, ntohl(sender.sin_addr.s_addr), size < 0 ? std::nullopt : stampOf(message)};
}

} // namespace

Listener::Listener() = default;

Listener::~Listener() {
    close();
}

void Listener::bind(const QString& localAddress, int port, const QString& server) {
    close();
    const QString where = localAddress + ':' + QString::number(port);
    // What was opened goes again with the error: a port that cannot be read is not bound.
    const auto unavailable = [&] {
        for (int* descriptor : {&socket_, &wakeUp_}) {
            if (*descriptor >= 0) {
                ::close(std::exchange(*descriptor, -1));
            }
        }
        return Error(Error::kAddressUnavailable, "La dirección " + where + " no está disponible en este equipo");
    };
    bool local = false;
    const quint32 address = QHostAddress(localAddress).toIPv4Address(&local);
    socket_ = local ? ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0) : -1;
    if (socket_ < 0) {
        throw unavailable();
    }
    sockaddr_in name{};
    name.sin_family = AF_INET;
    name.sin_port = htons(static_cast<quint16>(port));
    name.sin_addr.s_addr = htonl(address);
    if (::bind(socket_, reinterpret_cast<const sockaddr*>(&name), sizeof name) != 0) {
        if (errno == EADDRINUSE) {
            ::close(std::exchange(socket_, -1));
            throw Error(Error::kAddressInUse, "La dirección " + where + " ya está en uso");
        }
        throw unavailable();
    }
    wakeUp_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wakeUp_ < 0) {
        throw unavailable();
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
    // Each datagram comes with the time it landed, which tells those that the socket held when a mark was asked.
    const int stamped = 1;
    ::setsockopt(socket_, SOL_SOCKET, SO_TIMESTAMPNS, &stamped, sizeof stamped);

    {
        const std::scoped_lock lock(mutex_);
        stopping_ = false;
        reading_ = true;
    }
    try {
        reader_ = std::thread([this, kindOf = refreshKind, first = goesFirst] { read(kindOf, first); });
    } catch (const std::system_error&) {
        {
            const std::scoped_lock lock(mutex_);
            reading_ = false;
        }
        throw unavailable();
    }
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
        bool stopped = false;
        {
            const std::scoped_lock lock(mutex_);
            reading_ = false;
            stopped = stopping_;
        }
        counted_.notify_all();
        // A step that waits for a mark no longer does.
        if (!stopped) {
            wake();
        }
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
        if (watched[1].revents & POLLIN) {
            quint64 count = 0;
            [[maybe_unused]] const ssize_t taken = ::read(wakeUp_, &count, sizeof count);
        }
        if (!readWhatLanded(data, kindOf, first)) {
            return;
        }
    }
}

bool Listener::readWhatLanded(std::array<char, 65536>& data,
                              const std::function<std::optional<int>(const QString&)>& kindOf,
                              const std::function<bool(const QString&)>& first) {
    int unwoken = 0;
    bool owed = false;
    while (true) {
        quint64 asked = 0;
        {
            const std::scoped_lock lock(mutex_);
            if (stopping_) {
                return false;
            }
            asked = marksAsked_;
        }
        const qint64 lookedAt = realTime();
        const Received received = receive(socket_, data);
        if (received.size < 0) {
            if (errno == EINTR) {
                continue;
            }
            // Nothing is left of what had landed when those marks were asked. What was read is told first, so
            // that a `whenServed` that waits for the count finds its serving posted as it goes on.
            if (std::exchange(owed, false)) {
                wake();
            }
            const std::scoped_lock lock(mutex_);
            if (asked > marksCounted_) {
                count(asked);
                owed = true;
            }
            break;
        }
        if (received.sender != server_) {
            continue;
        }
        QString text = fromCodePage(QByteArrayView(data.data(), received.size));
        const std::optional<int> refresh = kindOf ? kindOf(text) : std::nullopt;
        const bool before = first && first(text);
        bool counting = false;
        {
            const std::scoped_lock lock(mutex_);
            counting = queue({std::move(text), 0, refresh, before}, received.landed, lookedAt);
        }
        owed = true;
        // A long flood wakes the window's thread as it is read, and not only once it has ended.
        if (counting || ++unwoken == kReadsPerWake) {
            wake();
            unwoken = 0;
            owed = false;
        }
    }
    if (owed) {
        wake();
    }
    return true;
}

bool Listener::queue(Waiting arrived, std::optional<qint64> stamp, qint64 lookedAt) {
    // The first datagram that landed after the mark was asked ends what the mark counts. A stamp that is not before
    // the look that read it may be the time of the reading itself, and tells nothing.
    const bool counting = marksAsked_ > marksCounted_ && stamp && markTime_ < *stamp && *stamp < lookedAt;
    if (counting) {
        count(marksAsked_);
    }
    if (arrived.refresh &&
        std::ranges::any_of(waiting_, [&](const Waiting& waiting) { return waiting.refresh == arrived.refresh; })) {
        return counting; // The one that waits reads what this one announces.
    }
    arrived.arrival = ++arrivals_;
    if (arrived.first) {
        const auto after = std::ranges::find_if(waiting_, [](const Waiting& waiting) { return !waiting.first; });
        waiting_.insert(after, std::move(arrived));
    } else {
        waiting_.push_back(std::move(arrived));
    }
    return counting;
}

void Listener::count(quint64 mark) {
    marksCounted_ = mark;
    markedUpTo_ = arrivals_;
    counted_.notify_all();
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
    markServingsInABox();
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
    Step waiting{&window, std::move(step), 0, std::nullopt};
    {
        std::unique_lock lock(mutex_);
        if (reading_) {
            // The reading counts in what had landed by now, read or not, and wakes this thread once it has. It counts
            // at its next look, or at the datagram that it is reading, so the step is mostly due before this returns,
            // as a step of this thread would be; a reading that the machine holds back holds this thread no longer than
            // `kCountWait`, and the step then waits for its wake.
            const quint64 mark = ++marksAsked_;
            waiting.mark = mark;
            markTime_ = realTime();
            const quint64 one = 1;
            [[maybe_unused]] const ssize_t written = ::write(wakeUp_, &one, sizeof one);
            counted_.wait_for(lock, kCountWait, [&] { return marksCounted_ >= mark || !reading_; });
        } else {
            waiting.upTo = arrivals_;
        }
    }
    whenServed_ = std::move(waiting);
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
    // A refresh's serving that is on the stack waits in the box of its failure, where another would fail alike.
    const bool underARefresh =
        std::ranges::any_of(servings_, [](const Serving& serving) { return serving.refresh.has_value(); });
    return std::ranges::find_if(waiting_, [&](const Waiting& waiting) {
        return !(leaves && *leaves && (*leaves)(waiting.text)) &&
               (servings_.empty() || waiting.first || (waiting.refresh && !underARefresh));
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
    markServingsInABox();
    if (round != round_ || takers_.empty()) {
        return;
    }
    posted_.reset();
    if (stepIsDue()) {
        // What landed after the step was asked comes after it, and its box does not hold it back.
        checkServed();
        offer();
        return;
    }
    QString text;
    std::optional<int> refresh;
    {
        const std::scoped_lock lock(mutex_);
        const auto next = nextForTheHolder();
        if (next == waiting_.end()) {
            return;
        }
        text = std::move(next->text);
        refresh = next->refresh;
        waiting_.erase(next);
    }
    servings_.push_back({refresh});
    // What waited for this serving goes before what landed behind it.
    const auto served = qScopeGuard([this] {
        const Serving ended = servings_.back();
        servings_.pop_back();
        if (ended.refresh && ended.inABox) {
            // The dealer has read its failure: the notices that came meanwhile are read before a refresh fails again.
            const std::scoped_lock lock(mutex_);
            std::ranges::stable_partition(waiting_, [](const Waiting& waiting) { return !waiting.refresh; });
        }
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

void Listener::markServingsInABox() {
    for (Serving& serving : servings_) {
        serving.inABox = true;
    }
}

bool Listener::stepIsDue() {
    return whenServed_ && whenServed_->window == holder() && counted() && allServed();
}

void Listener::checkServed() {
    if (!stepIsDue()) {
        return;
    }
    ui::Window* window = whenServed_->window;
    window->post([this, window] {
        // Another window may have taken the port since this was posted, or a serving begun.
        if (stepIsDue() && whenServed_->window == window) {
            const ui::Handler step = std::move(whenServed_->step);
            whenServed_.reset();
            step();
        }
    });
}

bool Listener::counted() {
    if (!whenServed_->mark) {
        return true;
    }
    const std::scoped_lock lock(mutex_);
    if (marksCounted_ >= *whenServed_->mark) {
        whenServed_->upTo = markedUpTo_;
    } else if (reading_) {
        return false;
    } else {
        whenServed_->upTo = arrivals_;
    }
    whenServed_->mark.reset();
    return true;
}

bool Listener::allServed() {
    if (!servings_.empty()) {
        return false;
    }
    const auto& leaves = takers_.back().leaves;
    const std::scoped_lock lock(mutex_);
    return std::ranges::none_of(waiting_, [&](const Waiting& waiting) {
        return waiting.arrival <= whenServed_->upTo && !(leaves && leaves(waiting.text));
    });
}

} // namespace kob::link
