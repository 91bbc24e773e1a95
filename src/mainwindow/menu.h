#pragma once

#include <map>

#include "core/ventana.h"
#include "mainwindow/aviso.h"
#include "platform/ui/anchor.h"
#include "platform/ui/menu_bar.h"
#include "platform/ui/status_bar.h"
#include "platform/ui/text_area.h"
#include "platform/ui/timer.h"

namespace kob {

/// The main window: a strip across the top of the screen, from which the others are opened and kept up to date.
class FrmZANTOMenu : public Ventana {
public:
    explicit FrmZANTOMenu(Contexto& ctx);

    /// Runs when the user has left the market, once the notification port has been given back; not when the program is
    /// ending.
    ui::Handler alSalir;

private:
    // menu.cpp
    void onLoad() override;
    void onActivate() override;
    void onResize() override;
    bool onUnload() override;
    bool onKey(const ui::Key& tecla) override;
    void crearBarras();
    void despedirse();

    // menu_opciones.cpp
    void crearMenu();
    void ConfiguracionMenu();

    // menu_comandos.cpp
    void SmartMenuBar_ClickOpcion(const QString& clave);
    void abrirPreciosConvenidos(bool primario);
    void abrirCruce(bool primario);
    void abrirTodas();
    void actualizarTodas();
    void abrirAyuda();

    // menu_sesiones.cpp
    struct Sesion;
    std::vector<Sesion> sesiones();
    void FechaServidor();
    void HoraServidor();
    void EstadoSesion();
    void leerSesiones();
    void ponerEnHora(const db::Row& fila);
    void mostrarHora(QTime hora);
    void Timer1_Timer();

    // menu_avisos.cpp
    void socket_DataArrival(const DatagramaAviso& aviso);
    void atenderSesion(const DatagramaAviso& aviso);
    /// Counts a notice that stops or ends the sessions, for the commands that send.
    void interrumpir(bool primaria, bool secundaria, bool cierre);
    void avisar(const QString& texto);
    void CerrarVentanas();

    ui::MenuBar SmartMenuBar{this, "SmartMenuBar", {0, 0, 0, 270}};
    ui::StatusBar SmartPrimario{this, "SmartPrimario", {0, 275, 7935, 390}};
    ui::StatusBar SmartSecundario{this, "SmartSecundario", {5160, 275, 7965, 390}};
    ui::StatusBar SmartReportos{this, "SmartReportos", {0, 275, 10350, 390}};
    ui::TextArea blog{this, "blog", {0, 690, 13118, 750}};
    ui::StatusBar SmartStatusBar{this, "SmartStatusBar", {0, 0, 0, 390}};
    ui::Anchor ancla{this};
    ui::Timer Timer1{this};

    bool EnMercado = false; ///< While set, leaving is reported to the dealing server.

    std::map<ModoAviso, QString> ultimosAvisos_; ///< The last box told of each session.
};

} // namespace kob
