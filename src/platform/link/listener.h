#pragma once

#include <QHostAddress>
#include <QUdpSocket>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "platform/ui/window.h"

namespace kob::link {

/// A UDP port that windows take over in turn. Its datagrams go to the window that holds it: the last one that took it
/// and has not given it back, by `giveBack` or by unloading, which hands it back to the one that held it before. Each
/// datagram is served in an event of that window's own, in order of arrival, also while a dialog or a message box is
/// open. One that lands while no window holds the port waits, in order, for the next that takes it.
///
/// Datagrams are read only as the socket notifies them, and decoded from the code page of records. The port stays bound
/// through every hand-over, until `close`.
class Listener {
public:
    Listener();
    Listener(const Listener&) = delete;

    /// Takes the port exclusively, and from then on hears `server` alone. A port in use is `Error::kAddressInUse`.
    void bind(const QString& localAddress, int port, const QString& server);
    /// Frees the port and forgets the datagrams that still wait.
    void close();

    /// From now on the window is served what arrives, and what waits. Taking it again brings it back on top.
    void take(ui::Window& window, std::function<void(const QString& datagram)> serve);
    /// The window that held the port before it holds it again.
    void giveBack(const ui::Window& window);
    /// Runs `step` in an event of the window's own as soon as the window holds the port and nothing waits for it:
    /// neither a datagram read and not yet served, nor one that has reached the port and is not yet read. Whatever
    /// waits is served first; should that unload the window, `step` never runs. A later call replaces it.
    void whenServed(ui::Window& window, ui::Handler step);

    /// Says of which datagrams a run of identical ones may be served once.
    std::function<bool(const QString& datagram)> repeatsAreRedundant;

private:
    struct Taker {
        ui::Window* window;
        std::function<void(const QString&)> serve;
    };
    struct Step {
        ui::Window* window;
        ui::Handler step;
    };

    ui::Window* holder() const { return takers_.empty() ? nullptr : takers_.back().window; }
    /// Only from readyRead.
    void drain();
    /// The holder has changed: what waits is offered to the new one.
    void handOver();
    void offerOne();
    void serveOne(unsigned round);
    void checkServed();
    bool allServed() const;

    QUdpSocket socket_;
    QHostAddress server_;
    std::deque<QString> waiting_;
    std::vector<Taker> takers_;
    std::optional<Step> whenServed_;
    /// Counts the hand-overs, so that a turn offered to a window that no longer holds the port serves nothing.
    unsigned round_ = 0;
};

} // namespace kob::link
