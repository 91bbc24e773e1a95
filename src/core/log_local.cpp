#include "core/log_local.h"

#include "core/log.h"

namespace kob {
namespace {

db::Sql filaCentral(const Contexto& ctx, const db::Row& local) {
    const Value direccion = local["ttr_numipe"] == "127.0.0.1" ? ctx.config.gIpLocal : local["ttr_numipe"];
    return {"INSERT INTO ttr_log_cliente (TTR_TIPLOG,TTR_FECLOG,TTR_ORILOG,TTR_IDSUCE,TTR_MODULO,TTR_ACCESO,"
            "TTR_SUCESO,TTR_CODUSU,TTR_NUMIPE,TTR_F_TRAN,TTR_CODCAS,TTR_TIPMER,TTR_NUMSES) "
            "VALUES (?,to_date(?,'yyyy-mm-dd HH24:mi:ss'),?,?,?,?,?,?,?,SYSTIMESTAMP,?,?,?)",
            local["ttr_tiplog"],
            local["ttr_feclog"],
            local["ttr_orilog"],
            local["ttr_idsuce"].number(),
            local["ttr_modulo"],
            local["ttr_acceso"],
            local["ttr_suceso"],
            local["ttr_codusu"],
            direccion,
            local["ttr_codcas"],
            local["ttr_tipmer"],
            local["ttr_numses"].number()};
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
        for (const db::Row& fila : local->run("SELECT * FROM ttr_log_cliente WHERE ttr_logenv=0 ORDER BY id")) {
            central.ejecutar(filaCentral(ctx, fila));
            local->run({"UPDATE ttr_log_cliente SET ttr_logenv=-1 WHERE id=?", fila["id"]});
        }
    });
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
