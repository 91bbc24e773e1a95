#pragma once

#include "core/ventana.h"
#include "platform/ui/choices.h"
#include "platform/ui/labels.h"
#include "platform/ui/timer.h"

namespace kob {

/// The market chooser. It waits, hidden, while the user is in a market, and the program ends with it. It holds the
/// notification port but while the main window has it.
class frmMercado : public Ventana {
public:
    explicit frmMercado(Contexto& ctx);

private:
    void onLoad() override;
    void onActivate() override;
    bool onUnload() override;
    bool onKey(const ui::Key& tecla) override;

    void entrar(const QString& mercado, const QString& nombre);
    void entrarAReportos();
    void volver();
    void salir();
    void EstadoSesion();
    void mostrarHora(QTime hora, int espera);

    ui::Button ButtonMac1{this, "ButtonMac1", {480, 1140, 3045, 645}, "Primario - Secundario"};
    ui::Button ButtonMac2{this, "ButtonMac2", {480, 1890, 3045, 645}, "Reportos"};
    ui::Button ButtonMac3{this, "ButtonMac3", {480, 2640, 3045, 645}, "Salida del Sistema"};
    ui::Label lblFecha{this, "lblFecha", {480, 3870, 1950, 270}, "Fecha : ", {.points = 9, .bold = true}};
    ui::Label lblHora{this, "lblHora", {2460, 3870, 1905, 270}, "Hora : ", {.points = 9, .bold = true}};
    ui::Timer Timer1{this};
};

} // namespace kob
