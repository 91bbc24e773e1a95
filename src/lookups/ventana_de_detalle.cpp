/*
 * Builds the issue detail and fills it according to the mode, the market and the kind of issue.
 * The constructor makes the fields read-only and hides those that not every issue shows. onLoad
 * then reads one row, and llenar either hands it to prepararIngreso in mode "I" or reveals the
 * price, the amortisation and the fixed-income column as they apply. The market comes from the
 * list's selection in mode "E" and from the offer in other modes.
 */
#include "lookups/ventana_de_detalle.h"

#include "core/aspecto.h"
#include "lookups/consultas_de_detalle.h"
#include "rules/mercados.h"

namespace kob {
namespace {

void mostrar(std::initializer_list<ui::Control*> controles, bool visibles = true) {
    for (ui::Control* control : controles) {
        control->setVisible(visibles);
    }
}

} // namespace

frmZANTO120001::frmZANTO120001(Contexto& ctx)
    : Ventana(ctx, {ventanas::frmZANTO120001, "KOB - Detalle de la Emisión", 6975, 3630}) {
    rotulo(0, VALORX, "Emisión:");
    rotulo(3, MINIMO, "Mínimo de Contratación:");
    rotulo(5, MULTIPLO, "Múltiplo de Contratación:");
    // The cast picks out the fields and passes over labels and panels. A field that is to be typed
    // in must be opened again afterwards.
    for (ui::Control* control : controls()) {
        if (auto* campo = dynamic_cast<ui::Field*>(control)) {
            campo->setReadOnly(true);
        }
    }
    // Hidden until the row shows that they apply, so an issue without data leaves just the three
    // general fields.
    mostrar({&picCDN, &picReportos, &PRECIO, &lblPrecio, &FECPAM, &lblAmortizacion, &lblAdelantada, &F_VENT,
             &lblVencimiento, &TASVIG, &lblTasa, &PERIOD, &lblPago, &lblPeriodo},
            false);

    SUIComandos.addSpacer();
    SUIComandos.add("F10", "Aceptar", [this] { AceptarCaracteristicas(); }).setToolTip("F10 Aceptar");
    SUIComandos.add("F11", "Limpiar", [this] { Limpiar(); }).setToolTip("F11 Limpiar");
    SUIComandos.add("F12", "Salir", [this] { unload(); }).setToolTip("F12 Salir");
    SUIComandos["F10"].setVisible(false);
    SUIComandos["F11"].setVisible(false);
    AplicarColores();
}

// The caption ends 60 before its field: for VALORX at 2010 it runs from 450 to 1950. The field's
// place must already be set, because it is read here.
ui::Label& frmZANTO120001::rotulo(int indice, const ui::Field& campo, const QString& texto) {
    const ui::Place lugar{campo.place().left - 1560, campo.place().top, 1500, 345};
    return add<ui::Label>(general_, QString("Label1(%1)").arg(indice), lugar, texto, ui::Font{}, ui::Align::Right);
}

void frmZANTO120001::AplicarColores() {
    const Colores& colores = ctx.colores;
    setBackColor(colores.gColorB1);
    AplicarEsquema(colores, SUIComandos);
    Label2.setBackColor(colores.gColorB2);
    Label2.widget().setContentsMargins(6, 0, 0, 0);
    Label2.setForeColor(0xFFFFFF);
    if (!ingresa()) {
        return;
    }
    // What the user cannot change looks like the window.
    std::vector<ui::Field*> fijos{&VALORX, &MINIMO, &MULTIPLO, &PRECIO, &FECPAM};
    // Goes by the offer's rate type, because this runs in the constructor, when the issue's own
    // type is still empty.
    if (TIPTASA == "D") {
        fijos.insert(fijos.end(), {&TASVIG, &PERIOD});
    }
    for (ui::Field* campo : fijos) {
        campo->setBackColor(colores.gColorB1);
    }
}

void frmZANTO120001::onLoad() {
    const std::optional<db::Row> fila = conexion.fila(lookups::SelectDetalleEmision(ctx));
    // A row without an issue or without its kind counts as no data, and the window opens with
    // empty fields.
    if (fila && !(*fila)["ttr_valorx"].isNull() && !(*fila)["ttr_rentax"].isNull()) {
        llenar(*fila);
    }
}

bool frmZANTO120001::onKey(const ui::Key& tecla) {
    if (tecla == Qt::Key_Return) {
        sendTab();
    } else if (tecla == Qt::Key_Escape || tecla == Qt::Key_F12) {
        // F9 opens the list of periods just when PERIOD has the focus and can be edited. Otherwise
        // it matches none of the later tests and is returned as not handled.
        unload();
    } else if (tecla == Qt::Key_F9 && PERIOD.hasFocus() && !PERIOD.readOnly()) {
        ListaPeriodos();
    } else if (tecla == Qt::Key_F10) {
        AceptarCaracteristicas();
    } else if (tecla == Qt::Key_F11) {
        Limpiar();
    } else {
        return false;
    }
    return true;
}

// False throughout the repo market, whatever the market code says.
bool frmZANTO120001::esPrimario() const {
    const QString& CODMER = modo_ == "E" ? ctx.seleccion.gLstCodMer : ctx.oferta.gCodMer;
    return !ctx.mercado.esReportos() && EsDePrimario(CODMER);
}

void frmZANTO120001::llenar(const db::Row& fila) {
    VALORX.setText(fila["ttr_valorx"].text());
    MINIMO.setValue(fila["ttr_minneg"].number());
    MULTIPLO.setValue(fila["ttr_mulneg"].number());
    if (ingresa()) {
        // Mode "I" ends here, so none of the display rules below touch the fields being entered.
        prepararIngreso(fila);
        return;
    }
    if (ctx.mercado.esReportos()) {
        // A repo has no price, and the amortisation takes its row.
        for (ui::Control* control : std::initializer_list<ui::Control*>{&FECPAM, &lblAmortizacion}) {
            ui::Place lugar = control->place();
            lugar.top = PRECIO.place().top;
            control->move(lugar);
        }
    } else {
        mostrarPrecio(fila, esPrimario());
    }
    // Kind "V" gets neither the amortisation nor the right-hand column.
    if (fila["ttr_rentax"] != "V") {
        llenarRentaFija(fila);
    }
}

void frmZANTO120001::llenarRentaFija(const db::Row& fila) {
    const bool deOferta = modo_ != "E";
    mostrarAmortizacion(fila);
    // Must follow mostrarAmortizacion, which decides whether FECPAM is visible.
    lblAdelantada.setVisible(deOferta && esPrimario() && FECPAM.visible() && fila["ttr_conamo"] == 1);
    mostrarColumnaDerecha();

    // Individual titles matter in offers outside the primary market. A side other than "C" gets
    // the extra heading and the values. A purchase outside repos leaves the column visible but
    // blank, while a purchase in repos shows the values without the heading.
    const bool individual = deOferta && !esPrimario() && fila["ttr_t_indv"] == 1;
    if (individual && ctx.oferta.gTipOrd != "C") {
        titularCaracteristicas();
    } else if (individual && !ctx.mercado.esReportos()) {
        return; // A purchase names no title.
    }
    F_VENT.setValue(fila["ttr_f_vent"].date());
    TASVIG.setValue(fila["ttr_tasvig"].number());
    PERIOD.setText(fila["ttr_period"].text());
    if (!PERIOD.isEmpty()) {
        // A code that is not found keeps its number in PERIOD and just leaves the description
        // empty.
        const std::optional<db::Row> periodo = conexion.fila(lookups::SelectPeriodo(PERIOD.text()));
        lblPeriodo.setText(periodo ? (*periodo)["destpe"].text() : QString());
    }
}

// With `base` the value is ttr_prcbas and the caption changes. Otherwise it is ttr_prcref, under
// the caption that the label was created with.
void frmZANTO120001::mostrarPrecio(const db::Row& fila, bool base) {
    PRECIO.setValue(fila[base ? "ttr_prcbas" : "ttr_prcref"].number());
    if (base) {
        lblPrecio.setText("Precio Base:");
    }
    mostrar({&PRECIO, &lblPrecio});
}

void frmZANTO120001::mostrarAmortizacion(const db::Row& fila) {
    FECPAM.setValue(fila["ttr_fecpam"].date());
    // An issue without a next amortisation date shows neither the field nor its caption.
    mostrar({&FECPAM, &lblAmortizacion}, !FECPAM.isEmpty());
}

void frmZANTO120001::mostrarColumnaDerecha() {
    mostrar({&F_VENT, &lblVencimiento, &TASVIG, &lblTasa, &PERIOD, &lblPago, &lblPeriodo});
}

void frmZANTO120001::titularCaracteristicas() {
    // Appends to the present heading, so it must run once per window; the blanks push the second
    // title towards the right-hand column.
    Label2.setText(Label2.text() + "                       Características Específicas:");
}

} // namespace kob
