/*
 * Copies a grid row into the OfertaEntregada that an entry window starts from, for changing an
 * offer, changing an agreed price or confirming one. All three paths begin with laOrden, whose
 * market code decides which later groups are copied. A field that doesn't apply is left as a new
 * OfertaEntregada has it.
 */
#include "offer_admin/entregas.h"

#include "platform/base/format.h"
#include "rules/mercados.h"

namespace kob::admin {
namespace {

int entero(const Value& valor) {
    return static_cast<int>(Nvl(valor, 0).integer());
}

// Null becomes 0, which matters because the list queries turn a stored 0 of some columns,
// ttr_tasvig among them, into null.
double real(const Value& valor) {
    return valor.number().valueOr(0);
}

OfertaEntregada laOrden(const db::Row& fila) {
    OfertaEntregada oferta;
    oferta.gCodMer = fila["ttr_codmer"].text();
    oferta.gNumOrd = fila["ttr_numord"].integer();
    oferta.gFecOrd = formatDate(fila["ttr_fecord"].date());
    oferta.gValorx = fila["ttr_valorx"].text();
    oferta.gPlaOrd = entero(fila["ttr_plaord"]);
    oferta.gValNom = real(fila["ttr_valnop"]);
    return oferta;
}

void entregarDueno(OfertaEntregada& oferta, const db::Row& fila) {
    oferta.gCodMie = fila["ttr_codmie"].text();
    oferta.gCodCcm = fila["ttr_codccm"].text();
    oferta.gCodAcb = fila["ttr_codacb"].text();
    oferta.gFecVen = formatDate(fila["ttr_fecven"].date());
    oferta.gCodCli = fila["ttr_codclc"].text();
    oferta.gCodSec = fila["ttr_codclb"].text();
    oferta.gCtaCli = fila["ttr_ctacli"].text();
    oferta.gCtaCod = Nvl(fila["ttr_ctacod"], 0).integer();
    oferta.gCtaTcu = fila["ttr_ctatcu"].text();
    oferta.gComCcb = real(fila["ttr_comccb"]);
}

void entregarPrecio(OfertaEntregada& oferta, const db::Row& fila, const char* contraparte) {
    oferta.gPrecio = real(fila["ttr_precio"]);
    oferta.gOpEsp = entero(fila["ttr_op_esp"]);
    oferta.gCodCcp = fila[contraparte].text();
}

void entregarOperacionInternacional(OfertaEntregada& oferta, const db::Row& fila) {
    oferta.gOpInt = entero(fila["ttr_op_int"]);
    oferta.gNumRef = fila["ttr_numref"].text();
}

void entregarCaracteristicas(OfertaEntregada& oferta, const db::Row& fila) {
    oferta.gTasVig = real(fila["ttr_tasvig"]);
    oferta.gPeriod = Nvl(fila["ttr_period"], "0").text();
    oferta.gFVent = formatDate(fila["ttr_f_vent"].date());
}

void entregarTitulo(OfertaEntregada& oferta, const db::Row& fila) {
    oferta.gTitRef = fila["ttr_titref"].text();
    entregarCaracteristicas(oferta, fila);
}

/// True when the offer is of an individual title.
bool entregarMarcaDeTitulo(OfertaEntregada& oferta, const db::Row& fila) {
    if (fila["ttr_t_indv"] == 1) {
        oferta.gTIndv = 1;
        // The repo query does not select ttr_no_mul, so has must come before the read; gNoMul is 0
        // there.
        oferta.gNoMul = fila.has("ttr_no_mul") ? entero(fila["ttr_no_mul"]) : 0;
    }
    return oferta.gTIndv == 1;
}

void entregarSecundaria(OfertaEntregada& oferta, const db::Row& fila) {
    oferta.gTnOrd = entero(fila["ttr_tn_ord"]);
    entregarOperacionInternacional(oferta, fila);
    // The order of the conditions counts: entregarMarcaDeTitulo writes gTIndv and gNoMul even when
    // the side test after it fails. A purchase in market s with ttr_t_indv 1 gets gTIndv 1, but no
    // title reference or rate.
    if (oferta.gCodMer == "s" && entregarMarcaDeTitulo(oferta, fila) && oferta.gTipOrd == "V") {
        entregarTitulo(oferta, fila);
        // Reads gTitRef, so entregarTitulo has to run first.
        oferta.gNumOpeReporto = fila["ttr_siesrs"] == "S" ? oferta.gTitRef : "";
        oferta.gEsCDN = fila["ttr_sicdns"] == 1 ? "S" : "";
    }
}

} // namespace

OfertaEntregada ParaModificar(const db::Row& fila, bool reportos) {
    OfertaEntregada oferta = laOrden(fila);
    oferta.gModNeg = fila["ttr_modneg"].text();
    // Must be set before the title branches below, which test the side.
    oferta.gTipOrd = fila["ttr_tipord"].text();
    oferta.gConAmo = "0";
    entregarDueno(oferta, fila);
    // The repo query selects no ttr_precio, ttr_op_esp or ttr_codccp, so this branch has to return
    // before entregarPrecio.
    if (reportos) {
        oferta.gRendim = real(fila["ttr_rendim"]);
        oferta.gPlaLiq = entero(fila["ttr_plaliq"]);
        if (entregarMarcaDeTitulo(oferta, fila) && oferta.gTipOrd == "V") {
            entregarTitulo(oferta, fila);
        }
        return oferta;
    }
    entregarPrecio(oferta, fila, "ttr_codccp");
    if (EsDePrimario(oferta.gCodMer)) {
        oferta.gConAmo = Nvl(fila["ttr_conamo"], "0").text();
    } else {
        entregarSecundaria(oferta, fila);
    }
    return oferta;
}

// Unlike ParaModificar, it copies no side or modality, and it hands over a marked title without
// testing the side.
OfertaEntregada ParaModificarConvenido(const db::Row& fila) {
    OfertaEntregada oferta = laOrden(fila);
    entregarDueno(oferta, fila);
    entregarPrecio(oferta, fila, "ttr_codccp");
    if (EsDeSecundario(oferta.gCodMer)) {
        entregarOperacionInternacional(oferta, fila);
        if (entregarMarcaDeTitulo(oferta, fila)) {
            entregarTitulo(oferta, fila);
        }
    }
    return oferta;
}

OfertaEntregada ParaConfirmar(const db::Row& fila) {
    OfertaEntregada oferta = laOrden(fila);
    entregarPrecio(oferta, fila, "ttr_codccm"); // The buyer's counterpart is the seller.
    // A confirmation takes the rate, payment period and due date of the title along, but not its
    // reference.
    if (oferta.gCodMer == "s" && entregarMarcaDeTitulo(oferta, fila)) {
        entregarCaracteristicas(oferta, fila);
    }
    return oferta;
}

} // namespace kob::admin
