#pragma once

#include <QObject>
#include <QString>

#include <array>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/ui/window.h"

namespace kob::link {

/// A UDP port that windows take over in turn. Its datagrams go to the window that holds it: the last one that took it
/// and has not given it back, by `giveBack` or by unloading, which hands it back to the one that held it before. Each
/// datagram is served in an event of that window's own, one in each turn of the event loop, also while a dialog or a
/// message box is open. One that lands while no window holds the port, or that its holder leaves for the next, waits,
/// in order, for the next that takes it.
///
/// A thread of the listener's own reads the port as datagrams land, whatever the window's thread is doing, and queues
/// them, decoded from the code page of records; the window's thread serves them from that queue. One serving at a
/// time: while a datagram's serving waits, in a box or a question, only refreshes and those that go first are served
/// under it, and every other datagram waits, in order, until it ends. A refresh's own serving has no box but that of
/// its failure: under it no refresh is served, and those that waited for it go behind what landed meanwhile. The port
/// stays bound through every hand-over, until `close`.
class Listener {
public:
    Listener();
    Listener(const Listener&) = delete;
    ~Listener();

    /// Takes the port exclusively, and from then on hears `server` alone. A port in use is `Error::kAddressInUse`, and
    /// one that cannot be bound or read, for want of an address, a descriptor or a thread,
    /// `Error::kAddressUnavailable`. `refreshKind` and `goesFirst` are taken as they are now, for the reading thread to
    /// run.
    void bind(const QString& localAddress, int port, const QString& server);
    /// Frees the port, once its reading has stopped, and forgets the datagrams that still wait. The reading stops
    /// between two datagrams, whatever the socket still holds.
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
    /// lands later does not hold it back, and the window's thread does not wait for the reading meanwhile. Should the
    /// serving unload the window, `step` never runs. A later call replaces it.
    void whenServed(ui::Window& window, ui::Handler step);

    /// The kind of refresh that a datagram is, if it only has windows read their state again: one that waits makes any
    /// later one of its kind redundant, and it is served under the serving of another, but for a refresh's. Runs on the
    /// reading thread, so it must depend on the datagram alone.
    std::function<std::optional<int>(const QString& datagram)> refreshKind;
    /// Says which datagrams go before all that wait, and are served under the serving of another: those that end the
    /// program. Runs on the reading thread, as `refreshKind` does.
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
        bool first;
    };
    struct Step {
        ui::Window* window;
        ui::Handler step;
        /// What must have been served first: the datagrams read up to this one, once the reading has counted `mark`.
        quint64 upTo;
        std::optional<quint64> mark;
    };
    /// A datagram whose serving is on the stack.
    struct Serving {
        std::optional<int> refresh;
        /// The event loop has turned under it: it waits in a box or a dialog.
        bool inABox = false;
    };

    ui::Window* holder() const { return takers_.empty() ? nullptr : takers_.back().window; }

    /// The reading thread's own.
    void read(std::function<std::optional<int>(const QString&)> kindOf, std::function<bool(const QString&)> first);
    /// Reads until the socket is empty, and looks at the stop and at the marks before each datagram, so that neither
    /// waits for the end of a flood. False once the reading is to stop.
    bool readWhatLanded(std::array<char, 65536>& data, const std::function<std::optional<int>(const QString&)>& kindOf,
                        const std::function<bool(const QString&)>& first);
    /// Queues what was read and counts the mark that it passes, if any: true when it does. Under `mutex_`.
    bool queue(Waiting arrived, std::optional<qint64> stamp, qint64 lookedAt);
    /// The reading has counted every datagram up to the last queued, for the marks asked up to `mark`. Under `mutex_`.
    void count(quint64 mark);
    void wake();
    void stopReading();

    /// On the window's thread, as the reading wakes it.
    void arrived();
    /// The holder has changed, or what it leaves: what waits is offered to it.
    void handOver();
    /// The first that the holder may be served now, if any. Under `mutex_`.
    std::deque<Waiting>::iterator nextForTheHolder();
    /// Posts the holder's next turn, unless one is posted already or nothing waits for it.
    void offer();
    void serveOne(unsigned round);
    /// The event loop turns while these servings are on the stack.
    void markServingsInABox();
    /// The step's window holds the port and what the step waits for has been served.
    bool stepIsDue();
    void checkServed();
    /// Whether the reading has counted the mark of the step, which then knows what it waits for.
    bool counted();
    bool allServed();

    /// The reading, its socket and the descriptor that wakes it; `server_` is the IPv4 address heard.
    int socket_ = -1;
    int wakeUp_ = -1;
    quint32 server_ = 0;
    std::thread reader_;

    /// Guards what the two threads share: what waits, the count of arrivals and the reading's marks.
    std::mutex mutex_;
    std::deque<Waiting> waiting_;
    quint64 arrivals_ = 0;
    bool stopping_ = false;
    bool reading_ = false;
    /// The window's thread has been woken and has not looked yet.
    bool woken_ = false;
    /// `whenServed` asks the reading to count what had landed when it asked, at the time of the system's clock
    /// `markTime_`: the datagrams that the socket holds then are those that the system stamped before it.
    quint64 marksAsked_ = 0;
    qint64 markTime_ = 0;
    quint64 marksCounted_ = 0;
    /// The arrivals when the reading last counted a mark.
    quint64 markedUpTo_ = 0;
    /// Told as the reading counts a mark, or ends.
    std::condition_variable counted_;

    /// Lives on the window's thread, which the reading wakes through it.
    QObject mailbox_;

    /// Datagrams whose serving is still on the stack, such as under a box, the innermost last.
    std::vector<Serving> servings_;
    std::vector<Taker> takers_;
    std::optional<Step> whenServed_;
    /// Counts the hand-overs, so that a turn posted for a window that no longer holds the port serves nothing.
    unsigned round_ = 0;
    /// The round whose turn is posted and has not come yet.
    std::optional<unsigned> posted_;
};

} // namespace kob::link
