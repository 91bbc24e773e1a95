#include "mainwindow/aviso.h"
#include "support/datagram_stream.h"
#include "support/terminal.h"

namespace kob::test {
namespace {

/// A desk in its main window with its board open, while another process at the server's address sends it the four
/// kinds of refresh in turn, faster than the board can read itself again.
class Corriente : public TerminalTest {
protected:
    void SetUp() override {
        enterMarket("OPER12");
        menu("Ofertas");
        ASSERT_TRUE(isLoaded(ventanas::FrmZANTO101000));
        corriente.emplace(exchange.address(), ctx.config.gIpLocal, ctx.config.gPuerto1, QStringList{"1", "2", "5", "7"},
                          kPorSegundo);
    }

    static constexpr int kPorSegundo = 2500;
    std::optional<DatagramStream> corriente;
};

TEST_F(Corriente, TheCloseInItsMidstEndsTheDeskAtOnce) {
    // Long enough for a backlog to have formed, were the port read more slowly than the stream comes.
    waitUntil([] { return false; }, 3000);
    corriente->interject("9");
    ASSERT_TRUE(waitUntil([&] { return boxes.any(); }, 20'000));
    const qint64 llegada = monotonicMs();
    EXPECT_EQ(boxes.peek().text, kAplicacionCerrada + " ...");
    EXPECT_LE(llegada - corriente->interjectedAt(1).at(0), 2000);
    boxes.take();
    EXPECT_TRUE(ctx.desktop.windows().empty());
}

} // namespace
} // namespace kob::test
