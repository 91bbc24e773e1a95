/*
 * Checks a whole offer when it is accepted, by running kPasos over one Revision. The steps share
 * that object and may load data into it for later ones, so their order is part of the rules.
 */
#include "entry_secondary/reglas.h"

#include "rules/cabecera.h"
#include "rules/contraparte.h"

namespace kob::secundario {
namespace {

Veredicto revisarCabecera(Revision& r) {
    const Parametros& p = r.ctx.parametros;
    // Modalities P, C and R are each admitted by a parameter of their own, the normal one without
    // any. A modification must name an order, and so must a purchase outside the normal modality,
    // for which escribirModalidadEspecial writes NUMORD.
    return RevisarCabecera({.mercado = "secundario",
                            .opeGar = r.ctx.usuario.gOpeGar,
                            .CODMER = r.CODMER,
                            .MODNEG = r.MODNEG,
                            .TIPORD = r.TIPORD,
                            .admitida = r.MODNEG == "P"   ? p.gParSP
                                        : r.MODNEG == "C" ? p.gParSC
                                        : r.MODNEG == "R" ? p.gParSR
                                                          : "S",
                            .nombraUnaOrden = r.esModificacion() || (r.esCompra() && !r.esNormal()),
                            .NUMORD = r.NUMORD,
                            .FECORD = r.FECORD});
}

bool esTodoONada(const Revision& r) {
    return r.TN_ORD || r.TN_ORC;
}

// Each test is true when the offer must be refused. A modification escapes the administrator's
// switch, though not the other rules.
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
    revisarCabecera,
    RevisarEmision,
    RevisarTitulo,
    RevisarPlazoYVigencia,
    RevisarPrecioYMonto,
    [](Revision& r) {
        return RevisarContraparte({r.conexion, r.CODCCP, r.CODCCM, r.MODNEG, r.TIPORD, false});
    },
    [](Revision& r) { return PrimerRechazo(kCondiciones, r); },
    RevisarPartes,
};

} // namespace

// The steps may write to the revision they are given; the offer it was copied from stays
// untouched.
Veredicto RevisarOferta(Revision& revision) {
    return PrimerVeredicto(kPasos, revision);
}

} // namespace kob::secundario
