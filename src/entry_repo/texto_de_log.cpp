/*
 * Builds the log lines for repo orders and previous offers by joining labelled pieces. Each piece
 * begins with its own blank, so they are joined without separators. A change passes the stored
 * offer as `original`, and `anterior` adds the old value in brackets where it differs; an entry
 * passes the same offer twice, so no brackets appear.
 */
#include "entry_repo/texto_de_log.h"

#include "entry_common/orden.h"

namespace kob::repo {
namespace {

constexpr const char* kDias = "##0";
constexpr const char* kRendimiento = "##0.00";
constexpr const char* kMonto = "###########0.00";
constexpr const char* kComision = "##0.000000";

// The texts are compared as they come and only the one shown is trimmed: "07" against "05 " gives
// " (05)".
QString anterior(const QString& texto, const QString& original) {
    return texto == original ? QString() : " (" + original.trimmed() + ')';
}

// The values are compared, not their formatted texts, so a difference finer than the mask still
// shows: 4.501 against 4.5 with two decimals reads "4.50 (4.50)".
QString anterior(const Number& valor, const Number& original, const char* mascara) {
    return valor != original ? " (" + formatNumber(original, mascara) + ')' : QString();
}

// A term of 7 that was 5 reads "7 (5)"; unchanged, it reads "7".
QString cambio(const Number& valor, const Number& original, const char* mascara) {
    return formatNumber(valor, mascara) + anterior(valor, original, mascara);
}

QString emision(const Oferta& oferta) {
    return " Emision:" + oferta.VALORX + (oferta.admiteTitulo() ? " Título Referencia:" + oferta.NUMTIT.trimmed() : "");
}

/// `liquidacion` is the label of the settlement term. Without one that term is left out.
QString terminos(const Oferta& oferta, const Oferta& original, const QString& liquidacion) {
    QString texto = " Plazo:" + cambio(oferta.PLAORD, original.PLAORD, kDias);
    if (!liquidacion.isEmpty()) {
        // The label brings its own leading blank and colon.
        texto += liquidacion + cambio(oferta.PLALIQ, original.PLALIQ, kDias);
    }
    return texto + " Rendimiento:" + cambio(oferta.RENDIM, original.RENDIM, kRendimiento) +
           " Monto:" + cambio(oferta.VALNOM, original.VALNOM, kMonto);
}

/// The party that bought, or sold, in the offer. Null when it had none on that side.
const Parte* parteQue(const Oferta& oferta, bool compra) {
    // In a cross both sides exist: `comprador` bought and `parte` sold. The pointer leads into
    // `oferta` and is valid only as long as that is.
    if (oferta.esCruce()) {
        return compra ? &oferta.comprador : &oferta.parte;
    }
    // Without a cross there is one party: with TIPORD "V", asking for the seller gives `parte` and
    // asking for the buyer gives null.
    return (oferta.TIPORD == "C") == compra ? &oferta.parte : nullptr;
}

QString cliente(const Oferta& oferta, const Oferta& original, bool compra) {
    const Parte* parte = parteQue(oferta, compra);
    if (!parte) {
        return {};
    }
    // The side is spelled out only in a cross, where two clients follow each other.
    const QString texto = TextoDeParte(*parte, !oferta.esCruce() ? "" : compra ? " Compra" : " Venta");
    const Parte* antes = parteQue(original, compra);
    // A missing commission counts as 0, so going from none to 0 is no change. If the original had
    // nobody on this side there is nothing to compare, and the text stands alone.
    return antes ? texto + anterior(parte->comision.valueOr(0), antes->comision.valueOr(0), kComision) : texto;
}

QString descripcion(const Oferta& oferta, const Oferta& original, const QString& liquidacion) {
    const QString lado = NombreDelLado(oferta);
    // The seller comes before the buyer; without a cross one of the two calls returns an empty
    // text.
    return " Tipo:" + lado + anterior(lado, NombreDelLado(original)) + emision(oferta) +
           terminos(oferta, original, liquidacion) + cliente(oferta, original, false) + cliente(oferta, original, true);
}

QString autor(const Usuario& usuario, const Oferta& original) {
    // User and agent are compared with those stored in the original; the house and the condition
    // are shown without comparison.
    return " :: Casa:" + usuario.gCasa.trimmed() + " Usuario:" + usuario.gCodUsuario.trimmed() +
           anterior(usuario.gCodUsuario, original.CODMIE) + " Agente:" + usuario.gAgente.trimmed() +
           anterior(usuario.gAgente, original.CODACB) + " Condición:" + (usuario.gParcas == "S" ? "Casa" : "Miembro");
}

} // namespace

QString Referencia(const Oferta& oferta) {
    return " No " + plainNumber(oferta.NUMORD.value()) + " del " + formatDate(oferta.FECORD);
}

QString NombreDelLado(const Oferta& oferta) {
    // The cross is tested first, whatever TIPORD holds. Anything else that is not "V" reads as
    // "Compra".
    return oferta.esCruce() ? "Cruzada" : oferta.TIPORD == "V" ? "Venta" : "Compra";
}

QString DescripcionDeOrden(const Oferta& oferta) {
    // The empty label leaves the settlement term out of the text.
    return descripcion(oferta, oferta, {});
}

QString TextoDeCambioDeOrden(const Usuario& usuario, const Oferta& oferta, const Oferta& original) {
    return "Actualización de orden" + Referencia(oferta) + descripcion(oferta, original, " T + :") +
           autor(usuario, original);
}

QString TextoDeOfertaPrevia(const Oferta& oferta) {
    const QString accion = oferta.esCruce() ? "Ingreso de oferta previa " : "Ingreso de oferta previa";
    return accion + Referencia(oferta) + descripcion(oferta, oferta, " T + :");
}

QString TextoDeCambioDeOfertaPrevia(const Usuario& usuario, const Oferta& oferta, const Oferta& original) {
    const QString accion = oferta.esVencimiento() ? "Actualización de vencimiento" : "Actualización de oferta previa";
    return accion + Referencia(oferta) + descripcion(oferta, original, " T +:") + autor(usuario, original);
}

} // namespace kob::repo
