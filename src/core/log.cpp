/*
 * Writes events and errors to the central log, and keeps in the desk's local log the rows that
 * could not be written there. An event is looked up by code, completed with the caller's text and
 * inserted; an error goes through escribirError, whose result tells WriteLogError whether to keep
 * a copy and which box to show. In both, the row's time is taken once and shared by the insert and
 * its local copy, so the two can be matched. A connection lost while an event is written is passed
 * on to WriteLogError. LogEventos is separate: it only adds a line to the main window's box.
 */
#include "core/log.h"

#include "core/store/log_local.h"
#include "core/ventanas.h"
#include "platform/base/format.h"
#include "platform/ui/text_area.h"
#include "platform/ui/window.h"

namespace kob {
namespace {

struct Evento {
    int codigo;
    TipoLog tipo;
    const char* texto; ///< "%1" stands for the caller's text.
};

// Each code must appear once, since the search stops at the first match. The order of the rows
// does not matter. A row for code 0 would never be reached.
constexpr Evento kEventos[] = {
    {1, TipoLog::Informacion, "Ingreso al sistema"},
    {2, TipoLog::Informacion, "Salida del sistema"},
    {3, TipoLog::Advertencia, "Nombre de usuario incorrecto al intentar ingresar al sistema"},
    {4, TipoLog::Advertencia, "Clave de acceso incorrecta al intentar ingresar al sistema"},
    {5, TipoLog::Advertencia, "Intento de ingresar al sistema fallido porque no tiene derechos de administrador"},
    {6, TipoLog::Advertencia, "Salida del sistema por 3 intentos fallidos"},
    {7, TipoLog::Advertencia, "Intento de ingresar al sistema fallido porque el usuario esta inactivo"},
    {8, TipoLog::Error, "La variable de configuración de Oracle no pudo ser actualizada"},
    {9, TipoLog::Error, "La configuración del simbolo decimal no pudo ser actualizada"},
    {10, TipoLog::Error, "La configuración del simbolo separador de miles no pudo ser actualizada"},
    {11, TipoLog::Error, "La configuración del formato de la fecha no pudo ser actualizada"},
    {12, TipoLog::Advertencia, "Variable de Oracle NLSDATEFormat incorrecta"},
    {13, TipoLog::Advertencia, "Simbolo separador de miles del sistema incorrecto"},
    {14, TipoLog::Advertencia, "Simbolo decimal del sistema incorrecto"},
    {15, TipoLog::Advertencia, "Formato de fecha del sistema incorrecta"},
    {16, TipoLog::Error, "El sistema no ha encontrado el validador de la versión activa. El sistema se cerrará"},
    {17, TipoLog::Informacion, "La variable de configuración de Oracle actualizada correctamente"},
    {18, TipoLog::Informacion, "Simbolo decimal actualizada correctamente"},
    {19, TipoLog::Informacion, "Simbolo separador de miles actualizada correctamente"},
    {20, TipoLog::Informacion, "Formato de fecha del sistema actualizada correctamente"},
    {21, TipoLog::Error, "Versión incorrecta. El sistema se cerrará."},
    {22, TipoLog::Error, "La dirección IP del servidor no encontrada. El sistema se cerrará."},
    {23, TipoLog::Advertencia,
     "El tiempo de chequeo de conexion no encontrado. El sistema tomará valor por defecto 1000"},
    {24, TipoLog::Advertencia,
     "El tiempo de chequeo de conexion es menor al mínimo. El sistema tomará valor mínimo 1000"},
    {25, TipoLog::Advertencia,
     "El tiempo de chequeo de conexion es mayor al máximo. El sistema tomará valor máxim 60000"},
    {26, TipoLog::Advertencia,
     "El puerto de chequeo de conexion no encontrado. El sistema tomará puerto por defecto 52125"},
    {1450, TipoLog::Advertencia, "Mensaje del servidor: %1"},
    {1480, TipoLog::Informacion, "Clave de acceso del usuario %1 ha sido cambiada satisfactoriamente"},
    {1481, TipoLog::Informacion, "El proceso de cambio de clave para el usuario %1 ha sido cancelado"},
    {1520, TipoLog::Advertencia,
     "En el proceso de cambio de clave el usuario %1 ingreso la nueva clave igual a la anterior"},
    {1521, TipoLog::Advertencia,
     "En el proceso de cambio de clave el usuario %1 ingreso una clave utilizada anteriormente"},
    {1522, TipoLog::Informacion, "En el proceso de cambio de clave el usuario %1 cambio la clave satisfactoriamente"},
    {1523, TipoLog::Advertencia,
     "En el proceso de cambio de clave el usuario %1 cancelo el proceso y el sistema se cerro"},
};

// The caller's type counts for code 0 alone. An unlisted code keeps its number but becomes a
// warning with a fixed text, and as that text has no "%1", whatever the caller passed is dropped.
Evento eventoDe(int codigo, TipoLog tipoLibre) {
    if (codigo == 0) {
        return {0, tipoLibre, "%1"};
    }
    const auto evento = std::ranges::find(kEventos, codigo, &Evento::codigo);
    return evento == std::end(kEventos) ? Evento{codigo, TipoLog::Advertencia, "Evento no registrado en el sistema"}
                                        : *evento;
}

/// Whether an error's row was written, and the time that its insert had, which its kept copy takes.
struct Intento {
    bool escrita = false;
    // Empty when no connection was had, so no insert was tried.
    std::optional<QDateTime> hora;
};

/// Only a lost connection is dealt with here: the row is kept at its time, and the program ends.
Intento escribirError(Contexto& ctx, const Error& error) {
    std::optional<db::Connection> conexion = ConexionLOG(ctx);
    // With neither a row nor a time, the caller keeps the error without a time and shows it.
    if (!conexion) {
        return {};
    }
    // Taken before the insert, outside the try, so that the kept copy can carry the same time if
    // the insert fails.
    const QDateTime hora = HoraDeFila(ctx, *conexion);
    const db::Sql fila = FilaDeError(ctx, error, hora);
    try {
        // An insert that reports no rows counts as not written, just like one that throws, and the
        // caller then keeps the error locally.
        if (conexion->execute(fila) > 0) {
            ctx.enviosEnCurso.alTomarUnaFila(fila);
            return {true, hora};
        }
    } catch (const Error& fallo) {
        // Other failures are swallowed on purpose: the false result below makes WriteLogError keep
        // and show the original error, not this one.
        if (fallo.number == Error::kLostConnection) {
            // Must come before the closing, which would otherwise end the program with the error
            // recorded nowhere.
            GuardarErrorLocal(ctx, error, hora);
            CerrarSinConexion(ctx);
        }
    }
    return {false, hora};
}

} // namespace

void WriteLogEvento(Contexto& ctx, int codigo, const QString& origen, const QString& texto, TipoLog tipo) {
    const Evento evento = eventoDe(codigo, tipo);
    // Code 1480 with the text "ANA" gives "Clave de acceso del usuario ANA ha sido cambiada
    // satisfactoriamente". For code 0 the template is "%1" alone, so the result is the caller's
    // text.
    const QString suceso = QString(evento.texto).replace("%1", texto);
    // An event that the central log cannot take waits in the local one, like an error, for the next start: at the
    // time that its insert had, once it had one.
    std::optional<QDateTime> hora;
    // Captures by reference, so it reads the time as it stands when called: empty if the
    // connection fails, the insert's own time if the insert does. Capturing by value would leave
    // it empty in both cases.
    const auto guardar = [&] { WriteLogLocal(ctx, codigo, suceso, origen, evento.tipo, hora); };
    std::optional<db::Connection> conexion = ConexionLOG(ctx, guardar);
    if (!conexion) {
        return;
    }
    // Must be set before the insert is tried, as the handler below keeps the row with it.
    hora = HoraDeFila(ctx, *conexion);
    const db::Sql fila = FilaDeLog(ctx, evento.tipo, origen, codigo, suceso, *hora);
    try {
        conexion->execute(fila);
    } catch (const Error& error) {
        // Comes first, so that the row is kept whichever way the handler then leaves.
        guardar();
        // This text marks an event whose failure ends here: the row is kept, but nothing is noted
        // or shown.
        if (texto == "Salir") {
            return;
        }
        // A copy, because the caught error is const and its origin has to name this method.
        Error fallo = error;
        fallo.origin = "WriteLogEvento";
        // WriteLogError records the lost connection as an error of its own and decides how the
        // program closes. It does not call back here, so the two cannot loop.
        if (fallo.number == Error::kLostConnection) {
            WriteLogError(ctx, fallo);
            return;
        }
        // The box names the event whose row waits in the desk, not just the system's words. Like the box of what a
        // record got, it is read before its window goes and before a notice's box.
        AnotarError(ctx, fallo);
        ctx.desktop.showBox(
            {AvisoDeEventoRechazado(suceso, fallo), "Log central", ui::Icon::Warning, ui::Buttons::Ok, true});
        return;
    }
    // Reached only when the insert did not throw, so a row that failed is not reported as taken.
    ctx.enviosEnCurso.alTomarUnaFila(fila);
}

// Setting mostrar to false silences the box only for an error that was written centrally. One that
// was not written is kept locally and shown regardless.
void WriteLogError(Contexto& ctx, const Error& error, bool mostrar) {
    const Intento intento = escribirError(ctx, error);
    if (!intento.escrita) {
        // Uses the time of the failed insert when there was one, so that the local copy and the
        // central row it may have left agree.
        WriteLogLocal(ctx, error.number, error.description, error.origin, intento.hora);
        MostrarErrorDeSistema(ctx, error);
    } else if (mostrar && error.number == Error::kLostConnection) {
        // The row was written through the log's connection, yet the error itself says that a
        // connection was lost, so the desk closes with a message.
        CerrarSinConexion(ctx, "No hay conexión con la base de datos. Contacte con el Administrador del sistema");
    } else if (mostrar && error.number != Error::kAddressInUse) {
        // An address in use is logged but not shown.
        MostrarErrorDeSistema(ctx, error);
    }
}

// The desktop's attempt traps whatever is thrown inside, under this method's name. Without the
// main window or a connection, the line is dropped.
void LogEventos(Contexto& ctx, const QString& texto) {
    ctx.desktop.attempt("LogEventos", [&] {
        const std::shared_ptr<ui::Window> principal = ctx.desktop.find(ventanas::FrmZANTOMenu);
        std::optional<db::Connection> conexion = ConexionLOG(ctx);
        if (!principal || !conexion) {
            return;
        }
        auto& blog = principal->control<ui::TextArea>("blog");
        const db::Recordset ahora = conexion->query("select sysdate from dual");
        // The new line goes before the old text, so the latest is on top. If the query gives no
        // row, the message replaces the whole content of the box, earlier lines included.
        blog.setText(ahora.empty()
                         ? "¡¡ Error !! No hay conexion con la base de datos"
                         : formatDateTime(ahora.first()[1].dateTime()) + " : " + texto + "\r\n" + blog.text());
    });
}

} // namespace kob
