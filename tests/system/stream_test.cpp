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

} // namespace
} // namespace kob::test
