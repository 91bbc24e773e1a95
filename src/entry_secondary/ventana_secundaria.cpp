/*
 * Runs the window through which a secondary-market offer is entered, answered or changed. The
 * constructor wires the controls, onLoad takes over the handed-in values and opens the connection,
 * and the first activation checks those values through the same validators that the user triggers.
 * The offer lives partly in oferta_ and partly in the controls; revision() joins the two into the
 * object the rules work on. AceptarOferta checks that object, keeps what the checks altered and
 * sends the resulting order.
 */
#include "entry_secondary/ventana_secundaria.h"

#include <QScopeGuard>
#include <QScopedValueRollback>

#include "entry_secondary/orden.h"

namespace kob {

using namespace secundario;

FrmZANTO110200::FrmZANTO110200(Contexto& ctx)
    : VentanaDeOferta(ctx, {ventanas::FrmZANTO110200, "KOB - MSecundario -", 6060, 6720}, {}) {
    disenar();
    conectar();

    // Gives the tab order explicitly, because it differs from the order in which the controls are
    // declared. The two client blocks add their own controls in between.
    std::vector<ui::Control*> orden{&CODCCP, &OptCVC[kCompra], &OptCVC[kVenta], &OptCVC[kCruzada], &VALORX,
                                    &NUMTIT, &Text1,           &PLAORD,         &PRECIO,           &NUMREF,
                                    &VALNOM, &FECVEN,          &REMATE};
    std::ranges::copy(primero.controles(), std::back_inserter(orden));
    std::ranges::copy(comprador.controles(), std::back_inserter(orden));
    orden.insert(orden.end(), {&BANDER[kPropia], &BANDER[kDelComprador], &BANDER[kInternacional], &cmdDetalle,
                               &SUIComandos, &OptCVC[kVentaReporto], &siCDN});
    setTabOrder(orden);
}

BloqueDeCliente FrmZANTO110200::crearBloque(Lado lado, int left) {
    // The block receives a function rather than values, so it sees oferta_ as it stands when asked
    // and not as it was during construction.
    return {*this, this, {Pantalla::Secundario, lado, left, 3885}, [this] {
                return OfertaDelBloque{oferta_.TIPORD, oferta_.CODMER, oferta_.CODCCM, ctx.usuario.gNegAfp};
            }};
}

void FrmZANTO110200::conectar() {
    primero.emparejar(comprador);
    for (ui::Option& opcion : OptCVC) {
        opcion.onSelect = [this] { OptCVC_Click(); };
    }
    // The handler captures bandera by value; a reference would dangle once the loop is over.
    for (const Bandera bandera : {kPropia, kDelComprador, kInternacional}) {
        BANDER[bandera].onChange = [this, bandera] { BANDER_Click(bandera); };
    }
    siCDN.onChange = [this] { siCDN_Click(); };
    REMATE.onChange = [this] { REMATE_Click(); };
    cmdDetalle.onClick = [this] { cmdDetalle_Click(); };

    VALORX.onValidate = [this] { return VALORX_Validate(); };
    NUMTIT.onValidate = [this] { return NUMTIT_Validate(); };
    PLAORD.onValidate = [this] { return PLAORD_Validate(); };
    PRECIO.onValidate = [this] { return PRECIO_Validate(); };
    VALNOM.onValidate = [this] { return VALNOM_Validate(); };
    FECVEN.onValidate = [this] { return FECVEN_Validate(); };
    CODCCP.onValidate = [this] { return CODCCP_Validate(); };
    PLAORD.onReset = [this] { PLAORD_Cambio(); };
    CODCCP.onReset = [this] { CODCCP.clear(); };
    AlPulsarF9(VALORX, [this] { listaDeEmisiones(); });
    AlPulsarF9(CODCCP, [this] { ListaCasas(); });
}

void FrmZANTO110200::onLoad() {
    // Left in the hand-over, either would spoil the next offer.
    const auto consumir = qScopeGuard([this] {
        // Runs when onLoad ends, whichever way it ends, and therefore after gNumOpeReporto has
        // been copied and CargarDatosOferta has had the hand-over available.
        ctx.oferta.gEsCDN.clear();
        ctx.oferta.gNumOpeReporto.clear();
    });
    oferta_.gModoIngreso = ctx.apertura.gModoIngreso;
    // A new offer starts without a repo operation, even if the hand-over still holds one.
    oferta_.gNumOpeReporto = oferta_.esNueva() ? QString() : ctx.oferta.gNumOpeReporto;

    verCDNS(false);
    colocarBajoElMenu(3075);
    attempt([this] { CargarDatosOferta(); });
    AplicarColores();
    attempt([this] { conexion.abrir(caption()); });
    darForma();
}

void FrmZANTO110200::onActivate() {
    // The exchange makes this happen once: later activations, such as returning from a dialog, do
    // not check again. An empty VALORX means there is nothing handed over to check.
    if (std::exchange(PrimeraActivacion, false) && !VALORX.isEmpty() && !revisarLoEntregado()) {
        unload();
    }
}

/// False when something is refused that the user cannot mend here.
bool FrmZANTO110200::revisarLoEntregado() {
    // Resets EnActivacion on every return path, including the early ones.
    const QScopedValueRollback activando(EnActivacion, true);
    // A reference, so the tests below see whatever VALORX_Validate changes in the offer.
    const Portadores& o = oferta_;
    if (!VALORX_Validate()) {
        return false;
    }
    if (o.esModificacion() && o.TIPORD == "V" && o.T_INDV && !NUMTIT.isEmpty() && !NUMTIT_Validate()) {
        return false;
    }
    const bool libre = o.esNormal() && !o.esModificacion();
    // States which fields the user could still correct. For example, a refused term in a new
    // normal offer keeps the window open, while in an answer under another modality it closes it.
    const std::pair<ui::Field&, bool> corregibles[] = {{PLAORD, libre},
                                                       {PRECIO, o.esNormal() || o.esModificacion()},
                                                       {VALNOM, libre && !(o.esRespuesta() && o.esIndivisible())}};
    bool hayQueCorregir = false;
    for (const auto& [campo, corregible] : corregibles) {
        // After a refusal that can be corrected the loop goes on, because a later field may fail
        // in a way that cannot.
        if (!campo.onValidate()) {
            if (!corregible) {
                return false;
            }
            hayQueCorregir = true;
        }
    }
    // Focus goes to the first field that accepts input, which is not necessarily the one refused.
    if (hayQueCorregir) {
        (PLAORD.enabled() ? PLAORD : PRECIO.enabled() ? PRECIO : VALNOM).focus();
    }
    return true;
}

// Starts from a copy of oferta_ and overlays the control values, so the rules can alter the result
// without touching the window.
Revision FrmZANTO110200::revision() {
    Oferta oferta{oferta_};
    oferta.VALORX = VALORX.text();
    oferta.NUMTIT = NUMTIT.text();
    oferta.siCDN = siCDN.checked();
    oferta.PLAORD = PLAORD.value();
    oferta.PRECIO = PRECIO.value();
    oferta.VALNOM = VALNOM.value();
    oferta.FECVEN = FECVEN.value();
    oferta.NUMREF = NUMREF.value();
    oferta.CODCCP = CODCCP.text();
    oferta.primera = primero.valores();
    oferta.comprador = comprador.valores();
    // A field that is still open for typing means that its value has not been taken yet, and the
    // rules refuse on that.
    oferta.emisionSinAsignar = VALORX.enabled();
    oferta.tituloSinAsignar = NUMTIT.enabled();
    return {oferta, ctx, conexion};
}

void FrmZANTO110200::AceptarOferta() {
    mostrarValorDeOperacion();
    Revision oferta = revision();
    const Veredicto veredicto = RevisarOferta(oferta);
    // Done before the verdict is looked at, so what the rules loaded or derived is kept even when
    // the offer is refused.
    oferta_ = oferta;
    if (!Aprobar(*this, veredicto)) {
        return;
    }
    // Changing one's own order to the same price leaves nothing to send. Another user's unchanged
    // price still goes out, because the order then carries a new author.
    if (oferta.esModificacion() && oferta.CODMIE == ctx.usuario.gCodUsuario && oferta.PRECIO == oferta.PRECIO2) {
        cerrarSinCambios();
        return;
    }
    // Filled first because both the action text and the reference are taken from the record.
    const RegistroOrden orden = LlenarOrden(oferta, ctx.usuario);
    enviar(orden, TextoDeAccion(oferta, orden), ReferenciaDeOrden(orden));
}

} // namespace kob
