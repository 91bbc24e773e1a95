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

/// The question before a record that follows one whose outcome is unknown, and its title.
inline constexpr char kPreguntaSinConfirmacion[] =
    "El registro anterior no obtuvo la confirmación del servidor y puede haber quedado registrado. La pizarra o la "
    "administración de ofertas muestran si lo fue. ¿Desea enviar este registro?";
inline constexpr char kTituloSinConfirmacion[] = "Confirmación";

/// What a window that sends orders, counter-orders or auction records knows of the fate of those it sent. After a
/// `kSinConfirmacion` the record may have been stored, so the window's next record, whatever it is, goes only when the
/// user answers "Sí" to `kPreguntaSinConfirmacion`. Any other reply is definite, and asks nothing of the next one.
/// A window that sends one record for each of several rows names the row: a row whose record got no confirmation asks
/// again before each later record of its own, whatever the replies in between, until one of them is definite. That is
/// kept in `ctx.filasEnDuda`, so that a window opened again still asks.
class EnviosEnDuda {
public:
    EnviosEnDuda(Contexto& ctx, const ui::Window& ventana) : ctx_(ctx), ventana_(ventana) {}

    /// True when the record of `fila` may go: nothing sent before is in doubt, or the user says so. "No", the default,
    /// and a question closed from outside hold it back, and leave the doubt for the next record.
    bool permite(const QString& fila = {}) const;
    /// Takes note of the reply to the record of `fila`.
    void anotar(int respuesta, const QString& fila = {});
    /// `permite`, the send, and `anotar`. Nothing when the record was held back.
    std::optional<int> enviar(const std::function<int()>& envio, const QString& fila = {});

private:
    QString clave(const QString& fila) const { return ventana_.name() + '\t' + fila; }

    Contexto& ctx_;
    const ui::Window& ventana_;
    bool enDuda_ = false;
};

/// Logs the action as done or as refused. Returns the refusal's message, or nothing when it was accepted.
std::optional<QString> AnotarRespuesta(Contexto& ctx, const QString& origen, const QString& accion, int codigo,
                                       const QString& oferta = {});

} // namespace kob
