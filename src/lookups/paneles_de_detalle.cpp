/*
 * Fills the two panels that can replace the general one in the detail window, one for a CDN and
 * one for a repo. Each panel is described by a constant table with one entry per field.
 * cambiarDePanel adds the heading and swaps the visible panel, then ponerDatos creates a caption
 * and a read-only field for each entry. The controls are created during the call, so a second call
 * on the same window would add a second set over the first.
 */
#include <span>

#include "lookups/ventana_de_detalle.h"
#include "platform/base/format.h"

namespace kob {
namespace {

/// Unlike the general panel's, these dates have the month first.
constexpr const char* kMesPrimero = "mm/dd/yyyy";

// One field of a panel: rotulo and campo name the two controls, texto is the caption, columna is
// where the value comes from in the row, and mascara is its format. lugar places the field, and
// the caption's place follows from it.
struct Dato {
    const char* rotulo;
    const char* texto;
    const char* campo;
    const char* columna;
    const char* mascara;
    ui::Align alineacion;
    ui::Place lugar;
};

using enum ui::Align;

// The entries are positional, so their parts must keep the order of Dato's members. The fields
// stand in two columns, at 1770 and 5295.
constexpr Dato kDatosDeCDN[] = {
    {"Label15", "Tasa Nominal", "TDBTasaNominal", "tmv_tasvig", "####0.00", Right, {1770, 1140, 1415, 330}},
    {"Label13", "Plazo (dias)", "TDBPlazo", "tmv_plazox", "####0.00", Right, {1770, 1575, 1415, 330}},
    {"Label11", "Fecha Emisión", "TDBFechaEmision", "tmv_fecemi", kMesPrimero, Right, {1770, 2010, 1415, 330}},
    {"Label8", "Fecha Vencimiento", "TDBFechaVencimiento", "tmv_fecven", kMesPrimero, Right, {5295, 1140, 1415, 330}},
    {"Label12", "Periodo", "TDBPeriodo", "tmv_period", "####0", Right, {5295, 1575, 1415, 330}},
    {"Label7", "Valor Nominal", "TDBValorNominal", "tmv_valnom", "###,###,##0.00", Right, {5295, 2010, 1415, 330}},
};

// An empty mask goes with the columns shown as plain text; the two dates have the month first.
constexpr Dato kDatosDeReporto[] = {
    {"lblEmisión", "Operación de Reporto:", "TDBNumope", "tmv_numope", "", Left, {3000, 675, 2295, 375}},
    {"lblFechaVencimiento", "Emisión:", "TDBCodtit", "tmv_codtit", "", Left, {3000, 1110, 2295, 375}},
    {"lblSerie", "Serie:", "TDBCserie", "tmv_cserie", "", Left, {3000, 1545, 2295, 375}},
    {"Label3", "Fecha Recompra:", "TDBFecrec", "tmv_fecrec", kMesPrimero, Left, {3000, 1980, 2295, 375}},
    {"Label4", "Fecha Vencimiento:", "TDBFecven", "tmv_fecven", kMesPrimero, Left, {3000, 2415, 2295, 375}},
};

void ponerDatos(ui::Panel& panel, std::span<const Dato> datos, const std::optional<db::Row>& fila,
                const ui::Font& letra, ui::Color color) {
    ui::Window& ventana = panel.window();
    for (const Dato& dato : datos) {
        // The caption ends 90 before its field: for a field at 1770 it runs from 180 to 1680.
        const ui::Place izquierda{dato.lugar.left - 1590, dato.lugar.top, 1500, dato.lugar.height};
        ventana.add<ui::Label>(&panel, dato.rotulo, izquierda, dato.texto, letra, Right).setForeColor(color);
        auto& campo = ventana.add<ui::TextField>(&panel, dato.campo, dato.lugar);
        campo.setReadOnly(true);
        campo.setAlignment(dato.alineacion);
        // Without a row the captions and fields are still created, and the fields stay empty.
        campo.setText(fila ? formatValue((*fila)[dato.columna], dato.mascara) : QString());
    }
}

} // namespace

// The panels share one place, so the general one has to be hidden for the new one to be seen. The
// heading is as wide as the panel and 555 high, which is why the tables start their fields below
// that.
void frmZANTO120001::cambiarDePanel(ui::Panel& panel, const QString& nombre, const QString& titulo) {
    auto& rotulo = add<ui::Label>(&panel, nombre, {0, 0, kPanel.width, 555}, titulo, ui::Font{18}, Center);
    rotulo.setForeColor(0xFFFFFF);
    rotulo.setBackColor(0xFFC0C0);
    TDBContainer3D1.setVisible(false);
    panel.setVisible(true);
}

void frmZANTO120001::mostrarCDN(const std::optional<db::Row>& titulo) {
    cambiarDePanel(picCDN, "lblInformaciónDel", "Información del CDN");
    ponerDatos(picCDN, kDatosDeCDN, titulo, {.bold = true}, 0xFF0000);
}

void frmZANTO120001::mostrarReporto(const std::optional<db::Row>& boleta) {
    cambiarDePanel(picReportos, "lblDatosGenerales", "Información del reporto:");
    ponerDatos(picReportos, kDatosDeReporto, boleta, {9.75}, {});
}

} // namespace kob
