#include "entry_secondary/ventana_secundaria.h"
#include "lookups/emisiones.h"
#include "lookups/lista_de_valores.h"
#include "rules/contraparte.h"

namespace kob {

using namespace secundario;

bool FrmZANTO110200::VALORX_Validate() {
    if (VALORX.isEmpty()) {
        return true;
    }
    VALORX.setText(CompletarSerie(conexion, VALORX.text()));
    Revision revisada = revision();
    Veredicto veredicto = RevisarCampoDeEmision(revisada);
    if (veredicto && veredicto->mensaje == kEmisionBloqueada) {
        anotar(IntentoDeEmisionBloqueada(VALORX.text()), TipoLog::Advertencia);
    } else if (veredicto && veredicto->mensaje == kEmisionNoEncontrada && !EnActivacion) {
        veredicto->mensaje = kEmisionNoEncontradaF9;
    }
    if (!AprobarCampo(VALORX, veredicto, EnActivacion)) {
        return false;
    }
    const bool nueva = oferta_.esNueva();
    if (!AprobarCampo(VALORX, nueva ? RevisarEmisionNueva(revisada) : RevisarEmisionEntregada(revisada), !nueva)) {
        return false;
    }
    oferta_ = revisada;
    if (nueva) {
        abrirParaLaEmision();
    } else if (oferta_.esDeReporto()) {
        NUMTIT.setText(oferta_.gNumOpeReporto);
    }
    return true;
}

/// The issue of a new offer is settled: what comes next depends on it, and the kind can no longer change at will.
void FrmZANTO110200::abrirParaLaEmision() {
    const bool individual = oferta_.T_INDV;
    presentarMercado();
    if (!oferta_.esCompra()) {
        REMATE.setEnabled(false);
    }
    if (oferta_.esNormal() && admiteTodoONada()) {
        Habilitar({&BANDER[kPropia], &BANDER[kDelComprador]}, true);
    }
    if (oferta_.esNormal() && individual) {
        Habilitar(oferta_.esCompra() ? Controles{&OptCVC[kVenta], &OptCVC[kCruzada]} : Controles{&OptCVC[kCompra]},
                  false);
    }
    const bool pideTitulo = individual && !oferta_.esCompra();
    cmdDetalle.setVisible(pideTitulo);
    if (pideTitulo || !siCDN.checked()) {
        mostrarReferencia(pideTitulo);
    }
    if (!pideTitulo) {
        habilitarTerminos(true);
    }
    VALORX.setEnabled(false);
    Text1.focus();
    PLAORD.focus();
}

void FrmZANTO110200::listaDeEmisiones() {
    ctx.seleccion.gLstCodMer = oferta_.CODMER;
    ctx.seleccion.gLstModNeg = oferta_.MODNEG;
    ElegirEmision(*this, VALORX);
}

bool FrmZANTO110200::PLAORD_Validate() {
    if (!(PLAORD.value() >= 0) || PLAORD.accepted()) {
        return true;
    }
    Revision revisada = revision();
    if (!AprobarCampo(PLAORD, RevisarCampoDePlazo(revisada), EnActivacion)) {
        return false;
    }
    const bool reposa = oferta_.esNueva() && oferta_.esNormal() && !oferta_.esCruce();
    if (reposa || (oferta_.esDeReporto() && !oferta_.esModificacion())) {
        PLAORD.setAccepted(true);
        FECVEN.setEnabled(true);
    }
    return true;
}

/// The validity was judged by the accepted term, and goes with it.
void FrmZANTO110200::PLAORD_Cambio() {
    PLAORD.clear();
    if (oferta_.esNueva()) {
        cerrarVigencia();
    }
}

bool FrmZANTO110200::FECVEN_Validate() {
    Revision revisada = revision();
    if (FECVEN.isEmpty() || AprobarCampo(FECVEN, RevisarCampoDeVigencia(revisada))) {
        return true;
    }
    FECVEN.setValue(ctx.mercado.gFechaServidor);
    return false;
}

bool FrmZANTO110200::aprobarCifra(ui::NumberField& campo, const Veredicto& veredicto, bool conservar) {
    const bool aprobada = AprobarCampo(campo, veredicto, conservar);
    if (campo.isEmpty()) {
        VALTRA.setText("0");
    }
    return aprobada;
}

bool FrmZANTO110200::PRECIO_Validate() {
    if (!(PRECIO.value() > 0)) {
        VALTRA.setText("0");
        return true;
    }
    Revision revisada = revision();
    if (!aprobarCifra(PRECIO, RevisarCampoDePrecio(revisada), EnActivacion && !oferta_.esDeReporto())) {
        return false;
    }
    if (!oferta_.esDeAcciones() || EnActivacion || !(VALNOM.value() > 0)) {
        return true;
    }
    mostrarValorDeOperacion();
    return aprobarCifra(PRECIO, RevisarMinimoDeModalidad(revisada), false);
}

bool FrmZANTO110200::VALNOM_Validate() {
    if (!(VALNOM.value() > 0)) {
        VALTRA.setText("0");
        return true;
    }
    Revision revisada = revision();
    if (!aprobarCifra(VALNOM, RevisarCampoDeMonto(revisada), EnActivacion)) {
        return false;
    }
    if (PRECIO.value() > 0) {
        mostrarValorDeOperacion();
    }
    return aprobarCifra(VALNOM, RevisarMinimoDeModalidad(revisada), EnActivacion);
}

bool FrmZANTO110200::CODCCP_Validate() {
    if (CODCCP.isEmpty() || CODCCP.accepted()) {
        return true;
    }
    const Contraparte contraparte{conexion, CODCCP.text(), oferta_.CODCCM, oferta_.MODNEG, oferta_.TIPORD};
    CODCCP.setAccepted(AprobarCampo(CODCCP, RevisarCampoDeContraparte(contraparte)));
    return CODCCP.accepted();
}

void FrmZANTO110200::ListaCasas() {
    if (const auto elegida = ElegirDeLista(ctx, ListaDeCasas(oferta_.MODNEG == "P" ? oferta_.CODCCM : QString()))) {
        CODCCP.setText(elegida->CodIte);
    }
}

} // namespace kob
