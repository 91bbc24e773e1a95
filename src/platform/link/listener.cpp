#include "platform/link/listener.h"

#include <QNetworkProxy>
#include <QScopeGuard>

#include <array>

#include "platform/base/code_page.h"

namespace kob::link {

Listener::Listener() {
    // The server's datagrams come straight from it; asking the desktop for a proxy would only start a thread.
    socket_.setProxy(QNetworkProxy::NoProxy);
    // A box opened inside readyRead would leave the socket deaf for good, so nothing is handled there.
    QObject::connect(&socket_, &QUdpSocket::readyRead, &socket_, [this] { drain(); });
}

void Listener::bind(const QString& localAddress, int port, const QString& server) {
    close();
    server_ = QHostAddress(server);
    if (!socket_.bind(QHostAddress(localAddress), port, QUdpSocket::DontShareAddress)) {
        const QString where = localAddress + ':' + QString::number(port);
        if (socket_.error() == QUdpSocket::AddressInUseError) {
            throw Error(Error::kAddressInUse, "La dirección " + where + " ya está en uso");
        }
        throw Error(Error::kAddressUnavailable, "La dirección " + where + " no está disponible en este equipo");
    }
    // Datagrams pile up while a query or a send blocks.
    socket_.setSocketOption(QUdpSocket::ReceiveBufferSizeSocketOption, 1 << 20);
}

void Listener::close() {
    socket_.abort();
    waiting_.clear();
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
    // What waits at the socket unread is counted in as the socket notifies it.
    const bool unread = socket_.state() == QUdpSocket::BoundState && socket_.hasPendingDatagrams();
    whenServed_ = Step{&window, std::move(step), unread ? std::nullopt : std::optional(arrivals_)};
    checkServed();
}

/// Each reading ends with one that finds nothing. Qt's unbuffered socket counts each readyRead as owed a read until one
/// is made, and switches its notifications off for good when the next comes while one is owed: a readyRead delivered
/// after its datagrams were read, as one that a box's loop left pending, would otherwise owe it forever.
void Listener::drain() {
    std::array<char, 65536> data{};
    QHostAddress sender;
    while (socket_.state() == QUdpSocket::BoundState) {
        const qint64 size = socket_.readDatagram(data.data(), data.size(), &sender);
        if (size < 0) {
            break;
        }
        if (sender.isEqual(server_)) {
            queue(fromCodePage(QByteArray(data.data(), size)));
        }
    }
    if (whenServed_ && !whenServed_->upTo) {
        whenServed_->upTo = arrivals_;
    }
    offer();
    checkServed();
}

void Listener::queue(const QString& text) {
    const std::optional<int> refresh = refreshKind ? refreshKind(text) : std::nullopt;
    if (refresh && std::ranges::any_of(waiting_, [&](const Waiting& waiting) { return waiting.refresh == refresh; })) {
        return; // The one that waits reads what this one announces.
    }
    Waiting arrived{text, ++arrivals_, refresh};
    if (goesFirst && goesFirst(text)) {
        const auto after =
            std::ranges::find_if(waiting_, [&](const Waiting& waiting) { return !goesFirst(waiting.text); });
        waiting_.insert(after, std::move(arrived));
    } else {
        waiting_.push_back(std::move(arrived));
    }
}

void Listener::handOver() {
    ++round_;
    posted_.reset();
    offer();
    checkServed();
}

std::deque<Listener::Waiting>::iterator Listener::nextForTheHolder() {
    if (takers_.empty() || !takers_.back().leaves) {
        return waiting_.begin();
    }
    return std::ranges::find_if(waiting_, [&](const Waiting& waiting) { return !takers_.back().leaves(waiting.text); });
}

/// One turn at a time, each posted as the one before begins: the loop reads the socket between them.
void Listener::offer() {
    ui::Window* window = holder();
    if (!window || posted_ == round_ || nextForTheHolder() == waiting_.end()) {
        return;
    }
    posted_ = round_;
    window->post([this, round = round_] { serveOne(round); });
}

void Listener::serveOne(unsigned round) {
    if (round != round_ || takers_.empty()) {
        return;
    }
    posted_.reset();
    const auto next = nextForTheHolder();
    if (next == waiting_.end()) {
        return;
    }
    const QString text = std::move(next->text);
    waiting_.erase(next);
    // The next turn is posted before this one's serving, so that what waits is served under its boxes too.
    offer();
    ++serving_;
    const auto served = qScopeGuard([this] {
        --serving_;
        checkServed();
    });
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

bool Listener::allServed() const {
    if (serving_ > 0 || !whenServed_->upTo) {
        return false;
    }
    const auto& leaves = takers_.back().leaves;
    return std::ranges::none_of(waiting_, [&](const Waiting& waiting) {
        return waiting.arrival <= *whenServed_->upTo && !(leaves && leaves(waiting.text));
    });
}

} // namespace kob::link
