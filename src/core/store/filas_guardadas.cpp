#include "core/log_local.h"

#include <map>
#include <span>

#include "core/codigos_de_retorno.h"
#include "core/log.h"

namespace kob {
namespace {

// What became of a kept row, in its ttr_logenv. Files written before the forwarding noted its steps hold only the first
// and the last.
constexpr int kEnEspera = 0;
constexpr int kEnEnvio = 1; // Handed to the central log, which may or may not have stored it.
constexpr int kPropia = 2;  // A send's row, handed over as the desk's own; the central log may or may not have it.
// An event's or an error's row whose own insert failed: the central log may have stored it as the desk's own, at the
// same time, while its reply was lost. It goes as a forwarded row, only while the central log has neither kind.
constexpr int kIntentada = 3;
constexpr int kEnviada = -1;

/// How a kept row's time reaches the central log: to the millisecond, or in whole seconds for a row of a file from
/// before the desk kept the server's time.
db::Sql hora(const Value& texto) {
    const bool conFraccion = texto.text().size() > QString("yyyy-mm-dd hh:mm:ss").size();
    return {conFraccion ? "to_timestamp(?,'yyyy-mm-dd hh24:mi:ss.ff3')" : "to_date(?,'yyyy-mm-dd HH24:mi:ss')", texto};
}

/// The kept row's values for the central log, each as its column takes it, in the order of `kColumnasDeLog`.
std::vector<db::Sql> valoresCentrales(const Contexto& ctx, const db::Row& local) {
    std::vector<db::Sql> valores;
    for (const QString& columna : kColumnasDeLog) {
        Value valor = local[columna];
        if (columna == "ttr_numipe" && valor == "127.0.0.1") {
            valor = ctx.config.gIpLocal;
        } else if (columna == "ttr_idsuce" || columna == "ttr_numses") {
            valor = valor.number();
        }
        valores.push_back(columna == "ttr_feclog" ? hora(valor) : db::Sql("?", valor));
    }
    return valores;
}

db::Sql separadas(const std::vector<db::Sql>& partes) {
    db::Sql lista;
    for (const db::Sql& parte : partes) {
        if (!lista.text.isEmpty()) {
            lista.text += ',';
        }
        lista += parte;
    }
    return lista;
}

/// The condition on a column that an index can serve: plain equality, which no null meets.
db::Sql igualA(const QString& columna, const db::Sql& valor) {
    return valor.values.front().isNull() ? db::Sql(columna + " IS NULL") : db::Sql(columna + "=") + valor;
}

qsizetype posicion(const char* columna) {
    return kColumnasDeLog.indexOf(columna);
}

/// How a kept row reaches the central log, by its ttr_logenv.
enum class Via {
    Reenviada, ///< Forwarded, with the time it was forwarded.
    Propia,    ///< As the desk's own row.
    Intentada, ///< Forwarded, after its own insert that may have been stored.
};

Via viaDe(const db::Row& fila) {
    const Value estado = fila["ttr_logenv"];
    return estado == kPropia ? Via::Propia : estado == kIntentada ? Via::Intentada : Via::Reenviada;
}

/// The rows of the central log that count as copies of a kept row: only those of its own kind, since one that the desk
/// wrote itself may fall on the second of a forwarded one, but both for a row whose own insert was tried at its time.
QString deSuClase(Via via) {
    return via == Via::Propia ? " AND ttr_f_tran IS NULL" : via == Via::Reenviada ? " AND ttr_f_tran IS NOT NULL" : "";
}

/// The central row: forwarded, with the time it was forwarded, or the desk's own. With `copias`, stored only while the
/// central log has fewer rows like it.
db::Sql filaCentral(const Contexto& ctx, const db::Row& local, Via via, std::optional<int> copias = std::nullopt) {
    const bool propia = via == Via::Propia;
    std::vector<db::Sql> valores = valoresCentrales(ctx, local);
    QStringList columnas = kColumnasDeLog;
    if (!propia) {
        columnas << "ttr_f_tran";
    }
    const db::Sql fila(QString("INSERT INTO ttr_log_cliente (%1)").arg(columnas.join(',')));
    db::Sql lista = separadas(valores);
    if (!propia) {
        lista += ",SYSTIMESTAMP";
    }
    if (!copias) {
        return fila + "VALUES (" + lista + ")";
    }
    // Only rows that can be alike are asked: those of the same user at the same time, which an index finds, and of
    // the kinds that count. decode takes null for null, as "=" does not.
    db::Sql iguales = db::Sql("SELECT count(*) FROM ttr_log_cliente WHERE") +
                      igualA("ttr_codusu", valores[posicion("ttr_codusu")]) +
                      "AND ttr_feclog=" + valores[posicion("ttr_feclog")] + deSuClase(via);
    for (qsizetype columna = 0; columna < kColumnasDeLog.size(); ++columna) {
        if (columna != posicion("ttr_codusu") && columna != posicion("ttr_feclog")) {
            iguales += db::Sql("AND decode(" + kColumnasDeLog[columna] + ",") + valores[columna] + ",1,0)=1";
        }
    }
    return fila + "SELECT" + lista + "FROM dual WHERE (" + iguales + db::Sql(") < ?", *copias);
}

/// How many rows like this one the central log should have, counting those that came before it: a row just like one
/// forwarded earlier is another event all the same.
int copiasDebidas(db::CipherFile& local, const db::Row& fila) {
    QString iguales = "SELECT count(*) FROM ttr_log_cliente otra, ttr_log_cliente fila "
                      "WHERE fila.id=? AND otra.id<=fila.id AND otra.ttr_logenv IN (?,?,?,?)";
    for (const QString& columna : kColumnasDeLog) {
        iguales += QString(" AND otra.%1 IS fila.%1").arg(columna);
    }
    return static_cast<int>(
        local.run({iguales, fila["id"], kEnEnvio, kPropia, kIntentada, kEnviada}).first()[1].integer());
}

void marcar(db::CipherFile& local, const Value& id, int estado) {
    local.run({"UPDATE ttr_log_cliente SET ttr_logenv=? WHERE id=?", estado, id});
}

/// Writes a send's row to the central log on a connection of the logger's. Nothing when it was written; otherwise what
/// went wrong, which the caller tells and logs: nothing is shown here. A lost database is given back too: the caller
/// may owe the dealer a box about the record before the program ends.
std::optional<Error> escribirCentral(Contexto& ctx, const db::Sql& fila) {
    std::optional<db::Connection> conexion;
    try {
        conexion.emplace(ConexionLOGSinAviso(ctx, AnteConexionPerdida::Devolver));
    } catch (const Error& error) {
        return error;
    }
    try {
        conexion->execute(fila);
        return std::nullopt;
    } catch (const Error& error) {
        Error fallo = error;
        fallo.origin = "WriteLogEvento";
        return fallo;
    }
}

QString renglonDeFila(const db::Row& fila) {
    const QString hora = fila["ttr_feclog"].text().mid(11, 8);
    return (hora.isEmpty() ? QString() : hora + " - ") + fila["ttr_suceso"].text();
}

QString avisoDeRechazo(const QString& registros, const QString& espera, const Error& error, qsizetype mas = 0) {
    const QString cuales = mas > 0 ? "las filas de " + QString::number(mas + 1) + " registros" : "la fila del registro";
    return "El log central no aceptó " + cuales + ":\r\n" + registros + "\r\n\r\n" + espera + "\r\n\r\n" +
           QString::number(error.number) + ' ' + error.description;
}

/// False when the row was not written. The row takes the time that its own insert had, or else the server's time, to
/// the millisecond, as the desk last read it.
bool escribirLocal(Contexto& ctx, db::CipherFile& local, TipoLog tipo, int numero, const QString& texto,
                   const QString& origen, const std::optional<QDateTime>& intentada) {
    const FirmaDeLog firma(ctx);
    const QDateTime hora = intentada ? *intentada : ctx.relojDelServidor.paraUnaFila();
    try {
        local.run({"INSERT INTO ttr_log_cliente (ttr_tiplog,ttr_feclog,ttr_orilog,ttr_idsuce,ttr_modulo,ttr_acceso,"
                   "ttr_suceso,ttr_codusu,ttr_numipe,ttr_logenv,ttr_codcas,ttr_tipmer,ttr_numses) "
                   "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)",
                   QString::number(static_cast<int>(tipo)), hora.toString(kFormatoDeHora), origen.left(100), numero,
                   firma.modulo, firma.acceso, texto, firma.usuario, firma.direccion,
                   intentada ? kIntentada : kEnEspera, firma.casa, firma.mercado, firma.sesion});
        return true;
    } catch (const Error&) {
        // There is nowhere left to report it.
        return false;
    }
}

void escribirLocal(Contexto& ctx, TipoLog tipo, int numero, const QString& texto, const QString& origen,
                   const std::optional<QDateTime>& intentada) {
    if (std::optional<db::CipherFile> local = ConexionLocal(ctx)) {
        escribirLocal(ctx, *local, tipo, numero, texto, origen, intentada);
    }
}

/// How many rows like each handed-over one the central log should have, counting those that came before it, in one
/// statement: a row just like one forwarded earlier is another event all the same.
std::map<qint64, int> copiasDebidas(db::CipherFile& local) {
    QString iguales = "SELECT fila.id, count(*) FROM ttr_log_cliente fila JOIN ttr_log_cliente otra "
                      "ON otra.id<=fila.id AND otra.ttr_logenv IN (?,?,?,?)";
    for (const QString& columna : kColumnasDeLog) {
        iguales += QString(" AND otra.%1 IS fila.%1").arg(columna);
    }
    iguales += " WHERE fila.ttr_logenv IN (?,?,?) GROUP BY fila.id";
    std::map<qint64, int> debidas;
    for (const db::Row& fila :
         local.run({iguales, kEnEnvio, kPropia, kIntentada, kEnviada, kEnEnvio, kPropia, kIntentada})) {
        debidas[fila[1].integer()] = static_cast<int>(fila[2].integer());
    }
    return debidas;
}

/// The start's forwarding of the handed-over rows: it asks the central log which of them it holds a slice at a time,
/// and sends the rest a slice at a time, marking each slice sent as it goes. A slice that the central log refuses goes
/// row by row, each asking first, so that one refused row holds back no other.
struct Reenvio {
    /// Rows in one statement: a few statements for a day's rows. An insert of many values costs more for each of them
    /// than a few smaller ones, and a question of many times spans more of the user's other rows.
    static constexpr std::size_t kPorPregunta = 200;
    static constexpr std::size_t kPorEnvio = 50;

    /// How many rows like a kept one the central log has, of each kind.
    struct Copias {
        int propias = 0;
        int reenviadas = 0;
    };

    Reenvio(Contexto& ctx, db::CipherFile& local, Conexion& central, const std::map<qint64, int>& debidas)
        : ctx(ctx), local(local), central(central), debidas(debidas) {}

    /// A kept row's columns as the central log holds them, in one text: the empty text is null there, a time has its
    /// milliseconds, and a row of the loopback address has the desk's.
    QString clave(const db::Row& fila) const {
        QStringList valores;
        for (const QString& columna : kColumnasDeLog) {
            valores << valorCentral(columna, fila[columna]);
        }
        return valores.join(QChar(1));
    }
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
    int debida(const db::Row& fila) const { return debidas.at(fila["id"].integer()); }

    /// The copies of the rows, a slice of each user's at a time: the central rows of that user between the slice's
    /// first time and its last, which an index finds, compared here. A row without a user is asked when it goes, as
    /// the index cannot serve it.
    void preguntar(const std::vector<db::Row>& filas) {
        std::map<QString, std::vector<QString>> horasDe;
        for (const db::Row& fila : filas) {
            if (!fila["ttr_codusu"].isNull()) {
                horasDe[fila["ttr_codusu"].text()].push_back(valorCentral("ttr_feclog", fila["ttr_feclog"]));
                enElCentral.try_emplace(clave(fila));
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
    bool loTiene(const db::Row& fila) {
        const Copias copias = enElCentral.at(clave(fila));
        const Via via = viaDe(fila);
        const int tiene = via == Via::Propia      ? copias.propias
                          : via == Via::Reenviada ? copias.reenviadas
                                                  : copias.propias + copias.reenviadas;
        return tiene >= debida(fila);
    }

    void enviar(const std::vector<db::Row>& filas) {
        std::vector<qint64> yaEstan;
        std::vector<const db::Row*> porEnviar;
        std::vector<const db::Row*> sinUsuario;
        for (const db::Row& fila : filas) {
            if (fila["ttr_codusu"].isNull()) {
                sinUsuario.push_back(&fila);
            } else if (loTiene(fila)) {
                yaEstan.push_back(fila["id"].integer());
            } else {
                Copias& copias = enElCentral[clave(fila)];
                ++(viaDe(fila) == Via::Propia ? copias.propias : copias.reenviadas);
                porEnviar.push_back(&fila);
            }
        }
        for (std::size_t desde = 0; desde < yaEstan.size(); desde += kPorEnvio) {
            MarcarEnviadas(
                local, {yaEstan.begin() + static_cast<std::ptrdiff_t>(desde),
                        yaEstan.begin() + static_cast<std::ptrdiff_t>(std::min(yaEstan.size(), desde + kPorEnvio))});
        }
        for (std::size_t desde = 0; desde < porEnviar.size(); desde += kPorEnvio) {
            const std::span<const db::Row* const> tramo(porEnviar.begin() + static_cast<std::ptrdiff_t>(desde),
                                                        std::min(kPorEnvio, porEnviar.size() - desde));
            std::vector<qint64> numeros;
            db::Sql todas;
            for (const db::Row* fila : tramo) {
                numeros.push_back((*fila)["id"].integer());
                const bool propia = viaDe(*fila) == Via::Propia;
                todas += db::Sql(todas.text.isEmpty() ? "SELECT" : " UNION ALL SELECT") +
                         separadas(valoresCentrales(ctx, *fila)) +
                         (propia ? ",CAST(NULL AS TIMESTAMP) FROM dual" : ",SYSTIMESTAMP FROM dual");
            }
            try {
                central.ejecutar(
                    db::Sql(QString("INSERT INTO ttr_log_cliente (%1,ttr_f_tran) ").arg(kColumnasDeLog.join(','))) +
                    todas);
            } catch (const Error&) {
                // One row of the slice may be refused, and the slice may have been stored while its reply was lost.
                for (const db::Row* fila : tramo) {
                    unaPorUna(*fila);
                }
                continue;
            }
            MarcarEnviadas(local, numeros);
        }
        for (const db::Row* fila : sinUsuario) {
            unaPorUna(*fila);
        }
    }

    /// A row alone, asking first, as the central log may hold it already.
    void unaPorUna(const db::Row& fila) {
        try {
            central.ejecutar(filaCentral(ctx, fila, viaDe(fila), debida(fila)));
        } catch (const Error& error) {
            // The refused row waits for the session's notes; those after it need not.
            if (!rechazo) {
                rechazo.emplace(fila, error);
            }
            rechazadas.push_back(fila["id"].integer());
            return;
        }
        marcar(local, fila["id"], kEnviada);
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

std::optional<db::CipherFile> ConexionLocal(Contexto& ctx) {
    try {
        return db::CipherFile(ctx.desk.file(kArchivoDeLog), ctx.desk.localLogPassword);
    } catch (const Error& error) {
        MostrarErrorDeSistema(ctx, error);
        return std::nullopt;
    }
}

void WriteLogLocal(Contexto& ctx, int numero, const QString& descripcion, const QString& origen,
                   const std::optional<QDateTime>& intentada) {
    escribirLocal(ctx, TipoLog::Error, numero, descripcion.left(255), origen, intentada);
}

void WriteLogLocal(Contexto& ctx, int codigo, const QString& texto, const QString& origen, TipoLog tipo,
                   const std::optional<QDateTime>& intentada) {
    escribirLocal(ctx, tipo, codigo, texto.left(550), origen, intentada);
}

bool GuardarErrorLocal(Contexto& ctx, const Error& error, const std::optional<QDateTime>& intentada) {
    try {
        db::CipherFile local(ctx.desk.file(kArchivoDeLog), ctx.desk.localLogPassword);
        return escribirLocal(ctx, local, TipoLog::Error, error.number, error.description.left(255), error.origin,
                             intentada);
    } catch (const Error&) {
        return false;
    }
}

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
        const std::map<qint64, int> debidas = copiasDebidas(*local);
        std::vector<db::Row> filas;
        for (const db::Row& fila : guardadas) {
            filas.push_back(fila);
        }
        Reenvio reenvio(ctx, *local, central, debidas);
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

QString AvisoDeEventoRechazado(const QString& suceso, const Error& error) {
    return avisoDeRechazo(suceso,
                          "La fila queda guardada en la base de datos local, y pasará al log central al volver a "
                          "ingresar al sistema.",
                          error);
}

QString AvisoDeFilaRechazada(const db::Row& fila, const Error& error, qsizetype mas) {
    QString registros = renglonDeFila(fila);
    if (mas > 0) {
        registros += mas == 1 ? "\r\ny la de otro" : "\r\ny las de otros " + QString::number(mas);
    }
    return avisoDeRechazo(registros,
                          mas > 0 ? "Las filas quedan guardadas en la base de datos local, y pasarán al log central en "
                                    "cuanto este las acepte o al volver a ingresar al sistema."
                                  : "La fila queda guardada en la base de datos local, y pasará al log central en "
                                    "cuanto este la acepte o al volver a ingresar al sistema.",
                          error, mas);
}

db::Row FilaPropia(const db::Row& columnas, TipoLog tipo, const QString& texto) {
    std::vector<Value> valores;
    for (const QString& columna : kColumnasDeLog) {
        valores.push_back(columna == "ttr_tiplog"   ? Value(QString::number(static_cast<int>(tipo)))
                          : columna == "ttr_suceso" ? Value(texto.left(550))
                          : columna == "ttr_idsuce" ? Value(0)
                                                    : columnas[columna]);
    }
    return db::Recordset(kColumnasDeLog, {std::move(valores)}).first();
}

qint64 GuardarFilaPropia(db::CipherFile& local, const db::Row& fila) {
    db::Sql guardar(QString("INSERT INTO ttr_log_cliente (%1,ttr_logenv) VALUES (%2?)")
                        .arg(kColumnasDeLog.join(','), QString("?,").repeated(kColumnasDeLog.size())));
    for (const QString& columna : kColumnasDeLog) {
        guardar.values.push_back(fila[columna]);
    }
    guardar.values.emplace_back(kPropia);
    local.run(guardar);
    return local.run("SELECT last_insert_rowid()").first()[1].integer();
}

std::optional<ReenvioFallido> ReenviarFilaGuardada(Contexto& ctx, db::CipherFile& local, qint64 numero,
                                                   bool preguntando, bool marcando, db::Sql* tomada) {
    const auto deLaBaseLocal = [](Error error, bool enElCentral) {
        error.origin = error.origin.isEmpty() ? "EnvioLocLocal" : error.origin;
        return ReenvioFallido{error, enElCentral};
    };
    db::Sql central;
    try {
        const db::Row fila = local.run({"SELECT * FROM ttr_log_cliente WHERE id=?", numero}).first();
        if (fila["ttr_logenv"] == kEnviada) {
            return std::nullopt;
        }
        const Via via = viaDe(fila);
        central = preguntando ? filaCentral(ctx, fila, via, copiasDebidas(local, fila)) : filaCentral(ctx, fila, via);
        if (tomada) {
            *tomada = filaCentral(ctx, fila, via);
        }
    } catch (const Error& error) {
        return deLaBaseLocal(error, false);
    }
    if (std::optional<Error> fallo = escribirCentral(ctx, central)) {
        return ReenvioFallido{*fallo, false};
    }
    if (!marcando) {
        return std::nullopt;
    }
    try {
        marcar(local, numero, kEnviada);
    } catch (const Error& error) {
        return deLaBaseLocal(error, true);
    }
    return std::nullopt;
}

void MarcarEnviadas(db::CipherFile& local, const std::vector<qint64>& numeros) {
    QStringList lista;
    for (const qint64 numero : numeros) {
        lista << QString::number(numero);
    }
    local.run({QString("UPDATE ttr_log_cliente SET ttr_logenv=? WHERE id IN (%1)").arg(lista.join(',')), kEnviada});
}

std::optional<Error> EscribirFilaPropia(Contexto& ctx, const db::Row& fila) {
    return escribirCentral(ctx, filaCentral(ctx, fila, Via::Propia));
}

std::optional<int> RespuestaAnotada(Contexto& ctx, const db::Row& fila, const QString& accion) {
    const std::vector<db::Sql> valores = valoresCentrales(ctx, fila);
    db::Sql anotadas = db::Sql("SELECT ttr_tiplog, ttr_suceso FROM ttr_log_cliente WHERE");
    for (const char* columna : {"ttr_codusu", "ttr_feclog", "ttr_numipe", "ttr_orilog"}) {
        anotadas += igualA(columna, valores[posicion(columna)]) + (columna == QString("ttr_orilog") ? "" : "AND");
    }
    const QString rechazada = accion + " :: ERR-";
    for (const db::Row& anotada : Conexion(ctx).gOpenRS(anotadas)) {
        const QString texto = anotada["ttr_suceso"].text();
        if (texto == accion.left(550) && anotada["ttr_tiplog"] == "1") {
            return kAceptado;
        }
        if (texto.startsWith(rechazada)) {
            bool leido = false;
            const int codigo = texto.mid(rechazada.size()).section(':', 0, 0).toInt(&leido);
            // A text cut before its code still says that the record reached the server, but not what became of it.
            return leido ? codigo : kSinConfirmacion;
        }
    }
    return std::nullopt;
}

void BorrarLogEnviado(Contexto& ctx, const Value& dia) {
    if (std::optional<db::CipherFile> local = ConexionLocal(ctx)) {
        // While the central log may or may not have a row, the rows forwarded before it that are alike tell how many
        // like it that log should have: those of its user and time stay. The waiting rows are read once, as every
        // send of the day keeps a row; should one of them lack its user or time, nothing is forgotten.
        local->run({"DELETE FROM ttr_log_cliente WHERE ttr_feclog<? AND ttr_logenv=? AND (ttr_codusu,ttr_feclog) "
                    "NOT IN (SELECT ttr_codusu,ttr_feclog FROM ttr_log_cliente WHERE ttr_logenv<>?)",
                    dia, kEnviada, kEnviada});
    }
}

void AsentarLogLocal(Contexto& ctx) {
    db::CipherFile(ctx.desk.file(kArchivoDeLog), ctx.desk.localLogPassword).checkpoint();
}

bool CompactarBase(Contexto& ctx, const QString& origen, const QString& destino) {
    try {
        db::CipherFile(origen, ctx.desk.localLogPassword).compactInto(destino);
        return true;
    } catch (const Error& error) {
        MostrarErrorDeSistema(ctx, error);
        return false;
    }
}

} // namespace kob
