#include "core/ventana_de_lista.h"

namespace kob {

VentanaDeLista::VentanaDeLista(Contexto& ctx, const char* nombre, const QString& titulo, int ancho, int alto)
    : Ventana(ctx, {nombre, titulo, ancho - kBorderWidth, alto - kBorderHeight, ui::Border::Sizable}) {
    setMinimumSize(ancho, alto);
    setTabOrder({&GEXConsulta});
    AplicarEsquema(*this, GEXConsulta, SUIComandos);
}

void VentanaDeLista::onResize() {
    constexpr int kAltoDeLaBarra = 540;
    const ui::Place area = clientArea();
    GEXConsulta.move({0, 0, area.width, area.height - kAltoDeLaBarra - altoDelPie});
    SUIComandos.move({0, GEXConsulta.place().bottom(), area.width, kAltoDeLaBarra});
}

bool VentanaDeLista::onKey(const ui::Key& tecla) {
    if (tecla == Qt::Key_Escape) {
        unload();
    } else if (tecla == Qt::Key_F5) {
        Actualizar();
    } else {
        return SUIComandos.pressFunctionKey(tecla);
    }
    return true;
}

ui::Handler VentanaDeLista::conLaFila(std::function<void(const db::Row&)> comando, QueFila cual) {
    return [this, comando = std::move(comando), cual] {
        std::optional<db::Row> fila = GEXConsulta.currentRow();
        if (!fila && cual == QueFila::ActualOPrimera && GEXConsulta.rowCount() > 0) {
            fila = GEXConsulta.row(0);
        }
        if (fila) {
            comando(*fila);
        }
    };
}

void VentanaDeLista::agregarSalir() {
    SUIComandos.addSpacer();
    SUIComandos.add("Salir", "Salir", [this] { unload(); }).setToolTip("Salir");
}

} // namespace kob
