// The repo entry's layout and keys.

#include "entry_repo/ventana.h"

#include "entry_common/campos.h"
#include "lookups/emisiones.h"

namespace kob {
namespace {

constexpr int kMargen = 180;
constexpr int kColumna = 1680;
// Follows the width of the client block, as does kAncho below, so a wider block moves the second
// column and widens the window.
constexpr int kSegundaColumna = kColumna + BloqueDeCliente::kAncho + 180;
constexpr int kAncho = kSegundaColumna + BloqueDeCliente::kAncho + kMargen;
// Both client blocks receive this step too and start at row 9, so the labels of rows 9 to 12 match
// the blocks' fields only while they share it.
constexpr int kPaso = 405;

constexpr int altura(int fila) {
    return 180 + fila * kPaso;
}

constexpr ui::Place campo(int fila, int ancho, int left = kColumna) {
    return {left, altura(fila), ancho, campos::kAlto};
}

// Labels sit 45 units below the top of their row: in row 4 a field starts at 1800 and its label at
// 1845.
constexpr ui::Place texto(int fila, int left = kMargen) {
    return {left, altura(fila) + 45};
}

struct Etiqueta {
    const char* texto;
    ui::Place lugar;
    bool obligatorio = true;
};

// The position of a row becomes the number in its control name, and the kEtiquetaDe... constants
// of the class count on it: 0 is the offer number, 7 the account, 11 the reference title.
// Inserting or moving a row means adjusting them.
constexpr Etiqueta kEtiquetas[] = {
    {"No. de Oferta", texto(1, kSegundaColumna)},
    {"Emisión", texto(1)},
    {"Plazo", texto(4)},
    {"Rendimiento", texto(5)},
    {"Monto", texto(6)},
    {"Vigencia ", texto(7)},
    {"Sector Econ. ", texto(10)},
    {"Cuenta ", texto(11)},
    {"Comisión Casa ", texto(12), false},
    {"Cliente Casa ", texto(9), false},
    {"C/V", texto(0)},
    {"Título Referencia", texto(2), false},
    {"T +", texto(3)},
};

constexpr ui::Font kNegrita{.bold = true};

} // namespace

// Members are initialized in the order of their declaration, and the first ones form a chain:
// EsOfertaPrevia decides FechaOrden, which OfertaInicial needs to build original_, which oferta_
// copies. A previous offer is dated gDiasSigHabil days after the server date, so 3 on a Friday
// gives Monday. original_ stays constant for comparing and restoring, while oferta_ is the working
// copy. The order of the three options also matters, as ManejoTeclas reaches them by index.
FrmZanto110000::FrmZanto110000(Contexto& ctx)
    : VentanaDeOferta(ctx, {ventanas::FrmZanto110000, "KOB - RAvevazid - ", kAncho, altura(14) + kAltoDeLaBarra + 90},
                      {kAncho - kAnchoDeLaBarra - 120, altura(14)}),
      esModificacion_(ctx.apertura.gModoIngreso == "M"),
      EsOfertaPrevia(repo::AbreOfertaPrevia(ctx.apertura)),
      FechaOrden(ctx.mercado.gFechaServidor.addDays(EsOfertaPrevia ? ctx.mercado.gDiasSigHabil : 0)),
      original_(repo::OfertaInicial(ctx, FechaOrden)),
      oferta_(original_),
      OptCompra(this, "OptCompra", campo(0, 1080), "Compra", lados_),
      OptVenta(this, "OptVenta", campo(0, 960, kColumna + 1140), "Venta", lados_),
      OptCruzada(this, "OptCruzada", campo(0, 1140, kSegundaColumna), "Cruzada", lados_),
      LblVinetacv(this, "LblVinetacv", texto(0, kColumna), {}, kNegrita),
      NUMORD(this, "NUMORD", campo(1, 840, kSegundaColumna + 1140), {"######0"}),
      VALORX(this, "VALORX", campo(1, BloqueDeCliente::kAncho), campos::kEmision),
      NUMTIT(this, "NUMTIT", campo(2, 1380), campos::kTitulo),
      PLALIQ(this, "PLALIQ", campo(3, 660), campos::kPlazo),
      PLAORD(this, "PLAORD", campo(4, 660), campos::kPlazo),
      RENDIM(this, "RENDIM", campo(5, 1380), {"##0.00####"}),
      VALNOM(this, "VALNOM", campo(6, BloqueDeCliente::kAncho), campos::kMonto),
      FECVEN(this, "FECVEN", campo(7, 1380)),
      LblVinetaVenta(this, "LblVineta4", {kColumna, altura(9) - 270}, "Venta", kNegrita),
      LblVinetaCompra(this, "LblVineta5", {kSegundaColumna, altura(9) - 270}, "Compra", kNegrita),
      parte_(*this, this, {Pantalla::Reporto, Lado::Primero, kColumna, altura(9), kPaso},
             [this] { return ofertaDelBloque(); }),
      comprador_(*this, this, {Pantalla::Reporto, Lado::CompradorDeCruce, kSegundaColumna, altura(9), kPaso},
                 [this] { return ofertaDelBloque(); }) {
    // The number in the name is what etiqueta() later searches by. Underlining marks the
    // obligatory fields.
    for (int indice = 0; const Etiqueta& fila : kEtiquetas) {
        add<ui::Label>(this, "LblEtiqueta" + QString::number(indice++), fila.lugar, fila.texto)
            .setUnderlined(fila.obligatorio);
    }
    add<ui::Label>(this, "LblObligatorio", texto(13), "Campo Subrayado es Obligatorio").setUnderlined(true);
    add<ui::Label>(this, "LblTeclas", texto(13, kSegundaColumna - 570), "F7 Compra    F8 Vta    F9 Cruzada");
    conectarControles();
}

void FrmZanto110000::conectarControles() {
    OptCompra.onSelect = [this] { OptCompra_Click(); };
    OptVenta.onSelect = [this] { OptVenta_Click(); };
    OptCruzada.onSelect = [this] { OptCruzada_Click(); };
    VALORX.onValidate = [this] { return VALORX_Validate(); };
    VALORX.onReset = [this] { VALORX_Cambio(); };
    // The list of issues opens only while the code is not accepted, so it cannot replace one that
    // has been.
    AlPulsarF9(VALORX, [this] {
        if (!VALORX.accepted()) {
            ElegirEmision(*this, VALORX);
        }
    });
    NUMTIT.onValidate = [this] { return NUMTIT_Validate(); };
    NUMTIT.onReset = [this] { NUMTIT_Cambio(); };
    PLALIQ.onValidate = [this] { return PLALIQ_Validate(); };
    PLAORD.onValidate = [this] { return PLAORD_Validate(); };
    parte_.emparejar(comprador_);

    // The tab order is one list, ending in the command bar. The blocks supply their own controls,
    // so adding a field to a block needs no change here, while a new field of the window does.
    std::vector<ui::Control*> orden{&OptCompra, &OptVenta, &OptCruzada, &VALORX, &Text1, &NUMTIT,
                                    &PLALIQ,    &PLAORD,   &RENDIM,     &VALNOM, &FECVEN};
    std::ranges::copy(parte_.controles(), std::back_inserter(orden));
    std::ranges::copy(comprador_.controles(), std::back_inserter(orden));
    orden.push_back(&SUIComandos);
    setTabOrder(std::move(orden));
}

void FrmZanto110000::AplicarColores() {
    pintarFondo();
    // Covers labels 1 to 11 by their position in kEtiquetas, leaving out the offer number at 0.
    for (int indice = kEtiquetaDeNumero + 1; indice <= kEtiquetaDeTitulo; ++indice) {
        etiqueta(indice).setForeColor(ctx.colores.gColorE1);
    }
    OptCruzada.setForeColor(ctx.colores.gColorFX);
    LblVinetaVenta.setForeColor(ctx.colores.gColorFX);
    LblVinetaCompra.setForeColor(ctx.colores.gColorFX);
}

// Must build the same name as the constructor does.
ui::Label& FrmZanto110000::etiqueta(int indice) const {
    return control<ui::Label>("LblEtiqueta" + QString::number(indice));
}

// What the client blocks need to know of the offer at the moment they ask. VALORX is read from the
// field because leerCampos brings it into oferta_ only on accepting; `activando` tells them that
// the window is checking its own data.
OfertaDelBloque FrmZanto110000::ofertaDelBloque() const {
    return {.TIPORD = oferta_.TIPORD,
            .CODMER = oferta_.CODMER,
            .casa = ctx.usuario.gCasa,
            .negAfp = ctx.usuario.gNegAfp,
            .VALORX = VALORX.text(),
            .DV = oferta_.emision.DV,
            .TIPANO = oferta_.emision.TIPANO,
            .activando = Revalidando};
}

bool FrmZanto110000::ManejoTeclas(const ui::Key& tecla) {
    // F7, F8 and F9 map to options 0, 1 and 2 of lados_; other keys go to the base window.
    if (tecla.code < Qt::Key_F7 || tecla.code > Qt::Key_F9) {
        return VentanaDeOferta::ManejoTeclas(tecla);
    }
    // A side that cannot be clicked cannot be keyed either, or a change could go out with another side.
    if (ui::Option& lado = *lados_.at(tecla.code - Qt::Key_F7); lado.canTakeFocus()) {
        lado.select();
    }
    // Also returned when the side is closed, so the base window does not get the key.
    return true;
}

} // namespace kob
