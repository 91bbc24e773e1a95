/*
 * Opens boards from the menu, checks that their edges meet, then changes the market from outside
 * and waits for the boards to follow. Grids are kept by reference as they open, because grid()
 * gives that of the current board.
 */
#include "support/terminal.h"

namespace kob::test {
namespace {

using PizarrasDelMenu = TerminalTest;

TEST_F(PizarrasDelMenu, OpenDockedAndFollowTheServersNotifications) {
    enterMarket("OPER12");
    const auto queries = std::make_shared<int>();
    ctx.baseDeDatos.onStatement = [=](const db::Sql& sql) { *queries += sql.text.contains("VTR_ORDENES_CV"); };
    menu("Particiones_Pujas");
    menu("Proximas_Subasta");
    const ui::Grid& proximas = grid();
    EXPECT_EQ(window(ventanas::FrmZanto230000).place().left, window().place().right());
    menu("Cerradas");
    const ui::Grid& cerradas = grid();
    menu("Ofertas");
    // Four menu entries have been opened by now, yet the orders view was read once: the hook adds
    // 1 for a statement that names it and 0 for another.
    EXPECT_EQ(*queries, 1);
    EXPECT_EQ(window().place().top, window(ventanas::FrmZANTOMenu).place().bottom());
    EXPECT_EQ(window(ventanas::FrmZanto230000).place().top, window().place().top);

    exchange.query("select practice.offer('OPER14','V','BONO---',2,99.5,25000)");
    exchange.query("select practice.deal('OPER14','OPER16','LETRAA',2,100,5000)");
    exchange.notify("1");
    EXPECT_TRUE(waitUntil([&] { return column("ttr_valorx").contains("BONO---"); }));
    exchange.command({"auction", "add", "1002"});
    EXPECT_TRUE(waitUntil([&] { return proximas.rowCount() == 1; }));
    exchange.command({"session", "stop", "secondary"});
    boxes.take();
    EXPECT_FALSE(command("F2").enabled());

    // The closed operations wait to be asked.
    EXPECT_EQ(cerradas.cellText(0, "ttr_numopc"), "1004");
    // The deal made above became operation 1005, so the first line changes from 1004 once the
    // refresh is asked for.
    menu("Actualizar_Todas");
    EXPECT_EQ(cerradas.cellText(0, "ttr_numopc"), "1005");
}

} // namespace
} // namespace kob::test
