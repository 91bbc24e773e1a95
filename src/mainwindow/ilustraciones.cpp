/*
 * Draws the terminal's pictures in code with QPainter and styles the windows and buttons that go
 * with them. The public functions hand a drawing function to a ui::Picture or to a status bar, and
 * the private helpers supply the shared pens, gold tone and shapes. Later strokes cover earlier
 * ones, so the order of the calls inside each drawing matters.
 */
#include "mainwindow/ilustraciones.h"

#include <QPainter>

#include "platform/ui/window.h"

namespace kob::ilustraciones {
namespace {

constexpr QRgb kVerde = 0x1E9E4A;
constexpr QRgb kRojo = 0xD8342C;

// Opacity runs from 0, invisible, to 255, solid.
QColor oro(int opacidad) {
    QColor color = kOro.painted();
    color.setAlpha(opacidad);
    return color;
}

QPen trazo(const QColor& color, double ancho) {
    return {color, ancho, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin};
}

/// Candlesticks that climb out of the dark towards the right edge.
void velas(QPainter& pintor, const QRectF& area) {
    // Closing prices as fractions of the area's height. Each candle runs from the previous close
    // to its own, so the loop starts at 1 and the 16 values give 15 candles.
    constexpr double kCierres[] = {.04, .10, .07, .16, .23, .18, .29, .38, .33, .46, .42, .57, .69, .63, .80, .93};
    const double paso = area.width() / std::size(kCierres);
    const auto altura = [&](double cierre) { return area.bottom() - cierre * area.height(); };
    for (int vela = 1; vela < std::ssize(kCierres); ++vela) {
        const double x = area.left() + paso * vela;
        // Screen y grows downwards, so a rising candle comes out with a negative height and
        // normalized() turns it round. The wicks below rely on top() lying above bottom().
        const QRectF cuerpo =
            QRectF(QPointF(x - paso * .3, altura(kCierres[vela - 1])), QPointF(x + paso * .3, altura(kCierres[vela])))
                .normalized();
        // Opacity climbs from 28 at candle 1 to 210 at candle 15. Candle 19 would reach 262, past
        // the limit of 255, so the list can hold at most 19 closes with this step.
        const QColor color = oro(15 + 13 * vela);
        pintor.setPen(QPen(color, 1));
        pintor.drawLine(QPointF(x, cuerpo.top() - 4 - vela % 3 * 3), QPointF(x, cuerpo.top() - 1));
        pintor.drawLine(QPointF(x, cuerpo.bottom() + 1), QPointF(x, cuerpo.bottom() + 9 - vela % 2 * 4));
        // Candle 2 falls from .10 to .07 and stays hollow; candle 3 rises to .16 and is filled.
        pintor.setBrush(kCierres[vela] > kCierres[vela - 1] ? QBrush(color) : Qt::NoBrush);
        pintor.drawRoundedRect(cuerpo, 1, 1);
    }
}

// Widths and heights are used directly as coordinates, so the area is expected to start at 0,0.
void mercadoAlAlza(QPainter& pintor, const QRect& area) {
    pintor.setRenderHint(QPainter::Antialiasing);
    QRadialGradient luz(area.right(), area.height() * .45, area.width());
    luz.setColorAt(0, QColor(0x17604A));
    luz.setColorAt(.55, QColor(0x0B3A2E));
    luz.setColorAt(1, QColor(0x06211C));
    pintor.fillRect(area, luz);

    QLinearGradient linea(area.width() * .45, 0, area.right(), 0);
    linea.setColorAt(0, QColor(255, 255, 255, 0));
    linea.setColorAt(1, QColor(255, 255, 255, 30));
    // For an area 200 high, bottom() is 199 and the lines fall at 169, 139 and so on up to 19. The
    // gradient leaves them invisible over the left 45% of the width.
    for (int y = area.bottom() - 30; y > 0; y -= 30) {
        pintor.fillRect(QRect(0, y, area.width(), 1), linea);
    }
    velas(pintor, QRectF(area.width() * .56, area.height() * .5, area.width() * .42, area.height() * .37));
    pintor.fillRect(QRect(0, 0, area.width(), 3), oro(255));
}

void disco(QPainter& pintor, QRgb color) {
    pintor.setPen(QColor(color).darker(130));
    pintor.setBrush(QColor(color));
    pintor.drawEllipse(QRectF(1, 1, 14, 14));
}

// Drawn in fixed coordinates for a square of 16 by 16, like `disco`; the status images ignore the
// area they are given.
void semaforo(QPainter& pintor, QRgb arriba, QRgb abajo) {
    pintor.setPen(Qt::NoPen);
    pintor.setBrush(QColor(0x4A5054));
    pintor.drawRoundedRect(QRectF(3, 0, 10, 16), 3, 3);
    pintor.setBrush(QColor(arriba));
    pintor.drawEllipse(QPointF(8, 4.5), 3, 3);
    pintor.setBrush(QColor(abajo));
    pintor.drawEllipse(QPointF(8, 11.5), 3, 3);
}

} // namespace

void ponerFondo(ui::Window& ventana) {
    ventana.add<ui::Picture>(&ventana, "Image2", ventana.clientArea(), mercadoAlAlza).widget().lower();
}

void ponerTitulo(ui::Window& ventana, const QString& texto, int left, int top) {
    // The text is captured by value because the drawing runs after this function has returned. The
    // shadow goes first, two pixels down and right, so that the white text lies over it.
    const auto dibujo = [texto](QPainter& pintor, const QRect& area) {
        pintor.setFont(ui::Font{.points = 16.5, .bold = true}.toQt());
        pintor.setPen(QColor(0, 0, 0, 160));
        pintor.drawText(area.translated(2, 2), texto);
        pintor.setPen(Qt::white);
        pintor.drawText(area, texto);
    };
    ventana.add<ui::Picture>(&ventana, texto, {left, top, 3900, 450}, dibujo).setAccessibleName(texto);
}

void vestir(ui::Button& boton, double puntos) {
    boton.setFont({.points = puntos});
    boton.widget().setStyleSheet(
        QString("QPushButton { color: white; background: #0f5132; border: 1px solid #4d8a6c; border-radius: 5px;"
                "  outline: none; }"
                "QPushButton:hover { background: #177047; }"
                "QPushButton:focus { border: 2px solid %1; }"
                "QPushButton:pressed { background: #004000; }")
            .arg(oro(255).name()));
}

void candado(QPainter& pintor, const QRect& area) {
    pintor.setRenderHint(QPainter::Antialiasing);
    // From here on coordinates count from the centre of the area. The shackle reaches down to 12
    // and the body starts at -5, so the body, drawn after it, hides its lower part.
    pintor.translate(QRectF(area).center());
    pintor.setPen(trazo(QColor(0x66727A), 5));
    pintor.drawRoundedRect(QRectF(-11, -22, 22, 34), 11, 11);
    pintor.setPen(oro(255).darker(150));
    pintor.setBrush(oro(255));
    pintor.drawRoundedRect(QRectF(-19, -5, 38, 29), 5, 5);
    pintor.setPen(trazo(QColor(0x0B3A2E), 3));
    pintor.drawLine(0, 8, 0, 16);
    pintor.drawEllipse(QPointF(0, 6), 2, 2);
}

void ponerImagenesDeEstado(ui::StatusBar& barra) {
    constexpr QRgb kApagada = 0x80868A;
    barra.addImage("Activa", [](QPainter& pintor, const QRect&) { semaforo(pintor, kApagada, 0x3DF06E); });
    barra.addImage("Detenida", [](QPainter& pintor, const QRect&) { semaforo(pintor, 0xFF4A3D, kApagada); });
    barra.addImage("Finalizada", [](QPainter& pintor, const QRect&) {
        disco(pintor, kVerde);
        pintor.setPen(trazo(Qt::white, 2));
        pintor.drawPolyline(QPolygonF({{4.5, 8.3}, {7, 10.8}, {11.5, 5.5}}));
    });
    barra.addImage("Inactiva", [](QPainter& pintor, const QRect&) {
        disco(pintor, 0xF7CE2E);
        pintor.setPen(trazo(Qt::black, 2));
        pintor.drawLine(QPointF(8, 4.5), QPointF(8, 8.5));
        // A point takes the pen's width and round cap, which makes it the dot of the exclamation
        // mark.
        pintor.drawPoint(QPointF(8, 11.7));
    });
    barra.addImage("Cerrada", [](QPainter& pintor, const QRect&) {
        int grados = 90;
        // Qt measures arcs in sixteenths of a degree, anticlockwise from three o'clock. exchange
        // hands over the old angle and advances it, so the arcs start at 90, 210 and 330 degrees
        // and close the ring; flat caps keep them from overlapping.
        for (const QRgb color : {kRojo, kVerde, QRgb{0x2A64C8}}) {
            pintor.setPen(QPen(QColor(color), 3, Qt::SolidLine, Qt::FlatCap));
            pintor.drawArc(QRectF(2.5, 2.5, 11, 11), std::exchange(grados, grados + 120) * 16, 120 * 16);
        }
    });
}

} // namespace kob::ilustraciones
