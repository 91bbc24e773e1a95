#include "core/log_local.h"
#include "figures.h"

namespace kob::bench {
namespace {

constexpr int kCentralRows = 1'000'000;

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
        return fastestOf(15, {[this] { return forwardOne(); }})[0];
    }
};

TEST_F(Forwarding, OfARowWhoseFateIsUnknown) {
    const double empty = fastestForwarding();
    // A day's worth of many desks' rows, a few of them this user's.
    exchange.execute({"insert into ttr_log_cliente (ttr_tiplog, ttr_feclog, ttr_orilog, ttr_idsuce, ttr_modulo, "
                      "ttr_acceso, ttr_suceso, ttr_codusu, ttr_numipe, ttr_codcas, ttr_tipmer, ttr_numses, ttr_f_tran) "
                      "select '1', timestamp '2025-03-04 00:00:00' + n * interval '50 milliseconds', 'Origen', 0, "
                      "'M', 'O', 'Fila ' || n, 'OPER' || (10 + mod(n, 40)), '127.0.0.2', '12', 'O', 1, "
                      "case when mod(n, 2) = 0 then localtimestamp end from generate_series(1, ?) n",
                      kCentralRows});
    exchange.execute("analyze ttr_log_cliente");
    const double large = fastestForwarding();
    EXPECT_EQ(exchange.value("select count(*) from ttr_log_cliente where ttr_suceso = 'Guardada'"), 30);
    report("forward_unknown_ms", large);
    report("forward_unknown_ratio", large / empty, 2);
}

} // namespace
} // namespace kob::bench
