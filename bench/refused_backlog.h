#pragma once

#include "core/store/envios_en_curso.h"
#include "core/store/log_local.h"
#include "secondary_sale.h"

namespace kob::bench {

constexpr int kKeptRows = 1000;
constexpr int kRounds = 15;

/// A desk whose local log keeps rows of earlier sends that the central log refuses, as a constraint refuses the rows of
/// one text.
class RefusedBacklog : public SecondarySale {
protected:
    RefusedBacklog() { refuse(); }

    db::CipherFile local() { return {ctx.desk.file(kArchivoDeLog), ctx.desk.localLogPassword}; }

    /// The rows that wait in the file for the central log, as the next start reads them.
    qint64 waiting() {
        return local().run("SELECT count(*) FROM ttr_log_cliente WHERE ttr_logenv<>-1").first()[1].integer();
    }
    qint64 central(const QString& condition) {
        return exchange.value("select count(*) from ttr_log_cliente where " + condition).integer();
    }
    /// The desk's own rows of accepted sales, which the central log takes.
    qint64 salesLogged() {
        return central("ttr_f_tran is null and ttr_tiplog = '1' and ttr_suceso not like 'Retenida%'");
    }

    void refuse() {
        exchange.execute("alter table ttr_log_cliente add constraint refused check (ttr_suceso not like 'Retenida%')");
    }

    /// What the start does with the file: it forwards every kept row, and reports what the central log refused.
    void start() {
        call([this] {
            ctx.enviosEnCurso.recuperar();
            EnvioLocLocal(ctx);
        });
        while (boxes.any()) {
            boxes.take();
        }
    }

    /// The send rows of earlier sales of the day, kept in one transaction as the replies kept each of them, and left
    /// waiting by a start whose forwarding the central log refused.
    void keep(int repetition) {
        const FirmaDeLog firma(ctx);
        const QDateTime morning(ctx.mercado.gFechaServidor, QTime(9, 0), Qt::UTC);
        db::CipherFile file = local();
        file.transaction([&] {
            for (int row = 0; row < kKeptRows; ++row) {
                const db::Row columnas =
                    db::Recordset(kColumnasDeLog,
                                  {{QString::number(static_cast<int>(TipoLog::Informacion)),
                                    morning.addMSecs(row).toString(kFormatoDeHora), QString(ventanas::FrmZANTO110200),
                                    0, firma.modulo, firma.acceso, QString(), firma.usuario, firma.direccion,
                                    firma.casa, firma.mercado, firma.sesion}})
                        .first();
                GuardarFilaPropia(file, FilaPropia(columnas, TipoLog::Informacion,
                                                   QString("Retenida %1.%2").arg(repetition).arg(row)));
            }
        });
        start();
        ASSERT_EQ(waiting(), kKeptRows);
        ASSERT_EQ(central("ttr_suceso like 'Retenida%'"), 0);
    }

    /// The refusal ends and a start forwards the rows, each once; then they are gone from both logs, as from a desk
    /// that forgot them on a later day.
    void drain(int repetition) {
        exchange.execute("alter table ttr_log_cliente drop constraint refused");
        start();
        EXPECT_EQ(waiting(), 0);
        EXPECT_EQ(central(QString("ttr_suceso like 'Retenida %1.%'").arg(repetition)), kKeptRows);
        EXPECT_EQ(central("ttr_suceso like 'Retenida%'"), kKeptRows);
        exchange.execute("delete from ttr_log_cliente where ttr_suceso like 'Retenida%'");
        local().run("DELETE FROM ttr_log_cliente WHERE ttr_suceso LIKE 'Retenida%'");
        refuse();
    }

    /// The fastest of some sales, each of which the central log takes while the rows kept before it wait.
    double fastestSale() {
        const qint64 logged = salesLogged();
        const qint64 kept = waiting();
        const double fastest = fastestOf(kRounds, {[this] { return sell(); }})[0];
        EXPECT_EQ(salesLogged(), logged + kRounds) << "a sale's own row did not reach the central log once";
        EXPECT_EQ(waiting(), kept);
        return fastest;
    }
};

} // namespace kob::bench
