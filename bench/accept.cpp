#include <QElapsedTimer>

#include "core/envio.h"
#include "entry_secondary/ventana_secundaria.h"
#include "figures.h"

namespace kob::bench {
namespace {

class SecondarySale : public test::TerminalTest {
protected:
    SecondarySale() { signIn("OPER12"); }

    /// From F10 to the reply, whose first trace is the statement that logs it.
    double accept() {
        ctx.apertura = {"I", "1010002"};
        openModal<FrmZANTO110200>();
        fill({{"VALORX", "bono"}, {"PLAORD", "2"}, {"PRECIO", "99.5"}, {"VALNOM", "25000"}, {"CODCLI", "120001"}});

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
        EXPECT_FALSE(isLoaded(ventanas::FrmZANTO110200));
        return replied.value();
    }

    RegistroOrden lastRecord() {
        const test::Fields sent = exchange.lastOrder().fields();
        RegistroOrden record;
        for (int at = 0; at < std::ssize(record.kCampos); ++at) {
            if (const auto field = sent.find(record.kCampos[at].name); field != sent.end()) {
                record.texto(static_cast<RegistroOrden::Campo>(at), field->second);
            }
        }
        return record;
    }

    std::vector<db::Sql> statements;
};

TEST_F(SecondarySale, Accept) {
    const BareConnection bare(*this);
    accept();
    const RegistroOrden record = lastRecord();
    const auto checkAndSend = [&] {
        for (const db::Sql& statement : statements) {
            bare.execute(statement);
        }
        EXPECT_EQ(EnviarOrden(ctx, record), kAceptado);
    };

    const std::vector<double> times =
        fastestOf(15, {[&] { return accept(); }, [&] { return millisecondsOf(checkAndSend); }});
    report("accept_ms", times[0]);
    report("accept_ratio", times[0] / times[1], 1.5);
}

} // namespace
} // namespace kob::bench
