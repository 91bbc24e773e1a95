/*
 * Shows a CDN's rate, term, dates, period and nominal value in one labelled frame; tomarCDN fills
 * it from the title's row and empties it when that CDN's operation is already registered.
 */
#include "entry_secondary/panel_de_cdn.h"

#include "entry_common/ventana_de_oferta.h"

namespace kob::secundario {

PanelDeCDN::PanelDeCDN(ui::Window& ventana, const ui::Place& lugar)
    : frameCDN(&ventana, "frameCDN", lugar, "Carácteristicas del CDN : ") {
    const std::pair<const ui::Control&, const char*> rotulos[] = {
        {CDNTASA, "Tasa Nominal"},      {CDNPLAZO, "Plazo (dias)"},
        {CDNFEMISION, "Fecha Emisión"}, {CDNFVENCIMIENTO, "Fecha Vencimiento"},
        {CDNPERIODO, "Periodo"},        {CDNVALNOM, "Valor Nominal"},
    };
    for (const auto& [campo, texto] : rotulos) {
        // Fields lie in two columns: one that starts at 1320 gets its label at 120, one at 4320
        // gets it at 2790. The 60 added to the top puts the label of a field at 345 on 405.
        const int left = campo.place().left == CDNTASA.place().left ? 120 : 2790;
        ventana.add<ui::Label>(&frameCDN, "lbl" + campo.name(), {left, campo.place().top + 60}, texto);
    }
}

void PanelDeCDN::mostrar(const db::Row& titulo) {
    CDNTASA.setValue(titulo["tasvig"].number());
    CDNPLAZO.setValue(titulo["plazox"].number());
    CDNPERIODO.setValue(titulo["period"].number());
    CDNVALNOM.setValue(titulo["valnom"].number());
    CDNFEMISION.setValue(titulo["fecemi"].date());
    CDNFVENCIMIENTO.setValue(titulo["fecven"].date());
}

void PanelDeCDN::vaciar() {
    for (ui::NumberField* campo : {&CDNTASA, &CDNPLAZO, &CDNPERIODO, &CDNVALNOM}) {
        campo->setValue(0);
    }
    CDNFEMISION.clear();
    CDNFVENCIMIENTO.clear();
}

void PanelDeCDN::setEnabled(bool enabled) {
    Habilitar({&CDNTASA, &CDNPLAZO, &CDNFEMISION, &CDNFVENCIMIENTO, &CDNPERIODO, &CDNVALNOM}, enabled);
}

} // namespace kob::secundario
