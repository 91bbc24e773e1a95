#pragma once

#include "core/ventana.h"
#include "platform/ui/command_bar.h"
#include "platform/ui/fields.h"
#include "platform/ui/grid.h"
#include "platform/ui/labels.h"

namespace kob::lookups {

/// What the issue list and the client picker share: a search field over a sortable list, which stays empty, with a
/// hint, until the user asks for it. Only the window's height can be changed.
class Selector : public Ventana {
protected:
    struct Diseno {
        const char* nombre;
        const char* titulo;
        int ancho; ///< Border included.
        int anchoDeComandos;
        const char* ejemplo; ///< Shown in the empty search field.
        const char* aviso;
    };

    Selector(Contexto& ctx, const Diseno& diseno);

    /// Reads the list for the search text.
    virtual void RefrescarLista() = 0;
    /// The choice of the current row, if there is one.
    virtual void GEXConsulta_DobleClick() = 0;

    bool onKey(const ui::Key& tecla) override;

    /// Reads the list under the hourglass, and moves the focus on.
    void buscar();
    /// The search text as a pattern for `like`. A typed "%" or "_" stays a wildcard.
    QString patronBuscado() const { return '%' + txtBuscar.text().toUpper() + '%'; }
    bool ListaNoCargada() const { return Label2.visible(); }
    void quitarAviso();

    ui::Label Label1{this, "Label1", {120, 110, 705, 255}, "Buscar"};
    ui::TextField txtBuscar{this, "txtBuscar", {}, {.maxLength = 30}};
    ui::Grid GEXConsulta{this, "GEXConsulta", {}};
    ui::Picture Advertencia;
    ui::Label Label2;
    ui::CommandBar SUIComandos;

private:
    void onResize() override;
    void GEXConsulta_ClickColumna(const QString& columna);
};

} // namespace kob::lookups
