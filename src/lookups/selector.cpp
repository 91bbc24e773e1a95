/*
 * Gives the search windows their common layout, keys, search and sorting. The derived window
 * supplies RefrescarLista and GEXConsulta_DobleClick, which are reached from the keys and the grid
 * through virtual calls. The visible hint doubles as state: ListaNoCargada answers from it until
 * quitarAviso hides it.
 */
#include "lookups/selector.h"

#include <QPainter>

#include "core/aspecto.h"

namespace kob::lookups {
namespace {

constexpr int kAltoMinimo = 4965;

void dibujarAdvertencia(QPainter& pincel, const QRect& area) {
    // Drawn one unit inside the area, so that the outline is not cut off at the edge.
    const QRectF marco = QRectF(area).adjusted(1, 1, -1, -1);
    pincel.setRenderHint(QPainter::Antialiasing);
    pincel.setPen(QColor(0x8A6400));
    pincel.setBrush(QColor(0xFFD23F));
    pincel.drawPolygon(QPolygonF({{marco.center().x(), marco.top()}, marco.bottomRight(), marco.bottomLeft()}));
    pincel.setPen(Qt::black);
    pincel.setFont(ui::Font{.bold = true}.toQt());
    pincel.drawText(marco.adjusted(0, 4, 0, 0), Qt::AlignCenter, "!");
}

} // namespace

// diseno.ancho includes the border, which is taken off for the base window and left in for the
// minimum size.
Selector::Selector(Contexto& ctx, const Diseno& diseno)
    : Ventana(ctx, {diseno.nombre, diseno.titulo, diseno.ancho - kBorderWidth, kAltoMinimo - kBorderHeight,
                    ui::Border::Sizable}),
      Advertencia(this, "Advertencia", {}, dibujarAdvertencia),
      Label2(this, "Label2", {}, diseno.aviso),
      SUIComandos(this, "SUIComandos", {.width = diseno.anchoDeComandos}) {
    setMinimumSize(diseno.ancho, kAltoMinimo);
    // Making the maximum equal to the minimum fixes the width. It has to follow setMinimumSize,
    // whose result it reads back.
    widget().setMaximumWidth(widget().minimumWidth());
    AplicarEsquema(*this, GEXConsulta, SUIComandos);
    txtBuscar.setPrompt(diseno.ejemplo);
    Label2.setWrapped();
    GEXConsulta.onDoubleClick = [this] { GEXConsulta_DobleClick(); };
    GEXConsulta.onHeaderClick = [this](const QString& columna) { GEXConsulta_ClickColumna(columna); };
}

void Selector::onResize() {
    const ui::Place area = clientArea();
    // The foot of the window starts here. With an area 4500 high it is at 3975, and the list is
    // 3465 high, ending at 3945, just above it.
    const int pie = area.height - 525;
    const int anchoDeComandos = SUIComandos.place().width;
    txtBuscar.move({840, 80, area.width - 900, 315});
    GEXConsulta.move({60, 480, area.width - 120, pie - 510});
    Advertencia.move({120, pie + 90, 285, 270});
    Label2.move({480, pie, 2550, 450});
    SUIComandos.move({area.width - anchoDeComandos, pie, anchoDeComandos, 465});
}

bool Selector::onKey(const ui::Key& tecla) {
    if (tecla == Qt::Key_Escape) {
        unload();
    } else if (tecla == Qt::Key_F5) {
        RefrescarLista();
    } else if (tecla != Qt::Key_Return) {
        return false;
    } else if (txtBuscar.hasFocus()) {
        // Enter searches from the text field; with the focus anywhere else it chooses the current
        // row.
        buscar();
    } else {
        GEXConsulta_DobleClick();
    }
    return true;
}

void Selector::buscar() {
    const ui::BusyCursor reloj;
    RefrescarLista();
    sendTab();
}

void Selector::quitarAviso() {
    Advertencia.setVisible(false);
    Label2.setVisible(false);
}

void Selector::GEXConsulta_ClickColumna(const QString& columna) {
    // The order is kept in ctx.seleccion, not per column: a click while it is "A" sorts ascending
    // and stores "D", so the next click sorts descending even on another column. Any value but "A"
    // sorts descending.
    const bool ascendente = ctx.seleccion.gOrden == "A";
    ctx.seleccion.gOrden = ascendente ? "D" : "A";
    GEXConsulta.sortBy(columna, ascendente);
}

} // namespace kob::lookups
