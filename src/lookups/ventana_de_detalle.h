/*
 * Declares the detail window: three panels stacked in one place, with the general one showing at
 * first, over a command bar. The mode and the offer's rate type are copied from the context at
 * construction and steer what is shown or can be entered. The order of the members is part of the
 * design, since the panels, the fields and their captions are built from one another during
 * initialisation.
 */
#pragma once

#include "lookups/detalle_de_emision.h"
#include "platform/ui/command_bar.h"
#include "platform/ui/fields.h"
#include "platform/ui/labels.h"

namespace kob {

/// The issue detail. In mode "I" it is also the entry of an individual title's characteristics.
class frmZANTO120001 : public Ventana {
public:
    explicit frmZANTO120001(Contexto& ctx);

    /// Put another panel in the general one's place.
    void mostrarCDN(const std::optional<db::Row>& titulo);
    // An empty row still shows the panel, with blank fields.
    void mostrarReporto(const std::optional<db::Row>& boleta);

    // Empty at first, and public so that whoever opened the window can read it afterwards.
    std::optional<Titulo> aceptadas;

private:
    // The general data: ventana_de_detalle.cpp.
    void onLoad() override;
    bool onKey(const ui::Key& tecla) override;
    void AplicarColores();
    // Expects a row whose issue and kind are not null, which onLoad checks first.
    void llenar(const db::Row& fila);
    void llenarRentaFija(const db::Row& fila);
    void mostrarPrecio(const db::Row& fila, bool base);
    void mostrarAmortizacion(const db::Row& fila);
    void mostrarColumnaDerecha();
    void titularCaracteristicas();
    bool esPrimario() const;

    // The CDN and repo panels: paneles_de_detalle.cpp.
    void cambiarDePanel(ui::Panel& panel, const QString& nombre, const QString& titulo);

    // Mode "I": caracteristicas.cpp.
    void prepararIngreso(const db::Row& fila);
    void onActivate() override;
    bool F_VENT_Validate();
    bool TASVIG_Validate();
    bool PERIOD_Validate();
    void ListaPeriodos();
    bool caracteristicasCompletas();
    void AceptarCaracteristicas();
    void Limpiar();
    bool ingresa() const { return modo_ == "I"; }
    bool llevaTasa() const { return TIPTAS != "D"; }

    /// A caption to the left of a field.
    ui::Label& rotulo(int indice, const ui::Field& campo, const QString& texto);

    // Constant copies: a later change in the context does not alter an open window. They are set
    // before the constructor's body, which already needs them for the colours.
    const QString modo_ = ctx.apertura.gModoDetalle;
    const QString TIPTASA = ctx.oferta.gTipTas; ///< The offer's rate type.
    // Starts empty, and llevaTasa() answers true for as long as it is.
    QString TIPTAS;                             ///< The issue's.
    bool PrimeraVez = true;

    // The panels end at 3000 and the command bar starts at 3015, so swapping panels leaves the bar
    // untouched.
    static constexpr ui::Place kPanel{0, 0, 6975, 3000};
    ui::Panel TDBContainer3D1{this, "TDBContainer3D1", kPanel};
    ui::Panel picCDN{this, "picCDN", kPanel};
    ui::Panel picReportos{this, "picReportos", kPanel};
    // The initialisers below use it as the parent, so it must stay after the panel and before the
    // controls.
    ui::Panel* const general_ = &TDBContainer3D1;

    ui::Label Label2{general_, "Label2", {105, 120, 6765, 300}, "Datos Generales de la Emision:", {.bold = true}};
    ui::TextField VALORX{general_, "VALORX", {2010, 600, 1500, 345}};
    ui::NumberField MINIMO{general_, "MINIMO", {2010, 1050, 1500, 345}, {"###,###,##0.00"}};
    ui::NumberField MULTIPLO{general_, "MULTIPLO", {2010, 1500, 1500, 345}, {"###,###,##0.000000"}};
    ui::NumberField PRECIO{general_, "PRECIO", {2010, 1950, 1500, 345}, {"###,##0.000000"}};
    ui::DateField FECPAM{general_, "FECPAM", {2010, 2400, 1080, 345}};
    ui::DateField F_VENT{general_, "F_VENT", {5205, 600, 1080, 345}};
    ui::NumberField TASVIG{general_, "TASVIG", {5205, 1050, 1080, 345}, {"##0.000000", 4}};
    // Up to three digits, so at most 999.
    ui::TextField PERIOD{general_, "PERIOD", {5205, 1500, 420, 345}, {.maxLength = 3, .digitsOnly = true}};

    // These references are bound to labels that rotulo adds to the window. Each must be declared
    // after its field, whose place rotulo reads.
    ui::Label& lblPrecio = rotulo(1, PRECIO, "Precio de Referencia:");
    ui::Label& lblAmortizacion = rotulo(6, FECPAM, " Próxima Amortización:");
    ui::Label& lblVencimiento = rotulo(7, F_VENT, "Fecha Vencimiento:");
    ui::Label& lblTasa = rotulo(4, TASVIG, "Tasa Vigente:");
    ui::Label& lblPago = rotulo(9, PERIOD, "Pago de Intereses:");
    // Stands on FECPAM's row, to the right of its end at 3090. It need not follow when repos move
    // FECPAM up, because it is shown for the primary market alone, which excludes repos.
    ui::Label lblAdelantada{general_, "Label1(2)", {3195, 2400, 3000, 345}, "Amortización aplicada por adelantado"};
    ui::Label lblPeriodo{general_, "Label1(10)", {5700, 1500, 1200, 345}};

    ui::CommandBar SUIComandos{this, "SUIComandos", {0, 3015, 6975, 600}};
};

} // namespace kob
