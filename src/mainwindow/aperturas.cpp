/*
 * Maps a window's name to the function that opens it, either on its own or as a modal box.
 * AbrirVentana walks the table and calls the entry whose name matches; the entry has the desktop
 * load the window class and then shows it.
 */
#include "mainwindow/aperturas.h"

#include "auctions/ventana_de_subastas.h"
#include "boards/cerradas.h"
#include "boards/estado_de_mercado.h"
#include "boards/proximas_a_subasta.h"
#include "client_admin/lista_de_clientes.h"
#include "entry_primary/ventana_primaria.h"
#include "entry_secondary/ventana_secundaria.h"
#include "mainwindow/acerca.h"
#include "mainwindow/cambio_de_clave.h"
#include "offer_admin/precios_convenidos.h"
#include "previous_offers/administracion.h"
#include "previous_offers/traslado.h"

namespace kob {
namespace {

template <class V>
void suelta(Contexto& ctx) {
    ctx.desktop.load<V>(ctx)->show();
}

template <class V>
void modal(Contexto& ctx) {
    ctx.desktop.load<V>(ctx)->showModal();
}

// Name and class stand side by side in each entry and the compiler does not check that they agree.
// The choice of `suelta` or `modal` here decides whether the caller waits for the window to close.
constexpr std::pair<const char*, void (*)(Contexto&)> kVentanas[] = {
    {ventanas::FrmZANTO101000, suelta<FrmZANTO101000>},   {ventanas::FrmZanto210000, suelta<FrmZanto210000>},
    {ventanas::FrmZanto250000, suelta<FrmZanto250000>},

    {ventanas::FrmZanto230000, suelta<FrmZanto230000>},

    {ventanas::FrmZanto130000, modal<FrmZanto130000>},    {ventanas::FrmZanto520000, modal<FrmZanto520000>},

    {ventanas::FrmZanto270000, modal<FrmZanto270000>},

    {ventanas::FrmZANTO110100, modal<FrmZANTO110100>},    {ventanas::FrmZANTO110200, modal<FrmZANTO110200>},

    {ventanas::frmZANTO610000b, suelta<frmZANTO610000b>},

    {ventanas::FrmZANTO632000, modal<FrmZANTO632000>},    {ventanas::frmAcerca, modal<frmAcerca>},
};

} // namespace

void AbrirVentana(Contexto& ctx, const QString& nombre) {
    // A name that is not in the table opens nothing and raises no error.
    for (const auto& [ventana, abrir] : kVentanas) {
        if (nombre == ventana) {
            abrir(ctx);
        }
    }
}

} // namespace kob
