/*
 * Times an accepted sale and sets it over the bare cost of the same work: its statements run on a
 * plain connection, then the same order sent once more.
 */
#include "core/envio.h"
#include "secondary_sale.h"

namespace kob::bench {
namespace {

RegistroOrden lastRecord(test::Exchange& exchange) {
    const test::Fields sent = exchange.lastOrder().fields();
    RegistroOrden record;
    // The position in `kCampos` doubles as the `Campo` value. A field that the sent order lacks
    // stays as the new record has it.
    for (int at = 0; at < std::ssize(record.kCampos); ++at) {
        if (const auto field = sent.find(record.kCampos[at].name); field != sent.end()) {
            record.texto(static_cast<RegistroOrden::Campo>(at), field->second);
        }
    }
    return record;
}

TEST_F(SecondarySale, Accept) {
    const BareConnection bare(*this);
    accept();
    const RegistroOrden record = lastRecord(exchange);
    const auto checkAndSend = [&] {
        for (const db::Sql& statement : statements) {
            bare.execute(statement);
        }
        EXPECT_EQ(EnviarOrden(ctx, record), kAceptado);
    };

    const std::vector<double> figures = medianOf(kRepetitions, [&] {
        const std::vector<double> fastest =
            fastestOf(15, {[&] { return accept(); }, [&] { return millisecondsOf(checkAndSend); }});
        // A sale of 30 ms against 24 ms of bare work gives 1.25, within the limit of 1.5.
        return std::vector{fastest[0], fastest[0] / fastest[1]};
    });
    report("accept_ms", figures[0]);
    report("accept_ratio", figures[1], 1.5);
}

} // namespace
} // namespace kob::bench
