#pragma once

#include "entry_common/bloque_de_cliente.h"
#include "entry_common/ventana_de_oferta.h"
#include "entry_repo/oferta.h"
#include "platform/ui/choices.h"

namespace kob {

/// Enters, answers and changes repo offers: live ones, which it sends, and previous ones, which it stores.
///
/// | `gPantallaOrigen` | `gModoIngreso` | Opens for |
/// |---|---|---|
/// | "1010002" | "I" | a new offer |
/// | "1010003" | "C" | an answer to an offer of the board |
/// | "1201001" | "M" | a change of a live offer |
/// | "1300002" | "I" | a new previous offer |
/// | "1300003" | "M" | a change of a previous offer |
class FrmZanto110000 : public VentanaDeOferta {
public:
    explicit FrmZanto110000(Contexto& ctx);

private:
    // ventana.cpp
    void conectarControles();
    void AplicarColores();
    ui::Label& etiqueta(int indice) const;
    OfertaDelBloque ofertaDelBloque() const;
    bool ManejoTeclas(const ui::Key& tecla) override;

    // ventana_apertura.cpp
    void onLoad() override;
    void onActivate() override;
    void CargarDatosOferta();
    void cerrarParaModificar();
    void abrirVencimiento();
    bool revalidar();
    void LimpiarOferta() override;
    void vaciar();
    void restaurarVencimiento();

    // ventana_lados.cpp
    void seleccionarLado(const QString& TIPORD);
    void OptCompra_Click();
    void OptVenta_Click();
    void OptCruzada_Click();
    void fijarLado(const QString& TIPORD, const QString& cuenta);
    void habilitarLados();

    // ventana_campos.cpp
    bool VALORX_Validate();
    void VALORX_Cambio();
    bool NUMTIT_Validate();
    Veredicto revisarTitulo(const std::optional<db::Row>& fila, bool loCarga);
    void NUMTIT_Cambio();
    void mostrarTitulo();
    bool PLALIQ_Validate();
    bool PLAORD_Validate();

    // ventana_aceptar.cpp
    /// Brings `oferta_` up to date with the fields.
    repo::Oferta& leerCampos();
    void AceptarOferta() override;
    void enviarCambio();
    void guardarOfertaPrevia();
    void cambiarOfertaPrevia();

    const bool esModificacion_;
    const bool EsOfertaPrevia;
    const QDate FechaOrden;
    const repo::Oferta original_;
    repo::Oferta oferta_;
    bool PrimeraActivacion = true;
    bool Revalidando = false; ///< The window is checking what it was handed, which a refusal must not empty.

    ui::OptionGroup lados_;
    ui::Option OptCompra;
    ui::Option OptVenta;
    ui::Option OptCruzada;
    ui::Label LblVinetacv;
    ui::NumberField NUMORD;
    ui::TextField VALORX;
    ui::TextField NUMTIT;
    ui::NumberField PLALIQ;
    ui::NumberField PLAORD;
    ui::NumberField RENDIM;
    ui::NumberField VALNOM;
    ui::DateField FECVEN;
    ui::Label LblVinetaVenta;
    ui::Label LblVinetaCompra;
    BloqueDeCliente parte_;
    BloqueDeCliente comprador_;

    static constexpr int kEtiquetaDeNumero = 0;
    static constexpr int kEtiquetaDeCuenta = 7;
    static constexpr int kEtiquetaDeTitulo = 11;
};

} // namespace kob
