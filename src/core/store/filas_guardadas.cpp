// The rows that log.kob keeps for the central log: a send's row kept with its note's close and forwarded, a kept row
// forwarded again and marked sent, the question whether the central log has a send's reply, and the file's upkeep:
// forgetting what was forwarded, moving the write-ahead log into the file, compacting it. Below the central log's
// writing, above the connections.
#include "core/store/filas_guardadas.h"

#include <algorithm>

#include "core/codigos_de_retorno.h"
#include "core/contexto.h"
#include "core/store/envios_en_curso.h"
#include "core/store/log_local.h"

namespace kob {
using namespace guardadas;
namespace {

const qsizetype kHora = kColumnasDeLog.indexOf("ttr_feclog");
constexpr qsizetype kHoraSinMilisegundos = std::char_traits<char>::length("yyyy-mm-dd hh:mm:ss");
const qsizetype kDireccion = kColumnasDeLog.indexOf("ttr_numipe");

bool esNumero(qsizetype columna) {
    static const qsizetype suceso = kColumnasDeLog.indexOf("ttr_idsuce");
    static const qsizetype sesion = kColumnasDeLog.indexOf("ttr_numses");
    return columna == suceso || columna == sesion;
}

/// The condition on a column that an index can serve: plain equality, which no null meets.
db::Sql igualA(const QString& columna, const db::Sql& valor) {
    return valor.values.front().isNull() ? db::Sql(columna + " IS NULL") : db::Sql(columna + "=") + valor;
}

/// The value of the column at that place of `kColumnasDeLog` as the central log holds it.
Value enSuForma(const Contexto& ctx, qsizetype columna, const Value& guardado) {
    if (esNumero(columna)) {
        return guardado.number();
    }
    if (guardado.type() == Value::Type::Text && columna != kHora && columna != kDireccion) {
        return guardado;
    }
    // A row of a file from before the desk kept the server's time has whole seconds.
    QString texto = guardado.text();
    if (columna == kHora && texto.size() == kHoraSinMilisegundos) {
        return texto + ".000";
    }
    if (columna == kDireccion && texto == QLatin1String("127.0.0.1")) {
        return ctx.config.gIpLocal;
    }
    return texto;
}

qsizetype posicion(const char* columna) {
    return kColumnasDeLog.indexOf(columna);
}

/// The rows of the central log that count as copies of a kept row: only those of its own kind, since one that the desk
/// wrote itself may fall on the second of a forwarded one, but both for a row whose own insert was tried at its time.
QString deSuClase(Via via) {
    return via == Via::Propia ? " AND ttr_f_tran IS NULL" : via == Via::Reenviada ? " AND ttr_f_tran IS NOT NULL" : "";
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

} // namespace

std::vector<int> guardadas::posicionesDeLog(const db::Row& local) {
    std::vector<int> posiciones;
    posiciones.reserve(kColumnasDeLog.size());
    for (const QString& columna : kColumnasDeLog) {
        posiciones.push_back(local.position(columna));
    }
    return posiciones;
}

std::vector<Value> guardadas::formaCentral(const Contexto& ctx, const db::Row& local,
                                           const std::vector<int>& posiciones) {
    std::vector<Value> centrales;
    centrales.reserve(kColumnasDeLog.size());
    for (qsizetype numero = 0; numero < kColumnasDeLog.size(); ++numero) {
        centrales.push_back(enSuForma(ctx, numero, local[posiciones[static_cast<std::size_t>(numero)]]));
    }
    return centrales;
}

std::vector<Value> guardadas::formaCentral(const Contexto& ctx, const db::Row& local) {
    return formaCentral(ctx, local, posicionesDeLog(local));
}

std::vector<db::Sql> guardadas::valoresCentrales(const std::vector<Value>& centrales) {
    std::vector<db::Sql> valores;
    for (qsizetype numero = 0; numero < kColumnasDeLog.size(); ++numero) {
        const Value& valor = centrales.at(static_cast<std::size_t>(numero));
        valores.push_back(numero == kHora ? db::Sql("to_timestamp(?,'yyyy-mm-dd hh24:mi:ss.ff3')", valor)
                                          : db::Sql("?", valor));
    }
    return valores;
}

db::Sql guardadas::separadas(const std::vector<db::Sql>& partes) {
    db::Sql lista;
    for (const db::Sql& parte : partes) {
        if (!lista.text.isEmpty()) {
            lista.text += ',';
        }
        lista += parte;
    }
    return lista;
}

db::Sql guardadas::listaCentral(const std::vector<Value>& centrales) {
    // One text for every row, which the insert of many rows takes for one form.
    static const QString lista = separadas(valoresCentrales(std::vector<Value>(kColumnasDeLog.size()))).text;
    db::Sql valores(lista);
    valores.values = centrales;
    return valores;
}

bool guardadas::igualesEnElCentral(const std::vector<Value>& una, const std::vector<Value>& otra) {
    for (qsizetype numero = 0; numero < kColumnasDeLog.size(); ++numero) {
        const Value& esta = una.at(static_cast<std::size_t>(numero));
        const Value& aquella = otra.at(static_cast<std::size_t>(numero));
        if (esta.isNull() || aquella.isNull() ? esta.isNull() != aquella.isNull()
            : esNumero(numero)                ? esta.integer() != aquella.integer()
                                              : esta.text() != aquella.text()) {
            return false;
        }
    }
    return true;
}

db::Recordset guardadas::conSusCopias(db::CipherFile& local, const db::Sql& cuales) {
    // A row that is still handed over has its kind; one marked sent, or one whose own insert was tried, may stand in
    // the central log as either.
    db::Sql iguales("(SELECT count(*) FROM ttr_log_cliente otra "
                    "WHERE otra.id<=fila.id AND otra.ttr_logenv IN (?,?,?,?) "
                    "AND (otra.ttr_logenv IN (?,?) OR fila.ttr_logenv=? OR (otra.ttr_logenv=?)=(fila.ttr_logenv=?))",
                    kEnEnvio, kPropia, kIntentada, kEnviada, kIntentada, kEnviada, kIntentada, kPropia, kPropia);
    for (const QString& columna : kColumnasDeLog) {
        iguales.text += QString(" AND otra.%1 IS fila.%1").arg(columna);
    }
    // Rows alike have one time, so a row alone at its time, as nearly all are, is like itself only, if its kind
    // counts: the index answers that without reading another row, and only the others are compared.
    const db::Sql debidas =
        db::Sql("CASE WHEN EXISTS (SELECT 1 FROM ttr_log_cliente otra WHERE otra.ttr_feclog IS fila.ttr_feclog "
                "AND otra.id<>fila.id) THEN") +
        iguales + ") ELSE" + db::Sql("fila.ttr_logenv IN (?,?,?,?) END", kEnEnvio, kPropia, kIntentada, kEnviada);
    return local.run(db::Sql("SELECT fila.*,") + debidas + "debidas FROM ttr_log_cliente fila WHERE" + cuales +
                     "ORDER BY fila.id");
}

Via guardadas::viaDe(const db::Row& fila) {
    const Value estado = fila["ttr_logenv"];
    return estado == kPropia ? Via::Propia : estado == kIntentada ? Via::Intentada : Via::Reenviada;
}

db::Sql guardadas::filaCentral(const Contexto& ctx, const db::Row& local, Via via, std::optional<int> copias) {
    const bool propia = via == Via::Propia;
    const std::vector<Value> centrales = formaCentral(ctx, local);
    QStringList columnas = kColumnasDeLog;
    if (!propia) {
        columnas << "ttr_f_tran";
    }
    const db::Sql fila(QString("INSERT INTO ttr_log_cliente (%1)").arg(columnas.join(',')));
    db::Sql lista = listaCentral(centrales);
    if (!propia) {
        lista += ",SYSTIMESTAMP";
    }
    if (!copias) {
        return fila + "VALUES (" + lista + ")";
    }
    // Only rows that can be alike are asked: those of the same user at the same time, which an index finds, and of
    // the kinds that count. decode takes null for null, as "=" does not.
    const std::vector<db::Sql> valores = valoresCentrales(centrales);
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

void guardadas::marcar(db::CipherFile& local, const Value& id, int estado) {
    local.run({"UPDATE ttr_log_cliente SET ttr_logenv=? WHERE id=?", estado, id});
}

std::optional<db::CipherFile> ConexionLocal(Contexto& ctx) {
    try {
        return db::CipherFile(ctx.desk.file(kArchivoDeLog), ctx.desk.localLogPassword);
    } catch (const Error& error) {
        MostrarErrorDeSistema(ctx, error);
        return std::nullopt;
    }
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
        const db::Row fila = preguntando ? conSusCopias(local, {"fila.id=?", numero}).first()
                                         : local.run({"SELECT * FROM ttr_log_cliente WHERE id=?", numero}).first();
        if (fila["ttr_logenv"] == kEnviada) {
            return std::nullopt;
        }
        const Via via = viaDe(fila);
        central = preguntando ? filaCentral(ctx, fila, via, static_cast<int>(fila["debidas"].integer()))
                              : filaCentral(ctx, fila, via);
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

void MarcarEnviadas(db::CipherFile& local, const std::vector<qint64>& numeros, const QString& base) {
    // A run of consecutive numbers, as the rows of one start or one pass mostly are, is one range, which SQLite walks
    // in the table's order instead of looking each row up. SQLite nests the conditions joined by OR one in another, as
    // deep as a thousand at most: so many ranges go in several statements, in one transaction.
    constexpr qsizetype kRangosPorSentencia = 400;
    constexpr qsizetype kSueltosPorSentencia = 2000;
    std::vector<qint64> orden = numeros;
    std::ranges::sort(orden);
    const auto repetidos = std::ranges::unique(orden);
    orden.erase(repetidos.begin(), repetidos.end());
    QStringList rangos;
    QStringList sueltos;
    for (std::size_t desde = 0; desde < orden.size();) {
        std::size_t hasta = desde;
        while (hasta + 1 < orden.size() && orden[hasta + 1] == orden[hasta] + 1) {
            ++hasta;
        }
        if (hasta > desde) {
            rangos << QString("id BETWEEN %1 AND %2").arg(orden[desde]).arg(orden[hasta]);
        } else {
            sueltos << QString::number(orden[desde]);
        }
        desde = hasta + 1;
    }
    std::vector<db::Sql> marcas;
    for (qsizetype rango = 0, suelto = 0; rango < rangos.size() || suelto < sueltos.size();
         rango += kRangosPorSentencia, suelto += kSueltosPorSentencia) {
        QStringList condiciones = rangos.mid(rango, kRangosPorSentencia);
        if (const QStringList estos = sueltos.mid(suelto, kSueltosPorSentencia); !estos.isEmpty()) {
            condiciones << "id IN (" + estos.join(',') + ")";
        }
        marcas.push_back(
            {"UPDATE " + base + ".ttr_log_cliente SET ttr_logenv=? WHERE " + condiciones.join(" OR "), kEnviada});
    }
    const auto marcar = [&] {
        for (const db::Sql& marca : marcas) {
            local.run(marca);
        }
    };
    if (marcas.size() > 1 && !local.inTransaction()) {
        local.transaction(marcar);
    } else {
        marcar();
    }
}

std::optional<Error> EscribirFilaPropia(Contexto& ctx, const db::Row& fila) {
    return escribirCentral(ctx, filaCentral(ctx, fila, Via::Propia));
}

std::optional<int> RespuestaAnotada(Contexto& ctx, const db::Row& fila, const QString& accion) {
    const std::vector<db::Sql> valores = valoresCentrales(formaCentral(ctx, fila));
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
    std::optional<Error> fallo;
    try {
        fallo = CompactarBase(ctx, db::CipherFile(origen, ctx.desk.localLogPassword), destino, {});
    } catch (const Error& error) {
        fallo = error;
    }
    if (fallo) {
        MostrarErrorDeSistema(ctx, *fallo);
    }
    return !fallo;
}

std::optional<Error> CompactarBase(Contexto& ctx, db::CipherFile origen, const QString& destino,
                                   const std::vector<qint64>& enviadas) {
    // The file that replaces the log must have no connection of the old one beside it, whose write-ahead log would
    // then be taken for its own. The rows of the start's checks took their times in it already.
    ctx.enviosEnCurso.soltarArchivo();
    try {
        origen.compactInto(destino, [&] { MarcarEnviadas(origen, enviadas, "compact"); });
        return std::nullopt;
    } catch (const Error& error) {
        return error;
    }
}

} // namespace kob
