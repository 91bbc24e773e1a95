#pragma once

#include "core/envio.h"
#include "core/ventana_de_lista.h"
#include "entry_common/bloque_de_cliente.h"
#include "entry_common/campos.h"
#include "market_detail/traslado.h"
#include "platform/ui/choices.h"
#include "platform/ui/labels.h"

namespace kob {

/// The pending offers behind one half of a board line, which the opener hands over in `ctx.oferta`. A house's operator
/// marks some, names a client in the entry panel, and answers each with a counter-order.
class FrmZanto120000 : public ListaDeOrdenes<VentanaDeLista> {
public:
    explicit FrmZanto120000(Contexto& ctx);

    /// Drops the marks. While a transfer runs it is put off until that ends.
    void FillGrid() override;
    /// Reads the list again and keeps the marks of the offers still listed, even while a transfer runs: the boxes and
    /// the questions of a run have the list show what the exchange holds, and the run goes on over the offers that it
    /// copied. Once the session no longer lets offers be marked, no mark is kept.
    void Actualizar() override;

private:
    // The frame.
    void onLoad() override;
    void onActivate() override;
    void onResize() override;
    bool onKey(const ui::Key& tecla) override { return ManejoTeclas(tecla); }
    bool ManejoTeclas(const ui::Key& tecla);
    /// F5, which leaves the list alone while the entry panel shows.
    void Refrescar();
    void leerOfertas();

    // The entry panel.
    void armarPanel();
    void AplicarColores();
    void mostrarPanel();
    void mostrarCasillas();
    ui::Label& LblEtiqueta(int indice) const;
    OfertaDelBloque ofertaDelBloque() const;
    bool validarMonto();
    bool validarTitulo();
    void cambiarInternacional();
    void Limpiar();

    // The marks and their transfer.
    std::vector<detalle_de_mercado::Oferta> marcadas() const;
    bool antesDeEditar();
    void despuesDeEditar();
    void Traslado();
    bool aprobarPedido(detalle_de_mercado::Pedido& pedido);
    void enviarPedido(ComandoDeEnvio& comando, const detalle_de_mercado::Pedido& pedido);
    /// The offer as the records in doubt and the box of a stopped session know it: "6 del 05/03/2025".
    static QString filaDeLaOferta(const detalle_de_mercado::Oferta& oferta);
    /// As the boxes of its refusal and of a stopped run name it: "Oferta No 6 del 05/03/2025".
    static QString nombreDeLaOferta(const detalle_de_mercado::Oferta& oferta);
    /// The offer's row as listed now, which a reading under a box may have moved or dropped.
    std::optional<db::Row> filaDe(const detalle_de_mercado::Oferta& oferta) const;
    void desmarcar(const detalle_de_mercado::Oferta& oferta);

    static constexpr int kFila1 = 315;
    static constexpr int kFila2 = 825;

    ui::Panel PctIngreso{this, "PctIngreso", {0, 0, 0, 1320}};
    ui::TextField NUMTIT{&PctIngreso, "NUMTIT", {480, kFila1, 1395, campos::kAlto}, campos::kTitulo};
    ui::CheckBox BANDER0{&PctIngreso, "BANDER(0)", {480, kFila1, 255, campos::kAlto}}; ///< Shown only disabled.
    ui::NumberField VALNOM{&PctIngreso, "VALNOM", {3480, kFila1, 1575, campos::kAlto}, campos::kMonto};
    ui::CheckBox BANDER1{&PctIngreso, "BANDER(1)", {480, kFila2, 255, campos::kAlto}};
    ui::NumberField NUMREF{&PctIngreso, "NUMREF", {1470, kFila2, 1095, campos::kAlto}, campos::kReferencia};
    ui::Label VALTRA{&PctIngreso, "VALTRA", {3480, kFila2, 1575, campos::kAlto}, "0", {.bold = true}, ui::Align::Right};
    BloqueDeCliente bloque_{
        *this, &PctIngreso, {Pantalla::Detalle, Lado::Primero}, [this] { return ofertaDelBloque(); }};
    ui::TextField CODMER{this, "CODMER", {}}; ///< Never shown: it tells the main window which session concerns us.
    ui::Relay Text1{this, "Text1"};

    detalle_de_mercado::Linea linea_;
    detalle_de_mercado::Emision emision_;
    bool PrimeraActivacion = true;
    bool trasladando_ = false;
    bool refrescoPendiente_ = false;
    EnviosEnDuda enDuda_{ctx, *this, ClaseDeEnvio::Orden}; ///< By offer, for an offer that comes back to the list.
};

} // namespace kob
