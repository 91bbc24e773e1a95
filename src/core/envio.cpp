#include "core/envio.h"

#include <QCoreApplication>
#include <QEvent>
#include <QScopeGuard>
#include <QScopedValueRollback>

#include "core/log.h"
#include "core/ventana.h"

namespace kob {
namespace {

/// How many of the records in doubt a question names; it counts the rest.
constexpr std::size_t kNombrados = 3;

QString renglon(const RegistroEnDuda& registro) {
    return registro.hora.toString("HH:mm:ss") + " - " + registro.accion + "\r\n";
}

/// Ends what the replies of a command say at the dealer's next key or click, which begins another.
class HastaLaProximaTecla : public QObject {
public:
    explicit HastaLaProximaTecla(LoQueObtuvoElRegistro& dicho) : dicho_(dicho) {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() == QEvent::KeyPress || evento->type() == QEvent::MouseButtonPress) {
            dicho_.respuestas.clear();
            dicho_.sinEnviar.clear();
            QCoreApplication::instance()->removeEventFilter(this);
        }
        return QObject::eventFilter(objeto, evento);
    }

private:
    LoQueObtuvoElRegistro& dicho_;
};

/// The system's own words, as its error box has them, one error to a line.
QString errores(const std::vector<Error>& fallos) {
    QStringList lineas;
    for (const Error& fallo : fallos) {
        lineas << QString::number(fallo.number) + ' ' + fallo.description;
    }
    return lineas.join("\r\n");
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

QString PreguntaSinConfirmacion(const std::vector<RegistroEnDuda>& enDuda, const Anotacion& saliente, int salientes) {
    const std::size_t cuantos = enDuda.size();
    const int despues = salientes - 1;
    const QString siguen = despues < 1 ? QString()
                           : despues == 1
                               ? QString("Después de él se enviará 1 registro más.\r\n")
                               : "Después de él se enviarán " + QString::number(despues) + " registros más.\r\n";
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
    // What leaves now is another record, never the one in doubt again; but one with the same words repeats it, and
    // makes two of it should the earlier one have been stored.
    if (std::ranges::none_of(enDuda,
                             [&](const RegistroEnDuda& registro) { return registro.accion == saliente.accion; })) {
        pregunta += QString("\r\nEl registro que se enviará es uno nuevo, ") +
                    (cuantos == 1 ? "no el anterior:" : "no uno de los anteriores:") + "\r\n" + saliente.accion +
                    "\r\n" + siguen;
        return pregunta + (despues < 1 ? "\r\n¿Desea enviar el registro nuevo?"
                                       : "\r\n¿Desea enviar los " + QString::number(salientes) + " registros nuevos?");
    }
    pregunta += QString("\r\nEl registro que se enviará es ") +
                (cuantos == 1 ? "el mismo otra vez:" : "uno de los anteriores otra vez:") + "\r\n" + saliente.accion +
                "\r\nSi " + (cuantos == 1 ? "el anterior" : "aquel") + " quedó registrado, con este serán dos.\r\n" +
                siguen;
    return pregunta + (despues < 1    ? "\r\n¿Desea enviarlo otra vez?"
                       : despues == 1 ? "\r\n¿Desea enviarlo otra vez, y después de él el otro registro?"
                                      : "\r\n¿Desea enviarlo otra vez, y después de él los otros " +
                                            QString::number(despues) + " registros?");
}

QString AvisoDeCierreFallido(const CierreFallido& fallido, int codigo, const QString& accion, const QString& oferta) {
    QString aviso;
    if (codigo == kAceptado) {
        aviso = "El servidor aceptó el registro:\r\n" + accion;
    } else if (codigo == kSinConfirmacion) {
        aviso = "El registro no obtuvo la confirmación del servidor y puede haber quedado registrado:\r\n" + accion;
    } else {
        aviso = "El servidor rechazó el registro:\r\n" + accion + "\r\n" + Manejo_Errores(codigo, oferta);
    }
    switch (fallido.fila) {
        case FilaDeLaRespuesta::EnElLogCentral:
            aviso += "\r\n\r\nLa respuesta quedó anotada en el log central.";
            break;
        case FilaDeLaRespuesta::EnLaBaseLocal:
            aviso += "\r\n\r\nLa respuesta quedó guardada en la base de datos local, y pasará al log central en cuanto "
                     "este la acepte o al volver a ingresar al sistema.";
            break;
        case FilaDeLaRespuesta::EnNinguna:
            aviso +=
                "\r\n\r\nLa respuesta no pudo guardarse en la base de datos local ni anotarse en el log central. Se "
                "intentará de nuevo en los dos, y quedará en el primero que la acepte.";
            break;
    }
    return fallido.errores.empty() ? aviso : aviso + "\r\n\r\n" + errores(fallido.errores);
}

ui::Message AvisoDeRespuestasPerdidas(const std::vector<QString>& filas) {
    // A reply's row is its record's words, and after a refusal or a 79 its code and the system's message.
    QStringList registros;
    bool aceptados = true;
    for (const QString& fila : filas) {
        const QString accion = fila.section(" :: ERR-", 0, 0);
        const QString error = fila.section(" :: ERR-", 1);
        const int codigo = error.section(':', 0, 0).toInt();
        if (error.isEmpty()) {
            registros << "El servidor aceptó el registro:\r\n" + accion;
        } else if (codigo == kSinConfirmacion) {
            registros << "El registro no obtuvo la confirmación del servidor y puede haber quedado registrado:\r\n" +
                             accion;
        } else {
            registros << "El servidor rechazó el registro:\r\n" + accion + "\r\n" + error.section(": ", 1);
        }
        aceptados = aceptados && error.isEmpty();
    }
    const bool uno = filas.size() == 1;
    registros << QString(uno ? "La respuesta no pudo guardarse en la base de datos local ni anotarse en el log central "
                               "antes del fin del programa, y se perdió. Al volver a ingresar al sistema, el registro "
                               "quedará anotado sin la confirmación del servidor, y se preguntará por él antes del "
                               "próximo."
                             : "Las respuestas no pudieron guardarse en la base de datos local ni anotarse en el log "
                               "central antes del fin del programa, y se perdieron. Al volver a ingresar al sistema, "
                               "los registros quedarán anotados sin la confirmación del servidor, y se preguntará por "
                               "ellos antes del próximo.");
    return {registros.join("\r\n\r\n"), aceptados ? kTituloAceptadoSinFila : "Error de sistema",
            aceptados ? ui::Icon::Warning : ui::Icon::Critical};
}

QString AvisoDeRegistroNoEnviado(const QString& accion) {
    return "El registro no se envió:\r\n" + accion;
}

QString AvisoDeRegistroNoEnviado(const Error& error, const QString& accion) {
    return AvisoDeRegistroNoEnviado(accion) + "\r\n\r\n" + errores({error});
}

QString AvisoSinConfirmacion(const RegistroEnDuda& registro) {
    return Manejo_Errores(kSinConfirmacion) + "\r\nEl registro puede haber quedado registrado:\r\n" +
           renglon(registro) + registro.muestra;
}

Anotacion AnotacionDeOrden(const RegistroOrden& orden, const QString& accion, const QString& referencia,
                           const QString& fila) {
    return {.accion = accion,
            .referencia = referencia,
            .fila = fila,
            .muestra = MuestraDeLaOrden(orden),
            .sesion = SesionDelRegistro(ClaseDeEnvio::Orden, orden[CamposDeOrden::CODMER])};
}

QString AvisoDeEnvioInterrumpido(const QString& sesion, const std::vector<std::pair<QString, int>>& enviados,
                                 const QStringList& noEnviados, bool porElCierre) {
    QString aviso = "El envío terminó porque la sesión de negociación del " + sesion + " se interrumpió" +
                    (porElCierre ? " por el cierre del día." : ".");
    if (!enviados.empty()) {
        aviso += enviados.size() == 1 ? "\r\n\r\nSe envió:" : "\r\n\r\nSe enviaron:";
        for (const auto& [nombre, codigo] : enviados) {
            aviso += "\r\n" + nombre + ": " +
                     (codigo == kAceptado          ? "aceptada"
                      : codigo == kSinConfirmacion ? "sin la confirmación del servidor"
                                                   : "rechazada");
        }
    }
    aviso += noEnviados.size() == 1 ? "\r\n\r\nNo se envió:" : "\r\n\r\nNo se enviaron:";
    for (const QString& nombre : noEnviados) {
        aviso += "\r\n" + nombre;
    }
    return aviso;
}

ComandoDeEnvio::ComandoDeEnvio(Contexto& ctx, const QString& sinEnviar) : ctx_(ctx) {
    LoQueObtuvoElRegistro& dicho = ctx_.loQueObtuvoElRegistro;
    if (dicho.comandos++ == 0) {
        // What an earlier command's replies said holds no more.
        dicho.hastaLaProximaTecla.reset();
        dicho.respuestas.clear();
        dicho.soloAceptados = true;
        dicho.sinEnviar = sinEnviar;
    }
    if (!ctx_.comandoDeEnvio) {
        ctx_.comandoDeEnvio = this;
        interrupcionesP_ = ctx_.mercado.interrupcionesP;
        interrupcionesS_ = ctx_.mercado.interrupcionesS;
    }
}

ComandoDeEnvio::~ComandoDeEnvio() {
    if (ctx_.comandoDeEnvio == this) {
        ctx_.comandoDeEnvio = nullptr;
    }
    LoQueObtuvoElRegistro& dicho = ctx_.loQueObtuvoElRegistro;
    if (--dicho.comandos > 0) {
        return;
    }
    // The trap's box of the error that ends the command comes after it, and says first what became of its records.
    if (std::uncaught_exceptions() == excepciones_) {
        dicho.sinEnviar.clear();
    }
    // The refreshes that the records bring about come after the command, as the exchange's notices are served.
    if (!dicho.respuestas.isEmpty() || !dicho.sinEnviar.isEmpty()) {
        dicho.hastaLaProximaTecla = std::make_unique<HastaLaProximaTecla>(dicho);
    }
}

void ComandoDeEnvio::enviaPorFilas(std::vector<Fila> filas) {
    ctx_.comandoDeEnvio->filas_ = std::move(filas);
}

bool ComandoDeEnvio::interrumpido(const QString& sesion) const {
    const Mercado& mercado = ctx_.mercado;
    // The repos' session is counted as the primary's, as a desk of market "R" keeps its values there.
    return detenido_ || ((sesion == "P" || sesion == "R") && mercado.interrupcionesP != interrupcionesP_) ||
           (sesion == "S" && mercado.interrupcionesS != interrupcionesS_);
}

int ComandoDeEnvio::porEnviar(const Anotacion& anotacion) const {
    const auto fila = std::ranges::find(filas_, anotacion.fila, &Fila::fila);
    return anotacion.fila.isEmpty() || fila == filas_.end() ? 1 : static_cast<int>(filas_.end() - fila);
}

bool ComandoDeEnvio::porElCierre(const QString& sesion) const {
    // The first interruption after the command began is the one that ended it.
    const Mercado& mercado = ctx_.mercado;
    const std::vector<int>& cierres = sesion == "S" ? mercado.cierresS : mercado.cierresP;
    return std::ranges::find(cierres, (sesion == "S" ? interrupcionesS_ : interrupcionesP_) + 1) != cierres.end();
}

void ComandoDeEnvio::retirarPregunta() {
    if (preguntando_ && interrumpido(sesionPreguntada_)) {
        std::exchange(preguntando_, nullptr)->dismissQuestions();
    }
}

void RetirarPreguntaInterrumpida(Contexto& ctx) {
    if (ctx.comandoDeEnvio) {
        ctx.comandoDeEnvio->retirarPregunta();
    }
}

QString ComandoDeEnvio::nombre(const Anotacion& anotacion) const {
    const auto fila = std::ranges::find(filas_, anotacion.fila, &Fila::fila);
    return anotacion.fila.isEmpty() || fila == filas_.end() ? anotacion.accion : fila->nombre;
}

void ComandoDeEnvio::detener(const ui::Window& ventana, const Anotacion& anotacion) {
    if (std::exchange(detenido_, true)) {
        return;
    }
    // The lists under the box show what the exchange holds once the run has ended: the sending window too, which put
    // off the refreshes of the notices served meanwhile. Only an order is dealt in a session. A reading that fails
    // does not keep the box from saying what went.
    ctx_.desktop.attempt(ventana.caption(), [this] { ActualizarLoGuardado(ctx_, ClaseDeEnvio::Orden); });
    QStringList noEnviados;
    for (const Fila& fila : filas_) {
        if (!filasEnviadas_.contains(fila.fila)) {
            noEnviados << fila.nombre;
        }
    }
    if (noEnviados.isEmpty()) {
        noEnviados << nombre(anotacion);
    }
    const QString sesion = ctx_.mercado.esReportos() ? "mercado de reporto"
                           : anotacion.sesion == "S" ? "mercado secundario"
                                                     : "mercado primario";
    ventana.tellOutcome(AvisoDeEnvioInterrumpido(sesion, enviados_, noEnviados, porElCierre(anotacion.sesion)), {},
                        ui::Icon::Warning);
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

EnviosEnDuda::EnviosEnDuda(Contexto& ctx, ui::Window& ventana, ClaseDeEnvio clase, Pregunta pregunta, Rechazos rechazos)
    : ctx_(ctx), ventana_(ventana), clase_(clase), pregunta_(std::move(pregunta)), rechazos_(rechazos) {
    if (!pregunta_) {
        pregunta_ = [this](const std::vector<RegistroEnDuda>& enDuda, const Anotacion& saliente) {
            ActualizarLoGuardado(ctx_, clase_);
            const int salientes = ctx_.comandoDeEnvio ? ctx_.comandoDeEnvio->porEnviar(saliente) : 1;
            return ventana_.ask(PreguntaSinConfirmacion(enDuda, saliente, salientes), kTituloSinConfirmacion);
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

template <class Paso>
auto EnviosEnDuda::enElArchivo(const Anotacion& anotacion, const Paso& paso) {
    try {
        return paso();
    } catch (Error& error) {
        if (!error.reported) {
            // Logged as the trap would, and told with the record that did not leave.
            error.origin = error.origin.isEmpty() ? ventana_.caption() : error.origin;
            AnotarError(ctx_, error);
            ctx_.desktop.showBox(
                {AvisoDeRegistroNoEnviado(error, anotacion.accion), "Error de sistema", ui::Icon::Critical});
            error.reported = true;
        }
        throw;
    }
}

bool EnviosEnDuda::preguntar(ComandoDeEnvio& comando, const Anotacion& anotacion) {
    const std::vector<RegistroEnDuda> enDuda =
        enElArchivo(anotacion, [&] { return ctx_.enviosEnCurso.enDuda(clase_, anotacion.fila); });
    if (enDuda.empty()) {
        return true;
    }
    // What the question, and the windows read again before it, fail with is theirs: it goes to the trap, whose box says
    // first that the record was not sent. A stop of the session served under it withdraws it.
    const QScopedValueRollback preguntando(comando.preguntando_, &ventana_);
    const QScopedValueRollback sesion(comando.sesionPreguntada_, anotacion.sesion);
    return pregunta_(enDuda, anotacion);
}

std::optional<Respuesta> EnviosEnDuda::enviar(const std::function<int()>& envio, const Anotacion& anotacion) {
    LoQueObtuvoElRegistro& dicho = ctx_.loQueObtuvoElRegistro;
    if (dicho.comandos == 0) {
        // A fault of the program: its box would not say what became of the record.
        throw Error(Error::kInternal, "El registro se envía fuera de un comando de envío: " + anotacion.accion);
    }
    ComandoDeEnvio& comando = *ctx_.comandoDeEnvio;
    // What a stopped session held back stays held back: the question of a record in doubt is not put either.
    if (comando.interrumpido(anotacion.sesion)) {
        comando.detener(ventana_, anotacion);
        return std::nullopt;
    }
    EnviosEnCurso& enCurso = ctx_.enviosEnCurso;
    // The same text is the 79's log row now and, should the program end before the reply, at the next start.
    const QString textoEnDuda = TextoDeRechazo(anotacion.accion, kSinConfirmacion, anotacion.referencia);
    RegistroEnDuda registro{anotacion.accion, {}, anotacion.muestra, anotacion.fila};
    const std::shared_ptr<Concesion> concedida = std::exchange(concedida_, nullptr);
    qint64 numero = 0;
    {
        // Until the record leaves, a database lost on the way ends the program under a box that says first that the
        // record was not sent, after what the records of the command that left before it got; and so does the box of
        // an error that ends the command here, such as a statement cut short by the database's time limits.
        const QString antes = std::exchange(dicho.sinEnviar, AvisoDeRegistroNoEnviado(anotacion.accion));
        const auto noSalio = qScopeGuard([&dicho, &antes, excepciones = std::uncaught_exceptions()] {
            if (std::uncaught_exceptions() == excepciones) {
                dicho.sinEnviar = antes;
            }
        });
        if (!(concedida && concedida->vigente && concedida->fila == anotacion.fila) && !preguntar(comando, anotacion) &&
            !comando.interrumpido(anotacion.sesion)) {
            return std::nullopt;
        }
        // Nothing leaves after a stop of the session served under the question, whatever its answer, and the box says
        // so.
        if (comando.interrumpido(anotacion.sesion)) {
            comando.detener(ventana_, anotacion);
            return std::nullopt;
        }
        numero = enElArchivo(anotacion, [&] {
            registro.hora = enCurso.horaDeSalida();
            return enCurso.salida({clase_, ventana_.name(), anotacion.fila, ventana_.caption(), anotacion.accion,
                                   anotacion.muestra, registro.hora, textoEnDuda});
        });
    }
    // Once it leaves, only the replies can say what the command's records got: what its window said of a record not
    // yet sent holds no more.
    dicho.sinEnviar.clear();
    int codigo = 0;
    try {
        codigo = envio();
    } catch (const Error&) {
        // The dealing library failed before the record left, and the trap's box says so first.
        enCurso.olvidar(numero);
        dicho.sinEnviar = AvisoDeRegistroNoEnviado(anotacion.accion);
        throw;
    }
    const RenglonDeLog renglon = codigo == kSinConfirmacion
                                     ? RenglonDeLog{TipoLog::Advertencia, textoEnDuda, AvisoSinConfirmacion(registro)}
                                     : RenglonDeRespuesta(anotacion.accion, codigo, anotacion.referencia);
    comando.enviados_.emplace_back(comando.nombre(anotacion), codigo);
    comando.filasEnviadas_ << anotacion.fila;
    contar(codigo, enCurso.respuesta(numero, codigo, renglon.tipo, renglon.texto), anotacion);
    if (renglon.rechazo && rechazos_ == Rechazos::EnUnaCaja) {
        // The window manager may cut a long title, so a refusal names its record at the head of the text as well; the
        // box of a 79 names it in full already.
        const bool nombrar = !anotacion.titulo.isEmpty() && codigo != kSinConfirmacion;
        ventana_.tellOutcome(nombrar ? anotacion.titulo + ":\r\n" + *renglon.rechazo : *renglon.rechazo,
                             anotacion.titulo);
    }
    return Respuesta{codigo, renglon.rechazo};
}

void EnviosEnDuda::contar(int codigo, const std::optional<CierreFallido>& fallido, const Anotacion& anotacion) {
    // What the server made of the record and where its row is: the failed close's box, or what the box that ends the
    // program says first.
    const CierreFallido cierre = fallido.value_or(CierreFallido{FilaDeLaRespuesta::EnElLogCentral, {}});
    const QString aviso = AvisoDeCierreFallido(cierre, codigo, anotacion.accion, anotacion.referencia);
    const std::optional<Error> perdida = fallido ? fallido->conexionPerdida() : std::nullopt;
    // From now on until the command ends, the box of a lost database says it first; the errors only with the loss that
    // comes with them, since the failed close's own box tells them otherwise.
    LoQueObtuvoElRegistro& dicho = ctx_.loQueObtuvoElRegistro;
    dicho.respuestas << (perdida
                             ? aviso
                             : AvisoDeCierreFallido({cierre.fila, {}}, codigo, anotacion.accion, anotacion.referencia));
    dicho.soloAceptados = dicho.soloAceptados && codigo == kAceptado;
    if (perdida) {
        TerminarSinConexion(ctx_, *perdida, perdida->origin);
    }
    if (codigo == kSinConfirmacion) {
        // Its box says where to look for the record, and those windows must show by then what the exchange stored.
        ActualizarLoGuardado(ctx_, clase_);
    }
    if (fallido) {
        // An accepted record is no failed one: only its row waits.
        const bool aceptado = codigo == kAceptado;
        ctx_.desktop.showBox({aviso, aceptado ? kTituloAceptadoSinFila : "Error de sistema",
                              aceptado ? ui::Icon::Warning : ui::Icon::Critical, ui::Buttons::Ok, true});
    }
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
