/*
 * Checks each field of the primary entry and carries its consequences to the others. A check
 * builds a `Revision` from the current state, lets the rules work on it, and for the member and
 * the issue copies it into `oferta_` only once it has passed, so a refusal leaves the offer as it
 * was. While `mActivando` is set, a refused issue, price or amount stays in its field.
 */
#include "entry_common/terminos.h"
#include "entry_primary/consultas.h"
#include "entry_primary/ventana_primaria.h"
#include "lookups/emisiones.h"
#include "rules/emision.h"

namespace kob {

using namespace primario;

bool FrmZANTO110100::CODMIE_Validate() {
    if (CODMIE.isEmpty() || CODMIE.accepted() || !CODMIE.enabled()) {
        return true;
    }
    CODMIE.setText(CODMIE.text().toUpper());
    Revision revisada = revision();
    const Veredicto veredicto = RevisarCampoDeMiembro(revisada);
    CODCCM.setText(revisada.CODCCM);
    if (!AprobarCampo(CODMIE, veredicto)) {
        return false;
    }
    oferta_ = revisada;
    // A change stops here: its party and issue remain as `formarModificacion` locked them. Only an
    // administrator's member is marked as accepted; another user's is checked again next time.
    if (oferta_.esModificacion()) {
        CODMIE.setAccepted(ctx.usuario.esAdministrador());
        return true;
    }
    // An account fixed for the user's own house must not stay under the house of the member just
    // named.
    primero.liberarCuentaPropia();
    comprador.liberarCuentaPropia();
    primero.titular.setText(CODCCM.text());
    comprador.titular.setText(CODCCM.text());
    abrirParaElMiembro(true);
    return true;
}

// The agent and the rights belong to the former member. `CODMIE_Validate` passes an empty field
// without filling them, so they are dropped here.
void FrmZANTO110100::CODMIE_Cambio() {
    CODMIE.clear();
    oferta_.CODACB.clear();
    oferta_.derechos = {};
}

void FrmZANTO110100::ListaUsuarios() {
    if (CODMIE.accepted()) {
        return;
    }
    if (const auto elegido = ElegirDeLista(ctx, ListaDeUsuarios(revision().casaExigida()))) {
        CODMIE.setText(elegido->CodIte);
        CODMIE_Validate();
    }
}

bool FrmZANTO110100::CODCCP_Validate() {
    if (CODCCP.isEmpty() || CODCCP.accepted()) {
        return true;
    }
    if (!AprobarContraparte(*this, CODCCP, CODCCM.text(), oferta_.MODNEG)) {
        return false;
    }
    // An auction with a named counterparty is valid for the server's current day only;
    // `CODCCP_Cambio` puts the usual date back.
    if (oferta_.esRemate()) {
        FECVEN.setValue(ctx.mercado.gFechaServidor);
    }
    return true;
}

void FrmZANTO110100::CODCCP_Cambio() {
    CODCCP.clear();
    if (oferta_.esRemate()) {
        reponerVigencia();
    }
}

void FrmZANTO110100::ListaCasas() {
    if (!CODCCP.accepted()) {
        ElegirContraparte(*this, CODCCP, CODCCM.text(), oferta_.MODNEG);
    }
}

bool FrmZANTO110100::VALORX_Validate() {
    if (VALORX.isEmpty()) {
        return true;
    }
    // Completed before `revision()` is built, so that the rules see the full text.
    VALORX.setText(CompletarSerie(conexion, VALORX.text(), oferta_.modalidad()));
    Revision revisada = revision();
    if (!AprobarEmision(*this, VALORX, RevisarCampoDeEmision(revisada), mActivando)) {
        return false;
    }
    const bool nueva = oferta_.esNueva();
    // Both checks work on the same `revisada`, and `oferta_` takes it only after the second. An
    // offer that is not new keeps its issue in the field even when refused.
    if (!AprobarCampo(VALORX, nueva ? RevisarEmisionNueva(revisada) : RevisarEmisionEntregada(revisada), !nueva)) {
        return false;
    }
    oferta_ = revisada;
    // An answer or a change keeps the term, price and amount that `tomarOferta` put in.
    if (nueva) {
        tomarEmision(revisada.PLAORD);
    }
    return true;
}

/// The issue gives a new offer its term and its price. A normal sale is of all that is available.
void FrmZANTO110100::tomarEmision(const Number& plazo) {
    presentarMercado();
    PLAORD.setValue(plazo);
    PRECIO.setValue(oferta_.emision.PRECIB);
    // An auction sale that already has a counterparty is left out, because `CODCCP_Validate` has
    // set its date.
    if (oferta_.esNormal() || (oferta_.esRemate() && oferta_.esVenta() && CODCCP.isEmpty())) {
        reponerVigencia();
    }
    // Price and amount are both in place by now, as the value needs: for shares, 400 available at
    // 2.5 are worth 1000.
    if (oferta_.esNormal()) {
        VALNOM.setValue(oferta_.emision.DISPOB);
        mostrarValorDeOperacion();
    }
    // Ends the wait that `reservarMonto` began. The issue was checked for this modality, so
    // neither may change any more.
    VALNOM.setReadOnly(false);
    Habilitar({&REMATE, &VALORX}, false);
}

void FrmZANTO110100::listaDeEmisiones() {
    Seleccion& seleccion = ctx.seleccion;
    seleccion.gLstCodMer = oferta_.CODMER;
    seleccion.gLstModNeg = oferta_.MODNEG;
    // An administrator enters for a member, so the list must go by that member's house and rights.
    if (ctx.usuario.esAdministrador()) {
        seleccion.gLstCodCcm = CODCCM.text();
        seleccion.gLstCatiex = oferta_.derechos.mTitex1;
        seleccion.gLstCotiex = oferta_.derechos.mTitex2;
    }
    ElegirEmision(*this, VALORX);
}

/// The term is never typed, so only a handed-over one comes here.
bool FrmZANTO110100::PLAORD_Validate() {
    Revision revisada = revision();
    // Negated so that an empty term passes unchecked, while a term of 0 goes to the rule.
    return !(PLAORD.value() >= 0) || AprobarCampo(PLAORD, RevisarPlazo(revisada), true);
}

bool FrmZANTO110100::aprobarCifra(ui::NumberField& campo, const Veredicto& veredicto) {
    return AprobarCifra(campo, VALTRA, veredicto, mActivando);
}

bool FrmZANTO110100::PRECIO_Validate() {
    if (!(PRECIO.value() > 0)) {
        VALTRA.setText("0");
        return true;
    }
    Revision revisada = revision();
    if (!aprobarCifra(PRECIO, RevisarCampoDePrecio(revisada))) {
        return false;
    }
    // The minimum takes both figures, so without an amount it waits for `VALNOM_Validate`, which
    // makes the same check.
    if (mActivando || !oferta_.esDeAcciones() || !(VALNOM.value() > 0)) {
        return true;
    }
    mostrarValorDeOperacion();
    return aprobarCifra(PRECIO, RevisarMinimoDeModalidad(revisada));
}

bool FrmZANTO110100::VALNOM_Validate() {
    if (VALNOM.value() == 0) {
        VALTRA.setText("0");
    }
    if (!(VALNOM.value() > 0)) {
        return true;
    }
    Revision revisada = revision();
    if (!aprobarCifra(VALNOM, RevisarCampoDeMonto(revisada))) {
        return false;
    }
    if (PRECIO.value() > 0) {
        mostrarValorDeOperacion();
    }
    // Unlike the price, the amount is held to the minimum for fixed income too, and during
    // activation.
    return aprobarCifra(VALNOM, RevisarMinimoDeModalidad(revisada));
}

} // namespace kob
