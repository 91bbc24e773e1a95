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
        /// Its columns as the central log holds them, in the order of `kColumnasDeLog`.
        std::vector<Value> centrales;
        /// Those in one text, as `claveCentral` gives it.
        QString clave;
        /// Its user, null for none, and its time as the central log holds it.
        Value usuario;
        QString hora;
        /// How many rows like it the central log should have, counting those before it.
        int debida;
    };

    /// Where the columns that it reads stand in the kept rows, all of one recordset.
    struct Posiciones {
        explicit Posiciones(const db::Row& fila)
            : deLog(posicionesDeLog(fila)), id(fila.position("id")), debidas(fila.position("debidas")) {}

        std::vector<int> deLog;
        int id;
        int debidas;
    };

    Reenvio(Contexto& ctx, db::CipherFile& local, Conexion& central) : ctx(ctx), local(local), central(central) {}

    Entregada entregada(const db::Row& fila, const Posiciones& posiciones) const {
        static const std::size_t usuario = kColumnasDeLog.indexOf("ttr_codusu");
        static const std::size_t hora = kColumnasDeLog.indexOf("ttr_feclog");
        std::vector<Value> centrales = formaCentral(ctx, fila, posiciones.deLog);
        QString clave = claveCentral(centrales);
        Value suUsuario = centrales[usuario];
        QString suHora = centrales[hora].text();
        return {fila,
                fila[posiciones.id].integer(),
                viaDe(fila),
                std::move(centrales),
                std::move(clave),
                std::move(suUsuario),
                std::move(suHora),
                static_cast<int>(fila[posiciones.debidas].integer())};
    }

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
            // Each time in one slice only: the central rows of a time that ended one slice and began the next would
            // count twice, and the second of two kept rows alike would pass for arrived.
            std::ranges::sort(horas);
            const auto repetidas = std::ranges::unique(horas);
            horas.erase(repetidas.begin(), repetidas.end());
            for (std::size_t desde = 0; desde < horas.size(); desde += kPorPregunta) {
                const std::size_t hasta = std::min(horas.size(), desde + kPorPregunta) - 1;
                const db::Sql tramo(QString("SELECT %1, decode(ttr_f_tran,null,1,0) propia FROM ttr_log_cliente "
                                            "WHERE ttr_codusu=? AND ttr_feclog BETWEEN "
                                            "to_timestamp(?,'yyyy-mm-dd hh24:mi:ss.ff3') AND "
                                            "to_timestamp(?,'yyyy-mm-dd hh24:mi:ss.ff3')")
                                        .arg(columnas.join(',')),
                                    usuario, horas[desde], horas[hasta]);
                const int propia = static_cast<int>(kColumnasDeLog.size()) + 1;
                std::vector<Value> valores(kColumnasDeLog.size());
                for (const db::Row& central : this->central.gOpenRS(tramo)) {
                    for (std::size_t columna = 0; columna < valores.size(); ++columna) {
                        valores[columna] = central[static_cast<int>(columna) + 1];
                    }
                    // Only the rows like a kept one count, each once.
                    const auto copias = enElCentral.find(claveCentral(valores));
                    if (copias != enElCentral.end()) {
                        ++(central[propia].integer() == 1 ? copias->second.propias : copias->second.reenviadas);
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
        return tiene >= fila.debida;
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
                valores.push_back(listaCentral(fila->centrales) +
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
            central.ejecutar(filaCentral(ctx, fila.fila, fila.via, fila.debida));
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
        const db::Recordset guardadas =
            conSusCopias(*local, {"fila.ttr_logenv IN (?,?,?)", kEnEnvio, kPropia, kIntentada});
        if (guardadas.empty()) {
            return;
        }
        Reenvio reenvio(ctx, *local, central);
        const Reenvio::Posiciones posiciones(guardadas.first());
        std::vector<Reenvio::Entregada> filas;
        filas.reserve(static_cast<std::size_t>(guardadas.size()));
        for (const db::Row& fila : guardadas) {
            filas.push_back(reenvio.entregada(fila, posiciones));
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
