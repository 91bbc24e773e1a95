#include "entry_secondary/reglas.h"

#include "rules/contraparte.h"

namespace kob::secundario {
namespace {

/// Its name when the exchange has closed it, else nothing.
QString modalidadCerrada(const Revision& r) {
    const Parametros& p = r.ctx.parametros;
    if (r.MODNEG == "P" && p.gParSP == "N") {
        return "precios convenidos";
    }
    if (r.MODNEG == "C" && p.gParSC == "N") {
        return "cruces";
    }
    return r.MODNEG == "R" && p.gParSR == "N" ? "remate" : "";
}

bool sinLaOrdenQueNombra(Revision& r) {
    const bool nombraUnaOrden = r.esModificacion() || (r.esCompra() && !r.esNormal());
    return nombraUnaOrden && (r.NUMORD.isNull() || r.FECORD.isNull());
}

QString mensajeDeOrden(Revision& r) {
    return QString("A la oferta le falta %1 de la orden%2  ...Verifique")
        .arg(r.NUMORD.isNull() ? "el número" : "la fecha", r.esCompra() ? " de venta" : "");
}

bool esTodoONada(const Revision& r) {
    return r.TN_ORD || r.TN_ORC;
}

const ReglaDeOferta kClase[] = {
    {[](Revision& r) { return r.ctx.usuario.gOpeGar == "N"; }, "Garantía para operar vencida", {"VALORX"}},
    {[](Revision& r) { return r.CODMER.isEmpty(); },
     "A la oferta le falta el código de mercado ...Verifique",
     {"VALORX"}},
    {[](Revision& r) { return r.MODNEG.isEmpty(); },
     "A la oferta le falta la modalidad de negociación ...Verifique",
     {"VALORX"}},
    {[](Revision& r) { return r.TIPORD.isEmpty(); },
     "A la oferta le falta ingresar el tipo de oferta ...Verifique",
     {"VALORX"}},
    {[](Revision& r) { return !modalidadCerrada(r).isEmpty(); },
     [](Revision& r) { return "No opera modalidad " + modalidadCerrada(r) + " en mercado secundario ...Verifique"; }},
    {sinLaOrdenQueNombra, mensajeDeOrden},
};

const ReglaDeOferta kCondiciones[] = {
    {[](Revision& r) { return !r.esCompra() && r.OP_INT && !(r.NUMREF > 0); },
     "Debe ingresar el número de referencia de la operación internacional ...Verifique",
     {"NUMREF"}},
    {[](Revision& r) { return esTodoONada(r) && r.ctx.parametros.gParTN == "N" && !r.esModificacion(); },
     "La condición todo o nada ha sido deshabilitada por el administrador ...Verifique"},
    {[](Revision& r) { return esTodoONada(r) && (!r.esNormal() || r.esIndivisible()); },
     "La condición todo o nada solo aplica a la modalidad normal y no se permite para los titulos individuales sin "
     "minimo ni multiplo ...Verifique"},
    {[](Revision& r) { return r.esCruce() && r.TN_ORD && r.TN_ORC; },
     "La condición todo o nada en una operación cruzada solo se puede aplicar a la compra o a la venta pero no a ambas "
     "...Verifique"},
};

Veredicto (*const kPasos[])(Revision&) = {
    [](Revision& r) { return PrimerRechazo(kClase, r); },
    RevisarEmision,
    RevisarTitulo,
    RevisarPlazoYVigencia,
    RevisarPrecioYMonto,
    [](Revision& r) {
        return RevisarContraparte({r.conexion, r.CODCCP, r.CODCCM, r.MODNEG, r.TIPORD});
    },
    [](Revision& r) { return PrimerRechazo(kCondiciones, r); },
    RevisarPartes,
};

} // namespace

Veredicto RevisarOferta(Revision& revision) {
    for (const auto paso : kPasos) {
        if (Veredicto veredicto = paso(revision)) {
            return veredicto;
        }
    }
    return std::nullopt;
}

} // namespace kob::secundario
