/*
 * Lets the signed-in user pick a market, and stays loaded but hidden while the main window is
 * open. entrar reports the entry to the dealing server, hides this window and opens FrmZANTOMenu,
 * whose alSalir leads back through volver. gEnviarSalida is true while closing this window has to
 * report the exit, and false once the menu takes over. The clock is read from the database on
 * activation and then counted on by Timer1.
 */
#include "startup/seleccion_de_mercado.h"

#include <QScopeGuard>

#include "core/envio.h"
#include "mainwindow/aviso.h"
#include "mainwindow/ilustraciones.h"
#include "mainwindow/menu.h"
#include "mainwindow/reloj.h"
#include "platform/base/format.h"

namespace kob {
namespace {

const QString kOrigen = "KOB - Selección de Mercado";

/// The refusal's message, or nothing when the dealing server accepts.
std::optional<QString> informar(Contexto& ctx, OperacionSesion operacion, const QString& accion) {
    return withOrigin(kOrigen, [&] { return AnotarRespuesta(ctx, kOrigen, accion, EnviarSesion(ctx, operacion)); });
}

} // namespace

frmMercado::frmMercado(Contexto& ctx) : Ventana(ctx, {ventanas::frmMercado, "Mernivo", 7065, 4305}) {
    ilustraciones::ponerTitulo(*this, "Selección de Mercado", 480, 390);
    ilustraciones::ponerFondo(*this);
    for (ui::Button* boton : {&ButtonMac1, &ButtonMac2, &ButtonMac3}) {
        ilustraciones::vestir(*boton, 12);
    }
    constexpr ui::Color kRojoSobreOscuro = 0x808CFF;
    lblFecha.setForeColor(kRojoSobreOscuro);
    lblHora.setForeColor(kRojoSobreOscuro);

    ButtonMac1.onClick = [this] { entrar("O", "Mercado Primario-Secundario"); };
    ButtonMac2.onClick = [this] { entrarAReportos(); };
    ButtonMac3.onClick = [this] { salir(); };
    // this->ctx is the member: plain ctx would name the constructor's parameter, which the lambda
    // does not capture. A tick adds a minute to the last time and drops the seconds, so 10:15:40
    // is followed by 10:16 and 10:17; after 23:59 QTime wraps to 00:00.
    Timer1.onTick = [this] { mostrarHora(SinSegundos(this->ctx.mercado.gHoraServidor.addMSecs(kMinuto)), kMinuto); };
}

void frmMercado::onLoad() {
    ctx.mercado.gEnviarSalida = true;
    TomarAvisos(ctx, *this, kOrigen, {}, kAplicacionCerradaEnElSelector);
}

void frmMercado::onActivate() {
    withOrigin("EstadoSesion", [this] { EstadoSesion(); });
}

bool frmMercado::onKey(const ui::Key& tecla) {
    if (tecla != Qt::Key_Up && tecla != Qt::Key_Down) {
        return false;
    }
    sendTab(tecla == Qt::Key_Up ? ui::Direction::Backward : ui::Direction::Forward);
    return true;
}

void frmMercado::entrarAReportos() {
    if (ctx.usuario.gTipoOperacion == "L") {
        entrar("R", "Mercado de Reporto");
    } else {
        tell("Acceso a Mercado de Reportos no aplica para Operadores Remotos", "Atención", ui::Icon::Warning);
    }
}

void frmMercado::entrar(const QString& mercado, const QString& nombre) {
    ctx.mercado.gMercado = mercado;
    ctx.mercado.gNomMercado = nombre;
    // From the moment the entry record leaves, what comes with it waits for the main window, also under this window's
    // boxes, but for the close and the block. Should the entry not take place, it is this window's after all.
    ctx.avisos.leaveForTheNext(*this, [](const QString& datagrama) { return !TerminaElPrograma(datagrama); });
    const auto devolver = qScopeGuard([this] { ctx.avisos.leaveForTheNext(*this); });
    if (const auto negativa = informar(ctx, OperacionSesion::IngresoAlMercado, "Ingreso al " + nombre)) {
        // Not left to the guard, which runs only after the box of tell has closed. The guard is
        // there for an entry broken off by an exception.
        ctx.avisos.leaveForTheNext(*this);
        return tell(*negativa);
    }
    // mostrarHora starts it again when EstadoSesion next reads the time.
    Timer1.stop();
    ctx.mercado.gSubastaActiva = false;
    ctx.mercado.gEnviarSalida = false;
    // Hidden, not unloaded: alSalir keeps a pointer to this window, and onUnload would close
    // gConexionLogin.
    hide();
    const std::shared_ptr<FrmZANTOMenu> menu = ctx.desktop.load<FrmZANTOMenu>(ctx);
    menu->alSalir = [this] { volver(); };
    menu->show();
}

/// Not before what the leave brought has been served here: the administrator's close ends the program unseen.
void frmMercado::volver() {
    ctx.avisos.whenServed(*this, [this] {
        show();
        ctx.mercado.gEnviarSalida = true;
    });
}

void frmMercado::salir() {
    ctx.mercado.gMercado.clear();
    ctx.mercado.gEnviarSalida = true;
    unload();
}

bool frmMercado::onUnload() {
    ctx.gConexionLogin.cerrar();
    if (ctx.mercado.gEnviarSalida && !ctx.despedido) {
        // The answer is not used, so a refusal by the server does not keep the window open.
        informar(ctx, OperacionSesion::SalidaDelPrograma, "Salida del sistema");
    }
    return true;
}

void frmMercado::EstadoSesion() {
    conexion.abrir("ConecEstadoSesion");
    if (const std::optional<db::Row> ahora = SelectHoraServer(conexion)) {
        ctx.mercado.gFechaServidor = (*ahora)["fechaServidor"].date().value();
        lblFecha.setText("Fecha : " + formatDate(ctx.mercado.gFechaServidor));
        // The time read may lie anywhere within a minute, so the first wait comes from
        // EsperaDesde; the later ones are kMinuto. Without a row, labels and timer stay as they
        // were.
        mostrarHora(HoraDe(*ahora), EsperaDesde(HoraDe(*ahora)));
    }
    conexion.cerrar();
}

void frmMercado::mostrarHora(QTime hora, int espera) {
    ctx.mercado.gHoraServidor = hora;
    lblHora.setText("Hora : " + formatTime(hora, "hh:mm"));
    Timer1.start(espera);
}

} // namespace kob
