#pragma once

#include "support/terminal.h"

namespace kob::test {

inline const QString kHoy = "05/03/2025";
inline const QString kSinEscribir = "<zero>";

/// The fields, with some changed or taken out.
inline Fields con(Fields campos, const Fields& cambios) {
    for (const auto& [nombre, valor] : cambios) {
        campos[nombre] = valor;
    }
    std::erase_if(campos, [](const auto& campo) { return campo.second == kSinEscribir; });
    return campos;
}

/// The fixture of the primary and the secondary entry windows.
class EntryTest : public TerminalTest {
protected:
    EntryTest(const char* ventana, const char* prefijo, const std::vector<Setting>& settings = {})
        : TerminalTest(settings), ventana_(ventana), prefijo_(prefijo) {}

    bool abierta() const { return isLoaded(ventana_); }
    /// Presses F10, expects the order to be accepted, and gives its record.
    Fields aceptar() {
        const std::size_t antes = exchange.orders().size();
        press(Qt::Key_F10);
        EXPECT_FALSE(boxes.any()) << boxes.take().text.toStdString();
        EXPECT_FALSE(abierta());
        EXPECT_EQ(exchange.orders().size(), antes + 1);
        return exchange.lastOrder().fields();
    }
    /// Types into a field, leaves it, expects to be held there, and gives the reason.
    QString rechazo(const QString& campo, const QString& valor) {
        fill({{campo, valor}});
        const QString motivo = boxes.take().text;
        EXPECT_EQ(focused(), campo) << motivo.toStdString();
        return motivo;
    }

    QString accion() { return exchange.lastLogRow().text; }
    QString textos(const QStringList& controles) const {
        QStringList valores;
        for (const QString& nombre : controles) {
            valores += text(nombre);
        }
        return valores.join('|');
    }
    /// The fields that the user can reach.
    QString abiertos() const {
        QStringList nombres;
        for (const ui::Control* control : window().controls()) {
            if (dynamic_cast<const ui::Field*>(control) && control->canTakeFocus()) {
                nombres += control->name();
            }
        }
        return nombres.join(' ');
    }
    bool marcada(const QString& casilla) const { return control<ui::CheckBox>(casilla).checked(); }
    void mirar(const QString& nombre) const {
        EXPECT_THAT(layoutFaults(), testing::IsEmpty()) << nombre.toStdString();
        screenshot(prefijo_ + nombre);
    }

private:
    const char* ventana_;
    const char* prefijo_; ///< Of the screenshots' names.
};

} // namespace kob::test
