#include "core/envio.h"

#include "core/log.h"

namespace kob {

int EnviarSesion(Contexto& ctx, OperacionSesion operacion) {
    using enum OperacionSesion;
    RegistroSesion sesion;
    sesion.texto(sesion.CODUSU, ctx.usuario.gUsuario);
    sesion.texto(sesion.NUMIPE, ctx.config.gIpLocal);
    sesion.texto(sesion.CODUS2, ctx.usuario.gUsuario);
    sesion.texto(sesion.CODCAS, ctx.usuario.gCasa);
    sesion.texto(sesion.MODULO, ctx.usuario.gModulo);
    sesion.texto(sesion.ACCESO, ctx.usuario.gAcceso);
    if (operacion == IngresoAlMercado || operacion == SalidaDelMercado) {
        sesion.texto(sesion.TIPMER, ctx.mercado.gMercado);
    }
    const int entra = operacion == Ingreso || operacion == IngresoAlMercado ? 1 : 0;
    return ctx.enlace.enviar_datos(sesion, ctx.config.gIpServidor, ctx.config.gPuerto0, static_cast<int>(operacion),
                                   entra);
}

int EnviarOrden(Contexto& ctx, const RegistroOrden& orden) {
    return ctx.enlace.enviar_orden(orden, ctx.config.gIpServidor, ctx.config.gPuerto1, 1);
}

int EnviarSubasta(Contexto& ctx, const RegistroSubasta& subasta) {
    const int puerto = ctx.mercado.esReportos() ? ctx.config.gPuerto2 : ctx.config.gPuerto0;
    return ctx.enlace.enviar_subasta(subasta, ctx.config.gIpServidor, puerto, 0);
}

int EnviarSenal(Contexto& ctx) {
    RegistroSenal senal;
    senal.texto(senal.CODUSU, ctx.usuario.gUsuario);
    senal.texto(senal.CODOPE, "28");
    senal.texto(senal.CODCAS, ctx.usuario.gCasa);
    return ctx.enlace.enviar_senal(senal, ctx.config.gIpServidor, ctx.config.gPuerto1, 0);
}

bool EnviosEnDuda::permite(const QString& fila) const {
    const bool enDuda = enDuda_ || (!fila.isEmpty() && ctx_.filasEnDuda.contains(clave(fila)));
    return !enDuda || ventana_.ask(kPreguntaSinConfirmacion, kTituloSinConfirmacion);
}

void EnviosEnDuda::anotar(int respuesta, const QString& fila) {
    enDuda_ = respuesta == kSinConfirmacion;
    if (fila.isEmpty()) {
        return;
    }
    if (enDuda_) {
        ctx_.filasEnDuda.insert(clave(fila));
    } else {
        ctx_.filasEnDuda.erase(clave(fila));
    }
}

std::optional<int> EnviosEnDuda::enviar(const std::function<int()>& envio, const QString& fila) {
    if (!permite(fila)) {
        return std::nullopt;
    }
    const int respuesta = envio();
    anotar(respuesta, fila);
    return respuesta;
}

std::optional<QString> AnotarRespuesta(Contexto& ctx, const QString& origen, const QString& accion, int codigo,
                                       const QString& oferta) {
    if (codigo == kAceptado) {
        WriteLogEvento(ctx, 0, origen, accion);
        return std::nullopt;
    }
    const QString mensaje = Manejo_Errores(codigo, oferta);
    WriteLogEvento(ctx, 0, origen, accion + " :: ERR-" + QString::number(codigo) + ": " + mensaje,
                   TipoLog::Advertencia);
    return mensaje;
}

} // namespace kob
