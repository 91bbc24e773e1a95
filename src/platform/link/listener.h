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
/// datagram is served in an event of that window's own, one in each turn of the event loop, so that the port is read
/// between any two, also while a dialog or a message box is open. One that lands while no window holds the port, or
/// that its holder leaves for the next, waits, in order, for the next that takes it.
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
    /// While the window holds the port, the datagrams of which `which` holds are not served to it: they wait, in order,
    /// for the window that holds the port next. Nothing is left from then on, and what was left is the window's again.
    void leaveForTheNext(const ui::Window& window, std::function<bool(const QString& datagram)> which = {});
    /// Runs `step` in an event of the window's own once the window holds the port and what had reached the port when
    /// this was asked has been served to it: read, and no longer waiting nor being served, also under a box. What
    /// lands later does not hold it back. Should the serving unload the window, `step` never runs. A later call
    /// replaces it.
    void whenServed(ui::Window& window, ui::Handler step);

    /// The kind of refresh that a datagram is, if it only has windows read their state again: one that waits makes any
    /// later one of its kind redundant.
    std::function<std::optional<int>(const QString& datagram)> refreshKind;
    /// Says which datagrams go before all that wait: those that end the program.
    std::function<bool(const QString& datagram)> goesFirst;

private:
    struct Taker {
        ui::Window* window;
        std::function<void(const QString&)> serve;
        std::function<bool(const QString&)> leaves;
    };
    struct Waiting {
        QString text;
        /// Counts the datagrams read, in order of arrival.
        quint64 arrival;
        std::optional<int> refresh;
    };
    struct Step {
        ui::Window* window;
        ui::Handler step;
        /// What must have been served first: the datagrams read up to this one, or, while it is empty, those that the
        /// next reading of the socket finds too.
        std::optional<quint64> upTo;
    };

    ui::Window* holder() const { return takers_.empty() ? nullptr : takers_.back().window; }
    /// Only from readyRead.
    void drain();
    void queue(const QString& text);
    /// The holder has changed, or what it leaves: what waits is offered to it.
    void handOver();
    /// The first that the holder does not leave, if any.
    std::deque<Waiting>::iterator nextForTheHolder();
    /// Posts the holder's next turn, unless one is posted already or nothing waits for it.
    void offer();
    void serveOne(unsigned round);
    void checkServed();
    bool allServed() const;

    QUdpSocket socket_;
    QHostAddress server_;
    std::deque<Waiting> waiting_;
    quint64 arrivals_ = 0;
    /// Datagrams whose serving is still on the stack, such as under a box.
    int serving_ = 0;
    std::vector<Taker> takers_;
    std::optional<Step> whenServed_;
    /// Counts the hand-overs, so that a turn posted for a window that no longer holds the port serves nothing.
    unsigned round_ = 0;
    /// The round whose turn is posted and has not come yet.
    std::optional<unsigned> posted_;
};

} // namespace kob::link
