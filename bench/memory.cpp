/*
 * Measures the resident memory of the process, once with every board open on thousands of rows and
 * once as growth over a thousand refreshes. Both tests fill the board through `stock` first, and
 * the growth test compares the process with itself after a first tenth of the work.
 */
#include <QFile>

#include <unistd.h>

#include "market_board.h"

namespace kob::bench {
namespace {

constexpr int kLines = 5000;

/// Of the whole process, so the fixture counts against the terminal.
double residentMegabytes() {
    QFile sizes("/proc/self/statm");
    sizes.open(QFile::ReadOnly);
    // The second field of `statm` is the resident size in pages: 30000 pages of 4096 bytes give
    // 122.88, in millions of bytes.
    return sizes.readAll().split(' ').at(1).toDouble() * getpagesize() / 1e6;
}

class Memory : public MarketBoard {
protected:
    /// That many operations in each of the lists: closed, close to auction, and in the auction window.
    void stockOperations(int lines) {
        exchange.execute("delete from ttr_operaciones");
        exchange.query("select practice.deal('OPER14', 'OPER16', 'BONO---', 2, 100, 50000)");
        // Copies the one dealt row. For 5000 lines `n` runs to 14999, which makes 4999 rows 'C'
        // and 10000 rows 'S'; with the dealt row that is 15000, three lists of 5000.
        exchange.execute(
            {"insert into ttr_operaciones (ttr_estado, ttr_numorc, ttr_numorv, ttr_valnom, ttr_precio, "
             "ttr_codccc, ttr_codacc, ttr_codccv, ttr_codacv) "
             "select case when n < ? then 'C' else 'S' end, ttr_numorc, ttr_numorv, ttr_valnom, ttr_precio, "
             "ttr_codccc, ttr_codacc, ttr_codccv, ttr_codacv from ttr_operaciones, generate_series(1, ?) n",
             lines, 3 * lines - 1});
        // Odd and even operation numbers split the 'S' rows between the two auction lists.
        exchange.execute("insert into ttr_subastas (ttr_numope, ttr_situac) "
                         "select ttr_numope, decode(mod(ttr_numope, 2), 0, 'E', 'R') from ttr_operaciones "
                         "where ttr_estado='S'");
        exchange.execute("analyze ttr_operaciones, ttr_subastas");
    }

    void openAndCloseAnEntry() {
        press(Qt::Key_F2);
        fill({{"VALORX", "letra"}});
        ASSERT_EQ(window().name(), ventanas::FrmZANTO110200);
        press(Qt::Key_Escape);
    }
};

TEST_F(Memory, EveryBoardOpen) {
    stock(kLines);
    stockOperations(kLines);
    menu("Abrir_Todas");
    menu("Cerradas");
    menu("Actualizar_Todas");
    // The memory figure means something only if the boards are really full.
    for (const char* board :
         {ventanas::FrmZANTO101000, ventanas::FrmZanto210000, ventanas::FrmZanto230000, ventanas::FrmZanto250000}) {
        EXPECT_EQ(window(board).control<ui::Grid>("GEXConsulta").rowCount(), kLines) << board;
    }
    report("resident_mb", residentMegabytes(), 200);
}

TEST_F(Memory, Growth) {
    stock(500);
    const auto aTenth = [this] {
        for (int round = 1; round <= 100; ++round) {
            refresh();
            if (round % 5 == 0) {
                openAndCloseAnEntry();
            }
        }
    };
    // The first tenth, 100 refreshes and 20 entries, lets caches and pools fill before the base is
    // taken. From 120 MB the nine tenths that follow may reach 126.
    aTenth();
    const double early = residentMegabytes();
    for (int tenth = 2; tenth <= 10; ++tenth) {
        aTenth();
    }
    report("memory_growth_ratio", residentMegabytes() / early, 1.05);
}

} // namespace
} // namespace kob::bench
