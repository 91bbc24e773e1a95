#pragma once

#include <optional>

#include "core/contexto.h"
#include "platform/link/datagram_socket.h"

namespace kob {

enum class TipoAviso {
    Ofertas = 1,
    ProximasASubasta = 2,
    Parametros = 5,
    ConvenidosOPrevias = 7,
    UsuarioBloqueado = 8,
    AplicacionCerrada = 9,
    SesionIniciada = 12,
    SesionFinalizada = 13,
    SesionDetenida = 14,
    SesionReanudada = 15,
    DuracionCambiada = 16,
    DiaCerrado = 17,
};

/// The session that a notification is about.
enum class ModoAviso { Ninguno, Primario, Secundario, PrimeraDeReportos, SegundaDeReportos };

/// A notification of the dealing server: two digits of type, and perhaps one of mode.
struct DatagramaAviso {
    /// Nothing unless the text is digits, with or without blanks around them.
    static std::optional<DatagramaAviso> leer(const QString& texto);

    TipoAviso tipo;
    ModoAviso modo;
};

/// What the user is told, at the main window or at the market chooser, when the administrator closes the desks.
inline const QString kAplicacionCerrada = "La Aplicacion se cerrara por el Administrador";
/// Said by whoever finds the notification port taken.
inline const QString kPuertoOcupado = "Existe una Aplicación Activa ...Verifique";

/// Binds the notification port. False, once logged and told, when another program holds it.
bool EscucharAvisos(Contexto& ctx, link::DatagramSocket& socket, const QString& origen);

} // namespace kob
