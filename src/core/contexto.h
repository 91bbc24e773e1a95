#pragma once

#include "core/colores.h"
#include "core/conexion.h"
#include "core/estado.h"
#include "core/parametros.h"
#include "core/store/envios_en_curso.h"
#include "core/store/reloj_del_servidor.h"
#include "platform/desk/desk.h"
#include "platform/link/dealing_library.h"
#include "platform/link/listener.h"
#include "platform/ui/desktop.h"

namespace kob {

class ComandoDeEnvio;

/// Everything that one running terminal has. Every window is given it; there are no globals.
struct Contexto {
    Contexto(ui::Host& host, desk::Desk desk);
    Contexto(const Contexto&) = delete;

    desk::Desk desk;
    link::DealingLibrary enlace;

    QString gError = "N"; ///< "S" stops the start-up and the sign-in.
    /// Set as the administrator's close or a block ends the program: the exchange has freed the desk's seat, so no
    /// window that goes reports its leaving.
    bool despedido = false;
    /// While a command sends, and until the dealer's next key after it: what the box that ends the program on a lost
    /// database says first.
    LoQueObtuvoElRegistro loQueObtuvoElRegistro;
    /// The outermost command that sends, while one runs: those opened inside it join it.
    ComandoDeEnvio* comandoDeEnvio = nullptr;
    Configuracion config;
    Usuario usuario;
    Mercado mercado;
    Parametros parametros;
    Colores colores;
    Apertura apertura;
    OfertaEntregada oferta;
    Seleccion seleccion;
    EnviosEnCurso enviosEnCurso{*this}; ///< The records whose fate is not known: see `EnviosEnDuda`.
    RelojDelServidor relojDelServidor;  ///< What the desk last read of the server's clock.
    /// Keeps a connection's error in the desk's store for the next start, as a lost connection does before its box.
    /// The store sits above the connections, so it is handed down to them here rather than called from below.
    std::function<void(const Error& error, const QString& origen)> guardarErrorDeConexion;

    db::Database baseDeDatos;
    Conexion gConexion{*this};      ///< Start-up and sign-in.
    Conexion gConexionLogin{*this}; ///< From the sign-in on; the calendar uses it.
    /// The desk's notification port, bound by the splash and freed as the program ends. The window that listens takes
    /// it over as it opens, and gives it back as it closes.
    link::Listener avisos;

    ui::Desktop desktop; ///< Last, so that the windows go before what they use.
};

/// Resets the session's flags for a sign-in attempt by that user.
void Variables(Contexto& ctx, const QString& usuario);

QString VersionNumber();

} // namespace kob
