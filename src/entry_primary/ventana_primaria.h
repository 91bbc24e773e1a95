#pragma once

#include "entry_common/bloque_de_cliente.h"
#include "entry_common/campos.h"
#include "entry_common/ventana_de_oferta.h"
#include "entry_primary/reglas.h"
#include "platform/ui/choices.h"

namespace kob {

/// Enters, answers, crosses or changes one primary-market offer. Its opener fills `ctx.apertura` and `ctx.oferta`,
/// loads it and shows it modally. It sends the order itself.
class FrmZANTO110100 : public VentanaDeOferta {
public:
    explicit FrmZANTO110100(Contexto& ctx);

private:
    enum Opcion { kVenta, kCruzada };

    // ventana_primaria.cpp: the window's life and the accept command.
    BloqueDeCliente crearBloque(Lado lado, int left);
    void conectar();
    void onLoad() override;
    void onActivate() override;
    bool revisarLoEntregado();
    void AceptarOferta() override;
    primario::Revision revision();

    // aspecto.cpp: what is shown, and what each kind of offer leaves open.
    void disenar();
    void AplicarColores();
    void presentarMercado();
    void mostrarValorDeOperacion();
    void mostrarContraparte(bool visible);
    void mostrarComprador(bool visible);
    void mostrarDueno(bool visible);
    void darForma();
    void formarModificacion();
    void formarCompra();
    void formarVenta();
    void formarCruce();
    void reservarMonto();
    void abrirParaElMiembro(bool abierta);

    // datos_iniciales.cpp: the values that each opener starts from.
    void CargarDatosOferta();
    void comenzarOferta(const QString& MODNEG, const QString& TIPORD);
    void ponerIdentidad();
    void fijarCuentaDeLaCasa();
    void tomarOferta(const QString& MODNEG, const QString& TIPORD);
    void responder(const QString& MODNEG);
    void modificar(const QString& MODNEG);
    QString clase() const;

    // modalidad.cpp: the two boxes and the side options.
    void REMATE_Click();
    void OptCVC_Click();
    void BANDER_Click();
    void titular();

    // limpieza.cpp: emptying the offer.
    void LimpiarOferta() override;
    void vaciarOferta();
    void vaciarTerminos();
    void vaciarBloque(BloqueDeCliente& bloque);
    void vaciarContraparte();
    void reponerVigencia();

    // campos.cpp: the checks on leaving a field, and F9.
    bool CODMIE_Validate();
    void CODMIE_Cambio();
    void ListaUsuarios();
    bool CODCCP_Validate();
    void CODCCP_Cambio();
    void ListaCasas();
    bool VALORX_Validate();
    void tomarEmision(const Number& plazo);
    void listaDeEmisiones();
    bool PLAORD_Validate();
    bool PRECIO_Validate();
    bool VALNOM_Validate();
    bool aprobarCifra(ui::NumberField& campo, const Veredicto& veredicto);

    primario::Portadores oferta_;
    bool mPrimeraActivacion = true;
    bool mActivando = false; ///< Handed-over values are under check, and stay even when refused.

    static constexpr int kAlto = campos::kAlto;
    static constexpr int kIzquierda = 1320;
    static constexpr int kDerecha = 3420;

    ui::CheckBox REMATE{this, "REMATE", {kIzquierda, 90}, "Remate"};
    ui::TextField CODCCP{this, "CODCCP", {4740, 60, 660, kAlto}, campos::kCasa};
    ui::OptionGroup lados_;
    ui::Option OptCVC[2]{{this, "OptCVC(0)", {kIzquierda, 585}, "Venta", lados_},
                         {this, "OptCVC(1)", {2250, 585}, "Cruzada", lados_}};
    ui::TextField CODMIE{this, "CODMIE", {kDerecha, 660, 1260, kAlto}, {.maxLength = 21, .upperCase = true}};
    ui::TextField CODCCM{this, "CODCCM", {4740, 660, 660, kAlto}, campos::kCasa};
    ui::TextField VALORX{this, "VALORX", {kIzquierda, 1080, 1980, kAlto}, campos::kEmision};
    ui::NumberField PLAORD{this, "PLAORD", {kIzquierda, 1500, 660, kAlto}, campos::kPlazo};
    ui::CheckBox BANDER{this, "BANDER", {kDerecha, 1530}, "Op. Especial"};
    ui::NumberField PRECIO{this, "PRECIO", {kIzquierda, 1920, 1380, kAlto}, campos::kPrecio};
    ui::NumberField VALNOM{this, "VALNOM", {kIzquierda, 2340, 1980, kAlto}, campos::kMonto};
    ui::DateField FECVEN{this, "FECVEN", {kIzquierda, 2760, 1380, kAlto}};
    BloqueDeCliente primero = crearBloque(Lado::Primero, kIzquierda);
    BloqueDeCliente comprador = crearBloque(Lado::CompradorDeCruce, kDerecha);

    ui::Label LblVinetacv{this, "LblVinetacv", {kIzquierda, 615}, "Venta", {.bold = true}};
    ui::Label LblVinetaV{this, "LblVinetaV", {kIzquierda, 3180}, "Venta", {.bold = true}};
    ui::Label LBLVinetaC{this, "LBLVinetaC", {kDerecha, 3180}, "Compra", {.bold = true}};
    ui::Label VALTRA{this, "VALTRA", {kDerecha, 2370, 1980, 270}, "0", {}, ui::Align::Right};
    ui::Label lblContraparte{this, "lblContraparte", {kDerecha, 120}, "CCB Contraparte"};
    ui::Label lblDueno{this, "lblDueno", {3570, 435}, " Usuario            Casa"};
    ui::Label lblPrecio{this, "lblPrecio", {120, 1980}, {}, {.underline = true}};
    ui::Label lblMonto{this, "lblMonto", {120, 2400}, {}, {.underline = true}};
    ui::Label lblValor{this, "lblValor", {kDerecha, 2145}, "Monto $"};
    ui::Label lblCuenta{this, "lblCuenta", {120, 4320}, "Cuenta", {.underline = true}};
};

} // namespace kob
