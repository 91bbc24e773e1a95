#include <QThread>

#include "support/datagram_stream.h"
#include "system/real_desk.h"

namespace kob::test {
namespace {

/// A desk in its main window with its board open, while another process at the server's address sends it the four
/// kinds of refresh in turn, at 2,500 a second.
class UnderAStream : public testing::Test {
protected:
    void SetUp() override {
        terminal = &desk.start();
        desk.signIn("OPER12");
        desk.enter(kOrdinary);
        desk.menu(item::kBoard, kOrdinary.board());
        const int port = exchange.value("select coalesce(ttr_port_1, 52121) from ttr_ip_server").integer();
        stream.emplace(exchange.address(), exchange.address(2), port, QStringList{"1", "2", "5", "7"}, 2500);
        // Long enough for a backlog to form, were the port read more slowly than the stream comes.
        QThread::sleep(3);
    }

    Exchange exchange;
    RealDesk desk{exchange};
    QProcess* terminal = nullptr;
    std::optional<DatagramStream> stream;
};

TEST_F(UnderAStream, TheAdministratorsCloseEndsTheDeskWithinTwoSeconds) {
    stream->interject("9");
    desk.expect("KOB");
    const qint64 shown = monotonicMs();
    EXPECT_LE(shown - stream->interjectedAt(1).at(0), 2000);
    desk.press("Return");
    EXPECT_EQ(desk.exitStatus(*terminal), 0);
}

TEST_F(UnderAStream, LeavingBringsTheChooserWithinOneSecond) {
    // From the click on the main window's menu bar to the chooser, through the menu's keys.
    const qint64 chosen = monotonicMs();
    desk.menu(item::kLeave, kChooser);
    EXPECT_LE(monotonicMs() - chosen, 1000);
    stream->stop();
    desk.press("Up Return");
    EXPECT_EQ(desk.exitStatus(*terminal), 0);
}

/// The desks started meanwhile wait so long for the server's reply, well within a test's patience.
struct ShortLinkTimeout {
    ShortLinkTimeout() { qputenv("KOB_LINK_TIMEOUT_MS", "6000"); }
    ~ShortLinkTimeout() { qunsetenv("KOB_LINK_TIMEOUT_MS"); }
    ShortLinkTimeout(const ShortLinkTimeout&) = delete;
};

/// The same, with a sale that the server leaves without a reply.
class UnderAStreamWithoutReply : private ShortLinkTimeout, public UnderAStream {};

// The window's thread waits for the reply all the while; the close is read meanwhile, and served once the box of what
// the sale got is up. Its box comes once that box is read, and the desk ends with it. Both are titled "KOB".
TEST_F(UnderAStreamWithoutReply, TheAdministratorsCloseDuringTheWaitEndsTheDeskAfterTheSalesBox) {
    desk.press("F2", kSecondaryEntry + "Ingreso Venta Normal");
    desk.type("\nbono\n2\n99.5\n25000\n\n120001\n");
    exchange.command({"reply-next", "silence"});
    desk.press("F10");
    RealDesk::waitUntil([&] { return exchange.orders().size() == 1; }, "the sale at the server");
    // Long enough into the wait for the stream to fill a buffer that nobody reads.
    QThread::sleep(3);
    exchange.command({"close-desks"});
    desk.expect("KOB");
    desk.screenshot("sales_box_before_the_close");
    desk.pressForAnother("Return", "KOB");
    desk.screenshot("close_after_the_sales_box");
    desk.press("Return");
    EXPECT_EQ(desk.exitStatus(*terminal), 0);
    stream->stop();

    const std::vector<LogRow> rows = exchange.logRows();
    const auto with = [&](const QString& text) {
        return std::ranges::count_if(rows, [&](const LogRow& row) { return row.text.contains(text); });
    };
    EXPECT_EQ(with(":: ERR-79: "), 1);
    EXPECT_EQ(with("La Aplicacion se cerrara por el Administrador"), 1);
    EXPECT_THAT(exchange.command({"desks"}), testing::IsEmpty());
}

} // namespace
} // namespace kob::test
