/*
 * Drives the offers board by datagrams and measures how long it takes to show the result. The
 * constructor hooks the terminal's statements before it opens the board, so `statement` and
 * `queries` follow the board's query from its first run. `stock` replaces the resting orders and
 * refreshes once, which leaves the board filled and the connection warm for the next `refresh`.
 */
#pragma once

#include <QDeadlineTimer>
#include <QTableView>
#include <QUdpSocket>

#include "figures.h"

namespace kob::bench {

class PaintCounter : public QObject {
public:
    int paints = 0;

private:
    // Returning false lets the event go on to the viewport, which is still painted.
    bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

class MarketBoard : public test::TerminalTest {
protected:
    MarketBoard() {
        ctx.baseDeDatos.onStatement = [this](const db::Sql& sent) {
            if (sent.text.contains("VTR_ORDENES_CV")) {
                statement = sent;
                ++queries;
            }
        };
        server_.bind(QHostAddress(exchange.address()));
        exchange.execute("insert into ttr_emisiones (ttr_codtit, ttr_cserie, ttr_codemi, ttr_f_vent, ttr_tasvig) "
                         "select 'BONO', n::text, 1, sysdate + 900, 6.5 from generate_series(1, 500) n");
        enterMarket("OPER12");
        menu("Ofertas");
        // An item view paints on its viewport, so the filter belongs there and not on the view.
        grid().view().viewport()->installEventFilter(&painted_);
    }

    /// Leaves that many lines on the board: ten price levels to an issue, each with a purchase and a sale.
    void stock(int lines) {
        exchange.execute("delete from ttr_ordenes where ttr_estado='P'");
        // `lines` should be a multiple of 10, and at most 5000 for the 500 issues above. For 500,
        // 50 issues with 10 depths and 2 sides make 1000 orders, two to a line; purchases run from
        // 99.75 down to 97.5, sales from 100.25 up to 102.5.
        exchange.execute({"insert into ttr_ordenes (ttr_codmer, ttr_tipord, ttr_valorx, ttr_plaord, ttr_precio, "
                          "ttr_valnom, ttr_valnop, ttr_codacb, ttr_codccm, ttr_codclb) "
                          "select 's', side, 'BONO' || n, 2, 100 + sign * depth / 4.0, 25000, 25000, '141', '14', '30' "
                          "from generate_series(1, ?) n, generate_series(1, 10) depth, "
                          "(values ('C', -1), ('V', 1)) sides (side, sign)",
                          lines / 10});
        exchange.execute("vacuum full analyze ttr_ordenes, ttr_emisiones");
        refresh();
        ASSERT_EQ(grid().rowCount(), lines);
    }

    void notify(const QByteArray& datagram = "1") {
        server_.writeDatagram(datagram, QHostAddress(ctx.config.gIpLocal), ctx.config.gPuerto1);
    }

    /// From the datagram to the painted board.
    double refresh() {
        const int queriesBefore = queries;
        const int paintsBefore = painted_.paints;
        const QDeadlineTimer deadline(30'000);
        return millisecondsOf([&] {
            notify();
            // Both counts must pass their values from before the datagram: a paint without a new
            // query could still show the old rows.
            while (queries == queriesBefore || painted_.paints == paintsBefore) {
                if (deadline.hasExpired()) {
                    throw std::runtime_error("The board was not painted again");
                }
                stage.run({});
            }
        });
    }

    db::Sql statement;
    int queries = 0;

private:
    QUdpSocket server_;
    PaintCounter painted_;
};

} // namespace kob::bench
