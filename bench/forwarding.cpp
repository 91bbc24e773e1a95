#include "core/store/log_local.h"
#include "figures.h"

namespace kob::bench {
namespace {

constexpr int kCentralRows = 1'000'000;
constexpr int kRounds = 15;

class Forwarding : public test::TerminalTest {
protected:
    Forwarding() { signIn("OPER12"); }

    /// From the start's forwarding to the central log's reply, for one kept row whose forwarding was cut short, so
    /// that the central log is asked for rows like it first.
    double forwardOne() {
        call([this] { WriteLogLocal(ctx, 7, "Guardada", "Origen"); });
        db::CipherFile(ctx.desk.file(kArchivoDeLog), ctx.desk.localLogPassword)
            .run("UPDATE ttr_log_cliente SET ttr_logenv=1 WHERE ttr_logenv=0");
        return millisecondsOf([this] { EnvioLocLocal(ctx); });
    }
    double fastestForwarding() {
        return fastestOf(kRounds, {[this] { return forwardOne(); }})[0];
    }
};

TEST_F(Forwarding, OfARowWhoseFateIsUnknown) {
    // Both sides cannot take turns, since one central log is either empty or full: each repetition against the full
    // one is set over one of its own against the empty one.
    std::vector<double> empty;
    for (int repetition = 0; repetition < kRepetitions; ++repetition) {
        empty.push_back(fastestForwarding());
    }
    // A day's worth of many desks' rows, a few of them this user's.
    exchange.execute({"insert into ttr_log_cliente (ttr_tiplog, ttr_feclog, ttr_orilog, ttr_idsuce, ttr_modulo, "
                      "ttr_acceso, ttr_suceso, ttr_codusu, ttr_numipe, ttr_codcas, ttr_tipmer, ttr_numses, ttr_f_tran) "
                      "select '1', timestamp '2025-03-04 00:00:00' + n * interval '50 milliseconds', 'Origen', 0, "
                      "'M', 'O', 'Fila ' || n, 'OPER' || (10 + mod(n, 40)), '127.0.0.2', '12', 'O', 1, "
                      "case when mod(n, 2) = 0 then localtimestamp end from generate_series(1, ?) n",
                      kCentralRows});
    exchange.execute("analyze ttr_log_cliente");
    std::size_t repetition = 0;
    const std::vector<double> figures = medianOf(kRepetitions, [&] {
        const double large = fastestForwarding();
        return std::vector{large, large / empty.at(repetition++)};
    });
    EXPECT_EQ(exchange.value("select count(*) from ttr_log_cliente where ttr_suceso = 'Guardada'"),
              2 * kRepetitions * kRounds);
    report("forward_unknown_ms", figures[0]);
    report("forward_unknown_ratio", figures[1], 2);
}

} // namespace
} // namespace kob::bench
