#pragma once

#include "platform/link/listener.h"

namespace kob::link {

/// A window's own UDP socket: a listener that its window alone holds. Each datagram is handled in an event of its own,
/// in order of arrival, one in each turn of the event loop, also while a dialog or a message box is open, and one at a
/// time. It closes when the window unloads.
class DatagramSocket {
public:
    explicit DatagramSocket(ui::Window* window);

    /// Takes the port exclusively, and from then on hears `server` alone. A port in use is `Error::kAddressInUse`.
    void bind(const QString& localAddress, int port, const QString& server);
    /// Frees the port and forgets the datagrams that still wait.
    void close() { port_.close(); }

    std::function<void(const QString& datagram)> onDatagram;
    /// The kind of refresh that a datagram is, if it only has the window read its state again: one that waits makes any
    /// later one of its kind redundant. It is taken as it is at `bind`, and runs on the port's reading thread.
    std::function<std::optional<int>(const QString& datagram)> refreshKind;

private:
    Listener port_;
};

} // namespace kob::link
