#pragma once

#include "core/contexto.h"
#include "core/log.h"
#include "core/ventanas.h"
#include "platform/ui/window.h"

namespace kob {

/// A window of the terminal: it has the session's context, and a connection of its own until it unloads.
class Ventana : public ui::Window {
public:
    /// Reads the window's list again. Notifications reach it through the registry.
    virtual void FillGrid() {}
    /// The refresh that the menu asks for, where that is more than the list.
    virtual void Actualizar() { FillGrid(); }
    /// `Actualizar`, after which each list is on the row that was current, where it tells its rows by their identity
    /// and the row is still there.
    void ActualizarConservandoLaFila();
    /// Whether it lists what the exchange has stored of records of that kind, so that the question after one without
    /// confirmation has it read again first. A window without a list shows nothing stored; each list says what it
    /// shows (`VentanaDeLista`), and one of orders says so by being a `ListaDeOrdenes`.
    virtual bool MuestraLoGuardado(ClaseDeEnvio) const { return false; }

    /// Writes a free-text event under the window's caption.
    void anotar(const QString& texto, TipoLog tipo = TipoLog::Informacion) const;

    Contexto& ctx;
    Conexion conexion{ctx};

protected:
    Ventana(Contexto& ctx, const ui::WindowDesign& design);

    /// Where the main window lies, or would lie.
    ui::Place lugarDelMenu() const;
    /// Moves right under the main window: to its left edge, or to `left`.
    void colocarBajoElMenu(std::optional<int> left = {});
    /// Appends " - " and the market's name to the caption.
    void titularConElMercado();
};

/// A window, on `Base`, that lists stored orders or what came of them, and no other kind of record.
template <class Base>
class ListaDeOrdenes : public Base {
public:
    bool MuestraLoGuardado(ClaseDeEnvio clase) const override { return clase == ClaseDeEnvio::Orden; }

protected:
    using Base::Base;
};

/// Null when that window is not loaded.
std::shared_ptr<Ventana> BuscarVentana(const Contexto& ctx, const QString& nombre);

} // namespace kob
