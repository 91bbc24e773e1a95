/*
 * Clears the desk of rival programs and then loads from the database what the rest of the start-up
 * runs on. AsegurarCopiaUnica walks the table of rivals; CargarConfiguracion opens gConexion,
 * checks the version, fills ctx.config and closes the connection again. Neither reports a result:
 * a check that fails ends the program through Abortar or endAtOnce, so the code after a check may
 * count on it having held. A missing port or interval is milder: it is replaced by a default and
 * logged.
 */
#include "startup/arranque.h"

#include <QCoreApplication>

#include "core/log.h"
#include "platform/desk/presence.h"
#include "platform/desk/processes.h"

namespace kob {
namespace {

/// A program that cannot share the desk with this one.
struct Rival {
    QString programa;
    QStringList titulos;
    QString aviso; ///< Said before giving way to it.
    QString nombreConocido;
    /// Another copy of this program, which may be making sure of this one at the same time.
    bool copia = false;
};

// The titles are compared whole and exactly, leading blank included, so a window whose caption
// changes has to be changed here too: the first title is the caption of frmLogin, the third that
// of FrmZANTO800000. An empty aviso means giving way without a word.
const Rival kRivales[] = {
    {"KOB2.exe",
     {"Login - Módulo Operativo", "KOB - Mernivo (Mercado de Reporto)", "Cambio de clave de acceso", "Atención",
      "KOB - Mernivo (Mercado Primario-Secundario)", " Mernivo", "Mernivo"},
     {},
     "KOB.exe",
     true},
    {"KOB2ADM.exe",
     {"Login - Módulo Administrativo", "KOB - Mernivo (módulo administrativo)", "Cambio de clave de acceso",
      "Atención"},
     "El módulo administrativo se encuentra en ejecución",
     "KOBADM.exe"},
};

void cederOTerminar(Contexto& ctx, const Rival& rival) {
    std::vector<int> procesos = desk::processesOf(ctx.desk.folder, rival.programa);
    // This process may be in the list itself, and has to leave it before the last test below,
    // which could otherwise pick it as the one to end.
    std::erase(procesos, QCoreApplication::applicationPid());
    // Of the copies, only one that started before this one is this one's rival. One started since is making sure of
    // this one in turn: it gives way to this one's window, or ends this one when it finds none, so that of two started
    // at once one goes on.
    if (rival.copia) {
        std::erase_if(procesos, [](int proceso) { return !desk::startedBeforeThis(proceso); });
    }

    // A process that matches several titles is entered once for each, so that each of those
    // windows is raised. When nothing matches, the rival is taken to be running without a usable
    // window.
    std::vector<std::pair<int, QString>> ventanas;
    for (const int proceso : procesos) {
        const QStringList abiertas = desk::Presence::captionsOf(ctx.desk.folder, proceso);
        for (const QString& titulo : rival.titulos) {
            if (abiertas.contains(titulo)) {
                ventanas.emplace_back(proceso, titulo);
            }
        }
    }
    if (!ventanas.empty()) {
        if (!rival.aviso.isEmpty()) {
            ctx.desktop.showBox({rival.aviso, "Atención", ui::Icon::Warning});
        }
        for (const auto& [proceso, titulo] : ventanas) {
            desk::Presence::raise(proceso, titulo);
        }
        // Giving way is a success, not an error. endAtOnce does not come back, so the block below
        // is reached only when no window was found.
        ctx.desktop.endAtOnce(EXIT_SUCCESS);
    }
    // The one found here, and no other: a copy started since is not ended.
    if (!procesos.empty() && !desk::endProcess(procesos.front())) {
        Abortar(ctx, "El sistema ya esta en ejecución pero no funciona porque el proceso esta bloqueado, elimine del "
                     "administrador de tareas de windows el archivo " +
                         rival.nombreConocido);
    }
}

void comprobarVersion(Contexto& ctx, const QString& origen) {
    const std::optional<db::Row> activa =
        ctx.gConexion.fila("SELECT ttr_versio FROM ttr_version WHERE ttr_aplica='OPE' AND ttr_estado='A'");
    if (!activa) {
        WriteLogEvento(ctx, 16, origen);
        Abortar(ctx,
                "El sistema no ha encontrado la validación de la versión activa, por favor contacte con el "
                "administrador. El sistema se cerrara.",
                " ¡¡¡  A T E N C I O N  !!!");
    }
    // The texts must be equal, so a newer copy is turned away just as an older one is: with 2.1
    // active, both 2.0 and 2.2 stop here.
    if (const QString version = (*activa)["ttr_versio"].text(); version != VersionNumber()) {
        WriteLogEvento(ctx, 21, origen);
        Abortar(ctx, "La versión de su copia del KOB es la " + VersionNumber() +
                         " y actualmente se esta utilizando la " + version +
                         ".\r\nContacte al administrador del sistema para actualizar su copia del KOB.");
    }
}

void leerPuertos(Contexto& ctx, const db::Row& servidor, const QString& origen) {
    Configuracion& config = ctx.config;
    config.gPuertoChequeo = static_cast<int>(Nvl(servidor["ttr_puerto"], 52125).integer());
    if (servidor["ttr_puerto"].isNull()) {
        WriteLogEvento(ctx, 26, origen);
    }
    // The order must follow the column numbers, because numero picks both the target and the
    // column. Each port falls back on its own: with only ttr_port_1 null, gPuerto1 becomes 52120 +
    // 1 = 52121 and one warning is written.
    int* const puertos[] = {&config.gPuerto0, &config.gPuerto1, &config.gPuerto2};
    for (int numero = 0; numero < std::ssize(puertos); ++numero) {
        const Value puerto = servidor[QString("ttr_port_%1").arg(numero)];
        *puertos[numero] = static_cast<int>(Nvl(puerto, 52120 + numero).integer());
        if (puerto.isNull()) {
            WriteLogEvento(ctx, 0, origen,
                           QString("El puerto Port_%1 no encontrado. El sistema tomará puerto por defecto %2")
                               .arg(numero)
                               .arg(*puertos[numero]),
                           TipoLog::Advertencia);
        }
    }
}

void leerTiempoDeChequeo(Contexto& ctx, const Value& tiempo, const QString& origen) {
    constexpr qint64 kMinimo = 1000;
    constexpr qint64 kMaximo = 60000;
    // Null counts as the minimum, so the event has to be chosen from tiempo first: null gives 1000
    // and event 23, 500 gives 1000 and event 24, 90000 gives 60000 and event 25, while 5000 is
    // kept and logs nothing. The clamp comes before the cast, so that a value too large for int is
    // cut to the range.
    const qint64 pedido = Nvl(tiempo, kMinimo).integer();
    ctx.config.gTiempoChequeo = static_cast<int>(std::clamp(pedido, kMinimo, kMaximo));
    if (const int evento = tiempo.isNull() ? 23 : pedido < kMinimo ? 24 : pedido > kMaximo ? 25 : 0) {
        WriteLogEvento(ctx, evento, origen);
    }
}

void leerServidor(Contexto& ctx, const QString& origen) {
    const std::optional<db::Row> servidor = ctx.gConexion.fila(
        "SELECT ttr_numeip,ttr_puerto,ttr_tiempo,ttr_port_0,ttr_port_1,ttr_port_2 FROM ttr_ip_server");
    // A row without an address is as useless as no row. The ports and the interval have defaults
    // to fall back on, the address has none.
    if (!servidor || (*servidor)["ttr_numeip"].isNull()) {
        WriteLogEvento(ctx, 22, origen);
        Abortar(ctx, "La dirección IP del servidor no ha sido encontrado... contacte con el administrador");
    }
    ctx.config.gIpServidor = (*servidor)["ttr_numeip"].text();
    leerPuertos(ctx, *servidor, origen);
    leerTiempoDeChequeo(ctx, (*servidor)["ttr_tiempo"], origen);
}

} // namespace

void AsegurarCopiaUnica(Contexto& ctx) {
    for (const Rival& rival : kRivales) {
        cederOTerminar(ctx, rival);
    }
}

void CargarConfiguracion(Contexto& ctx, const QString& origen) {
    Abrir_Conexion_ini(ctx);
    // Anything but "N" after Abrir_Conexion_ini ends the program, with no box from this function.
    if (ctx.gError != "N") {
        ctx.desktop.endAtOnce(EXIT_FAILURE);
    }
    ctx.config.gUsuarioBD = kUsuarioBD;
    ctx.config.gClaveBD = ClaveAdmin(ctx);
    ctx.gConexion.abrir();
    comprobarVersion(ctx, origen);
    leerServidor(ctx, origen);
    ctx.gConexion.cerrar();
}

void Abortar(Contexto& ctx, const QString& motivo, const QString& titulo) {
    ctx.desktop.showBox({motivo, titulo, ui::Icon::Critical});
    ctx.desktop.endAtOnce(EXIT_FAILURE);
}

} // namespace kob
