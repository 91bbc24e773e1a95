// The main window's life: its load, its layout and its leave.

#include "mainwindow/menu.h"

#include "core/envio.h"
#include "mainwindow/ilustraciones.h"
#include "mainwindow/ventanas_abiertas.h"

namespace kob {
namespace {

constexpr int kAnchoMinimo = 12404;
constexpr int kAltoMinimo = 2340;

void crearBarraDeSesion(ui::StatusBar& barra, const QString& sesion) {
    barra.addPanel("Sesion", sesion, 100, {.bold = true});
    barra.addPanel("Estado", "Estado de Sesión:", 130);
    barra.addPanel("Duracion", "Duración:", 110);
    barra.addPanel("Inicio", "Hora inicio :", 108);
    barra.addPanel("Transcurrido", "Tiempo transcurrido :", 0);
    barra.addSpacer();
    barra.hidePanel("Inicio");
    barra.setVisible(false);
    ilustraciones::ponerImagenesDeEstado(barra);
}

} // namespace

FrmZANTOMenu::FrmZANTOMenu(Contexto& ctx)
    : Ventana(ctx, {ventanas::FrmZANTOMenu, "KOB - Mernivo", kAnchoMinimo, kAltoMinimo, ui::Border::Sizable}) {
    crearMenu();
    crearBarras();
    blog.setFont({.points = 9.75, .fixedWidth = true});
    blog.setAccessibleName("Eventos");

    SmartMenuBar.onChoose = [this](const QString& clave) { SmartMenuBar_ClickOpcion(clave); };
    Timer1.onTick = [this] { Timer1_Timer(); };
}

void FrmZANTOMenu::crearBarras() {
    crearBarraDeSesion(SmartPrimario, "PRIMARIO");
    crearBarraDeSesion(SmartSecundario, "SECUNDARIO");
    SmartReportos.addPanel("Titulo", "E S T A D O S   D E   S E S I Ó N", 190);
    crearBarraDeSesion(SmartReportos, "REPORTOS");

    for (const char* panel : {"Usuario", "Casa", "Mercado"}) {
        SmartStatusBar.addPanel(panel, {}, 0);
    }
    SmartStatusBar.hidePanel("Mercado");
    SmartStatusBar.addSpacer();
    SmartStatusBar.addPanel("Version", {}, 0);
    SmartStatusBar.addPanel("Fecha", {}, 64);
    SmartStatusBar.addPanel("Servidor", " Hora Servidor: ", 0);
}

void FrmZANTOMenu::onLoad() {
    resize(ui::screenPlace().width, kAltoMinimo);
    // The port is taken over before the sessions, the parameters and the day's close are read, so that what changes
    // them after the reading is heard. What waits, such as what came with the entry record, is served after the
    // reading. The handler refreshes the boards, the detail and the previous offers too.
    TomarAvisos(ctx, *this, {}, [this](const DatagramaAviso& aviso) { socket_DataArrival(aviso); });
    FechaServidor();
    EstadoSesion();
    LoadParametros(ctx, ctx.mercado.gMercado);
    LoadColores(ctx, ctx.mercado.gMercado);
    ctx.desktop.attempt("Configuración de Menú", [this] { ConfiguracionMenu(); });
    EnMercado = true;
    HoraServidor();
    LogEventos(ctx,
               ctx.mercado.esReportos() ? "Ingreso a Mercado de Reportos" : "Ingreso a Mercado Primario-Secundario");
}

void FrmZANTOMenu::onActivate() {
    if (ctx.gError == "S") {
        alSalir = {};
        unload();
        ctx.desktop.endAtOnce(EXIT_FAILURE);
    }
}

void FrmZANTOMenu::onResize() {
    const ui::Place pantalla = ui::screenPlace();
    const int ancho = std::max(pantalla.width, kAnchoMinimo);
    setMinimumSize(kAnchoMinimo, kAltoMinimo);
    resize(ancho, std::max(place().height, kAltoMinimo));
    moveTo(pantalla.left, pantalla.top);

    const ui::Place interior = clientArea();
    const int mitad = pantalla.width / 2 - 100;
    SmartMenuBar.move({0, 0, interior.width, 270});
    SmartPrimario.move({0, 275, mitad, 390});
    SmartSecundario.move({mitad + 50, 275, mitad, 390});
    SmartReportos.move({0, 275, pantalla.width - 100, 390});
    blog.move({0, 690, pantalla.width - 100, place().height - 1560});
    SmartStatusBar.move({0, interior.height - 390, interior.width, 390});

    SmartPrimario.setVisible(!ctx.mercado.esReportos());
    SmartSecundario.setVisible(!ctx.mercado.esReportos());
    SmartReportos.setVisible(ctx.mercado.esReportos());
}

bool FrmZANTOMenu::onKey(const ui::Key& tecla) {
    if (tecla == Qt::Key_F1) {
        SmartMenuBar_ClickOpcion("Ayuda_Contenido");
    }
    return tecla == Qt::Key_F1;
}

bool FrmZANTOMenu::onUnload() {
    // Ended by the exchange, the desk has no seat any more to leave, nor a chooser to go back to.
    if (ctx.despedido) {
        CerrarVentanas();
    }
    ctx.desktop.unload(ventanas::frmZANTO610000b);
    avisos::CerrarPizarras(ctx);
    // The port is still this window's, so that what the leave brings is heard.
    if (EnMercado && !ctx.despedido) {
        attempt([this] { despedirse(); });
    }
    // Whatever failed, the user must not be left without a window.
    if (alSalir && !ctx.despedido) {
        ctx.mercado.gMercado.clear();
        alSalir();
    }
    return true;
}

void FrmZANTOMenu::despedirse() {
    AnotarRespuesta(ctx, caption(), "Salida del " + ctx.mercado.gNomMercado,
                    EnviarSesion(ctx, OperacionSesion::SalidaDelMercado));
    const ui::Place lugar = place();
    const std::pair<const char*, int> medidas[] = {
        {"Height", lugar.height}, {"Left", lugar.left}, {"Top", lugar.top}, {"Width", lugar.width}};
    for (const auto& [nombre, medida] : medidas) {
        ctx.desk.settings.write(R"(KOB\FrmZANTOMenu)", nombre, QString::number(medida));
    }
}

} // namespace kob
