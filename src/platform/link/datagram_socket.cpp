#include "platform/link/datagram_socket.h"

#include <QNetworkDatagram>
#include <QNetworkProxy>

#include "platform/base/code_page.h"

namespace kob::link {

DatagramSocket::DatagramSocket(ui::Window* window) : window_(*window) {
    // The server's datagrams come straight from it; asking the desktop for a proxy would only start a thread.
    socket_.setProxy(QNetworkProxy::NoProxy);
    // A box opened inside readyRead would leave the socket deaf for good, so nothing is handled there. Nor is the
    // socket read anywhere else: Qt's unbuffered socket counts each readyRead as owed a read, and one that finds its
    // datagram taken already leaves it owed, so that the next notification switches the socket off for good.
    QObject::connect(&socket_, &QUdpSocket::readyRead, &socket_, [this] { drain(); });
    window_.releaseOnUnload([this] { close(); });
}

void DatagramSocket::bind(const QString& localAddress, int port, const QString& server) {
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

void DatagramSocket::close() {
    socket_.abort();
    waiting_.clear();
}

void DatagramSocket::drain() {
    while (socket_.state() == QUdpSocket::BoundState && socket_.hasPendingDatagrams()) {
        const QNetworkDatagram datagram = socket_.receiveDatagram();
        if (!datagram.senderAddress().isEqual(server_)) {
            continue;
        }
        const QString text = fromCodePage(datagram.data());
        if (waiting_.empty() || waiting_.back() != text || !repeatsAreRedundant || !repeatsAreRedundant(text)) {
            waiting_.push_back(text);
            window_.post([this] { dispatchOne(); });
        }
    }
}

void DatagramSocket::dispatchOne() {
    if (waiting_.empty()) {
        return;
    }
    const QString text = std::move(waiting_.front());
    waiting_.pop_front();
    if (onDatagram) {
        onDatagram(text);
    }
}

} // namespace kob::link
