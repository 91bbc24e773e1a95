/*
 * Builds the cancellation and rejection orders, each returned as a Baja with its question and log
 * text. The builders stack: encabezado writes user, operation code, side, market and modality,
 * sobreLaOferta adds number and date, and sobreElConvenido adds house and counterpart; general
 * starts from encabezado too but names no offer. For cancellations, escribirAlcance then sets the
 * scope in CONDIC. Nothing is asked or sent here; the caller does both.
 */
#include "offer_admin/bajas.h"

#include "entry_common/orden.h"
#include "rules/mercados.h"

namespace kob::admin {
namespace {

using enum CamposDeOrden::Campo;

constexpr const char* kPreguntaGeneral = "Esta seguro que desea Eliminar todas las ofertas?";

// An agreed price can't be cancelled or rejected without both parties, so a null stops the build
// with an exception before any question is asked.
QString obligatorio(const Value& valor) {
    if (valor.isNull()) {
        throw Error(Error::kNullValue, "Uso no válido de Null");
    }
    return valor.text();
}

RegistroOrden encabezado(const Usuario& usuario, const char* codigo, const QString& lado, const QString& mercado,
                         const QString& modalidad) {
    RegistroOrden orden;
    orden.texto(CODUSU, usuario.gUsuario);
    orden.texto(CODOPE, codigo);
    orden.texto(TIPORD, lado);
    orden.texto(CODMER, mercado);
    orden.texto(MODNEG, modalidad);
    return orden;
}

RegistroOrden sobreLaOferta(const Pedido& pedido, const char* codigo) {
    const db::Row& fila = pedido.fila;
    RegistroOrden orden = encabezado(pedido.ctx.usuario, codigo, fila["ttr_tipord"].text(), fila["ttr_codmer"].text(),
                                     fila["ttr_modneg"].text());
    orden.numero(NUMORD, fila["ttr_numord"].number());
    // The date must not be null here: with the number, it is what tells the order which offer is
    // meant.
    orden.fecha(FECORD, fila["ttr_fecord"].date().value());
    return orden;
}

RegistroOrden sobreElConvenido(const Pedido& pedido, const char* codigo) {
    RegistroOrden orden = sobreLaOferta(pedido, codigo);
    // Replaces the side copied from the row: an agreed price is cancelled or rejected as a sale.
    orden.texto(TIPORD, "V");
    orden.texto(CODCCM, obligatorio(pedido.fila["ttr_codccm"]));
    orden.texto(CODCCP, obligatorio(pedido.fila["ttr_codccp"]));
    return orden;
}

/// How far the user reaches: every house, the own one, or the own offers.
void escribirAlcance(RegistroOrden& orden, const Usuario& usuario) {
    usuario.esAdministrador() ? orden.texto(CONDIC, "A") : EscribirCondicion(orden, usuario);
}

RegistroOrden general(const Usuario& usuario, const QString& lado, const QString& mercado, const QString& modalidad) {
    RegistroOrden orden = encabezado(usuario, "8", lado, mercado, modalidad);
    escribirAlcance(orden, usuario);
    // CONDIC must be written before this test. With C or M the order carries the user's house; for
    // an administrator it is A, which reaches every house, and CODCCM stays unset.
    if (orden[CONDIC] == "C" || orden[CONDIC] == "M") {
        orden.texto(CODCCM, usuario.gCasa);
    }
    return orden;
}

// What only serves the log may be missing; the offer can still be cancelled.
QString cifra(const db::Row& fila, const char* columna, const char* mascara) {
    // A null counts as 0: an agreed price whose ttr_valnox was read as null is logged with
    // Acciones:0, and the cancellation goes on.
    return formatNumber(fila[columna].number().valueOr(0), mascara);
}

QString nombreDeLado(const RegistroOrden& orden) {
    return orden[TIPORD] == "V" ? "venta" : "compra";
}

QString nombreDeAlcance(const RegistroOrden& orden) {
    return orden[CONDIC] == "A" ? "Administrador" : orden[CONDIC] == "C" ? "Casa" : "Miembro";
}

// acciones and monto name the column to print, not a value: agreed prices pass ttr_valnox and
// ttr_valnoy, ordinary offers pass ttr_valnop for both. Only one of the two is printed, chosen by
// the market code.
QString descripcion(const RegistroOrden& orden, const db::Row& fila, const char* acciones, const char* monto) {
    return ReferenciaDeOrden(orden) + " Emision:" + fila["ttr_valorx"].text() +
           " T+:" + cifra(fila, "ttr_plaord", "0") + " Precio:" + cifra(fila, "ttr_precio", "##0.000000") +
           (EsDeAcciones(orden[CODMER]) ? " Acciones:" + cifra(fila, acciones, "###########0")
                                        : " Monto:" + cifra(fila, monto, "###########0.00"));
}

QString descripcionDeConvenido(const RegistroOrden& orden, const db::Row& fila) {
    return NombreDeMercado(orden[CODMER]) + " precios convenidos" +
           descripcion(orden, fila, "ttr_valnox", "ttr_valnoy") + " Contraparte:" + orden[CODCCP] +
           " Casa:" + orden[CODCCM];
}

} // namespace

Baja EliminarOferta(const Pedido& pedido) {
    const Usuario& usuario = pedido.ctx.usuario;
    const db::Row& fila = pedido.fila;
    RegistroOrden orden = sobreLaOferta(pedido, "3");
    escribirAlcance(orden, usuario);
    QString casa;
    // An administrator's order names no house, and its log text leaves Casa out. For anyone else
    // the house is the user's own, not the row's.
    if (!usuario.esAdministrador()) {
        orden.texto(CODCCM, usuario.gCasa);
        casa = " Casa:" + usuario.gCasa;
    }
    QString accion = "Baja de orden de " + nombreDeLado(orden);
    if (pedido.ctx.mercado.esReportos()) {
        accion += " de reporto No " + orden[NUMORD] + " Emision:" + fila["ttr_valorx"].text() +
                  " Plazo:" + cifra(fila, "ttr_plaord", "0") + " Rendimiento:" + cifra(fila, "ttr_rendim", "##0.00") +
                  " Monto:" + cifra(fila, "ttr_valnop", "###########0.00") + " Condición:" + casa;
    } else {
        accion += " de " + NombreDeMercado(orden[CODMER]) + NombreDeModalidad(orden[MODNEG]) +
                  descripcion(orden, fila, "ttr_valnop", "ttr_valnop") + casa + " Condición:";
    }
    return {orden, "Esta seguro que desea Eliminar la oferta " + ReferenciaDeOrden(orden) + '?',
            accion + nombreDeAlcance(orden)};
}

Baja EliminarTodasOfertas(const Pedido& pedido) {
    const Contexto& ctx = pedido.ctx;
    const bool reportos = ctx.mercado.esReportos();
    // One code stands for the whole list: s outside repos, and in repos r for session 1 and R from
    // session 2 on.
    const QString mercado = !reportos ? "s" : ctx.mercado.gNumSesion > 1 ? "R" : "r";
    // Only ctx feeds this order; the row in pedido is not read, so it makes no difference which
    // offer was current.
    const RegistroOrden orden = general(ctx.usuario, ctx.apertura.gTipOrdAdm, mercado, "N");
    const QString deQuien = ctx.usuario.gModulo == "M"   ? ""
                            : ctx.usuario.gParcas == "S" ? " de la casa"
                                                         : " del usuario";
    return {orden, kPreguntaGeneral,
            "Baja general de ordenes de " + nombreDeLado(orden) + deQuien + " en el estado de mercado de " +
                (reportos ? "reportos" : "primario-secundario")};
}

Baja EliminarConvenido(const Pedido& pedido) {
    RegistroOrden orden = sobreElConvenido(pedido, "3");
    escribirAlcance(orden, pedido.ctx.usuario);
    return {orden, "Esta seguro que desea Eliminar la oferta No " + orden[NUMORD] + " ?",
            "Baja de orden de venta de " + descripcionDeConvenido(orden, pedido.fila) +
                " Condición:" + nombreDeAlcance(orden)};
}

Baja EliminarTodosLosConvenidos(const Pedido& pedido) {
    const Usuario& usuario = pedido.ctx.usuario;
    // Any gMercadoPC other than p is taken as s, the same split that SelectPreciosConvenidos
    // makes, so the order and the list agree on the market.
    const RegistroOrden orden = general(usuario, "V", pedido.ctx.apertura.gMercadoPC == "p" ? "p" : "s", "P");
    const QString deQuien = usuario.gModulo == "M"   ? QString()
                            : usuario.gParcas == "S" ? " de la casa " + usuario.gCasa
                                                     : " del usuario " + usuario.gCodUsuario;
    return {orden, kPreguntaGeneral,
            "Baja general de ordenes de venta de precios convenidos del mercado " + NombreDeMercado(orden[CODMER]) +
                deQuien};
}

Baja RechazarOferta(const Pedido& pedido) {
    // Carries the same fields as EliminarConvenido, but under code 35 and with CONDIC fixed at R
    // in place of the user's scope.
    RegistroOrden orden = sobreElConvenido(pedido, "35");
    orden.texto(CONDIC, "R");
    return {orden, "Esta seguro que desea rechazar la oferta No " + orden[NUMORD] + " ?",
            "Rechazo de orden de venta de " + descripcionDeConvenido(orden, pedido.fila)};
}

} // namespace kob::admin
