/*
 * Copies parts of a board line into the offer that is handed over, each function touching just its
 * own fields so that callers can combine them. LimpiarEntrega has to run first, because the
 * conditional functions leave fields as they find them.
 */
#include "boards/entrega.h"

#include "platform/base/format.h"

namespace kob::estado {

void LimpiarEntrega(OfertaEntregada& oferta) {
    oferta = {};
    oferta.gConAmo = "0";
}

void EntregarMercado(OfertaEntregada& oferta, const db::Row& linea) {
    oferta.gCodMer = linea["ttr_codmer"].text();
    oferta.gModNeg = linea["ttr_modneg"].text();
}

void EntregarOrden(OfertaEntregada& oferta, const Value& numero, const Value& fecha) {
    oferta.gNumOrd = numero.integer();
    oferta.gFecOrd = formatDate(fecha.date());
}

void EntregarPrecio(OfertaEntregada& oferta, const db::Row& linea, const Mitad& mitad) {
    oferta.gValorx = linea["ttr_valorx"].text();
    oferta.gPlaOrd = linea["ttr_plaord"].integer();
    // There is no fallback for a null here, unlike the rate of an individual title: the price must
    // be checked beforehand, as entregarNivel does with Presentes.
    oferta.gPrecio = linea[mitad.precio].number().value();
}

void EntregarReporto(OfertaEntregada& oferta, const db::Row& linea, const Mitad& mitad) {
    oferta.gValorx = linea["ttr_valorx"].text();
    oferta.gPlaOrd = linea[mitad.plazo].integer();
    oferta.gRendim = linea[mitad.rendimiento].number().value();
    oferta.gTIndv = linea["ttr_t_indv"].integer();
}

void EntregarTituloIndividual(OfertaEntregada& oferta, const db::Row& linea) {
    if (EsTituloIndividual(linea)) {
        oferta.gTIndv = 1;
        oferta.gNoMul = linea["ttr_no_mul"].integer();
        oferta.gFVent = formatDate(linea["ttr_f_vent"].date());
        oferta.gPeriod = Nvl(linea["ttr_period"], "0").text();
        oferta.gTasVig = linea["ttr_tasvig"].number().valueOr(0);
    }
}

void EntregarCondiciones(OfertaEntregada& oferta, const db::Row& linea, const db::Row& orden) {
    if (EsRemate(linea)) {
        oferta.gOpEsp = Nvl(orden["ttr_op_esp"], 0).integer();
    }
    // Other modes keep the "0" that LimpiarEntrega put there, the same value that a null mark
    // gets.
    if (linea["ttr_modneg"] == "n" || linea["ttr_modneg"] == "r") {
        oferta.gConAmo = Nvl(orden["ttr_conamo"], "0").text();
    }
}

} // namespace kob::estado
