#pragma once

#include <optional>

#include "core/contexto.h"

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

/// What the user is told, wherever the dealer is, when the administrator closes the desks.
inline const QString kAplicacionCerrada = "La Aplicacion se cerrara por el Administrador";
/// The chooser's own log row of that close, in its own spelling.
inline const QString kAplicacionCerradaEnElSelector = "La Aplicación se cerrara por el Administrador";
/// And when the administrator blocks the operator who is signed in.
inline const QString kUsuarioBloqueado = "El Usuario ha sido bloqueado por el Administrador";
/// Said by whoever finds the notification port taken.
inline const QString kPuertoOcupado = "Existe una Aplicación Activa ...Verifique";

/// The kind of a notification that only has windows read again, whatever its mode: the offers, the coming auctions,
/// the parameters and the agreed or previous offers. One of them that waits stands for any later one of its type.
std::optional<int> SoloRefresca(const QString& datagrama);
/// The administrator's close and a block, which are served before any other notification that waits.
bool TerminaElPrograma(const QString& datagrama);

/// Binds the desk's notification port, once for the whole run. A port in use is `Error::kAddressInUse`.
void OcuparPuertoDeAvisos(Contexto& ctx);

/// The window takes the desk's notification port over until it unloads, and serves there the notices that end the
/// program, also under any box: the administrator's close, and a block of an operator. It hands the others to
/// `atender`, when there is one. Their log row names `origen`, or else the window's caption, and that of the close says
/// `filaDeCierre`.
void TomarAvisos(Contexto& ctx, ui::Window& ventana, const QString& origen = {},
                 std::function<void(const DatagramaAviso&)> atender = {},
                 const QString& filaDeCierre = kAplicacionCerrada);

/// The end of the program by the administrator's close or a block, from whichever window heard it: its log row, its
/// box, and then every window goes, without a word to the exchange, which has freed the desk's seat already. The row
/// says `fila`, by default the box's words.
void TerminarPorAviso(Contexto& ctx, const QString& origen, const QString& motivo, const QString& fila = {});

} // namespace kob
