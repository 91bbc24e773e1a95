#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QUdpSocket>

#include "figures.h"

namespace kob::bench {
namespace {

/// Stands over the main window and holds the desk's port, to be served what it hears.
struct Oyente : ui::Window {
    explicit Oyente(ui::Desktop& desktop) : Window(desktop, {"Oyente", "Oyente", 3000, 3000}) {}
};

/// Any datagram but the four refreshes.
bool isNotice(const QByteArray& datagram) {
    return datagram.size() > 1 || datagram == "9";
}

using Busy = test::TerminalTest;

TEST_F(Busy, WhileTheWindowsThreadIsHeld) {
    enterMarket("OPER12");
    QStringList served;
    std::shared_ptr<Oyente> oyente;
    call([&] {
        oyente = ctx.desktop.load<Oyente>(ctx.desktop);
        ctx.avisos.take(*oyente, [&](const QString& datagram) { served += datagram; });
    });

    // 20,000 datagrams in 5 s, the four kinds of refresh in turn; every 2,000th a session notice, and the close among
    // them. The window's thread sends them itself, and so is held throughout.
    const QByteArray kinds[] = {"1", "2", "5", "7"};
    const QByteArray sessions[] = {"142", "152", "141", "151"};
    constexpr int kSent = 20000;
    constexpr int kMilliseconds = 5000;
    QStringList notices;
    QUdpSocket server;
    server.bind(QHostAddress(exchange.address()));
    call([&] {
        QElapsedTimer clock;
        clock.start();
        for (int sent = 0; sent < kSent; ++sent) {
            while (clock.elapsed() < qint64(sent) * kMilliseconds / kSent) {
            }
            QByteArray datagram = kinds[sent % 4];
            if (sent == 17501) {
                datagram = "9";
            } else if (sent % 2000 == 1001) {
                datagram = sessions[notices.size() % 4];
            }
            if (isNotice(datagram)) {
                notices += QString(datagram);
            }
            server.writeDatagram(datagram, QHostAddress(ctx.config.gIpLocal), ctx.config.gPuerto1);
        }
    });
    // All that is served from now on waited when the thread came free.
    waitUntil([] { return false; }, 2000);
    const auto lost = notices.size() - std::ranges::count_if(served, [](const QString& datagram) {
                          return isNotice(datagram.toLatin1());
                      });
    call([&] { oyente->unload(); });

    report("notices_lost_while_busy", double(lost), 0);
    report("queued_after_busy", double(served.size()), double(std::size(kinds) + notices.size()));
}

} // namespace
} // namespace kob::bench
