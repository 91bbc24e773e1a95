// A log row's signature, and the central insert of an event's or an error's row at its fixed time.
#include "core/store/filas_de_log.h"

#include "core/contexto.h"

namespace kob {
namespace {

// A null QString counts as empty too, so both give "?", and the text columns of a signature never
// go out empty.
QString oInterrogante(const QString& valor) {
    return valor.isEmpty() ? "?" : valor;
}

} // namespace

// Copies the context as it stands at the call; the session number has no "?" and goes as it is,
// even 0.
FirmaDeLog::FirmaDeLog(const Contexto& ctx)
    : modulo(oInterrogante(ctx.usuario.gModulo)),
      acceso(oInterrogante(ctx.usuario.gAcceso)),
      usuario(oInterrogante(ctx.usuario.gUsuario)),
      direccion(oInterrogante(ctx.config.gIpLocal)),
      casa(oInterrogante(ctx.usuario.gCasa)),
      mercado(oInterrogante(ctx.mercado.gMercado)),
      sesion(ctx.mercado.gNumSesion) {}

db::Sql FilaDeLog(const Contexto& ctx, TipoLog tipo, const QString& origen, int codigo, const QString& texto,
                  const QDateTime& hora) {
    const FirmaDeLog firma(ctx);
    // Values bind by position, so their order must follow the column list. ttr_f_tran is left out
    // because filaCentral's duplicate count takes a row without it as the desk's own.
    // RespuestaAnotada compares against the same 550-character cut.
    return {"INSERT INTO ttr_log_cliente (ttr_tiplog,ttr_feclog,ttr_orilog,ttr_idsuce,ttr_modulo,ttr_acceso,"
            "ttr_suceso,ttr_codusu,ttr_numipe,ttr_codcas,ttr_tipmer,ttr_numses) "
            "VALUES (?,to_timestamp(?,'yyyy-mm-dd hh24:mi:ss.ff3'),?,?,?,?,?,?,?,?,?,?)",
            QString::number(static_cast<int>(tipo)),
            hora.toString(kFormatoDeHora),
            origen.left(100),
            codigo,
            firma.modulo,
            firma.acceso,
            texto.left(550),
            firma.usuario,
            firma.direccion,
            firma.casa,
            firma.mercado,
            firma.sesion};
}

db::Sql FilaDeError(const Contexto& ctx, const Error& error, const QDateTime& hora) {
    // The cuts apply here too: an origin of 120 characters keeps its first 100.
    return FilaDeLog(ctx, TipoLog::Error, error.origin, error.number, TextoDeError(error), hora);
}

} // namespace kob
