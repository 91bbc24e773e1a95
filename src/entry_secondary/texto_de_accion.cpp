/*
 * Builds the Spanish sentence that describes an order being entered or changed. TextoDeAccion
 * chooses the opening by the kind of operation and joins fragments that take their values partly
 * from the offer and partly from the finished order record, so the record must be filled first.
 * Each fragment brings its own leading blank or separator, which is why they are joined without
 * adding any. A fragment that does not apply is empty.
 */
#include "entry_common/orden.h"
#include "entry_secondary/orden.h"
#include "rules/mercados.h"

namespace kob::secundario {
namespace {

using enum CamposDeOrden::Campo;

constexpr const char* kSeisDecimales = "##0.000000";

// Begins with a blank because callers join it straight to the word de. The auction is tested
// first, so a cross with MODNEG R is still described as remate.
QString mercadoYModalidad(const Oferta& o) {
    const QString mercado = ' ' + NombreDeMercado(o.CODMER);
    if (o.MODNEG == "R") {
        return mercado + " remate";
    }
    if (o.tieneModalidadEspecial() || SoloCambiaElPrecio(o)) {
        // A cross under change is worded as precios convenidos; cruce is kept for its entry.
        return mercado + (o.esCruce() && !o.esModificacion() ? " cruce" : " precios convenidos");
    }
    return mercado + " normal";
}

QString lado(const Oferta& o) {
    return o.esCompra() ? "compra" : "venta";
}

// Purchases leave the title out. A sale gives the reference if there is one and the full
// characteristics if not, and the closing colons differ by branch, so they cannot be shared.
QString titulo(const Oferta& o) {
    if (!o.T_INDV || o.esCompra()) {
        return {};
    }
    const bool corto = SoloCambiaElPrecio(o);
    if (o.NUMTIT.trimmed().isEmpty()) {
        return " Características:" + TextoDeTitulo(o.titulo) + (corto ? "::" : " ::");
    }
    return " Título Referencia:" + o.NUMTIT.trimmed() + (corto ? "::" : "");
}

QString terminos(const Oferta& o, const RegistroOrden& orden) {
    QString texto = " :: Emision:" + orden[CODTIT].trimmed() + orden[CSERIE].trimmed() + titulo(o) +
                    " T+:" + plainNumber(o.PLAORD.value()) + " Precio:" + formatNumber(o.PRECIO, kSeisDecimales);
    // The earlier price follows in brackets only when it changed: going from 98.5 to 99 gives
    // 99.000000 (98.500000).
    if (o.esModificacion() && o.PRECIO != o.PRECIO2) {
        texto += " (" + formatNumber(o.PRECIO2, kSeisDecimales) + ')';
    }
    // Shares are written as whole units and other amounts with two decimals, so 1500 becomes 1500
    // or 1500.00.
    return texto + (o.esDeAcciones() ? " Acciones:" + formatNumber(o.VALNOM, "###########0")
                                     : " Monto:" + formatNumber(o.VALNOM, "###########0.00"));
}

QString cuerpo(const Oferta& o, const RegistroOrden& orden) {
    QString texto = terminos(o, orden) + " Vigencia:" + orden[FECVEN] + TextoDeParte(orden);
    if (o.esCruce()) {
        texto += TextoDeParte(orden, Lado::CompradorDeCruce);
    }
    // A cross is not a purchase here, so besides both parties it also states whether the operation
    // is international.
    if (!o.esCompra()) {
        texto += " Op.Int:" + (o.OP_INT ? "Si No.Ope.Reg:" + orden[NUMREF] : "No");
    }
    if (orden[REPSEC] == "S") {
        texto += " Reporto Secundario:" + orden[NUMTIT].trimmed();
    }
    return texto;
}

QString todoONada(const Oferta& o, const RegistroOrden& orden) {
    if (o.NO_MUL) {
        return {};
    }
    // A cross has one all-or-nothing flag for each side, both read from the offer; other orders
    // take the single one from the record, where any text means yes.
    if (o.esCruce()) {
        return " Todo/nada venta:" + SiNo(o.TN_ORD) + " Todo/nada compra:" + SiNo(o.TN_ORC);
    }
    return " Todo/nada:" + SiNo(!orden[TN_ORD].isEmpty());
}

QString especial(const Oferta& o) {
    return " Op.Especial:" + SiNo(o.OP_ESP);
}

/// Who changes the order and, in brackets, whose it was.
QString autor(const Oferta& o, const RegistroOrden& orden) {
    const auto conDueno = [](const QString& quien, const QString& dueno) {
        // The codes are compared before trimming. User U1 changing an order of U2 gives U1 (U2),
        // and changing his own gives just U1.
        return quien.trimmed() + (dueno == quien ? "" : " (" + dueno.trimmed() + ')');
    };
    // The exchange's log has always had the two blanks.
    return " :: Casa:" + orden[CODCCM].trimmed() + (SoloCambiaElPrecio(o) ? " Us  uario:" : " Usuario:") +
           conDueno(orden[CODMIE], o.CODMIE) + " Agente:" + conDueno(orden[CODACB], o.CODACB) +
           " Condición:" + (orden[CONDIC] == "C" ? "Casa" : "Miembro");
}

// Added when the house itself is the party, which CONDIC marks with C; for other orders it is
// empty.
QString ventaCalzada(const Oferta& o, const RegistroOrden& orden) {
    if (orden[CONDIC] != "C") {
        return {};
    }
    return " :: Características Venta:" + TextoDeTitulo(o.titulo) +
           (o.NO_MUL ? "" : " Todo/nada:" + SiNo(orden[TN_IND] == "V"));
}

} // namespace

// The branches go from the narrowest case to the widest. A price-only change returns first because
// it is also a modification, and a cross returns before the modification test, so a changed cross
// gets the cross wording. The last two returns are left for offers under a special modality, a
// purchase answering a sale and a sale naming its counterparty.
QString TextoDeAccion(const Oferta& o, const RegistroOrden& orden) {
    const QString clase = lado(o) + " de" + mercadoYModalidad(o);
    const QString actualizacion = "Actualización de orden de " + clase + ReferenciaDeOrden(orden);
    if (SoloCambiaElPrecio(o)) {
        return actualizacion + terminos(o, orden) + especial(o) + autor(o, orden);
    }
    if (o.esCruce()) {
        return "Ingreso de operación cruzada de" + mercadoYModalidad(o) + cuerpo(o, orden) +
               (o.tieneModalidadEspecial() ? especial(o) : todoONada(o, orden));
    }
    if (o.esModificacion()) {
        return actualizacion + cuerpo(o, orden) + todoONada(o, orden) + autor(o, orden);
    }
    if (!o.tieneModalidadEspecial()) {
        return "Ingreso de " + clase + cuerpo(o, orden) + todoONada(o, orden) + ventaCalzada(o, orden);
    }
    if (o.esCompra()) {
        return "Ingreso de orden de " + clase + " para calzar con orden de venta" + ReferenciaDeOrden(orden) +
               cuerpo(o, orden) + especial(o);
    }
    return "Ingreso de orden de " + clase + cuerpo(o, orden) + " Contraparte:" + orden[CODCCP].trimmed() + especial(o);
}

} // namespace kob::secundario
