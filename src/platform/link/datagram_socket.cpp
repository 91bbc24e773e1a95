#include "platform/link/datagram_socket.h"

namespace kob::link {

DatagramSocket::DatagramSocket(ui::Window* window) {
    port_.refreshKind = [this](const QString& datagram) { return refreshKind ? refreshKind(datagram) : std::nullopt; };
    port_.take(*window, [this](const QString& datagram) {
        if (onDatagram) {
            onDatagram(datagram);
        }
    });
    window->releaseOnUnload([this] { close(); });
}

} // namespace kob::link
