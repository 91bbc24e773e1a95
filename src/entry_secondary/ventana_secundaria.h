/*
 * Declares the window for secondary-market offers: its controls with their positions, the state
 * that has no control, and the handlers between them. Controls are members built in declaration
 * order, and several initializers use earlier members, so that order is part of the design. Field
 * validators return false to refuse a value, and the same ones serve both user input and the check
 * of handed-over values. The window class is told apart by its title, for which the constants
 * below are the vocabulary.
 */
#pragma once

#include "entry_common/bloque_de_cliente.h"
#include "entry_common/ventana_de_oferta.h"
#include "entry_secondary/panel_de_cdn.h"
#include "entry_secondary/reglas.h"
#include "platform/ui/choices.h"

namespace kob {

/// Enters, answers, crosses or changes one secondary-market offer. Its opener fills `ctx.apertura` and `ctx.oferta`,
/// loads it, may hide its controls "siCDN" and "OptCVC(3)", and shows it modally. It sends the order itself.
class FrmZANTO110200 : public VentanaDeOferta {
public:
    explicit FrmZANTO110200(Contexto& ctx);

private:
    // These values index OptCVC, so their order must match the array and not the left-to-right
    // layout on the screen.
    enum Opcion { kVenta, kCruzada, kCompra, kVentaReporto };
    // Indexes BANDER in the same way; BANDER_Click receives the value, since the three boxes share
    // it.
    enum Bandera { kPropia, kDelComprador, kInternacional };

    static constexpr const char* kVentaNormal = "Ingreso Venta Normal";
    static constexpr const char* kCompraNormal = "Ingreso Compra Normal";
    static constexpr const char* kCruceNormal = "Ingreso Operación Cruzada Normal";
    static constexpr const char* kVentaDeRemate = "Ingreso Venta Remate";
    static constexpr const char* kCruceDeRemate = "Ingreso Operación Cruzada Remate";
    static constexpr const char* kVentaDeReporto = "Ingreso Venta Reporto";
    static constexpr const char* kCruceDeReporto = "Ingreso Operación Cruzada Venta Reporto";

    // ventana_secundaria.cpp: the window's life and the accept command.
    void conectar();
    void onLoad() override;
    void onActivate() override;
    // Called from onActivate, which unloads the window when this returns false. A value the user
    // can still correct does not count as a failure.
    bool revisarLoEntregado();
    void AceptarOferta() override;
    // Builds a new object on every call, so what the rules write into it is lost unless the caller
    // stores it back, as AceptarOferta does.
    secundario::Revision revision();

    // aspecto.cpp: what is shown, and how.
    void disenar();
    void AplicarColores();
    void verCDNS(bool mostrar, bool habilitar = false);
    void titular(const char* clase);
    bool seTitula(const char* clase) const;
    // A repo sale is recognised by the two repo titles, so a further repo title would have to be
    // added here as well.
    bool vendeReporto() const { return seTitula(kVentaDeReporto) || seTitula(kCruceDeReporto); }
    void presentarMercado();
    void mostrarValorDeOperacion();
    void mostrarReferencia(bool visible);
    void mostrarContraparte(bool visible);
    void mostrarComprador(bool visible);
    void rotularBandera();
    void rotularCuenta();
    void ponerCalendario(bool conCalendario);

    // datos_iniciales.cpp: the values that each opener starts from.
    void CargarDatosOferta();
    void comenzarOferta(const QString& MODNEG, const QString& TIPORD);
    void tomarOferta(const QString& MODNEG, const QString& TIPORD);
    void tomarTitulo();
    void tomarOrden();
    void responderNormal();
    void responderOrden(const QString& MODNEG);
    void modificar(const QString& MODNEG, const QString& TIPORD);
    void modificarDesdeAdministracion();
    void tomarInternacional();
    void ponerIdentidad();
    void fijarCuentaDeLaCasa(BloqueDeCliente& bloque);

    // forma.cpp: what each kind of offer leaves open.
    void darForma();
    void formarCompra();
    void formarVenta();
    void formarModificacion();
    void fijarLado();
    void habilitarTerminos(bool habilitados);
    bool admiteTodoONada() const;
    void cargarCDN();

    // lados.cpp: the side options.
    void OptCVC_Click();
    void marcarLado(Opcion opcion);
    void cambiarLadoDelRemate();
    void pasarAVenta(const char* clase);
    void pasarACompra();
    void pasarACruce(bool deReporto);
    void vaciarLado();
    void dejarElCruce();
    void prepararReporto();

    // casillas.cpp: the check boxes and the title's button.
    void siCDN_Click();
    void REMATE_Click();
    void BANDER_Click(Bandera bandera);
    void cmdDetalle_Click();

    // limpieza.cpp: emptying the offer.
    void LimpiarOferta() override;
    void vaciarOferta();
    void reponerModalidad();
    void convertirEnNueva();
    void LimpiarDatosOferta();
    void olvidarTitulo();
    void abrirBloque(BloqueDeCliente& bloque);
    void vaciarContraparte();
    void ponerPlazo(const Number& plazo);
    int plazoMinimo() const;
    void cerrarVigencia();

    // campos.cpp: the checks on leaving a field, and F9.
    bool VALORX_Validate();
    void abrirParaLaEmision();
    bool PLAORD_Validate();
    // Attached to the reset of PLAORD, not to its validation, which PLAORD_Validate handles.
    void PLAORD_Cambio();
    bool FECVEN_Validate();
    bool PRECIO_Validate();
    bool VALNOM_Validate();
    bool CODCCP_Validate();
    // Opened with F9 on CODCCP, as listaDeEmisiones is on VALORX.
    void ListaCasas();
    void listaDeEmisiones();

    // referencia.cpp: the title, CDN or repo operation in `NUMTIT`.
    bool NUMTIT_Validate();
    bool validarTitulo();
    bool tomarCDN(const db::Row& titulo);
    bool validarReporto();
    void tomarReporto(const db::Row& posicion, const QString& numero);
    void descartarReferencia();

    // Used by the member initializers of primero and comprador, so it runs before the constructor
    // body and must not rely on anything that disenar or conectar sets up.
    BloqueDeCliente crearBloque(Lado lado, int left);

    // Holds the offer data between checks, including the fields with no control of their own. For
    // the fields that do have one the control wins, as revision() overwrites them.
    secundario::Portadores oferta_;
    // Cleared by the first onActivate, so that the handed-over values are checked a single time.
    bool PrimeraActivacion = true;
    bool EnActivacion = false; ///< Handed-over values are under check, and stay even when refused.

    static constexpr int kAlto = campos::kAlto;

    ui::CheckBox REMATE{this, "REMATE", {1440, 90}, "Remate"};
    ui::CheckBox siCDN{this, "siCDN", {2520, 90}, "CDN'S"};
    ui::TextField CODCCP{this, "CODCCP", {5100, 60, 660, kAlto}, campos::kCasa};
    // Declared before OptCVC because each option joins this group in its initializer.
    ui::OptionGroup lados_;
    // The array follows the control names, not the screen: from left to right the options read 2,
    // 0, 3 and 1, at 1440, 2520, 3420 and 4935. The name OptCVC(3) is one that openers use to hide
    // the option, so renaming it would break them.
    ui::Option OptCVC[4]{{this, "OptCVC(0)", {2520, 465}, "Venta", lados_},
                         {this, "OptCVC(1)", {4935, 465}, "Cruzada", lados_},
                         {this, "OptCVC(2)", {1440, 465}, "Compra", lados_},
                         {this, "OptCVC(3)", {3420, 465}, "Venta Reporto", lados_}};
    ui::TextField VALORX{this, "VALORX", {1440, 1080, 1980, kAlto}, campos::kEmision};
    ui::TextField NUMTIT{this, "NUMTIT", {3600, 1080, 1380, kAlto}, campos::kTitulo};
    ui::Button cmdDetalle{this, "cmdDetalle", {5040, 1080, 390, kAlto}, "..."};
    ui::NumberField PLAORD{this, "PLAORD", {1440, 1620, 660, kAlto}, campos::kPlazo};
    ui::NumberField PRECIO{this, "PRECIO", {1440, 2160, 1380, kAlto}, campos::kPrecio};
    ui::NumberField VALNOM{this, "VALNOM", {1440, 2700, 1980, kAlto}, campos::kMonto};
    ui::DateField FECVEN{this, "FECVEN", {1440, 3240, 925, kAlto}};
    // The first box starts without a caption, as its text depends on the offer, while the other
    // two are fixed.
    ui::CheckBox BANDER[3]{{this, "BANDER(0)", {3600, 1530}},
                           {this, "BANDER(1)", {3600, 1845}, "Todo o Nada Compra"},
                           {this, "BANDER(2)", {3600, 2175}, "Op. Int"}};
    ui::NumberField NUMREF{this, "NUMREF", {4560, 2160, 1200, kAlto}, campos::kReferencia};
    // The blocks share a top of 3885 and differ in their left edge, 1440 and 3600, the same
    // columns as the Venta and Compra headings that stand 240 units above them. They come after
    // oferta_, which their callback reads.
    BloqueDeCliente primero = crearBloque(Lado::Primero, 1440);
    BloqueDeCliente comprador = crearBloque(Lado::CompradorDeCruce, 3600);
    secundario::PanelDeCDN panelCDN{*this, {120, 5775, 5820, 1560}};

    // Occupies the place of the Compra option, at the same left edge and almost the same height.
    ui::Label LblVinetacv{this, "LblVinetacv", {1440, 495}, "Venta", {.bold = true}};
    ui::Label LblVinetaV{this, "LblVinetaV", {1440, 3645}, "Venta", {.bold = true}};
    ui::Label LBLVinetaC{this, "LBLVinetaC", {3600, 3645}, "Compra", {.bold = true}};
    ui::Label VALTRA{this, "VALTRA", {3600, 2745, 2160, 270}, "0", {}, ui::Align::Right};
    ui::Label lblContraparte{this, "lblContraparte", {3690, 120}, "CCB Contraparte"};
    ui::Label lblReferencia{this, "lblReferencia", {3600, 840}};
    // The underline marks an obligatory field, as lblObligatorio tells the user. The text is left
    // empty here, as in lblMonto and lblReferencia, so it has to be set before the window is
    // shown.
    ui::Label lblPrecio{this, "lblPrecio", {120, 2220}, {}, {.underline = true}};
    ui::Label lblMonto{this, "lblMonto", {120, 2760}, {}, {.underline = true}};
    ui::Label lblValor{this, "lblValor", {3600, 2520}, "Monto $"};
    ui::Label lblCuenta{this, "lblCuenta", {120, 4905}, "Cuenta"};
    ui::Label lblObligatorio{this, "lblObligatorio", {}, "Campo Subrayado es Obligatorio"};
};

} // namespace kob
