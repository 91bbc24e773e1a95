/*
 * Ties a listener to one window and passes each datagram to the callback set at that moment,
 * dropping it if there is none.
 */
#include "platform/link/datagram_socket.h"

namespace kob::link {

DatagramSocket::DatagramSocket(ui::Window* window) {
    port_.take(*window, [this](const QString& datagram) {
        if (onDatagram) {
            onDatagram(datagram);
        }
    });
    window->releaseOnUnload([this] { close(); });
}

void DatagramSocket::bind(const QString& localAddress, int port, const QString& server) {
    // Before the bind, which starts the reading thread with its own copy.
    port_.refreshKind = refreshKind;
    port_.bind(localAddress, port, server);
}

} // namespace kob::link
