#include "core/envio.h"

#include "core/log.h"
#include "core/ventana.h"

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

void ActualizarLoGuardado(Contexto& ctx) {
    for (const char* nombre : {ventanas::FrmZANTO101000, ventanas::FrmZanto210000, ventanas::FrmZanto250000,
                               ventanas::FrmZanto120000, ventanas::FrmZANTO120100, ventanas::FrmZanto270000}) {
        if (const std::shared_ptr<Ventana> ventana = BuscarVentana(ctx, nombre)) {
            ventana->Actualizar();
        }
    }
}

EnviosEnDuda::EnviosEnDuda(Contexto& ctx, const ui::Window& ventana, Pregunta pregunta)
    : ctx_(ctx), ventana_(ventana), pregunta_(std::move(pregunta)) {
    if (!pregunta_) {
        pregunta_ = [this] {
            ActualizarLoGuardado(ctx_);
            return ventana_.ask(kPreguntaSinConfirmacion, kTituloSinConfirmacion);
        };
    }
}

bool EnviosEnDuda::permite(const QString& fila) {
    concedida_.reset();
    if (!ctx_.enviosEnCurso.enDuda(ventana_.name(), fila)) {
        return true;
    }
    if (!pregunta_()) {
        return false;
    }
    concedida_ = fila;
    return true;
}

std::optional<int> EnviosEnDuda::enviar(const std::function<int()>& envio, const Anotacion& anotacion) {
    if (std::exchange(concedida_, std::nullopt) != anotacion.fila && !permite(anotacion.fila)) {
        return std::nullopt;
    }
    concedida_.reset();
    const qint64 numero =
        ctx_.enviosEnCurso.salida({ventana_.name(), anotacion.fila, ventana_.caption(),
                                   TextoDeRechazo(anotacion.accion, kSinConfirmacion, anotacion.referencia)});
    int respuesta = 0;
    try {
        respuesta = envio();
    } catch (const Error&) {
        // The dealing library failed before the record left.
        ctx_.enviosEnCurso.olvidar(numero);
        throw;
    }
    ctx_.enviosEnCurso.respuesta(numero, respuesta);
    return respuesta;
}

QString TextoDeRechazo(const QString& accion, int codigo, const QString& oferta) {
    return accion + " :: ERR-" + QString::number(codigo) + ": " + Manejo_Errores(codigo, oferta);
}

std::optional<QString> AnotarRespuesta(Contexto& ctx, const QString& origen, const QString& accion, int codigo,
                                       const QString& oferta) {
    if (codigo == kAceptado) {
        WriteLogEvento(ctx, 0, origen, accion);
        return std::nullopt;
    }
    WriteLogEvento(ctx, 0, origen, TextoDeRechazo(accion, codigo, oferta), TipoLog::Advertencia);
    return Manejo_Errores(codigo, oferta);
}

} // namespace kob
