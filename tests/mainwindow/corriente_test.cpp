#include <QApplication>
#include <QMessageBox>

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

/// The boxes open on the screen: a notice's by its text, the others by their titles.
QStringList abiertas() {
    QStringList cajas;
    for (QWidget* ventana : QApplication::topLevelWidgets()) {
        if (const auto* caja = qobject_cast<QMessageBox*>(ventana); caja && caja->isVisible()) {
            cajas += caja->windowTitle() == "Atención" ? caja->text() : caja->windowTitle();
        }
    }
    return cajas;
}

TEST_F(Corriente, ARefreshThatFailsShowsOneBoxAtATimeAndTheNoticeThatCameMeanwhileIsReadNext) {
    const QString duracion = "La duración de la sesión de negociación del mercado secundario ha sido cambiada";
    // The most boxes of the board's failure seen on the screen at once.
    int errores = 0;
    const auto mirar = [&](const std::function<bool(const QStringList&)>& hasta, int milisegundos) {
        return waitUntil(
            [&] {
                const QStringList cajas = abiertas();
                errores = std::max(errores, static_cast<int>(cajas.count("Error de sistema")));
                return hasta(cajas);
            },
            milisegundos);
    };
    exchange.execute("drop view vtr_ordenes_cv");
    ASSERT_TRUE(mirar([](const QStringList& cajas) { return cajas.contains("Error de sistema"); }, 10'000));
    corriente->interject("162");
    // The stream goes on while the dealer reads the failure, and the notice lands behind it.
    mirar([](const QStringList&) { return false; }, 1500);
    EXPECT_EQ(abiertas(), QStringList{"Error de sistema"});
    boxes.take();
    EXPECT_TRUE(mirar([&](const QStringList& cajas) { return cajas.contains(duracion); }, 5000));
    // Under the notice's box the board fails again, once at a time, until the stream stops.
    mirar([](const QStringList&) { return false; }, 1500);
    corriente->stop();
    QStringList leidas;
    while (mirar([](const QStringList& cajas) { return !cajas.empty(); }, 1000)) {
        const ui::Message leida = boxes.take();
        leidas += leida.title == "Atención" ? leida.text : leida.title;
    }
    EXPECT_EQ(errores, 1);
    ASSERT_FALSE(leidas.isEmpty());
    EXPECT_EQ(leidas.back(), duracion);
    EXPECT_EQ(leidas.count(duracion), 1);
    EXPECT_EQ(grid().rowCount(), 10);
}

} // namespace
} // namespace kob::test
