#include "platform/link/listener.h"

#include <QNetworkDatagram>
#include <QNetworkProxy>
#include <QScopeGuard>

#include "platform/base/code_page.h"

namespace kob::link {

Listener::Listener() {
    // The server's datagrams come straight from it; asking the desktop for a proxy would only start a thread.
    socket_.setProxy(QNetworkProxy::NoProxy);
    // A box opened inside readyRead would leave the socket deaf for good, so nothing is handled there. Nor is the
    // socket read anywhere else: Qt's unbuffered socket counts each readyRead as owed a read, and one that finds its
    // datagram taken already leaves it owed, so that the next notification switches the socket off for good.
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
    takers_.push_back({&window, std::move(serve)});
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

void Listener::whenServed(ui::Window& window, ui::Handler step) {
    whenServed_ = Step{&window, std::move(step)};
    checkServed();
}

void Listener::drain() {
    while (socket_.state() == QUdpSocket::BoundState && socket_.hasPendingDatagrams()) {
        const QNetworkDatagram datagram = socket_.receiveDatagram();
        if (!datagram.senderAddress().isEqual(server_)) {
            continue;
        }
        const QString text = fromCodePage(datagram.data());
        if (waiting_.empty() || waiting_.back() != text || !repeatsAreRedundant || !repeatsAreRedundant(text)) {
            waiting_.push_back(text);
            offerOne();
        }
    }
    checkServed();
}

void Listener::handOver() {
    ++round_;
    for (std::size_t turn = 0; turn < waiting_.size(); ++turn) {
        offerOne();
    }
    checkServed();
}

/// One turn for each datagram that waits: each serves the first one left, if the window that it was offered to still
/// holds the port by then.
void Listener::offerOne() {
    if (ui::Window* window = holder()) {
        window->post([this, round = round_] { serveOne(round); });
    }
}

void Listener::serveOne(unsigned round) {
    if (round != round_ || waiting_.empty() || takers_.empty()) {
        return;
    }
    const QString text = std::move(waiting_.front());
    waiting_.pop_front();
    const auto served = qScopeGuard([this] { checkServed(); });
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
        // Something may have landed, or another window taken the port, since this was posted.
        if (whenServed_ && whenServed_->window == window && holder() == window && allServed()) {
            const ui::Handler step = std::move(whenServed_->step);
            whenServed_.reset();
            step();
        }
    });
}

/// Asking whether a datagram waits at the socket reads none, and leaves the socket's notifications as they were.
bool Listener::allServed() const {
    return waiting_.empty() && !(socket_.state() == QUdpSocket::BoundState && socket_.hasPendingDatagrams());
}

} // namespace kob::link
