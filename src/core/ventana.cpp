#include "core/ventana.h"

#include "platform/ui/grid.h"

namespace kob {

Ventana::Ventana(Contexto& ctx, const ui::WindowDesign& design) : Window(ctx.desktop, design), ctx(ctx) {
    releaseOnUnload([this] { conexion.cerrar(); });
}

void Ventana::ActualizarConservandoLaFila() {
    std::vector<std::pair<ui::Grid*, db::Row>> actuales;
    for (ui::Control* control : controls()) {
        if (auto* lista = dynamic_cast<ui::Grid*>(control)) {
            if (std::optional<db::Row> fila = lista->currentRow()) {
                actuales.emplace_back(lista, std::move(*fila));
            }
        }
    }
    Actualizar();
    if (!loaded()) {
        return;
    }
    for (const auto& [lista, fila] : actuales) {
        lista->moveTo(fila);
    }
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
