/*
 * Runs a modal window that searches issues by one field and hands the rows back to its caller. A
 * button, or Return in the text box, starts the query; the window then closes, and the caller
 * reads the recordset from the object it still holds. Leaving by the other button, or a failed
 * query, leaves that recordset unset, so a caller can keep the list it had.
 */
#include "lookups/busqueda_de_emisiones.h"

#include "lookups/colocacion.h"
#include "lookups/consultas_de_emisiones.h"
#include "platform/ui/choices.h"
#include "platform/ui/fields.h"
#include "platform/ui/labels.h"
#include "platform/ui/list_box.h"

namespace kob::lookups {
namespace {

class FrmZANTOBEmisiones : public Ventana {
public:
    explicit FrmZANTOBEmisiones(Contexto& ctx)
        : Ventana(ctx, {ventanas::FrmZANTOBEmisiones, "KOB Parametros de Busqueda", 4500, 3480}) {
        setBackColor(ctx.colores.gColorB1);
        TxtParametro.setFont({9.75});
        LstParametro.setFont({9.75});
        LstParametro.setBackColor(ctx.colores.gColorR1);
        // The position of an item is cast to CampoDeBusqueda when the search runs, so the items
        // must follow the order of that enum: "Renta Fija" is 1, RentaFija. The repo list keeps
        // just the first, which is still 0.
        LstParametro.setItems(ctx.mercado.esReportos() ? QStringList{"Emisor"}
                                                       : QStringList{"Emisor", "Renta Fija", "Renta Variable"});
        CmdEjecutar.onClick = [this] { EjecutarBusqueda(); };
        CmdSalir.onClick = [this] { unload(); };
    }

    std::optional<db::Recordset> encontradas;

private:
    bool onKey(const ui::Key& tecla) override {
        const bool ejecuta = tecla == Qt::Key_Return && TxtParametro.hasFocus();
        if (ejecuta) {
            EjecutarBusqueda();
        }
        return ejecuta;
    }

    void EjecutarBusqueda() {
        TxtParametro.setText(TxtParametro.text().toUpper());
        const auto campo = static_cast<CampoDeBusqueda>(LstParametro.index());
        // Closing follows whether or not the query worked; only a query that opened sets
        // encontradas.
        attempt([&] { encontradas = conexion.gOpenRS(SelectBusquedaEmisiones(ctx, campo, TxtParametro.text())); });
        unload();
    }

    ui::Label LblTexto{this, "LblTexto", {180, 135, 4140, 255}, "Texto de Busqueda", {.bold = true}};
    ui::TextField TxtParametro{this, "TxtParametro", {180, 405, 4140, 405}};
    ui::Label LblCampo{this, "LblCampo", {180, 1005, 4140, 255}, "Campo de Busqueda", {.bold = true}};
    ui::ListBox LstParametro{this, "LstParametro", {180, 1275, 4140, 1440}};
    ui::Button CmdEjecutar{this, "CmdEjecutar", {1875, 2925, 1170, 375}, "Ejecutar"};
    ui::Button CmdSalir{this, "CmdSalir", {3150, 2925, 1170, 375}, "Salir"};
};

} // namespace

std::optional<db::Recordset> BuscarEmisiones(Ventana& lista) {
    const auto busqueda = lista.ctx.desktop.load<FrmZANTOBEmisiones>(lista.ctx);
    colocarJuntoA(lista, *busqueda);
    busqueda->showModal();
    return busqueda->encontradas;
}

} // namespace kob::lookups
