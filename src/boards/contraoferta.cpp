/*
 * Decides what follows when the user answers a line of the board or starts an offer. The result is
 * a Desenlace with the window to open, a refusal with its text, or nothing, and the data for that
 * window travels in ctx.oferta and ctx.apertura. An answer goes from PrepararContraoferta, which
 * checks user, session and guarantee, to responderReporto or responderOrdinaria, and the latter
 * picks one of Respuesta's three methods by market and modality. A new offer goes through
 * nuevaOferta. Both routes clear the previous delivery before they write their own.
 */
#include "boards/contraoferta.h"

#include "boards/entrega.h"
#include "boards/estado_consultas.h"
#include "platform/base/format.h"

namespace kob::estado {
namespace {

constexpr double kMaximoDeAcciones = 999'999'999;
constexpr double kMontoMaximo = 999'999'999.99;

const QString kFaltaInformacion = "La oferta no pueden ser presentada por falta de información ...Verifique";
const QString kMontoExcesivo = "El Monto no debe de exceder de 999,999,999.99";
const QString kFaltanCaracteristicas = "Faltan características específicas del título individual";

/// The answer to one half of a line of market "O".
struct Respuesta {
    Desenlace aVentaPrimariaNormal() const;
    Desenlace aRemate() const;
    Desenlace aSecundariaNormal() const;

    // Shares are counted in the nominal column and other titles in the amount column, so the limit
    // and gValNom follow the same choice.
    Number cantidad() const { return linea[EsDeAcciones(linea) ? mitad.nominal : mitad.monto].number(); }
    // A term of zero is valid, but a price of zero is not.
    bool tieneTerminos() const {
        return Presentes(linea, {"ttr_valorx"}) && linea["ttr_plaord"].number() >= 0 &&
               linea[mitad.precio].number() > 0;
    }
    bool tieneOrden() const { return Presentes(linea, {"ttr_numorv", "ttr_fecorv"}); }
    bool faltanCaracteristicas() const { return EsTituloIndividual(linea) && linea["ttr_f_vent"].isNull(); }
    // The limit itself is allowed: 999,999,999 shares pass and 1,000,000,000 do not.
    bool excedeElLimite() const { return cantidad() > (EsDeAcciones(linea) ? kMaximoDeAcciones : kMontoMaximo); }
    Desenlace rechazoPorLimite() const {
        return Rechazo(EsDeAcciones(linea) ? "El Número de acciones no debe de exceder de 999,999,999"
                                           : kMontoExcesivo);
    }
    void entregarCifras() const {
        EntregarPrecio(ctx.oferta, linea, mitad);
        // The callers check the quantity before they deliver, so there is a value to take here.
        ctx.oferta.gValNom = cantidad().value();
    }
    void entregarVenta(const db::Row& orden, const QString& origen) const;
    void entregarTituloEnVenta() const;

    // These are references, so a Respuesta must not outlive the call that builds it.
    Contexto& ctx;
    Conexion& conexion;
    const db::Row& linea;
    const Mitad& mitad;
};

void Respuesta::entregarVenta(const db::Row& orden, const QString& origen) const {
    ctx.apertura.gPantallaOrigen = origen;
    entregarCifras();
    EntregarOrden(ctx.oferta, linea["ttr_numorv"], linea["ttr_fecorv"]);
    EntregarCondiciones(ctx.oferta, linea, orden);
    EntregarTituloIndividual(ctx.oferta, linea);
}

Desenlace Respuesta::aVentaPrimariaNormal() const {
    // Just a missing quantity is refused here, whereas aRemate and aSecundariaNormal also refuse
    // zero.
    if (!tieneTerminos() || !tieneOrden() || cantidad().isNull()) {
        return Rechazo(kFaltaInformacion);
    }
    if (excedeElLimite()) {
        return rechazoPorLimite();
    }
    // The order is read after the checks that need just the line, so a refused line costs no
    // query. The line may be out of date, and an order no longer found is answered as not
    // available.
    const std::optional<db::Row> orden = SelectCompOrd(conexion, linea);
    if (!orden) {
        return Rechazo(kOfertaNoDisponible);
    }
    entregarVenta(*orden, "1010003");
    return {Destino::IngresoPrimario};
}

Desenlace Respuesta::aRemate() const {
    if (!tieneTerminos() || !tieneOrden() || !(cantidad() > 0)) {
        return Rechazo(kFaltaInformacion);
    }
    if (EsSecundaria(linea) && ctx.parametros.gParSR == "N") {
        return Rechazo("No opera modalidad remate en mercado secundario ...Verifique");
    }
    const std::optional<db::Row> orden = SelectCompOrd(conexion, linea);
    if (!orden) {
        return Rechazo(kOfertaNoDisponible);
    }
    // The house is compared with the order just read, since this is a condition on the order and
    // not on the line.
    if ((*orden)["ttr_codccp"] != ctx.usuario.gCasa) {
        return Rechazo("La oferta no puede ser negociada por la casa ...Verifique");
    }
    if (faltanCaracteristicas()) {
        return Rechazo(kFaltanCaracteristicas);
    }
    if (excedeElLimite()) {
        return rechazoPorLimite();
    }
    // Delivery comes after the last refusal, so a refused line leaves none of these figures
    // behind.
    entregarVenta(*orden, "1010004");
    return {EsPrimaria(linea) ? Destino::IngresoPrimario : Destino::IngresoSecundario};
}

void Respuesta::entregarTituloEnVenta() const {
    OfertaEntregada& oferta = ctx.oferta;
    EntregarTituloIndividual(oferta, linea);
    if (EsTituloIndividual(linea)) {
        oferta.gTnOrdContra = Nvl(linea["ttr_tn_ord"], 0).integer();
    }
    // ttr_titref serves two purposes: the number of the reporto operation when ttr_siesrs is 1,
    // and the reference title when ttr_sicdns is not 0.
    if (linea["ttr_siesrs"] == 1) {
        oferta.gNumOpeReporto = linea["ttr_titref"].text();
    }
    if (linea["ttr_sicdns"] != 0) {
        oferta.gTIndv = linea["ttr_t_indv"].integer();
        oferta.gTitRef = linea["ttr_titref"].text();
        oferta.gEsCDN = "S";
    }
}

Desenlace Respuesta::aSecundariaNormal() const {
    // The half is recognised by its address, so callers must pass kCompra or kVenta themselves and
    // not a copy.
    const bool aLaCompra = &mitad == &kCompra;
    if (!tieneTerminos() || !(cantidad() > 0)) {
        return Rechazo(kFaltaInformacion);
    }
    if (aLaCompra && EsTituloIndividual(linea)) {
        return Rechazo("Las ordenes de compra de títulos individulales son de referencia");
    }
    if (faltanCaracteristicas()) {
        return Rechazo(kFaltanCaracteristicas);
    }
    if (excedeElLimite()) {
        return rechazoPorLimite();
    }
    ctx.apertura.gPantallaOrigen = "1010003";
    // The answer takes the opposite side: a purchase is answered with a sale, "V", and a sale with
    // a purchase, "C".
    ctx.oferta.gTipOrd = aLaCompra ? "V" : "C";
    entregarCifras();
    if (!aLaCompra) {
        entregarTituloEnVenta();
    }
    Desenlace desenlace{Destino::IngresoSecundario};
    // The window hides the controls named here. A line with zero in both columns hides "siCDN" and
    // "OptCVC(3)".
    if (linea["ttr_sicdns"] == 0) {
        desenlace.controlesOcultos += "siCDN";
    }
    if (linea["ttr_siesrs"] == 0) {
        desenlace.controlesOcultos += "OptCVC(3)";
    }
    return desenlace;
}

Desenlace responderOrdinaria(Contexto& ctx, Conexion& conexion, const db::Row& linea, const Mitad& mitad) {
    // A half without offers gives an empty outcome, with no message.
    if (linea[mitad.ofertas].isNull()) {
        return {};
    }
    // The modality below is read from ctx.oferta and not from the line, so this delivery has to
    // come first. It stays there even if the answer is then refused.
    EntregarMercado(ctx.oferta, linea);
    const Respuesta respuesta{ctx, conexion, linea, mitad};
    // Lower case is accepted for the primary market alone: "n" counts as "N" there and matches
    // nothing in the secondary one.
    const QString modalidad = EsPrimaria(linea) ? ctx.oferta.gModNeg.toUpper() : ctx.oferta.gModNeg;
    if (modalidad == "N" && EsSecundaria(linea)) {
        return respuesta.aSecundariaNormal();
    }
    // Past this point just the sale half can be answered. A purchase has an answer in the
    // secondary market with modality "N" and nowhere else.
    if (&mitad != &kVenta) {
        return {};
    }
    return modalidad == "N" ? respuesta.aVentaPrimariaNormal() : modalidad == "R" ? respuesta.aRemate() : Desenlace{};
}

Desenlace responderReporto(Contexto& ctx, const db::Row& linea, const Mitad& mitad) {
    const bool aLaCompra = &mitad == &kCompra;
    // The settlement term is required when answering a purchase. For a sale it may be missing, and
    // it is then delivered as 0.
    if (!Presentes(linea, {"ttr_valorx", mitad.plazo, mitad.rendimiento, mitad.nominal}) ||
        (aLaCompra && linea[mitad.liquidacion].isNull())) {
        return Rechazo(kFaltaInformacion);
    }
    if (linea[mitad.nominal].number() > kMontoMaximo) {
        return Rechazo(kMontoExcesivo);
    }
    OfertaEntregada& oferta = ctx.oferta;
    ctx.apertura.gPantallaOrigen = "1010003";
    EntregarReporto(oferta, linea, mitad);
    oferta.gTipOrd = aLaCompra ? "V" : "C";
    oferta.gValNom = linea[mitad.nominal].number().value();
    oferta.gPlaLiq = Nvl(linea[mitad.liquidacion], 0).integer();
    if (!aLaCompra) {
        // Writing the yield with the mask and reading it back leaves it with two decimals.
        // EntregarReporto must have run before, since gRendim is read here.
        oferta.gRendim = parseNumber(formatNumber(oferta.gRendim, "##0.00")).value();
    }
    return {Destino::IngresoDeReportos};
}

// Reportos depend on session P alone. Otherwise the line's own market picks the session, P for
// primary and S for secondary, and a line without a modality has none.
bool sesionEnCurso(const Mercado& mercado, const db::Row& linea) {
    if (mercado.esReportos()) {
        return mercado.gEstadoSesionP == "A";
    }
    return !linea["ttr_modneg"].isNull() && ((EsPrimaria(linea) && mercado.gEstadoSesionP == "A") ||
                                             (EsSecundaria(linea) && mercado.gEstadoSesionS == "A"));
}

Desenlace nuevaOferta(Contexto& ctx, Destino destino, const QString& lado = {}) {
    // An administrator may enter a primary offer with the guarantee expired, but not a secondary
    // one or a reporto.
    const bool exento = destino == Destino::IngresoPrimario && ctx.usuario.esAdministrador();
    if (ctx.usuario.gOpeGar == "N" && !exento) {
        return Rechazo(kGarantiaVencida);
    }
    // Cleared after the refusal above, so a refused new offer leaves the earlier delivery
    // untouched.
    LimpiarEntrega(ctx.oferta);
    ctx.oferta.gTipOrd = lado;
    ctx.apertura.gModoIngreso = "I";
    ctx.apertura.gPantallaOrigen = "1010002";
    return {destino};
}

} // namespace

Desenlace PrepararContraoferta(Contexto& ctx, Conexion& conexion, const std::optional<db::Row>& linea,
                               const QString& columna) {
    // Cleared before the checks, so an answer that is refused or ignored leaves no figures from an
    // earlier one.
    LimpiarEntrega(ctx.oferta);
    ctx.apertura.gModoIngreso = "C";
    ctx.apertura.gPantallaOrigen.clear();
    // These cases are ignored without a message, unlike the expired guarantee below, which tells
    // the user why.
    if (!linea || !ctx.usuario.esOperadorDeCasa() || !sesionEnCurso(ctx.mercado, *linea)) {
        return {};
    }
    if (ctx.usuario.gOpeGar == "N") {
        return Rechazo(kGarantiaVencida);
    }
    const Mitad* mitad = MitadDe(columna);
    // A column that belongs to neither half is not an answer.
    if (!mitad) {
        return {};
    }
    return ctx.mercado.esReportos() ? responderReporto(ctx, *linea, *mitad)
                                    : responderOrdinaria(ctx, conexion, *linea, *mitad);
}

Desenlace PrepararCompraOVenta(Contexto& ctx) {
    if (ctx.mercado.esReportos()) {
        // Reportos have no session S, so the purchase depends on session P and starts with side
        // "C". The ordinary offer leaves the side empty.
        return ctx.mercado.gEstadoSesionP == "A" ? nuevaOferta(ctx, Destino::IngresoDeReportos, "C") : Desenlace{};
    }
    return ctx.mercado.gEstadoSesionS == "A" ? nuevaOferta(ctx, Destino::IngresoSecundario) : Desenlace{};
}

Desenlace PrepararPrimariaOCruzada(Contexto& ctx) {
    if (ctx.mercado.gEstadoSesionP != "A") {
        return {};
    }
    // Both kinds need session P. In reportos the side is "*" instead of a purchase or a sale.
    return ctx.mercado.esReportos() ? nuevaOferta(ctx, Destino::IngresoDeReportos, "*")
                                    : nuevaOferta(ctx, Destino::IngresoPrimario);
}

} // namespace kob::estado
