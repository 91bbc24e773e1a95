/*
 * Builds the order that answers a listed offer and words it as a line of text. Contraorden writes
 * the fields common to all markets and then branches into repos or the ordinary markets.
 * TextoDeContraorden must get the same request together with the finished record, since it
 * branches on the request but takes most figures from the record. The text leaves out some
 * conditions whose fields are empty, so whether a field is written as "0" or not at all makes a
 * difference.
 */
#include "market_detail/contraorden.h"

#include "entry_common/orden.h"

namespace kob::detalle_de_mercado {
namespace {

using enum CamposDeOrden::Campo;

// The requested amount counts only if one was given and the offer can be split; otherwise the
// order takes the whole offer. Against an offer of 1000000, a request for 400000 gives 400000 in
// repos, but 1000000 in an ordinary `esRemate` line.
Number montoDe(const Pedido& pedido, const Oferta& oferta) {
    const Linea& linea = pedido.linea;
    const bool deTitulo = linea.listaVentas() && linea.T_INDV && !linea.NO_MUL && !linea.TN_IND;
    const bool divisible = linea.reportos || (!linea.esRemate() && (linea.esPrimaria() || deTitulo));
    return divisible && pedido.tieneMonto() ? pedido.VALNOM : oferta.VALNOP;
}

void escribirReporto(RegistroOrden& orden, const Pedido& pedido, const Oferta& oferta) {
    orden.texto(CODOPE, "9");
    // The letter's case carries the session: "r" for the first and "R" for the second.
    orden.texto(CODMER, pedido.ctx.mercado.gNumSesion > 1 ? "R" : "r");
    orden.numero(T_INDV, oferta.T_INDV ? 1 : 0);
    orden.texto(RENTAX, oferta.RENTAX);
    if (pedido.llevaTitulo()) {
        orden.texto(NUMTIT, pedido.NUMTIT);
        EscribirTitulo(orden, pedido.titulo);
    }
}

/// The purchase of a title that has no multiple says nothing of all-or-none.
bool llevaTodoONada(const Linea& linea) {
    return !(linea.listaVentas() && linea.T_INDV && linea.NO_MUL);
}

// Reached only for secondary lines that are not `esRemate`. What is written depends on the side:
// an order that buys gets no CTACLI, OP_INT or NUMREF from here.
void escribirAcuerdo(RegistroOrden& orden, const Pedido& pedido) {
    const Linea& linea = pedido.linea;
    if (llevaTodoONada(linea)) {
        // The mark is the letter of the side that asks for it, not a yes or no: this order's side
        // in TN_ORD, the offer's own in TN_IND. Empty means not asked.
        orden.texto(TN_ORD, pedido.TN_ORD ? linea.ladoContrario() : QString());
        orden.texto(TN_IND, linea.TN_IND ? linea.TIPORD : QString());
    }
    if (!linea.listaVentas()) {
        // A seller's holder travels even without an account.
        orden.texto(CTACLI, pedido.parte.titular);
        orden.numero(OP_INT, pedido.OP_INT ? 1 : 0);
        // The reference number is written only along with OP_INT at 1.
        if (pedido.OP_INT) {
            orden.numero(NUMREF, pedido.NUMREF);
        }
    }
}

void escribirOrdinaria(RegistroOrden& orden, const Pedido& pedido, const Oferta& oferta) {
    const Linea& linea = pedido.linea;
    // `esRemate` is tested first, so such a line gets "33" even when it is secondary.
    orden.texto(CODOPE, linea.esRemate() ? "33" : linea.esSecundaria() ? "9" : "32");
    orden.texto(CODMER, linea.CODMER);
    if (linea.esSecundaria()) {
        orden.numero(T_INDV, oferta.T_INDV ? 1 : 0);
        // NO_MUL is written only for an offer with T_INDV set.
        if (oferta.T_INDV) {
            orden.numero(NO_MUL, oferta.NO_MUL ? 1 : 0);
        }
    } else if (linea.MODNEG == "n" || linea.MODNEG == "r") {
        // In these two modes the field is always written, but outside market "p" it is forced to
        // 0.
        orden.numero(CONAMO, linea.CODMER == "p" ? linea.CONAMO.valueOr(0) : 0);
    }
    if (linea.esRemate()) {
        orden.numero(OP_ESP, linea.OP_ESP.valueOr(0));
    } else if (linea.esSecundaria()) {
        escribirAcuerdo(orden, pedido);
    }
}

// Reads the figure back from the record, so the text tells what the order really holds.
QString cifra(const RegistroOrden& orden, CamposDeOrden::Campo campo, const char* mascara) {
    return formatNumber(parseNumber(orden[campo]), mascara);
}

QString textoDeEmision(const RegistroOrden& orden) {
    return " :: Emision:" + orden[CODTIT].trimmed() + orden[CSERIE].trimmed();
}

QString textoDeReporto(const Pedido& pedido, const RegistroOrden& orden) {
    // The record holds this order's side, and the sentence opens with the opposite one: for "C" it
    // reads "orden de venta" and then "Tipo:Compra".
    const bool compra = orden[TIPORD] == "C";
    const QString titulo =
        !compra && orden[T_INDV] == "1" ? " Título Referencia:" + pedido.NUMTIT.trimmed() : QString();
    return QString("Traslado de orden acordada con orden de ") + (compra ? "venta" : "compra") +
           ReferenciaDeOrden(orden) + " Tipo:" + (compra ? "Compra" : "Venta") + textoDeEmision(orden) + titulo +
           " Plazo:" + orden[PLAORD] + " Rendimiento:" + cifra(orden, PRECIO, "##0.00") +
           " Monto:" + cifra(orden, VALNOM, "###########0.00") + TextoDeParte(orden);
}

// Secondary lines that are not `esRemate` return early; the word "saldo" is added only for primary
// lines in modes "n" and "r".
QString textoDeModalidad(const Linea& linea) {
    if (linea.esSecundaria() && !linea.esRemate()) {
        return " normal acordada con";
    }
    const bool saldo = linea.esPrimaria() && (linea.MODNEG == "n" || linea.MODNEG == "r");
    return QString(linea.esRemate() ? " remate" : " normal") + (saldo ? " saldo" : "") + " para calzar con";
}

QString textoDeCondiciones(const Linea& linea, const RegistroOrden& orden) {
    QString texto;
    if (linea.esRemate()) {
        texto += " Op.Especial:" + SiNo(orden[OP_ESP] == "1");
    } else if (linea.esSecundaria() && llevaTodoONada(linea)) {
        // Uses the same test as escribirAcuerdo, so a purchase for which all-or-none was not
        // written does not read as "No".
        texto += " Todo/nada:" + SiNo(!orden[TN_ORD].isEmpty());
    }
    // Empty means that the field does not apply and is not mentioned; "0" reads as "No".
    if (!orden[OP_INT].isEmpty()) {
        texto += " Op.Int:" + (orden[OP_INT] == "1" ? "Si No.Ope.Reg:" + orden[NUMREF] : "No");
    }
    return orden[CONAMO] == "1" ? texto + " :: Con amortización aplicada" : texto;
}

/// The listed offer is called a sale on either side.
QString textoOrdinario(const Linea& linea, const RegistroOrden& orden) {
    const QString monto = EsDeAcciones(linea.CODMER) ? " Acciones:" + cifra(orden, VALNOM, "###########0")
                                                     : " Monto:" + cifra(orden, VALNOM, "###########0.00");
    return QString("Traslado de orden de ") + (linea.listaVentas() ? "compra" : "venta") + " de " +
           NombreDeMercado(linea.CODMER) + textoDeModalidad(linea) + " orden de venta" + ReferenciaDeOrden(orden) +
           textoDeEmision(orden) + " T+:" + orden[PLAORD] + " Precio:" + cifra(orden, PRECIO, "##0.000000") + monto +
           " Vigencia:" + orden[FECVEN] + TextoDeParte(orden) + textoDeCondiciones(linea, orden);
}

} // namespace

// Identity, term and price come from the offer; side, mode and party from the request. The side is
// the opposite of the listed one, and the order expires on the server's current date.
RegistroOrden Contraorden(const Pedido& pedido, const Oferta& oferta) {
    RegistroOrden orden;
    EscribirUsuario(orden, pedido.ctx.usuario);
    orden.numero(NUMORD, oferta.NUMORD);
    orden.fecha(FECORD, oferta.FECORD);
    orden.texto(TIPORD, pedido.linea.ladoContrario());
    orden.texto(MODNEG, pedido.linea.MODNEG);
    orden.texto(CODTIT, oferta.CODTIT);
    orden.texto(CSERIE, oferta.CSERIE);
    orden.numero(CODEMI, oferta.CODEMI.valueOr(0));
    orden.texto(TIPTIT, oferta.TIPTIT);
    orden.numero(PLAORD, oferta.PLAORD);
    orden.numero(VALNOM, montoDe(pedido, oferta));
    orden.numero(PRECIO, oferta.PRECIO);
    orden.fecha(FECVEN, pedido.ctx.mercado.gFechaServidor);
    // Comes before the branch, so that the CTACLI written by escribirAcuerdo for a seller is the
    // last one set.
    EscribirParte(orden, pedido.parte);
    if (pedido.linea.reportos) {
        escribirReporto(orden, pedido, oferta);
    } else {
        escribirOrdinaria(orden, pedido, oferta);
    }
    return orden;
}

QString TextoDeContraorden(const Pedido& pedido, const RegistroOrden& orden) {
    return pedido.linea.reportos ? textoDeReporto(pedido, orden) : textoOrdinario(pedido.linea, orden);
}

} // namespace kob::detalle_de_mercado
