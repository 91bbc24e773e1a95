#pragma once

#include <QElapsedTimer>

#include "entry_secondary/ventana_secundaria.h"
#include "figures.h"

namespace kob::bench {

/// A plain sale of the secondary market, which the exchange accepts and rests on the board.
class SecondarySale : public test::TerminalTest {
protected:
    SecondarySale() { signIn("OPER12"); }

    /// Opens the entry window on the sale, ready for F10.
    void prepare() {
        ctx.apertura = {"I", "1010002"};
        openModal<FrmZANTO110200>();
        fill({{"VALORX", "bono"}, {"PLAORD", "2"}, {"PRECIO", "99.5"}, {"VALNOM", "25000"}, {"CODCLI", "120001"}});
    }

    /// From F10 to the reply, whose first trace is the statement that logs it.
    double accept() {
        prepare();
        statements.clear();
        std::optional<double> replied;
        QElapsedTimer clock;
        ctx.baseDeDatos.onStatement = [&](const db::Sql& sent) {
            if (sent.text.contains("ttr_log_cliente", Qt::CaseInsensitive)) {
                replied = static_cast<double>(clock.nsecsElapsed()) / 1e6;
            } else if (!replied) {
                statements.push_back(sent);
            }
        };
        clock.start();
        press(Qt::Key_F10);
        ctx.baseDeDatos.onStatement = {};
        expectAccepted();
        return replied.value();
    }

    /// The whole of F10, from the key until the program waits for the dealer again: all that the dealer waits for,
    /// whatever the program does after the reply.
    double sell() {
        prepare();
        const double pressed = millisecondsOf([this] { press(Qt::Key_F10); });
        expectAccepted();
        return pressed;
    }

    std::vector<db::Sql> statements;

private:
    /// An accepted sale closes its window and shows nothing.
    void expectAccepted() {
        EXPECT_FALSE(isLoaded(ventanas::FrmZANTO110200)) << "the sale was not accepted";
        while (boxes.any()) {
            ADD_FAILURE() << "a box after the sale: " << boxes.take().text.toStdString();
        }
    }
};

} // namespace kob::bench
