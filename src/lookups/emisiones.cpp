/*
 * Shows the list of issues and writes the chosen code into the caller's field. The grid is filled
 * either by the text search or by the separate search window, and each source sets its own columns
 * after binding. A double click stores the code and closes the list, and the caller's field is
 * written only after that. The detail window can be opened on the current row without closing the
 * list.
 */
#include "lookups/emisiones.h"

#include "core/aspecto.h"
#include "lookups/busqueda_de_emisiones.h"
#include "lookups/colocacion.h"
#include "lookups/consultas_de_emisiones.h"
#include "lookups/selector.h"
#include "lookups/ventana_de_detalle.h"

namespace kob {
namespace {

using ui::Align;

const std::vector<ui::Column> kColumnasDeLaLista = {
    {"emision", "Emision", 1500},
    {"ttr_f_vent", "F.Vto.", 1100, Align::Center, mascara::kFecha},
    {"ttr_mulkob", "Multiplo", 1400, Align::Right, "###,###,##0.000000"},
    {"ttr_minkob", "Mínimo", 1200, Align::Right, mascara::kMonto},
};

const std::vector<ui::Column> kColumnasDeLaBusqueda = {
    {"emision", "Emision", 1700},
    {"ttr_f_vent", "F.Vto.", 1100, Align::Center, mascara::kFecha},
    {"ttr_mulkob", "Multiplo", 1200, Align::Right, mascara::kMonto},
    {"ttr_minkob", "Mínimo", 1200, Align::Right, mascara::kMonto},
};

class FrmZANTOEmisiones : public lookups::Selector {
public:
    explicit FrmZANTOEmisiones(Contexto& ctx)
        : Selector(ctx, {ventanas::FrmZANTOEmisiones, "KOB - Emisiones inscritas en DORV", 6000, 2700,
                         "Texto de busqueda  ó <ENTER> Lista completa ",
                         "Presione <ENTER> en buscar para ver Lista de Emisiones"}) {
        GEXConsulta.setColumns(kColumnasDeLaLista);
        SUIComandos.addSpacer();
        SUIComandos.add("Detalle", "Detalle", [this] { mostrarDetalle(); });
        SUIComandos.add("Filtro", "Filtro", [this] { filtrar(); });
        SUIComandos.add("Salir", "Salir", [this] { unload(); }).setToolTip("Salir");
    }

    std::optional<QString> elegida;

private:
    bool onKey(const ui::Key& tecla) override {
        if (tecla == Qt::Key_F5) {
            buscar();
            return true;
        }
        return Selector::onKey(tecla);
    }

    void RefrescarLista() override {
        GEXConsulta.bind(conexion.gOpenRS(lookups::SelectEmisiones(ctx, patronBuscado())));
        // Set again on each refresh, because filtrar may have left the columns of the other
        // search, whose multiple has another format and width.
        GEXConsulta.setColumns(kColumnasDeLaLista);
        quitarAviso();
    }

    void GEXConsulta_DobleClick() override {
        if (const std::optional<db::Row> fila = GEXConsulta.currentRow()) {
            elegida = (*fila)["emision"].text();
            unload();
        }
    }

    void mostrarDetalle() {
        if (const std::optional<db::Row> fila = GEXConsulta.currentRow()) {
            // The detail window takes its issue from the shared context, so both values are
            // written before it loads.
            ctx.apertura.gModoDetalle = "E";
            ctx.oferta.gValorx = (*fila)["emision"].text();
            const auto detalle = ctx.desktop.load<frmZANTO120001>(ctx);
            lookups::colocarJuntoA(*this, *detalle);
            detalle->showModal();
        }
    }

    void filtrar() {
        // No value means that the user left or the query failed, and the rows, columns and text
        // already there then stay. A search that ran but matched nothing still replaces them.
        if (const std::optional<db::Recordset> encontradas = lookups::BuscarEmisiones(*this)) {
            GEXConsulta.bind(*encontradas);
            GEXConsulta.setColumns(kColumnasDeLaBusqueda);
            // The rows no longer come from this text, so it is emptied.
            txtBuscar.clear();
        }
        quitarAviso();
        sendTab();
    }
};

} // namespace

void ElegirEmision(Ventana& dueno, ui::TextField& VALORX) {
    const auto lista = dueno.ctx.desktop.load<FrmZANTOEmisiones>(dueno.ctx);
    lookups::colocarJuntoA(dueno, *lista);
    lista->showModal();
    if (lista->elegida) {
        VALORX.setText(*lista->elegida);
    }
    // Tested on the field and not on the choice: text that was there before also sends the Tab
    // when the user picks nothing.
    if (!VALORX.isEmpty()) {
        dueno.sendTab();
    }
}

} // namespace kob
