#pragma once

#include <functional>

#include "core/codigos_de_retorno.h"
#include "core/contexto.h"
#include "core/registros.h"
#include "platform/ui/window.h"

/// The sending of records. Each call blocks until the dealing server replies, and returns its code.
namespace kob {

enum class OperacionSesion { Ingreso = 1, SalidaDelPrograma = 5, IngresoAlMercado = 30, SalidaDelMercado = 31 };

int EnviarSesion(Contexto& ctx, OperacionSesion operacion);
int EnviarOrden(Contexto& ctx, const RegistroOrden& orden);
int EnviarSubasta(Contexto& ctx, const RegistroSubasta& subasta);
/// Has every desk read the previous offers again.
int EnviarSenal(Contexto& ctx);

/// The question before a record that follows one whose outcome is unknown, and its title. The auctions ask theirs,
/// which points at what shows a bid.
inline constexpr char kPreguntaSinConfirmacion[] =
    "El registro anterior no obtuvo la confirmación del servidor y puede haber quedado registrado. La pizarra o la "
    "administración de ofertas muestran si lo fue. ¿Desea enviar este registro?";
inline constexpr char kPreguntaSinConfirmacionDePuja[] =
    "El registro anterior no obtuvo la confirmación del servidor y puede haber quedado registrado. La Ultima Puja de "
    "la subasta muestra si lo fue. ¿Desea enviar este registro?";
inline constexpr char kTituloSinConfirmacion[] = "Confirmación";

/// Reads again, as F5 does, every open window that shows what the exchange has stored of a house's offers: the
/// boards, the detail and the offer administration.
void ActualizarLoGuardado(Contexto& ctx);

/// A record about to leave, as its log row will name it.
struct Anotacion {
    QString accion;     ///< The log row's text when it is accepted.
    QString referencia; ///< The offer that a refusal names.
    QString fila;       ///< The row, for a window that sends one record for each of several.
};

/// What the desk knows of the fate of the records that a kind of window sends: orders, counter-orders or auction
/// records. After a `kSinConfirmacion` the record may have been stored, so the next record of any window of that kind
/// goes only when the user answers "Sí" to the question, "No" by default. A definite reply to a record of the kind
/// asks nothing of the next one, but a row whose record got no confirmation asks again before each later record of
/// its own until one of them is definite. The doubt is kept in the desk's local log (`EnviosEnCurso`), so a window
/// opened again, or the program started again after it ended with a record at the server, still asks.
class EnviosEnDuda {
public:
    /// Puts the question and gives the answer. By default the window's box, once what it points to is read again.
    using Pregunta = std::function<bool()>;

    EnviosEnDuda(Contexto& ctx, const ui::Window& ventana, Pregunta pregunta = {});
    EnviosEnDuda(const EnviosEnDuda&) = delete;

    /// Asks ahead, for a record whose question must come before something else: a "Sí" holds for the next record of
    /// that row, which then asks nothing. True when nothing is in doubt or the user says so.
    bool permite(const QString& fila = {});
    /// Sends the record unless the user holds it back, noting it in the desk's log before it leaves, and takes note
    /// of the reply. Nothing when it was held back: "No" and a question closed from outside leave the doubt for the
    /// next record.
    std::optional<int> enviar(const std::function<int()>& envio, const Anotacion& anotacion);

private:
    Contexto& ctx_;
    const ui::Window& ventana_;
    Pregunta pregunta_;
    std::optional<QString> concedida_; ///< The row whose next record the user has let go, asked ahead.
};

/// The text of the log row of a refused action.
QString TextoDeRechazo(const QString& accion, int codigo, const QString& oferta = {});
/// Logs the action as done or as refused. Returns the refusal's message, or nothing when it was accepted.
std::optional<QString> AnotarRespuesta(Contexto& ctx, const QString& origen, const QString& accion, int codigo,
                                       const QString& oferta = {});

} // namespace kob
