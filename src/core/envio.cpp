#include "core/envio.h"

#include "core/log.h"
#include "core/ventana.h"

namespace kob {
namespace {

/// How many of the records in doubt a question names; it counts the rest.
constexpr std::size_t kNombrados = 3;

QString renglon(const RegistroEnDuda& registro) {
    return registro.hora.toString("HH:mm:ss") + " - " + registro.accion + "\r\n";
}

} // namespace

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

QString PreguntaSinConfirmacion(const std::vector<RegistroEnDuda>& enDuda, const Anotacion& saliente) {
    const std::size_t cuantos = enDuda.size();
    QString pregunta = cuantos == 1 ? "El registro anterior no obtuvo la confirmación del servidor y puede haber "
                                      "quedado registrado:\r\n\r\n"
                                    : "Los " + QString::number(cuantos) +
                                          " registros anteriores no obtuvieron la confirmación del servidor y pueden "
                                          "haber quedado registrados:\r\n\r\n";
    for (std::size_t i = 0; i < std::min(cuantos, kNombrados); ++i) {
        pregunta += renglon(enDuda[cuantos - 1 - i]);
    }
    if (cuantos > kNombrados) {
        pregunta += "y " + QString::number(cuantos - kNombrados) + " más\r\n";
    }
    pregunta += "\r\n";
    QStringList muestran;
    for (auto registro = enDuda.rbegin(); registro != enDuda.rend(); ++registro) {
        if (!registro->muestra.isEmpty() && !muestran.contains(registro->muestra)) {
            muestran << registro->muestra;
        }
    }
    for (const QString& muestra : muestran) {
        pregunta += muestra + "\r\n";
    }
    // What leaves now is another record, never the one in doubt again.
    pregunta += QString("\r\nEl registro que se enviará es uno nuevo, ") +
                (cuantos == 1 ? "no el anterior:" : "no uno de los anteriores:") + "\r\n" + saliente.accion + "\r\n";
    return pregunta + "\r\n¿Desea enviar el registro nuevo?";
}

QString AvisoSinConfirmacion(const RegistroEnDuda& registro) {
    return Manejo_Errores(kSinConfirmacion) + "\r\nEl registro puede haber quedado registrado:\r\n" +
           renglon(registro) + registro.muestra;
}

void ActualizarLoGuardado(Contexto& ctx, ClaseDeEnvio clase) {
    // A copy: a window read again may load or unload others.
    const std::vector<std::shared_ptr<ui::Window>> abiertas = ctx.desktop.windows();
    for (const std::shared_ptr<ui::Window>& abierta : abiertas) {
        const std::shared_ptr<Ventana> ventana = std::dynamic_pointer_cast<Ventana>(abierta);
        if (ventana && ventana->loaded() && ventana->MuestraLoGuardado(clase)) {
            ventana->ActualizarConservandoLaFila();
        }
    }
}

EnviosEnDuda::EnviosEnDuda(Contexto& ctx, ui::Window& ventana, ClaseDeEnvio clase, Pregunta pregunta)
    : ctx_(ctx), ventana_(ventana), clase_(clase), pregunta_(std::move(pregunta)) {
    if (!pregunta_) {
        pregunta_ = [this](const std::vector<RegistroEnDuda>& enDuda, const Anotacion& saliente) {
            ActualizarLoGuardado(ctx_, clase_);
            return ventana_.ask(PreguntaSinConfirmacion(enDuda, saliente), kTituloSinConfirmacion);
        };
    }
}

bool EnviosEnDuda::permite(const Anotacion& saliente) {
    concedida_.reset();
    const std::vector<RegistroEnDuda> enDuda = ctx_.enviosEnCurso.enDuda(clase_, saliente.fila);
    if (enDuda.empty()) {
        return true;
    }
    if (!pregunta_(enDuda, saliente)) {
        return false;
    }
    // Whatever comes between, a refill or a dropped tick, ends the event first, and so the leave.
    concedida_ = std::make_shared<Concesion>(saliente.fila);
    ctx_.desktop.post(nullptr, [concesion = std::weak_ptr(concedida_)] {
        if (const std::shared_ptr<Concesion> vencida = concesion.lock()) {
            vencida->vigente = false;
        }
    });
    return true;
}

std::optional<Respuesta> EnviosEnDuda::enviar(const std::function<int()>& envio, const Anotacion& anotacion) {
    const std::shared_ptr<Concesion> concedida = std::exchange(concedida_, nullptr);
    if (!(concedida && concedida->vigente && concedida->fila == anotacion.fila) && !permite(anotacion)) {
        return std::nullopt;
    }
    concedida_.reset();
    EnviosEnCurso& enCurso = ctx_.enviosEnCurso;
    const RegistroEnDuda registro{anotacion.accion, enCurso.horaDeSalida(), anotacion.muestra, anotacion.fila};
    // The same text is the 79's log row now and, should the program end before the reply, at the next start.
    const QString textoEnDuda = TextoDeRechazo(anotacion.accion, kSinConfirmacion, anotacion.referencia);
    const qint64 numero = enCurso.salida({clase_, ventana_.name(), anotacion.fila, ventana_.caption(), anotacion.accion,
                                          anotacion.muestra, registro.hora, textoEnDuda});
    int codigo = 0;
    try {
        codigo = envio();
    } catch (const Error&) {
        // The dealing library failed before the record left.
        enCurso.olvidar(numero);
        throw;
    }
    if (codigo == kSinConfirmacion) {
        enCurso.respuesta(numero, codigo, TipoLog::Advertencia, textoEnDuda);
        return Respuesta{codigo, AvisoSinConfirmacion(registro)};
    }
    const RenglonDeLog renglon = RenglonDeRespuesta(anotacion.accion, codigo, anotacion.referencia);
    enCurso.respuesta(numero, codigo, renglon.tipo, renglon.texto);
    return Respuesta{codigo, renglon.rechazo};
}

QString TextoDeRechazo(const QString& accion, int codigo, const QString& oferta) {
    return accion + " :: ERR-" + QString::number(codigo) + ": " + Manejo_Errores(codigo, oferta);
}

RenglonDeLog RenglonDeRespuesta(const QString& accion, int codigo, const QString& oferta) {
    if (codigo == kAceptado) {
        return {TipoLog::Informacion, accion, std::nullopt};
    }
    return {TipoLog::Advertencia, TextoDeRechazo(accion, codigo, oferta), Manejo_Errores(codigo, oferta)};
}

std::optional<QString> AnotarRespuesta(Contexto& ctx, const QString& origen, const QString& accion, int codigo,
                                       const QString& oferta) {
    const RenglonDeLog renglon = RenglonDeRespuesta(accion, codigo, oferta);
    WriteLogEvento(ctx, 0, origen, renglon.texto, renglon.tipo);
    return renglon.rechazo;
}

} // namespace kob
