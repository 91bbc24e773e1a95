#include "platform/link/datagram_socket.h"

namespace kob::link {

DatagramSocket::DatagramSocket(ui::Window* window) {
    port_.repeatsAreRedundant = [this](const QString& datagram) {
        return repeatsAreRedundant && repeatsAreRedundant(datagram);
    };
    port_.take(*window, [this](const QString& datagram) {
        if (onDatagram) {
            onDatagram(datagram);
        }
    });
    window->releaseOnUnload([this] { close(); });
}

} // namespace kob::link
