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

QDateTime ahora() {
    QDateTime hora = QDateTime::currentDateTime();
    hora.setTime(QTime(hora.time().hour(), hora.time().minute(), hora.time().second()));
    return hora;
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

QString PreguntaSinConfirmacion(const std::vector<RegistroEnDuda>& enDuda) {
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
    return pregunta + "\r\n¿Desea enviar este registro?";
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
        pregunta_ = [this](const std::vector<RegistroEnDuda>& enDuda) {
            ActualizarLoGuardado(ctx_, clase_);
            return ventana_.ask(PreguntaSinConfirmacion(enDuda), kTituloSinConfirmacion);
        };
    }
}

bool EnviosEnDuda::permite(const QString& fila) {
    concedida_.reset();
    const std::vector<RegistroEnDuda> enDuda = ctx_.enviosEnCurso.enDuda(clase_, fila);
    if (enDuda.empty()) {
        return true;
    }
    if (!pregunta_(enDuda)) {
        return false;
    }
    // Whatever comes between, a refill or a dropped tick, ends the event first, and so the leave.
    concedida_ = std::make_shared<Concesion>(fila);
    ctx_.desktop.post(nullptr, [concesion = std::weak_ptr(concedida_)] {
        if (const std::shared_ptr<Concesion> vencida = concesion.lock()) {
            vencida->vigente = false;
        }
    });
    return true;
}

std::optional<Respuesta> EnviosEnDuda::enviar(const std::function<int()>& envio, const Anotacion& anotacion) {
    const std::shared_ptr<Concesion> concedida = std::exchange(concedida_, nullptr);
    if (!(concedida && concedida->vigente && concedida->fila == anotacion.fila) && !permite(anotacion.fila)) {
        return std::nullopt;
    }
    concedida_.reset();
    const RegistroEnDuda registro{anotacion.accion, ahora(), anotacion.muestra, anotacion.fila};
    // The same text is the 79's log row now and, should the program end before the reply, at the next start.
    const QString textoEnDuda = TextoDeRechazo(anotacion.accion, kSinConfirmacion, anotacion.referencia);
    const qint64 numero = ctx_.enviosEnCurso.salida({clase_, ventana_.name(), anotacion.fila, ventana_.caption(),
                                                     anotacion.accion, anotacion.muestra, registro.hora, textoEnDuda});
    int codigo = 0;
    try {
        codigo = envio();
    } catch (const Error&) {
        // The dealing library failed before the record left.
        ctx_.enviosEnCurso.olvidar(numero);
        throw;
    }
    ctx_.enviosEnCurso.respuesta(numero, codigo);
    if (codigo == kSinConfirmacion) {
        WriteLogEvento(ctx_, 0, ventana_.caption(), textoEnDuda, TipoLog::Advertencia);
        return Respuesta{codigo, AvisoSinConfirmacion(registro)};
    }
    return Respuesta{codigo, AnotarRespuesta(ctx_, ventana_.caption(), anotacion.accion, codigo, anotacion.referencia)};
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
