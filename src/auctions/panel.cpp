/*
 * Lays out the frame of the auction in process and fills or clears it. The constructor creates
 * each control under a fixed name, and the other methods find controls again by that name, so a
 * name changed in one place must change in all. A value "X" has its title in "lblX", which lets
 * both be shown or hidden together. The upper part is a grid of two columns of title and value;
 * below it come three amounts side by side and the users. Some controls depend on the market or
 * user and are settled once, others on each auction shown.
 */
#include "auctions/panel.h"

#include "platform/base/format.h"
#include "platform/ui/window.h"

namespace kob::subastas {
namespace {

using enum ui::Align;

constexpr int kAlto = 255;

// Rows are 285 apart and controls 255 high, which leaves 30 between them: row 0 starts at 345 and
// row 7 at 2340.
constexpr int topeDeFila(int fila) {
    return 345 + fila * 285;
}

// Gives words for the side that asks for all or nothing; any other value, an empty one included,
// shows as blank.
QString todoONada(const QString& lado) {
    return lado == "C" ? "Compra" : lado == "V" ? "Venta" : lado == "*" ? "Cruzada" : "";
}

} // namespace

PanelDeSubasta::PanelDeSubasta(ui::Parent padre, const ui::Place& lugar, const Contexto& ctx)
    : Panel(padre, "FrameSubasta", lugar, "Subasta en Proceso"), ctx_(ctx) {
    const bool reportos = ctx.mercado.esReportos();
    agregarDato("NUMSU2", "No", 0, 0, Left);
    agregarDato("VALORX", "Emisión", 1, 0, Left);
    agregarDato("CODME2", "Mercado", 0, 1, Left);
    agregarDato("MODNE2", "Modalidad", 1, 1, Left);
    agregarDato("PLAORD", reportos ? "Plazo" : "T + ", 0, 2, Left);
    // Shares its cell, column 1 of row 2, with TN_SU2 below. PLALIQ is visible only for repos, and
    // TN_SU2 is switched with each auction.
    agregarDato("PLALIQ", "T +", 1, 2, Left);
    agregarDato("TN_SU2", "Todo/Nada", 1, 2, Left);
    agregarDato("VALNO2", "Monto ", 0, 3, Right);
    agregarDato("RENPR2", reportos ? "Rendimiento" : "Precio", 1, 3, Right);
    agregarDato("MONAC2", "Acumulado", 0, 4, Right);
    agregarDato("MULNE2", "Múltiplo", 1, 4, Right);
    agregarDato("MONNU2", "Disponible", 0, 5, Right);
    agregarDato("MONMI2", "Mínimo", 1, 5, Right);
    agregarDato("PROPIE", "Posición", 0, 6, Left);
    window().add<ui::Label>(this, "CONAM2", {3240, topeDeFila(6), 0, kAlto}, "Amortización aplicada");

    // The three columns start at 150, 2160 and 4170. CODMIA and CODMIP use the last two again, so
    // each user stands under the initial or last bid.
    const std::pair<const char*, const char*> ronda[] = {
        {"MONPA2", "Valor en Negociación"}, {"POSAP2", "Puja Inicial"}, {"POSPU2", "Ultima Puja"}};
    int izquierda = 150;
    for (const auto& [nombre, titulo] : ronda) {
        window().add<ui::Label>(this, QString("lbl") + nombre, {izquierda, topeDeFila(7), 1920, kAlto}, titulo,
                                ui::Font{.bold = true}, Right);
        agregarValor(nombre, {izquierda, topeDeFila(8), 1920, kAlto}, Right);
        izquierda += 2010;
    }
    window().add<ui::Label>(this, "lblUsuario", {150, topeDeFila(9), 1920, kAlto}, "Usuario", ui::Font{.bold = true},
                            Right);
    agregarValor("CODMIA", {2160, topeDeFila(9), 1920, kAlto}, Right);
    agregarValor("CODMIP", {4170, topeDeFila(9), 1920, kAlto}, Right);

    ver("PLALIQ", reportos);
    ver("PROPIE", ctx.usuario.gModulo == "O");
    // Must come after the call above, which shows or hides value and title alike: with access "O"
    // the value stays but its title goes.
    window().control("lblPROPIE").setVisible(ctx.usuario.gModulo == "O" && ctx.usuario.gAcceso != "O");
}

void PanelDeSubasta::agregarDato(const QString& nombre, const QString& titulo, int columna, int fila,
                                 ui::Align alineacion) {
    // Column 0 starts at 150 and column 1 at 3240; the value begins 1110 further right, so a title
    // has to fit in that width.
    const int izquierda = 150 + columna * 3090;
    window().add<ui::Label>(this, "lbl" + nombre, {izquierda, topeDeFila(fila), 0, kAlto}, titulo,
                            ui::Font{.bold = true});
    agregarValor(nombre, {izquierda + 1110, topeDeFila(fila), 1740, kAlto}, alineacion);
}

void PanelDeSubasta::agregarValor(const QString& nombre, const ui::Place& lugar, ui::Align alineacion) {
    auto& valor = window().add<ui::Label>(this, nombre, lugar, QString(), ui::Font(), alineacion);
    valor.setBoxed();
    valor.setBackColor(0xFFFFFF);
}

void PanelDeSubasta::poner(const QString& nombre, const QString& texto) {
    window().control<ui::Label>(nombre).setText(texto);
}

void PanelDeSubasta::ver(const QString& nombre, bool visible) {
    window().control(nombre).setVisible(visible);
    window().control("lbl" + nombre).setVisible(visible);
}

// Empties texts, sets amounts to "0" and positions to "0.00", and hides the two controls that
// depend on the auction. What depends on the market or user keeps the visibility given by the
// constructor.
void PanelDeSubasta::limpiar() {
    for (const char* nombre :
         {"NUMSU2", "VALORX", "CODME2", "MODNE2", "PLAORD", "PLALIQ", "TN_SU2", "PROPIE", "CODMIA", "CODMIP"}) {
        poner(nombre, "");
    }
    for (const char* nombre : {"VALNO2", "MONAC2", "MULNE2", "MONNU2", "MONMI2", "MONPA2"}) {
        poner(nombre, "0");
    }
    for (const char* nombre : {"RENPR2", "POSAP2", "POSPU2"}) {
        poner(nombre, "0.00");
    }
    ver("TN_SU2", false);
    window().control("CONAM2").setVisible(false);
}

void PanelDeSubasta::mostrar(const Subasta& s) {
    // Module "M" sees the user of either house; anyone else sees only users of their own house and
    // a blank for the rest.
    const auto usuarioVisible = [this](const QString& casa, const QString& usuario) {
        return ctx_.usuario.gModulo == "M" || casa == ctx_.usuario.gCasa ? usuario : QString();
    };
    poner("NUMSU2", formatNumber(s.NUMSUB, "###"));
    poner("VALORX", s.VALORX);
    poner("CODME2", s.reportos ? "Reporto" : s.esDePrimario() ? "Primario" : "Secundario");
    poner("MODNE2", !s.reportos && s.MODNEG == "R" ? "Remate" : "Normal");
    poner("PLAORD", formatNumber(s.PLAORD, "##0"));
    poner("PLALIQ", formatNumber(s.PLALIQ, "##0"));
    poner("TN_SU2", todoONada(s.TN_SUB));
    poner("PROPIE", s.PROPIE);
    poner("VALNO2", s.monto(s.VALNOM));
    poner("RENPR2", s.posicion(s.RENPRE));
    poner("MONAC2", s.monto(s.MONACU));
    poner("MULNE2", formatNumber(s.MULNEG, s.esDeAcciones() ? "###,###,##0" : "###,###,##0.000000"));
    poner("MONNU2", s.monto(s.MONNUE));
    // For a repo the minimum shown is worked out with the gParPR parameter; otherwise it is the
    // auction's own.
    poner("MONMI2", s.monto(s.reportos ? MinimoEfectivo(s, ctx_.parametros.gParPR) : s.MONMIN));
    poner("MONPA2", s.MONPA2 > 0 ? s.monto(s.MONPA2) : "0");
    // A repo's initial position is shown even at zero or below; for other operations a position
    // not above zero appears as a plain "0".
    poner("POSAP2", s.POSINI > 0 || s.reportos ? s.posicion(s.POSINI) : "0");
    poner("POSPU2", s.posicion(s.POSULT));
    poner("CODMIA", usuarioVisible(s.CODCCA, s.CODMIA));
    poner("CODMIP", usuarioVisible(s.CODCCP, s.CODMIP));
    // Set on every call, since the previous auction may have left these controls in another state.
    ver("TN_SU2", s.esNormalDeSecundario());
    window().control("CONAM2").setVisible(s.CONAMO && s.esDePrimario());
}

} // namespace kob::subastas
