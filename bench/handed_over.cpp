#include <QFile>

#include <cstdio>

#include "core/store/envios_en_curso.h"
#include "core/store/log_local.h"
#include "figures.h"

namespace kob::bench {
namespace {

constexpr int kHandedOver = 1000;
constexpr int kRowsOfTheDay = 10'000;
constexpr int kCentralRows = 10'000;
constexpr int kRounds = 5;

/// A desk killed while its rows were on their way: the file keeps them handed over but not marked, after the rows that
/// it sent earlier in the day, if any, and the central log has half of them already.
class HandedOver : public test::TerminalTest {
protected:
    explicit HandedOver(int rowsOfTheDay) : rowsOfTheDay_(rowsOfTheDay) {
        signIn("OPER12");
        keepTheDay();
        // Other desks' rows of the day.
        exchange.execute({"insert into ttr_log_cliente (ttr_tiplog, ttr_feclog, ttr_orilog, ttr_idsuce, ttr_modulo, "
                          "ttr_acceso, ttr_suceso, ttr_codusu, ttr_numipe, ttr_codcas, ttr_tipmer, ttr_numses) "
                          "select '1', timestamp '2025-03-04 00:00:00' + n * interval '50 milliseconds', 'Origen', 0, "
                          "'M', 'O', 'Fila ' || n, 'OPER' || (10 + mod(n, 40)), '127.0.0.2', '12', 'O', 1 "
                          "from generate_series(1, ?) n",
                          kCentralRows});
        exchange.execute("analyze ttr_log_cliente");
    }

    db::CipherFile local() { return {ctx.desk.file(kArchivoDeLog), ctx.desk.localLogPassword}; }

    /// A send's row of the desk's own, as the file keeps it.
    db::Row sendRow(const QDateTime& time, const QString& text) {
        const FirmaDeLog firma(ctx);
        const db::Row columnas =
            db::Recordset(kColumnasDeLog,
                          {{QString::number(static_cast<int>(TipoLog::Informacion)), time.toString(kFormatoDeHora),
                            QString(ventanas::FrmZANTO110200), 0, firma.modulo, firma.acceso, QString(), firma.usuario,
                            firma.direccion, firma.casa, firma.mercado, firma.sesion}})
                .first();
        return FilaPropia(columnas, TipoLog::Informacion, text);
    }

    /// The rows sent earlier in the day, which every start compacts and reads past. The file holds them alone
    /// before each start that the figure compares, so that both starts find the same day.
    void keepTheDay() {
        const QDateTime morning(ctx.mercado.gFechaServidor, QTime(8, 0), Qt::UTC);
        db::CipherFile file = local();
        file.transaction([&] {
            for (int row = 0; row < rowsOfTheDay_; ++row) {
                GuardarFilaPropia(file, sendRow(morning.addMSecs(row), QString("Del día %1").arg(row)));
            }
            file.run({"UPDATE ttr_log_cliente SET ttr_logenv=-1 WHERE ttr_suceso LIKE 'Del día %'"});
        });
        file.checkpoint();
    }

    void handOver(int round) {
        const QDateTime morning(ctx.mercado.gFechaServidor, QTime(9, 0), Qt::UTC);
        db::CipherFile file = local();
        file.transaction([&] {
            for (int row = 0; row < kHandedOver; ++row) {
                const db::Row fila =
                    sendRow(morning.addSecs(round * 10).addMSecs(row), QString("Entregada %1.%2").arg(round).arg(row));
                GuardarFilaPropia(file, fila);
                if (row % 2 == 0) {
                    EXPECT_EQ(EscribirFilaPropia(ctx, fila), std::nullopt);
                }
            }
        });
    }

    /// The round's rows, forwarded, go from the file as on a later day, and the file holds the day's rows again.
    void forget(int round) {
        db::CipherFile file = local();
        file.run({"DELETE FROM ttr_log_cliente WHERE ttr_suceso LIKE ?", QString("Entregada %1.%").arg(round)});
        file.checkpoint();
    }

    /// The start's work on the store, as the splash does it before the sign-in: the recovery, the forwarding, the
    /// compaction and the forgetting of the days before.
    double start() {
        const double milliseconds = millisecondsOf([this] {
            call([this] {
                MantenerLogLocal(ctx, [](const QString&) {});
                BorrarLogEnviado(ctx, Value(ctx.mercado.gFechaServidor));
                ctx.enviosEnCurso.olvidarHorasViejas();
            });
        });
        EXPECT_FALSE(QFile::exists(ctx.desk.file("tmp.kob"))) << "the copy did not replace the file";
        return milliseconds;
    }

    /// The start's added time for the handed-over rows, and that over the bare statements with which it asked the
    /// central log about them and inserted those that it lacked, run straight on one connection on the central log as
    /// the start found it. Each as the fastest of its rounds, and the median of the repetitions.
    std::vector<double> measure() {
        const BareConnection bare(*this);
        int round = 0;
        return medianOf(kRepetitions, [&] {
            std::vector<db::Sql> asked;
            const std::vector<double> fastest = fastestOf(
                kRounds, {[&] { return start(); },
                          [&] {
                              handOver(round);
                              const qint64 before = exchange.value("select max(id) from ttr_log_cliente").integer();
                              asked.clear();
                              ctx.baseDeDatos.onStatement = [&](const db::Sql& sent) {
                                  if (sent.text.contains("ttr_log_cliente", Qt::CaseInsensitive)) {
                                      asked.push_back(sent);
                                  }
                              };
                              const double handed = start();
                              ctx.baseDeDatos.onStatement = {};
                              EXPECT_EQ(exchange.value({"select count(*) from ttr_log_cliente where ttr_suceso like ?",
                                                        QString("Entregada %1.%").arg(round)}),
                                        kHandedOver)
                                  << "a handed-over row did not arrive once";
                              // The central log as the start found it, for the bare statements to find it so too.
                              exchange.execute({"delete from ttr_log_cliente where id > ?", before});
                              return handed;
                          },
                          [&] {
                              const double statements = millisecondsOf([&] {
                                  for (const db::Sql& statement : asked) {
                                      bare.execute(statement);
                                  }
                              });
                              EXPECT_EQ(exchange.value({"select count(*) from ttr_log_cliente where ttr_suceso like ?",
                                                        QString("Entregada %1.%").arg(round)}),
                                        kHandedOver)
                                  << "the bare statements did not insert what the start did";
                              forget(round++);
                              return statements;
                          }});
            return std::vector{fastest[1], (fastest[1] - fastest[0]) / fastest[2]};
        });
    }

private:
    int rowsOfTheDay_;
};

class EmptyDay : public HandedOver {
protected:
    EmptyDay() : HandedOver(0) {}
};

class BusyDay : public HandedOver {
protected:
    BusyDay() : HandedOver(kRowsOfTheDay) {}
};

TEST_F(EmptyDay, StartCostsTheStatementsOfItsHandedOverRows) {
    const std::vector<double> figures = measure();
    EXPECT_EQ(local().run("SELECT count(*) FROM ttr_log_cliente WHERE ttr_logenv<>-1").first()[1], 0);
    report("handed_over_start_ratio", figures[1], 2);
}

TEST_F(BusyDay, StartCostsTheStatementsOfItsHandedOverRows) {
    const std::vector<double> figures = measure();
    EXPECT_EQ(local().run("SELECT count(*) FROM ttr_log_cliente WHERE ttr_logenv<>-1").first()[1], 0);
    report("handed_over_start_ms", figures[0]);
    report("handed_over_start_ratio_busy_day", figures[1], 2);
}

} // namespace
} // namespace kob::bench
