#pragma once

#include <QHostAddress>
#include <QUdpSocket>

#include <deque>
#include <functional>

#include "platform/ui/window.h"

namespace kob::link {

/// A window's UDP socket. Each datagram is handled in an event of its own, in order of arrival, also while a dialog
/// or a message box is open. Datagrams are read only as the socket notifies them, and decoded from the code page of
/// records. It closes when the window unloads.
class DatagramSocket {
public:
    explicit DatagramSocket(ui::Window* window);

    /// Takes the port exclusively, and from then on hears `server` alone. A port in use is `Error::kAddressInUse`.
    void bind(const QString& localAddress, int port, const QString& server);
    /// Frees the port and forgets the datagrams that still wait.
    void close();

    std::function<void(const QString& datagram)> onDatagram;
    /// Says of which datagrams a run of identical ones may be served once.
    std::function<bool(const QString& datagram)> repeatsAreRedundant;

private:
    /// Only from readyRead.
    void drain();
    void dispatchOne();

    ui::Window& window_;
    QUdpSocket socket_;
    QHostAddress server_;
    std::deque<QString> waiting_;
};

} // namespace kob::link
