/*
 * Decides what a click on a heading opens for the current line, and fills the offer to hand over.
 * PrepararDetalle clears the old offer and lets detalleDe work on a copy, choosing by column, by
 * market and by kind of user. The helpers answer with false or an empty result when the line lacks
 * a value they need, and the copy goes back to the context only when there is a destination.
 */
#include "boards/detalle_de_linea.h"

#include "boards/entrega.h"
#include "boards/estado_consultas.h"

namespace kob::estado {
namespace {

bool tieneOfertas(const db::Row& linea, const Mitad& mitad) {
    return linea[mitad.ofertas].number() > 0;
}

/// Primary and auction sales have a line each; the other lines are price levels.
bool esUnaSolaOrden(const db::Row& linea) {
    return EsPrimaria(linea) || EsRemate(linea);
}

// Each of the next three hands a half over, or returns false when the line lacks something for that.

bool entregarOrden(OfertaEntregada& oferta, const Value& numero, const Value& fecha, const QString& lado) {
    // Tested before anything is written, so a failed sale leaves the offer as it was for the
    // purchase tried next.
    if (numero.isNull() || fecha.isNull()) {
        return false;
    }
    oferta.gTipOrd = lado;
    EntregarOrden(oferta, numero, fecha);
    return true;
}

bool entregarNivel(OfertaEntregada& oferta, const db::Row& linea, const Mitad& mitad) {
    if (!tieneOfertas(linea, mitad) || !Presentes(linea, {"ttr_tn_ord", "ttr_valorx", "ttr_plaord", mitad.precio})) {
        return false;
    }
    EntregarPrecio(oferta, linea, mitad);
    oferta.gTnOrd = linea["ttr_tn_ord"].integer();
    // The half is told by address, so callers must pass kCompra or kVenta themselves; a copy of
    // kCompra would be taken for a sale.
    oferta.gTipOrd = &mitad == &kCompra ? "C" : "V";
    // For a sale the mark is left alone, because EntregarTituloIndividual sets it, in
    // ofertasDeVenta even before this call.
    if (&mitad == &kCompra) {
        oferta.gTIndv = linea["ttr_t_indv"].integer();
    }
    return true;
}

bool entregarNivelDeReporto(OfertaEntregada& oferta, const db::Row& linea, const Mitad& mitad) {
    if (!tieneOfertas(linea, mitad) || !Presentes(linea, {"ttr_valorx", mitad.plazo, mitad.rendimiento})) {
        return false;
    }
    EntregarReporto(oferta, linea, mitad);
    oferta.gTipOrd = &mitad == &kCompra ? "C" : "V";
    return true;
}

Desenlace detalleSi(bool entregado, Destino destino = Destino::DetalleDeEmision) {
    return {entregado ? destino : Destino::Ninguno};
}

Desenlace emisionParaLaBolsa(OfertaEntregada& oferta, const db::Row& linea, bool reportos) {
    // The purchase is tried only if the sale has no number or date. Repos read ttr_numven and
    // ttr_numcom, the names that their query gives to the order numbers.
    return detalleSi(entregarOrden(oferta, linea[reportos ? "ttr_numven" : "ttr_numorv"], linea["ttr_fecorv"], "V") ||
                     entregarOrden(oferta, linea[reportos ? "ttr_numcom" : "ttr_numorc"], linea["ttr_fecorc"], "C"));
}

Desenlace emisionParaUnaCasa(OfertaEntregada& oferta, Conexion& conexion, const db::Row& linea, bool reportos) {
    if (reportos) {
        return detalleSi(entregarNivelDeReporto(oferta, linea, kVenta) ||
                         entregarNivelDeReporto(oferta, linea, kCompra));
    }
    if (esUnaSolaOrden(linea)) {
        return detalleSi(tieneOfertas(linea, kVenta) &&
                         entregarOrden(oferta, linea["ttr_numorv"], linea["ttr_fecorv"], "V"));
    }
    // A line without a usable sale falls back to its purchase, and then the reference title is not
    // looked at.
    if (!entregarNivel(oferta, linea, kVenta)) {
        return detalleSi(entregarNivel(oferta, linea, kCompra));
    }
    // Both columns count the titles that match the line's reference. With 1 and 1 the repo detail
    // wins; with ttr_siesrs 0 and ttr_sicdns 1 the CDN detail opens; with 0 and 0 the issue detail
    // also gets the individual title, if the line is one.
    if (linea["ttr_siesrs"] == 1) {
        return {.destino = Destino::DetalleDeReporto, .titulo = SelectBoleta(conexion, linea)};
    }
    if (linea["ttr_sicdns"] == 1) {
        return {.destino = Destino::DetalleDeCDN, .titulo = SelectTituloIndividual(conexion, linea)};
    }
    if (linea["ttr_siesrs"] == 0 && linea["ttr_sicdns"] == 0) {
        EntregarTituloIndividual(oferta, linea);
    }
    return {Destino::DetalleDeEmision};
}

Desenlace ofertasDeReporto(OfertaEntregada& oferta, const db::Row& linea, const Mitad& mitad) {
    if (linea[mitad.liquidacion].isNull() || !entregarNivelDeReporto(oferta, linea, mitad)) {
        return {};
    }
    oferta.gPlaLiq = linea[mitad.liquidacion].integer();
    return {Destino::DetalleDeMercado};
}

Desenlace ofertasDeVenta(OfertaEntregada& oferta, Conexion& conexion, const db::Row& linea) {
    EntregarTituloIndividual(oferta, linea);
    if (!esUnaSolaOrden(linea)) {
        return detalleSi(entregarNivel(oferta, linea, kVenta), Destino::DetalleDeMercado);
    }
    if (!tieneOfertas(linea, kVenta) || linea["ttr_valorx"].isNull() ||
        !entregarOrden(oferta, linea["ttr_numorv"], linea["ttr_fecorv"], "V")) {
        return {};
    }
    // The board may be older than the market, so the order is read again. If order 120 has left
    // state 'P' since the last refill, no row comes back and the click is refused; a refusal has
    // no destination, so PrepararDetalle drops the copy.
    const std::optional<db::Row> orden = SelectCompOrd(conexion, linea);
    if (!orden) {
        return Rechazo(kOfertaNoDisponible);
    }
    oferta.gValorx = linea["ttr_valorx"].text();
    EntregarCondiciones(oferta, linea, *orden);
    if (EsRemate(linea)) {
        oferta.gCodCcp = (*orden)["ttr_codccp"].text();
    }
    return {Destino::DetalleDeMercado};
}

Desenlace detalleDe(Contexto& ctx, Conexion& conexion, const db::Row& linea, const QString& columna,
                    OfertaEntregada& oferta) {
    const bool reportos = ctx.mercado.esReportos();
    if (!reportos) {
        if (!Presentes(linea, {"ttr_modneg", "ttr_codmer"})) {
            return {};
        }
        EntregarMercado(oferta, linea);
    }
    if (columna == "ttr_valorx") {
        const bool deLaBolsa = ctx.usuario.gModulo == "M";
        ctx.apertura.gModoDetalle = deLaBolsa ? "M" : "O";
        return deLaBolsa ? emisionParaLaBolsa(oferta, linea, reportos)
                         : emisionParaUnaCasa(oferta, conexion, linea, reportos);
    }
    if (columna == kVenta.ofertas) {
        return reportos ? ofertasDeReporto(oferta, linea, kVenta) : ofertasDeVenta(oferta, conexion, linea);
    }
    if (columna == kCompra.ofertas) {
        return reportos ? ofertasDeReporto(oferta, linea, kCompra)
                        : detalleSi(entregarNivel(oferta, linea, kCompra), Destino::DetalleDeMercado);
    }
    return {};
}

} // namespace

Desenlace PrepararDetalle(Contexto& ctx, Conexion& conexion, const std::optional<db::Row>& linea,
                          const QString& columna) {
    LimpiarEntrega(ctx.oferta);
    ctx.apertura.gPantallaOrigen.clear();
    OfertaEntregada oferta = ctx.oferta;
    const Desenlace desenlace = linea ? detalleDe(ctx, conexion, *linea, columna, oferta) : Desenlace{};
    // A click that opens nothing leaves no half-filled offer behind.
    if (desenlace.destino != Destino::Ninguno) {
        ctx.oferta = oferta;
    }
    return desenlace;
}

} // namespace kob::estado
