// The road of an event's and an error's row when the central log does not take it: kept in log.kob at the time that
// its insert had, or at the desk's reading of the server's clock, for the start's forwarding. And the error logger
// that a box of its caller's follows, which writes the central row first.
#include "core/contexto.h"
#include "core/store/filas_guardadas.h"
#include "core/store/log_local.h"

namespace kob {
using namespace guardadas;
namespace {

/// False when the row was not written. The row takes the time that its own insert had, or else the server's time, to
/// the millisecond, as the desk last read it, moved off those that the desk's records and rows hold.
bool escribirLocal(Contexto& ctx, db::CipherFile& local, TipoLog tipo, int numero, const QString& texto,
                   const QString& origen, const std::optional<QDateTime>& intentada) {
    const FirmaDeLog firma(ctx);
    const QDateTime hora = intentada ? *intentada : ctx.enviosEnCurso.horaDeFila();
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

} // namespace

void WriteLogLocal(Contexto& ctx, int numero, const QString& descripcion, const QString& origen,
                   const std::optional<QDateTime>& intentada) {
    escribirLocal(ctx, TipoLog::Error, numero, TextoDeError(numero, descripcion, origen).left(255), origen, intentada);
}

void WriteLogLocal(Contexto& ctx, int codigo, const QString& texto, const QString& origen, TipoLog tipo,
                   const std::optional<QDateTime>& intentada) {
    escribirLocal(ctx, tipo, codigo, texto.left(550), origen, intentada);
}

bool GuardarErrorLocal(Contexto& ctx, const Error& error, const std::optional<QDateTime>& intentada) {
    try {
        db::CipherFile local(ctx.desk.file(kArchivoDeLog), ctx.desk.localLogPassword);
        return escribirLocal(ctx, local, TipoLog::Error, error.number, TextoDeError(error).left(255), error.origin,
                             intentada);
    } catch (const Error&) {
        return false;
    }
}
bool AnotarError(Contexto& ctx, const Error& error, AnteConexionPerdida ante) {
    std::optional<QDateTime> hora;
    try {
        db::Connection conexion = ConexionLOGSinAviso(ctx, ante);
        hora = HoraDeFila(ctx, conexion);
        if (conexion.execute(FilaDeError(ctx, error, *hora)) > 0) {
            return true;
        }
    } catch (const Error& fallo) {
        if (fallo.number == Error::kLostConnection && ante == AnteConexionPerdida::Terminar) {
            GuardarErrorLocal(ctx, error, hora);
            CerrarSinConexion(ctx);
        }
    }
    return GuardarErrorLocal(ctx, error, hora);
}

} // namespace kob
