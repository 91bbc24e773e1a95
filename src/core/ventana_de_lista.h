#pragma once

#include "core/aspecto.h"

namespace kob {

/// A window that is a list over a bar of commands. Esc closes it, F5 refreshes it, and the other function keys press
/// their command.
class VentanaDeLista : public Ventana {
public:
    /// Each list says whether it shows what the exchange stored of records of that kind.
    bool MuestraLoGuardado(ClaseDeEnvio clase) const override = 0;

protected:
    /// It opens at its least size, border included.
    VentanaDeLista(Contexto& ctx, const char* nombre, const QString& titulo, int ancho, int alto);

    void onResize() override;
    bool onKey(const ui::Key& tecla) override;

    /// The row that a command takes: the current one, or, for a command on all the rows, which needs rows but no
    /// current line, the current one or else the first.
    enum class QueFila { Actual, ActualOPrimera };
    /// A command that works on a copy of that row, and does nothing while the list is empty.
    ui::Handler conLaFila(std::function<void(const db::Row&)> comando, QueFila cual = QueFila::Actual);
    /// Ends the bar.
    void agregarSalir();

    ui::Grid GEXConsulta{this, "GEXConsulta", {}};
    ui::CommandBar SUIComandos{this, "SUIComandos", {}};
    int altoDelPie = 0; ///< Left free under the bar.
};

} // namespace kob
