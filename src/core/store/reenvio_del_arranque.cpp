// The start's forwarding of the rows that log.kob keeps: each handed over with a full sync before the first leaves,
// asked about in slices of a user's rows, and the rest sent in slices, each once. Moved here whole from the kept rows,
// as one block.
#include <map>
#include <span>

#include "core/contexto.h"
#include "core/store/filas_guardadas.h"
#include "core/store/log_local.h"

namespace kob {
using namespace guardadas;
namespace {

/// How many rows like each handed-over one the central log should have, counting those that came before it, in one
/// statement: a row just like one forwarded earlier is another event all the same. The handed-over rows are read from
/// the first of them on, so that the day's sent rows before it are reached only through the index of times.
std::map<qint64, int> copiasDebidas(db::CipherFile& local, qint64 primera) {
    QString iguales = "SELECT fila.id, count(*) FROM ttr_log_cliente fila JOIN ttr_log_cliente otra "
                      "ON otra.id<=fila.id AND otra.ttr_logenv IN (?,?,?,?)";
    for (const QString& columna : kColumnasDeLog) {
        iguales += QString(" AND otra.%1 IS fila.%1").arg(columna);
    }
    iguales += " WHERE fila.id>=? AND fila.ttr_logenv IN (?,?,?) GROUP BY fila.id";
    std::map<qint64, int> debidas;
    for (const db::Row& fila :
         local.run({iguales, kEnEnvio, kPropia, kIntentada, kEnviada, primera, kEnEnvio, kPropia, kIntentada})) {
        debidas[fila[1].integer()] = static_cast<int>(fila[2].integer());
    }
    return debidas;
}

/// The start's forwarding of the handed-over rows: it asks the central log which of them it holds a slice at a time,
/// and sends the rest a slice at a time, marking them all sent at the end. A slice that the central log refuses goes
/// row by row, each asking first, so that one refused row holds back no other.
struct Reenvio {
    /// Rows in one statement: a few statements for a day's rows, each of which costs more than a hundred of its rows.
    /// A question of many times spans more of the user's other rows, and a slice of inserts that the central log
    /// refuses goes row by row, each asking first.
    static constexpr std::size_t kPorPregunta = 500;
    static constexpr std::size_t kPorEnvio = 500;

    /// How many rows like a kept one the central log has, of each kind.
    struct Copias {
        int propias = 0;
        int reenviadas = 0;
    };

    /// A handed-over row, with what the forwarding reads of it more than once.
    struct Entregada {
        db::Row fila;
        qint64 id;
        Via via;
        /// Its columns, in the order of `kColumnasDeLog`.
        std::vector<Value> columnas;
        /// Those columns as the central log holds them, in one text.
        QString clave;
        /// Its user, null for none, and its time as the central log holds it.
        Value usuario;
        QString hora;
    };

    Reenvio(Contexto& ctx, db::CipherFile& local, Conexion& central, const std::map<qint64, int>& debidas)
        : ctx(ctx), local(local), central(central), debidas(debidas) {}

    Entregada entregada(const db::Row& fila) const {
        std::vector<Value> columnas;
        QStringList valores;
        for (const QString& columna : kColumnasDeLog) {
            columnas.push_back(fila[columna]);
            valores << valorCentral(columna, columnas.back());
        }
        return {fila,
                fila["id"].integer(),
                viaDe(fila),
                columnas,
                valores.join(QChar(1)),
                fila["ttr_codusu"],
                valores[kColumnasDeLog.indexOf("ttr_feclog")]};
    }
    /// A column's value as the central log holds it, for the comparison of a kept row with the central ones: the empty
    /// text is null there, a time has its milliseconds, and a row of the loopback address has the desk's.
    QString valorCentral(const QString& columna, const Value& valor) const {
        if (valor.isNull() || valor.text().isEmpty()) {
            return QString(QChar(0));
        }
        if (columna == "ttr_idsuce" || columna == "ttr_numses") {
            return QString::number(valor.integer());
        }
        if (columna == "ttr_feclog") {
            return valor.text().size() == QString("yyyy-mm-dd hh:mm:ss").size() ? valor.text() + ".000" : valor.text();
        }
        if (columna == "ttr_numipe" && valor == "127.0.0.1") {
            return ctx.config.gIpLocal.isEmpty() ? QString(QChar(0)) : ctx.config.gIpLocal;
        }
        return valor.text();
    }
    int debida(const Entregada& entregada) const { return debidas.at(entregada.id); }

    /// The copies of the rows, a slice of each user's at a time: the central rows of that user between the slice's
    /// first time and its last, which an index finds, compared here. A row without a user is asked when it goes, as
    /// the index cannot serve it.
    void preguntar(const std::vector<Entregada>& filas) {
        std::map<QString, std::vector<QString>> horasDe;
        for (const Entregada& fila : filas) {
            if (!fila.usuario.isNull()) {
                horasDe[fila.usuario.text()].push_back(fila.hora);
                enElCentral.try_emplace(fila.clave);
            }
        }
        QStringList columnas;
        for (const QString& columna : kColumnasDeLog) {
            columnas << (columna == "ttr_feclog" ? "to_char(ttr_feclog,'yyyy-mm-dd hh24:mi:ss.ff3')" : columna);
        }
        for (auto& [usuario, horas] : horasDe) {
            std::ranges::sort(horas);
            for (std::size_t desde = 0; desde < horas.size(); desde += kPorPregunta) {
                const std::size_t hasta = std::min(horas.size(), desde + kPorPregunta) - 1;
                const db::Sql tramo(QString("SELECT %1, decode(ttr_f_tran,null,1,0) propia FROM ttr_log_cliente "
                                            "WHERE ttr_codusu=? AND ttr_feclog BETWEEN "
                                            "to_timestamp(?,'yyyy-mm-dd hh24:mi:ss.ff3') AND "
                                            "to_timestamp(?,'yyyy-mm-dd hh24:mi:ss.ff3')")
                                        .arg(columnas.join(',')),
                                    usuario, horas[desde], horas[hasta]);
                for (const db::Row& central : this->central.gOpenRS(tramo)) {
                    QStringList valores;
                    for (qsizetype columna = 0; columna < kColumnasDeLog.size(); ++columna) {
                        const Value valor = central[static_cast<int>(columna) + 1];
                        valores << (valor.isNull() || valor.text().isEmpty() ? QString(QChar(0))
                                    : kColumnasDeLog[columna] == "ttr_idsuce" || kColumnasDeLog[columna] == "ttr_numses"
                                        ? QString::number(valor.integer())
                                        : valor.text());
                    }
                    // Only the rows like a kept one count, each once.
                    const auto copias = enElCentral.find(valores.join(QChar(1)));
                    if (copias != enElCentral.end()) {
                        ++(central["propia"].integer() == 1 ? copias->second.propias : copias->second.reenviadas);
                    }
                }
            }
        }
    }

    /// Whether the central log has as many rows like this one as it should, counting those sent before it.
    bool loTiene(const Entregada& fila) const {
        const Copias& copias = enElCentral.at(fila.clave);
        const int tiene = fila.via == Via::Propia      ? copias.propias
                          : fila.via == Via::Reenviada ? copias.reenviadas
                                                       : copias.propias + copias.reenviadas;
        return tiene >= debida(fila);
    }

    void enviar(const std::vector<Entregada>& filas) {
        std::vector<qint64> yaEstan;
        std::vector<const Entregada*> porEnviar;
        std::vector<const Entregada*> sinUsuario;
        for (const Entregada& fila : filas) {
            if (fila.usuario.isNull()) {
                sinUsuario.push_back(&fila);
            } else if (loTiene(fila)) {
                yaEstan.push_back(fila.id);
            } else {
                Copias& copias = enElCentral[fila.clave];
                ++(fila.via == Via::Propia ? copias.propias : copias.reenviadas);
                porEnviar.push_back(&fila);
            }
        }
        for (std::size_t desde = 0; desde < porEnviar.size(); desde += kPorEnvio) {
            const std::span<const Entregada* const> tramo(porEnviar.begin() + static_cast<std::ptrdiff_t>(desde),
                                                          std::min(kPorEnvio, porEnviar.size() - desde));
            std::vector<db::Sql> valores;
            for (const Entregada* fila : tramo) {
                valores.push_back(separadas(valoresCentrales(ctx, fila->columnas)) +
                                  db::Sql(",CASE WHEN ?=1 THEN SYSTIMESTAMP END", fila->via == Via::Propia ? 0 : 1));
            }
            try {
                central.insertar(QString("INSERT INTO ttr_log_cliente (%1,ttr_f_tran)").arg(kColumnasDeLog.join(',')),
                                 valores);
            } catch (const Error&) {
                // One row of the slice may be refused, and the slice may have been stored while its reply was lost.
                for (const Entregada* fila : tramo) {
                    unaPorUna(*fila);
                }
                continue;
            }
            for (const Entregada* fila : tramo) {
                yaEstan.push_back(fila->id);
            }
        }
        // The marks go in one statement and one sync, once the slices are stored: a row stored and not yet marked is
        // asked about at the next start, as every handed-over row is.
        if (!yaEstan.empty()) {
            MarcarEnviadas(local, yaEstan);
        }
        for (const Entregada* fila : sinUsuario) {
            unaPorUna(*fila);
        }
    }

    /// A row alone, asking first, as the central log may hold it already.
    void unaPorUna(const Entregada& fila) {
        try {
            central.ejecutar(filaCentral(ctx, fila.fila, fila.via, debida(fila)));
        } catch (const Error& error) {
            // The refused row waits for the session's notes; those after it need not.
            if (!rechazo) {
                rechazo.emplace(fila.fila, error);
            }
            rechazadas.push_back(fila.id);
            return;
        }
        marcar(local, fila.id, kEnviada);
    }

    Contexto& ctx;
    db::CipherFile& local;
    Conexion& central;
    const std::map<qint64, int>& debidas;
    std::map<QString, Copias> enElCentral;
    std::optional<std::pair<db::Row, Error>> rechazo;
    std::vector<qint64> rechazadas;
};

} // namespace

void EnvioLocLocal(Contexto& ctx) {
    std::optional<db::CipherFile> local = ConexionLocal(ctx);
    if (!local) {
        return;
    }
    ctx.desktop.attempt("EnvioLocLocal", [&] {
        // Off the send's path, the start waits for the disk: its marks must outlive a lost machine.
        local->run("PRAGMA synchronous=FULL");
        // Every waiting row is marked as handed over before the first leaves, and the marks go into the file itself:
        // should the program end, or the write-ahead log be lost, the next start asks the central log about each row
        // before it sends it again.
        local->run({"UPDATE ttr_log_cliente SET ttr_logenv=? WHERE ttr_logenv=?", kEnEnvio, kEnEspera});
        local->checkpoint();
        Conexion central(ctx);
        const db::Recordset guardadas = local->run(
            {"SELECT * FROM ttr_log_cliente WHERE ttr_logenv IN (?,?,?) ORDER BY id", kEnEnvio, kPropia, kIntentada});
        if (guardadas.empty()) {
            return;
        }
        const std::map<qint64, int> debidas = copiasDebidas(*local, guardadas.first()["id"].integer());
        Reenvio reenvio(ctx, *local, central, debidas);
        std::vector<Reenvio::Entregada> filas;
        for (const db::Row& fila : guardadas) {
            filas.push_back(reenvio.entregada(fila));
        }
        reenvio.preguntar(filas);
        reenvio.enviar(filas);
        ctx.enviosEnCurso.esperanAlLogCentral(reenvio.rechazadas);
        if (reenvio.rechazo) {
            Error error = reenvio.rechazo->second;
            error.origin = "EnvioLocLocal";
            AnotarError(ctx, error);
            ctx.desktop.showBox(
                {AvisoDeFilaRechazada(reenvio.rechazo->first, error, std::ssize(reenvio.rechazadas) - 1), "Log central",
                 ui::Icon::Warning});
        }
    });
}

} // namespace kob
