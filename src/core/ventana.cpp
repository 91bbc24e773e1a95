#include "core/ventana.h"

#include "platform/ui/grid.h"

namespace kob {

Ventana::Ventana(Contexto& ctx, const ui::WindowDesign& design) : Window(ctx.desktop, design), ctx(ctx) {
    releaseOnUnload([this] { conexion.cerrar(); });
}

bool Ventana::MuestraLoGuardado(ClaseDeEnvio clase) const {
    return clase == ClaseDeEnvio::Orden && std::ranges::any_of(controls(), [](const ui::Control* control) {
               return dynamic_cast<const ui::Grid*>(control);
           });
}

void Ventana::anotar(const QString& texto, TipoLog tipo) const {
    WriteLogEvento(ctx, 0, caption(), texto, tipo);
}

ui::Place Ventana::lugarDelMenu() const {
    constexpr int kAltoDelMenu = 2340;
    const std::shared_ptr<Window> menu = ctx.desktop.find(ventanas::FrmZANTOMenu);
    const ui::Place pantalla = ui::screenPlace();
    return menu ? menu->place() : ui::Place{pantalla.left, pantalla.top, pantalla.width, kAltoDelMenu};
}

void Ventana::colocarBajoElMenu(std::optional<int> left) {
    const ui::Place menu = lugarDelMenu();
    moveTo(left.value_or(menu.left), menu.bottom());
}

void Ventana::titularConElMercado() {
    setCaption(caption() + " - " + ctx.mercado.gNomMercado);
}

std::shared_ptr<Ventana> BuscarVentana(const Contexto& ctx, const QString& nombre) {
    return std::dynamic_pointer_cast<Ventana>(ctx.desktop.find(nombre));
}

} // namespace kob
