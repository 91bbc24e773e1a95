// The entry panel: its look for each kind of line, and the fields that are not the client's.

#include "entry_common/ventana_de_oferta.h"
#include "market_detail/monto.h"
#include "market_detail/ventana.h"

namespace kob {

using namespace detalle_de_mercado;

namespace {

// Each value is the index in a label's control name, so kTitulo, which is 7, stands for
// "LblEtiqueta(7)". kEtiquetas must stay last, as it serves as the count. A new entry also needs a
// row in the table of armarPanel, because AplicarColores looks up every index below the count.
enum Etiqueta {
    kMonto,
    kCliente,
    kSector,
    kCondicion,
    kCuenta,
    kComision,
    kValor,
    kTitulo,
    kInternacional,
    kEtiquetas
};

QString nombreDeEtiqueta(int indice) {
    return QString("LblEtiqueta(%1)").arg(indice);
}

} // namespace

// Finds the label by name among the controls, so it can be used only once armarPanel has created
// them.
ui::Label& FrmZanto120000::LblEtiqueta(int indice) const {
    return control<ui::Label>(nombreDeEtiqueta(indice));
}

void FrmZanto120000::armarPanel() {
    using enum ui::Align;
    constexpr int kAlto = campos::kAlto;
    const std::tuple<Etiqueta, ui::Place, const char*, ui::Align> etiquetas[] = {
        {kMonto, {2040, kFila1, 1335, kAlto}, "Monto", Right},
        {kCliente, {5340, kFila1, 1455, kAlto}, "Cliente Casa", Right},
        {kSector, {9060, kFila1, 1455, kAlto}, "Sector Econ.", Right},
        {kCondicion, {795, kFila1, 1155, kAlto}, "Todo o Nada", Left},
        {kCuenta, {5340, kFila2, 1455, kAlto}, "Cuenta", Right},
        {kComision, {9060, kFila2, 1455, kAlto}, "Comisión Casa", Right},
        {kValor, {2625, kFila2, 750, kAlto}, "Monto $", Right},
        {kTitulo, {480, 60, 1815, 255}, "Título Referencia", Left},
        {kInternacional, {795, kFila2, 645, kAlto}, "Op. Int", Left},
    };
    for (const auto& [indice, lugar, texto, alineacion] : etiquetas) {
        add<ui::Label>(&PctIngreso, nombreDeEtiqueta(indice), lugar, texto, ui::Font{.bold = true}, alineacion);
    }
    LblEtiqueta(kSector).setUnderlined(true);
    VALTRA.setBoxed();

    // The client's controls belong to the shared block, and are moved here to line up with this
    // panel's two rows.
    bloque_.cliente.move({6900, kFila1, 1200, kAlto});
    bloque_.sector.move({10620, kFila1, 660, kAlto});
    bloque_.titular.move({6900, kFila2, 660, kAlto});
    bloque_.correlativo.move({7620, kFila2, 720, kAlto});
    bloque_.tipo.move({8400, kFila2, 480, kAlto});
    bloque_.comision.move({10620, kFila2, 1200, kAlto});
    // BANDER0 is left out because it is disabled and only displays a condition.
    setTabOrder({&GEXConsulta, &NUMTIT, &VALNOM, &bloque_.cliente, &bloque_.sector, &BANDER1, &NUMREF, &bloque_.titular,
                 &bloque_.correlativo, &bloque_.tipo, &bloque_.comision, &Text1});

    VALNOM.onValidate = [this] { return validarMonto(); };
    NUMTIT.onValidate = [this] { return validarTitulo(); };
    NUMTIT.onReset = [this] { NUMTIT.clear(); };
    BANDER1.onChange = [this] { cambiarInternacional(); };
    BANDER0.setEnabled(false);
    // Stays hidden until BANDER1 is ticked; cambiarInternacional shows it.
    NUMREF.setVisible(false);
}

void FrmZanto120000::AplicarColores() {
    const Colores& colores = ctx.colores;
    PctIngreso.setBackColor(colores.gColorB1);
    for (int indice = 0; indice < kEtiquetas; ++indice) {
        LblEtiqueta(indice).setForeColor(linea_.esSecundaria() ? colores.gColorE2 : colores.gColorE1);
    }
    // Must follow the loop, which would otherwise paint over this label's own colour.
    if (linea_.esSecundariaNormal()) {
        LblEtiqueta(kCondicion).setForeColor(colores.gColorF6);
    }
    LblEtiqueta(kCuenta).setUnderlined(linea_.reportos);
}

void FrmZanto120000::mostrarPanel() {
    LblEtiqueta(kCuenta).setText(linea_.listaVentas() ? "Cuenta Compra" : "Cuenta Venta");
    // The account holder is preset to the user's house. For repos the field is also disabled
    // below, so the value is fixed; for a single order outside repos it can still be changed.
    if (linea_.reportos || linea_.esUnaSolaOrden()) {
        bloque_.titular.setText(ctx.usuario.gCasa);
    }
    bloque_.titular.setEnabled(!linea_.reportos);

    const bool acciones = EsDeAcciones(linea_.CODMER);
    // The value of the operation is shown for shares only, where the amount field counts units and
    // not money.
    Mostrar({&LblEtiqueta(kValor), &VALTRA}, acciones);
    if (acciones) {
        LblEtiqueta(kMonto).setText("No. Acciones");
        VALNOM.setDesign(campos::kAcciones);
    }
    // The same conditions under which a request can deliver a title: a repo, a list of purchases
    // and individual titles.
    Mostrar({&LblEtiqueta(kTitulo), &NUMTIT}, linea_.reportos && !linea_.listaVentas() && linea_.T_INDV);
    mostrarCasillas();
}

// One label and one box serve two purposes. In an auction they are renamed and show the line's
// OP_ESP; in an ordinary secondary line they keep the all-or-nothing caption.
void FrmZanto120000::mostrarCasillas() {
    Mostrar({&LblEtiqueta(kCondicion), &BANDER0}, linea_.esRemate() || linea_.esSecundariaNormal());
    if (linea_.esRemate()) {
        LblEtiqueta(kCondicion).setText("Op. Esp.");
        BANDER0.setChecked(linea_.OP_ESP == 1);
    }
    Mostrar({&LblEtiqueta(kInternacional), &BANDER1}, linea_.esSecundaria() && !linea_.listaVentas());
}

// Built anew on each call, so the block sees the current line. Until the first activation has read
// the issue, DV and TIPANO are 0.
OfertaDelBloque FrmZanto120000::ofertaDelBloque() const {
    return {linea_.TIPORD, linea_.CODMER, ctx.usuario.gCasa, ctx.usuario.gNegAfp,
            linea_.VALORX, emision_.DV,   emision_.TIPANO};
}

bool FrmZanto120000::validarMonto() {
    const Number monto = VALNOM.value();
    if (monto == 0) {
        VALTRA.setText("0");
    }
    // Without an amount above 0 there is nothing to compare with an offer, and the field may be
    // left.
    if (!(monto > 0)) {
        return true;
    }
    const std::vector<Oferta> conMarca = marcadas();
    const std::optional<db::Row> fila = GEXConsulta.currentRow();
    // A single marked offer takes precedence over the current row. With none or several marked,
    // the current row is used, and an empty offer if there is no row either. With three marks, for
    // instance, the amount is checked against the row under the cursor.
    const Oferta oferta = conMarca.size() == 1 ? conMarca.front()
                          : fila               ? OfertaDeFila(*fila, linea_.reportos)
                                               : Oferta();
    const Veredicto rechazo = RevisarCampoDeMonto(linea_, oferta, monto.value());
    if (AprobarCampo(VALNOM, rechazo)) {
        // Only here is the value worked out: 200 shares at a price of 12.5 show 2500. Without a
        // price above 0 the earlier text remains.
        if (linea_.CODMER == "1" && oferta.PRECIO > 0) {
            VALTRA.setText(formatNumber(oferta.PRECIO * monto, campos::kValorDeOperacion));
        }
    } else if (rechazo->mensaje != kSaldoBajoElMinimo) {
        // A balance below the minimum is the one refusal that leaves the displayed value as it
        // was.
        VALTRA.setText("0");
    }
    return !rechazo;
}

/// The transfer looks the title up again, so nothing of it is kept here.
bool FrmZanto120000::validarTitulo() {
    // The title is optional, so an empty field passes. One already accepted is not queried again
    // until its acceptance is withdrawn, as Limpiar does.
    if (NUMTIT.isEmpty() || NUMTIT.accepted()) {
        return true;
    }
    // Both values are needed by the look-up and the check below, so they are tested before the
    // database is queried.
    if (emision_.TIPANO == 0 || emision_.TIPTAS.isEmpty()) {
        tell(kFaltaInformacionDeEmision);
        return false;
    }
    if (!(linea_.PLAORD > 0)) {
        tell("Falta información del plazo de la orden ... Verifique");
        return false;
    }
    const std::optional<db::Row> fila = SelectTituloIndividual(conexion, linea_.VALORX, emision_.TIPANO, NUMTIT.text());
    // The verdict is remembered in the field itself, and the same flag decides whether the focus
    // may leave.
    NUMTIT.setAccepted(AprobarCampo(NUMTIT, RevisarTituloEntregado(ctx, conexion, linea_, emision_.TIPTAS, fila)));
    return NUMTIT.accepted();
}

void FrmZanto120000::cambiarInternacional() {
    NUMREF.setVisible(BANDER1.checked());
    if (BANDER1.checked()) {
        NUMREF.focus();
    } else {
        // A reference typed earlier is erased when the box is unticked, so that no hidden number
        // remains in the field.
        NUMREF.clear();
    }
    sendTab();
}

void FrmZanto120000::Limpiar() {
    bloque_.reiniciar();
    VALNOM.clear();
    VALTRA.setText("0");
    BANDER1.setChecked(false);
    NUMTIT.setAccepted(false);
    NUMTIT.clear();
    // A disabled amount field cannot take the focus, so entry then restarts at the client.
    if (VALNOM.enabled()) {
        VALNOM.focus();
    } else {
        bloque_.cliente.focus();
    }
}

} // namespace kob
