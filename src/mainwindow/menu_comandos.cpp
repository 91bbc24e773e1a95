// What each item of the menu does.

#include "core/procesos.h"
#include "mainwindow/aperturas.h"
#include "mainwindow/menu.h"
#include "mainwindow/ventanas_abiertas.h"
#include "platform/desk/opener.h"

namespace kob {
namespace {

// Ties a menu key to the window it opens and the line logged on opening. Two keys may share a
// window: Traslado and Consulta both name FrmZanto520000, so while it is open neither of them logs
// or opens anything.
struct Pantalla {
    const char* clave;
    const char* ventana;
    const char* linea;
};

/// The items that only open a window.
constexpr Pantalla kPantallas[] = {
    {"Ofertas", ventanas::FrmZANTO101000, "Ingreso a pantalla de pizarra de ofertas"},
    {"Proximas_Subasta", ventanas::FrmZanto210000, "Ingreso a pantalla de próximas a subasta"},
    {"Particiones_Pujas", ventanas::FrmZanto230000, "Ingreso a pantalla de Particiones y Pujas"},
    {"Ingreso", ventanas::FrmZanto130000, "Ingreso a pantalla de ingreso de ofertas"},
    {"Traslado", ventanas::FrmZanto520000, "Ingreso a pantalla de Traslado de Ofertas"},
    {"Consulta", ventanas::FrmZanto520000, "Ingreso a pantalla de consulta de ofertas previas"},
    {"Informacion_Cliente", ventanas::frmZANTO610000b, "Ingreso a pantalla de información auxiliar de clientes"},
    {"Cambio_Clave", ventanas::FrmZANTO632000, "Ingreso a cambio de clave"},
    {"Acerca_Kob", ventanas::frmAcerca, "Ingreso a Información KOB"},
};

// Logs before opening, and only when the window is not loaded yet, so choosing an open window
// leaves no trace from here. An empty line opens silently: abrirTodas relies on this, and so does
// Cerradas, whose line the command table has already logged.
void abrirSiFalta(Contexto& ctx, const QString& ventana, const QString& linea = {}) {
    if (!ctx.desktop.IsLoaded(ventana)) {
        if (!linea.isEmpty()) {
            LogEventos(ctx, linea);
        }
        AbrirVentana(ctx, ventana);
    }
}

QString nombreDelMercado(bool primario) {
    return primario ? "primario" : "secundario";
}

} // namespace

// Looks the key up in both tables without stopping at a match. No key stands in both, so a click
// runs one action at most; a key added to the two would run twice. An unknown key does nothing.
// Keys must be spelled as in the menu's own table, since text is all that links them.
void FrmZANTOMenu::SmartMenuBar_ClickOpcion(const QString& clave) {
    // Built at each click, because the actions capture this window and the line of Salida depends
    // on the market in force.
    const struct {
        const char* clave;
        const char* linea;
        ui::Handler accion;
    } comandos[] = {
        {"Cerradas", "Ingreso a pantalla de cerradas", [this] { abrirSiFalta(ctx, ventanas::FrmZanto250000); }},
        {"Abrir_Todas", "Ejecución de Abrir Todas", [this] { abrirTodas(); }},
        {"Cerrar_Todas", "Ejecución de Cerrar Todas", [this] { avisos::CerrarPizarras(ctx); }},
        {"Actualizar_Todas", "Ejecución de Actualizar Todas", [this] { actualizarTodas(); }},
        {"Actualizar_Estado", "Ejecución de Actualizar Estado", [this] { EstadoSesion(); }},
        {"Precios_Convenidos_Primario", nullptr, [this] { abrirPreciosConvenidos(true); }},
        {"Consulta_Precios_Convenidos_Primario", nullptr, [this] { abrirPreciosConvenidos(true); }},
        {"Precios_Convenidos_Secundario", nullptr, [this] { abrirPreciosConvenidos(false); }},
        {"Consulta_Precios_Convenidos_Secundario", nullptr, [this] { abrirPreciosConvenidos(false); }},
        {"Cruces_Primario", nullptr, [this] { abrirCruce(true); }},
        {"Cruces_Secundario", nullptr, [this] { abrirCruce(false); }},
        {"Ayuda_Contenido", "Llamado a ayuda de KOB", [this] { abrirAyuda(); }},
        {"Salida", ctx.mercado.esReportos() ? "Salida de Mercado de Reportos" : "Salida de Mercado Primario-Secundario",
         [this] { unload(); }},
    };
    for (const Pantalla& pantalla : kPantallas) {
        if (clave == pantalla.clave) {
            abrirSiFalta(ctx, pantalla.ventana, pantalla.linea);
        }
    }
    for (const auto& comando : comandos) {
        if (clave == comando.clave) {
            // A null line leaves logging to the action, which may still refuse:
            // abrirPreciosConvenidos logs only once it is about to open its window.
            if (comando.linea) {
                LogEventos(ctx, comando.linea);
            }
            comando.accion();
        }
    }
}

// Both markets share one window, so while it is open for the primary market a request for the
// secondary one changes nothing. Only the value "N" refuses; anything else lets the request
// through.
void FrmZANTOMenu::abrirPreciosConvenidos(bool primario) {
    if ((primario ? ctx.parametros.gParPP : ctx.parametros.gParSP) == "N") {
        tell("No opera modalidad precios convenidos en mercado " + nombreDelMercado(primario), {}, ui::Icon::Warning);
    } else if (!ctx.desktop.IsLoaded(ventanas::FrmZanto270000)) {
        LogEventos(ctx, primario ? "Ingreso a pantalla de Precios Convenidos Primario"
                                 : "Ingreso a pantalla de Precios Convenidos Secundario");
        // Set before opening, since AbrirVentana is given only the window's name and not the
        // market.
        ctx.apertura.gMercadoPC = primario ? "p" : "s";
        AbrirVentana(ctx, ventanas::FrmZanto270000);
    }
}

// The checks run in order and the first that fails is the only one told: modality, session,
// guarantee, and last whether the window is open. The session state is the copy that leerSesiones
// last stored, not a new reading, and only "A" passes, so a stopped session ("D") refuses too.
// Each market has its own window here, so both can be open at once.
void FrmZANTOMenu::abrirCruce(bool primario) {
    const char* ventana = primario ? ventanas::FrmZANTO110100 : ventanas::FrmZANTO110200;
    if ((primario ? ctx.parametros.gParPC : ctx.parametros.gParSC) == "N") {
        tell("No opera modalidad cruces en mercado " + nombreDelMercado(primario), {}, ui::Icon::Warning);
    } else if ((primario ? ctx.mercado.gEstadoSesionP : ctx.mercado.gEstadoSesionS) != "A") {
        tell("La sesión del mercado " + nombreDelMercado(primario) + " no esta activa ...Verifique");
    } else if (ctx.usuario.gOpeGar == "N") {
        tell("Garantía para operar vencida");
    } else if (!ctx.desktop.IsLoaded(ventana)) {
        ctx.apertura.gPantallaOrigen = primario ? "Menu1" : "Menu2";
        ctx.apertura.gModoIngreso = "I";
        AbrirVentana(ctx, ventana);
    }
}

// Opens three boards and leaves Cerradas out, although actualizarTodas and CerrarPizarras do
// include it.
void FrmZANTOMenu::abrirTodas() {
    for (const char* ventana : {ventanas::FrmZANTO101000, ventanas::FrmZanto210000, ventanas::FrmZanto230000}) {
        abrirSiFalta(ctx, ventana);
    }
    // Looked up again because the window may not have opened. One that was already open is shown
    // as well.
    if (const auto subastas = ctx.desktop.find(ventanas::FrmZanto230000)) {
        subastas->show();
    }
}

void FrmZANTOMenu::actualizarTodas() {
    for (const char* nombre :
         {ventanas::FrmZANTO101000, ventanas::FrmZanto210000, ventanas::FrmZanto230000, ventanas::FrmZanto250000}) {
        // The shared pointer keeps the window object alive until Actualizar returns, even if the
        // window is closed meanwhile.
        if (const std::shared_ptr<Ventana> ventana = BuscarVentana(ctx, nombre)) {
            ventana->Actualizar();
        }
    }
}

// The .chm file wins when it exists; the .pdf is considered only in its absence.
void FrmZANTOMenu::abrirAyuda() {
    // Inside this method the name hides the member avisar, which shows a notice through the
    // desktop and does not log it.
    const auto avisar = [this](const QString& texto) {
        LogEventos(ctx, texto);
        tell(texto, "Atención", ui::Icon::Warning);
    };
    const QString ayuda = ctx.desk.programFolder + "/kob2";
    if (ExisteArchivo(ayuda + ".chm")) {
        desk::openWithDesktop(ayuda + ".chm");
    } else if (!ExisteArchivo(ayuda + ".pdf")) {
        avisar("Archivo de ayuda no encontrado.");
    } else if (!desk::openWithDesktop(ayuda + ".pdf")) {
        avisar("No se encontro programa para leer PDF");
    }
}

} // namespace kob
