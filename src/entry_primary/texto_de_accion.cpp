#include "entry_common/orden.h"
#include "entry_primary/orden.h"
#include "rules/mercados.h"

namespace kob::primario {
namespace {

QString mercadoYModalidad(const Oferta& o) {
    const QString mercado = ' ' + NombreDeMercado(o.CODMER);
    if (o.esCruce()) {
        return mercado + (o.MODNEG == "R" ? " remate" : " cruce");
    }
    const char* modalidad = o.esNormal() ? " normal" : o.esRemate() ? " remate" : " precios convenidos";
    return mercado + modalidad + (o.esSaldo() ? " saldo" : "");
}

/// A modification shows what it changes, in brackets, after the new value.
QString cambio(const Oferta& o, bool difiere, const QString& anterior) {
    return o.esModificacion() && difiere ? " (" + anterior + ')' : QString();
}

QString cifra(const Oferta& o, const Number& valor, const Number& anterior, const char* mascara) {
    return formatNumber(valor, mascara) + cambio(o, valor != anterior, formatNumber(anterior, mascara));
}

QString terminos(const Oferta& o) {
    return " :: Emision:" + o.emision.CODTIT.trimmed() + o.emision.CSERIE.trimmed() +
           " T+:" + plainNumber(o.PLAORD.value()) + " Precio:" + cifra(o, o.PRECIO, o.PRECIO2, "##0.000000") +
           (o.esDeAcciones() ? " Acciones:" + cifra(o, o.VALNOM, o.VALNOM2, "###########0")
                             : " Monto:" + cifra(o, o.VALNOM, o.VALNOM2, "###########0.00"));
}

QString cuerpo(const Oferta& o, const RegistroOrden& orden) {
    return terminos(o) + " Vigencia:" + formatDate(o.FECVEN) + TextoDeParte(orden);
}

QString condiciones(const Oferta& o) {
    return (o.esNormal() ? QString() : " Op.Especial:" + SiNo(o.OP_ESP)) +
           (o.conAmortizacion() && o.esDeRentaFija() ? " :: Con amortización aplicada" : "");
}

QString dueno(const Oferta& o) {
    const auto nombre = [&o](const QString& actual, const QString& anterior) {
        return actual.trimmed() + cambio(o, actual != anterior, anterior.trimmed());
    };
    return " :: Casa:" + o.CODCCM.trimmed() + " Usuario:" + nombre(o.CODMIE, o.CODMIE2) +
           " Agente:" + nombre(o.CODACB, o.CODACB2) + " Condición:Administrador";
}

} // namespace

QString TextoDeAccion(const Oferta& o, const RegistroOrden& orden) {
    const QString clase = mercadoYModalidad(o);
    if (o.esModificacion()) {
        return "Actualización de orden de venta de" + clase + ReferenciaDeOrden(orden) + terminos(o) + condiciones(o) +
               dueno(o);
    }
    if (o.esCruce()) {
        return "Ingreso de operacion cruzada de" + clase + cuerpo(o, orden) +
               TextoDeParte(orden, Lado::CompradorDeCruce) + condiciones(o);
    }
    if (o.esCompra()) {
        return "Ingreso de orden de compra de" + clase + " para calzar con orden de venta" + ReferenciaDeOrden(orden) +
               cuerpo(o, orden) + condiciones(o);
    }
    const QString contraparte = o.esNormal() ? QString() : " Contraparte:" + o.CODCCP.trimmed();
    return "Ingreso de orden de venta de" + clase + cuerpo(o, orden) + contraparte + condiciones(o) +
           (o.esSaldo() ? dueno(o) : QString());
}

} // namespace kob::primario
