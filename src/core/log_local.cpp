#include "core/log_local.h"

#include "core/log.h"

namespace kob {
namespace {

// What became of a kept row, in its ttr_logenv. Files written before the forwarding noted its steps hold only the first
// and the last.
constexpr int kEnEspera = 0;
constexpr int kEnEnvio = 1; // Handed to the central log, which may or may not have stored it.
constexpr int kEnviada = -1;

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
        valores.push_back({columna == "ttr_feclog" ? "to_date(?,'yyyy-mm-dd HH24:mi:ss')" : "?", valor});
    }
    return valores;
}

/// The central row; with `copias`, stored only while the central log has fewer rows like it.
db::Sql filaCentral(const Contexto& ctx, const db::Row& local, std::optional<int> copias = std::nullopt) {
    const std::vector<db::Sql> valores = valoresCentrales(ctx, local);
    db::Sql lista;
    for (const db::Sql& valor : valores) {
        lista += valor + ",";
    }
    const db::Sql fila(QString("INSERT INTO ttr_log_cliente (%1,ttr_f_tran)").arg(kColumnasDeLog.join(',')));
    if (!copias) {
        return fila + "VALUES (" + lista + "SYSTIMESTAMP)";
    }
    // Only forwarded rows count: one that the desk wrote itself has the server's time, to the fraction of a second.
    // decode takes null for null, as "=" does not.
    db::Sql iguales("SELECT count(*) FROM ttr_log_cliente WHERE ttr_f_tran IS NOT NULL");
    for (qsizetype columna = 0; columna < kColumnasDeLog.size(); ++columna) {
        iguales += db::Sql("AND decode(" + kColumnasDeLog[columna] + ",") + valores[columna] + ",1,0)=1";
    }
    return fila + "SELECT" + lista + "SYSTIMESTAMP FROM dual WHERE (" + iguales + db::Sql(") < ?", *copias);
}

/// How many rows like this one the central log should have, counting those that came before it: a row just like one
/// forwarded earlier is another event all the same.
int copiasDebidas(db::CipherFile& local, const db::Row& fila) {
    QString iguales = "SELECT count(*) FROM ttr_log_cliente otra, ttr_log_cliente fila "
                      "WHERE fila.id=? AND otra.id<=fila.id AND otra.ttr_logenv IN (?,?)";
    for (const QString& columna : kColumnasDeLog) {
        iguales += QString(" AND otra.%1 IS fila.%1").arg(columna);
    }
    return static_cast<int>(local.run({iguales, fila["id"], kEnEnvio, kEnviada}).first()[1].integer());
}

void marcar(db::CipherFile& local, const db::Row& fila, int estado) {
    local.run({"UPDATE ttr_log_cliente SET ttr_logenv=? WHERE id=?", estado, fila["id"]});
}

void escribirLocal(Contexto& ctx, TipoLog tipo, int numero, const QString& texto, const QString& origen) {
    std::optional<db::CipherFile> local = ConexionLocal(ctx);
    if (!local) {
        return;
    }
    const FirmaDeLog firma(ctx);
    try {
        local->run({"INSERT INTO ttr_log_cliente (ttr_tiplog,ttr_feclog,ttr_orilog,ttr_idsuce,ttr_modulo,ttr_acceso,"
                    "ttr_suceso,ttr_codusu,ttr_numipe,ttr_logenv,ttr_codcas,ttr_tipmer,ttr_numses) "
                    "VALUES (?,?,?,?,?,?,?,?,?,0,?,?,?)",
                    QString::number(static_cast<int>(tipo)), QDateTime::currentDateTime(), origen.left(100), numero,
                    firma.modulo, firma.acceso, texto, firma.usuario, firma.direccion, firma.casa, firma.mercado,
                    firma.sesion});
    } catch (const Error&) {
        // There is nowhere left to report it.
    }
}

} // namespace

std::optional<db::CipherFile> ConexionLocal(Contexto& ctx) {
    try {
        return db::CipherFile(ctx.desk.file(kArchivoDeLog), ctx.desk.localLogPassword);
    } catch (const Error& error) {
        MostrarErrorDeSistema(ctx, error);
        return std::nullopt;
    }
}

void WriteLogLocal(Contexto& ctx, int numero, const QString& descripcion, const QString& origen) {
    escribirLocal(ctx, TipoLog::Error, numero, descripcion.left(255), origen);
}

void WriteLogLocal(Contexto& ctx, int codigo, const QString& texto, const QString& origen, TipoLog tipo) {
    escribirLocal(ctx, tipo, codigo, texto.left(550), origen);
}

void EnvioLocLocal(Contexto& ctx) {
    std::optional<db::CipherFile> local = ConexionLocal(ctx);
    if (!local) {
        return;
    }
    ctx.desktop.attempt("EnvioLocLocal", [&] {
        Conexion central(ctx);
        for (const db::Row& fila :
             local->run({"SELECT * FROM ttr_log_cliente WHERE ttr_logenv IN (?,?) ORDER BY id", kEnEspera, kEnEnvio})) {
            if (fila["ttr_logenv"] == kEnEspera) {
                // Marked before it leaves: should the program end, or the mark below fail, after the central log
                // has stored it, the next start asks that log before it sends the row again.
                marcar(*local, fila, kEnEnvio);
                central.ejecutar(filaCentral(ctx, fila));
            } else {
                central.ejecutar(filaCentral(ctx, fila, copiasDebidas(*local, fila)));
            }
            marcar(*local, fila, kEnviada);
        }
    });
}

void BorrarLogEnviado(Contexto& ctx, const Value& dia) {
    if (std::optional<db::CipherFile> local = ConexionLocal(ctx)) {
        // While the central log may or may not have a row, the rows forwarded before it tell how many like it that
        // log should have.
        local->run({"DELETE FROM ttr_log_cliente WHERE ttr_feclog<? AND ttr_logenv=? "
                    "AND NOT EXISTS (SELECT 1 FROM ttr_log_cliente WHERE ttr_logenv=?)",
                    dia, kEnviada, kEnEnvio});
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
