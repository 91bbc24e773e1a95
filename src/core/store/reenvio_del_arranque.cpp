// The start's forwarding of the rows that log.kob keeps: each handed over with a full sync before the first leaves,
// asked about in slices of a user's rows, and the rest sent in slices, each once; and the start's upkeep of the file,
// whose compaction writes the forwarding's marks.
#include <QFile>
#include <QHash>

#include <algorithm>
#include <map>
#include <span>

#include "core/contexto.h"
#include "core/store/filas_guardadas.h"
#include "core/store/log_local.h"

namespace kob {
using namespace guardadas;
namespace {

/// The start's forwarding of the handed-over rows: it asks the central log which of them it holds a slice at a time,
/// and sends the rest a slice at a time, giving them all to be marked sent at the end. A slice that the central log
/// refuses goes row by row, each asking first, so that one refused row holds back no other.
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
        /// Its user, null for none, and its time as the central log holds it.
        Value usuario;
        QString hora;
        /// How many rows like it the central log should have, counting those before it.
        int debida;
        /// The first of the rows alike, whose copies count for them all: their place among the rows.
        std::size_t igualALa = 0;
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

    static inline const std::size_t kUsuario = kColumnasDeLog.indexOf("ttr_codusu");
    static inline const std::size_t kHora = kColumnasDeLog.indexOf("ttr_feclog");

    Entregada entregada(const db::Row& fila, const Posiciones& posiciones) const {
        std::vector<Value> centrales = formaCentral(ctx, fila, posiciones.deLog);
        Value suUsuario = centrales[kUsuario];
        QString suHora = centrales[kHora].text();
        return {fila,
                fila[posiciones.id].integer(),
                viaDe(fila),
                std::move(centrales),
                std::move(suUsuario),
                std::move(suHora),
                static_cast<int>(fila[posiciones.debidas].integer())};
    }

    /// The copies of the rows, a slice of each user's at a time: the central rows of that user between the slice's
    /// first time and its last, which an index finds, compared here with the kept rows of their time. A row without a
    /// user is asked when it goes, as the index cannot serve it.
    void preguntar(std::vector<Entregada>& filas) {
        copias.assign(filas.size(), {});
        // The rows alike share their copies: each time leads to the first of each kind of row at it.
        QHash<QString, std::vector<std::size_t>> primerasA;
        std::map<QString, std::vector<QString>> horasDe;
        for (std::size_t numero = 0; numero < filas.size(); ++numero) {
            Entregada& fila = filas[numero];
            if (fila.usuario.isNull()) {
                continue;
            }
            std::vector<std::size_t>& primeras = primerasA[fila.hora];
            const auto igual = std::ranges::find_if(
                primeras, [&](std::size_t otra) { return igualesEnElCentral(filas[otra].centrales, fila.centrales); });
            fila.igualALa = igual == primeras.end() ? primeras.emplace_back(numero) : *igual;
            horasDe[fila.usuario.text()].push_back(fila.hora);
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
                // The slice's user is each row's, as the condition has it.
                valores[kUsuario] = usuario;
                const db::Recordset centrales = this->central.gOpenRS(tramo);
                for (int fila = 0; fila < centrales.size(); ++fila) {
                    // Only the rows like a kept one count, each once: none at a time that no kept row has.
                    valores[kHora] = centrales.value(fila, static_cast<int>(kHora) + 1);
                    const auto primeras = primerasA.constFind(valores[kHora].text());
                    if (primeras == primerasA.cend()) {
                        continue;
                    }
                    for (std::size_t columna = 0; columna < valores.size(); ++columna) {
                        if (columna != kUsuario && columna != kHora) {
                            valores[columna] = centrales.value(fila, static_cast<int>(columna) + 1);
                        }
                    }
                    const auto igual = std::ranges::find_if(*primeras, [&](std::size_t otra) {
                        return igualesEnElCentral(filas[otra].centrales, valores);
                    });
                    if (igual != primeras->end()) {
                        Copias& suyas = copias[*igual];
                        ++(centrales.value(fila, propia).integer() == 1 ? suyas.propias : suyas.reenviadas);
                    }
                }
            }
        }
    }

    /// Whether the central log has as many rows like this one as it should, counting those sent before it.
    bool loTiene(const Entregada& fila) const {
        const Copias& suyas = copias[fila.igualALa];
        const int tiene = fila.via == Via::Propia      ? suyas.propias
                          : fila.via == Via::Reenviada ? suyas.reenviadas
                                                       : suyas.propias + suyas.reenviadas;
        return tiene >= fila.debida;
    }

    /// Sends what the central log lacks, and gives the rows that it holds now, for the caller to mark sent. The rows
    /// without a user go one by one, each marked as it goes.
    std::vector<qint64> enviar(const std::vector<Entregada>& filas) {
        std::vector<qint64> yaEstan;
        std::vector<const Entregada*> porEnviar;
        std::vector<const Entregada*> sinUsuario;
        for (const Entregada& fila : filas) {
            if (fila.usuario.isNull()) {
                sinUsuario.push_back(&fila);
            } else if (loTiene(fila)) {
                yaEstan.push_back(fila.id);
            } else {
                Copias& suyas = copias[fila.igualALa];
                ++(fila.via == Via::Propia ? suyas.propias : suyas.reenviadas);
                porEnviar.push_back(&fila);
            }
        }
        // One text for every row, which the insert of many rows takes for one form.
        static const QString forma =
            (listaCentral(std::vector<Value>(kColumnasDeLog.size())) + db::Sql(",CASE WHEN ?=1 THEN SYSTIMESTAMP END"))
                .text;
        for (std::size_t desde = 0; desde < porEnviar.size(); desde += kPorEnvio) {
            const std::span<const Entregada* const> tramo(porEnviar.begin() + static_cast<std::ptrdiff_t>(desde),
                                                          std::min(kPorEnvio, porEnviar.size() - desde));
            std::vector<db::Sql> valores;
            valores.reserve(tramo.size());
            for (const Entregada* fila : tramo) {
                db::Sql& valor = valores.emplace_back(forma);
                valor.values.reserve(fila->centrales.size() + 1);
                valor.values = fila->centrales;
                valor.values.emplace_back(fila->via == Via::Propia ? 0 : 1);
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
        for (const Entregada* fila : sinUsuario) {
            unaPorUna(*fila);
        }
        return yaEstan;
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
    /// Those of each first of the rows alike, by its place among the rows.
    std::vector<Copias> copias;
    std::optional<std::pair<db::Row, Error>> rechazo;
    std::vector<qint64> rechazadas;
};

/// The forwarding on the file, as `EnvioLocLocal` does it, but for the marks of the rows that the central log took,
/// which it gives for the caller to write. `antesDeEnviar`, when given, learns which rows it would give should the
/// central log take them all, once they are read and before the first leaves; it gives back whether the file itself
/// holds what its write-ahead log held by the time the first row leaves, waiting for that if need be.
std::vector<qint64> reenviar(Contexto& ctx, db::CipherFile& local,
                             const std::function<std::function<bool()>(std::vector<qint64>)>& antesDeEnviar = {}) {
    // Off the send's path, the start waits for the disk: its marks must outlive a lost machine.
    local.run("PRAGMA synchronous=FULL");
    // Every waiting row is marked as handed over before the first leaves, and the marks go into the file itself:
    // should the program end, or the write-ahead log be lost, the next start asks the central log about each row
    // before it sends it again. The caller's copy moves them there meanwhile, if it can.
    local.run({"UPDATE ttr_log_cliente SET ttr_logenv=? WHERE ttr_logenv=?", kEnEnvio, kEnEspera});
    if (!antesDeEnviar) {
        local.checkpoint();
    }
    const db::Recordset guardadas = conSusCopias(local, {"fila.ttr_logenv IN (?,?,?)", kEnEnvio, kPropia, kIntentada});
    if (guardadas.empty()) {
        return {};
    }
    Conexion central(ctx);
    Reenvio reenvio(ctx, local, central);
    const Reenvio::Posiciones posiciones(guardadas.first());
    std::vector<Reenvio::Entregada> filas;
    filas.reserve(static_cast<std::size_t>(guardadas.size()));
    std::vector<qint64> todas;
    for (const db::Row& fila : guardadas) {
        const Reenvio::Entregada& entregada = filas.emplace_back(reenvio.entregada(fila, posiciones));
        // A row without a user goes alone, and is marked as it goes.
        if (!entregada.usuario.isNull()) {
            todas.push_back(entregada.id);
        }
    }
    const std::function<bool()> enElArchivo = antesDeEnviar ? antesDeEnviar(std::move(todas)) : nullptr;
    reenvio.preguntar(filas);
    if (enElArchivo && !enElArchivo()) {
        local.checkpoint();
    }
    std::vector<qint64> enviadas = reenvio.enviar(filas);
    ctx.enviosEnCurso.esperanAlLogCentral(reenvio.rechazadas);
    if (reenvio.rechazo) {
        Error error = reenvio.rechazo->second;
        error.origin = "EnvioLocLocal";
        AnotarError(ctx, error);
        ctx.desktop.showBox({AvisoDeFilaRechazada(reenvio.rechazo->first, error, std::ssize(reenvio.rechazadas) - 1),
                             "Log central", ui::Icon::Warning});
    }
    return enviadas;
}

} // namespace

void EnvioLocLocal(Contexto& ctx) {
    std::optional<db::CipherFile> local = ConexionLocal(ctx);
    if (!local) {
        return;
    }
    // The marks go in one statement and one sync, once the slices are stored: a row stored and not yet marked is
    // asked about at the next start, as every handed-over row is.
    ctx.desktop.attempt("EnvioLocLocal", [&] { MarcarEnviadas(*local, reenviar(ctx, *local)); });
}

void MantenerLogLocal(Contexto& ctx, const std::function<void(const QString&)>& anunciar) {
    const QString log = ctx.desk.file(kArchivoDeLog);
    const QString copia = ctx.desk.file("tmp.kob");
    QFile::remove(copia);
    anunciar("Enviando registro de operaciones fuera de conexión...");
    ctx.enviosEnCurso.recuperar();
    std::optional<db::CipherFile> local = ConexionLocal(ctx);
    if (!local) {
        return;
    }
    // The copy is made while the rows go, as though the central log took them all: the central log's answers take
    // longer than the copy. It replaces the file only if the central log did take them all and nothing else was written
    // to the file meanwhile; otherwise the copy is made again once the forwarding is over.
    std::optional<db::CopyAside> aparte;
    std::vector<qint64> todas;
    std::vector<qint64> enviadas;
    ctx.desktop.attempt("EnvioLocLocal", [&] {
        enviadas = reenviar(ctx, *local, [&](std::vector<qint64> filas) {
            std::ranges::sort(filas);
            todas = filas;
            db::CopyAside& copiando =
                aparte.emplace(log, ctx.desk.localLogPassword, copia,
                               [filas](db::CipherFile& archivo) { MarcarEnviadas(archivo, filas, "compact"); });
            return [&copiando] { return copiando.movedTheLog(); };
        });
    });
    anunciar("Compactando archivo de registro de operaciones...");
    std::ranges::sort(enviadas);
    const bool todasEnviadas = std::ranges::equal(enviadas, todas);
    bool compactada = aparte && aparte->finish(todasEnviadas);
    std::optional<Error> fallo;
    if (compactada) {
        // As `CompactarBase` does: no connection of the old file may stay beside the copy that replaces it.
        ctx.enviosEnCurso.soltarArchivo();
        local.reset();
    } else {
        fallo = CompactarBase(ctx, *std::exchange(local, std::nullopt), copia, enviadas);
        compactada = !fallo;
    }
    // One step, so that no interruption leaves the desk without its log; the copy reaches the disk before it.
    if (compactada) {
        if (std::rename(QFile::encodeName(copia), QFile::encodeName(log)) == 0) {
            return;
        }
        fallo = Error(Error::kFileAccess, "No se puede reemplazar el archivo " + log);
        QFile::remove(copia);
    }
    MostrarErrorDeSistema(ctx, *fallo);
    // The file stays: the marks go into it, and with them what the recovery turned into rows goes into the file itself,
    // so that a killed desk, and then a lost write-ahead log, bring neither back. What fails as the compaction did,
    // such as a full disk, is the failure that its box has told already, and is only logged.
    ctx.desktop.attempt("EnvioLocLocal", [&] {
        try {
            db::CipherFile archivo(log, ctx.desk.localLogPassword);
            MarcarEnviadas(archivo, enviadas);
            archivo.checkpoint();
        } catch (Error& error) {
            if (error.number == fallo->number && error.description == fallo->description) {
                error.origin = "EnvioLocLocal";
                AnotarError(ctx, error);
                error.reported = true;
            }
            throw;
        }
    });
}

} // namespace kob
