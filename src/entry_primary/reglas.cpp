/*
 * Checks a whole offer when it is accepted, as a chain of steps that ends at the first rejection.
 * The steps work on one Revision and lean on what earlier ones left in it: the house and rights of
 * the member, the issue, the multiple and the minimum. The rules local to this chain cover the
 * header, the counterpart, the validity and the parties.
 */
#include "entry_primary/reglas.h"

#include "rules/cabecera.h"
#include "rules/contraparte.h"
#include "rules/partes_de_oferta.h"

namespace kob::primario {
namespace {

using namespace parte;

Veredicto revisarCabecera(Revision& r) {
    const Parametros& p = r.ctx.parametros;
    return RevisarCabecera({.mercado = "primario",
                            .opeGar = r.derechos.mOpeGar,
                            .CODMER = r.CODMER,
                            .MODNEG = r.MODNEG,
                            .TIPORD = r.TIPORD,
                            .admitida = r.esConvenida()   ? p.gParPP
                                        : r.MODNEG == "C" ? p.gParPC
                                                          : "S",
                            .nombraUnaOrden = r.esModificacion() || r.esCompra(),
                            .NUMORD = r.NUMORD,
                            .FECORD = r.FECORD});
}

Veredicto revisarContraparte(Revision& r) {
    Veredicto veredicto = RevisarContraparte({r.conexion, r.CODCCP, r.CODCCM, r.MODNEG, r.TIPORD});
    if (veredicto) {
        veredicto->foco.push_back(kSinRelevo);
    }
    return veredicto;
}

// Shares may go without a date. An auction sale that names a counterpart must expire today
// exactly; with CODCCP blank, the second rule accepts a later date.
const ReglaDeOferta kVigencia[] = {
    {[](Revision& r) { return r.esDeRentaFija() && r.FECVEN.isNull(); },
     "Falta la fecha de vigencia de la oferta ...Verifique"},
    {[](Revision& r) { return r.esRemate() && r.esVenta() && !r.CODCCP.isEmpty() && !(r.FECVEN == r.hoy); },
     kVigenciaDelDia,
     {"CODCCP"}},
};

const ReglaDeParte kCuentaDelComprador[] = {
    CompradorSinTitular({"CODSE1", "CODCLC"}),
    CompradorSinCorrelativo({"CTACOC", "CODCLC"}),
    CompradorSinTipo({"CTATCC", "CODCLC"}),
    CuentaDelCompradorNoRegistrada({"CODCLC"}),
    TitularAjeno({"CODCLC"}).si(&RevisionDeParte::esCasaLocal),
    TipoDelCompradorAjenoAlSector({"CTATCC", "CODCLC"}),
    TipoExigidoAlFondo({"CTATCC", "CODCLC"}),
};

/// Only a buyer may leave its account for later, and not when the offer settles today.
Veredicto revisarPartes(Revision& r) {
    const QString& negAfp = r.derechos.mNegAfp;
    // RevisarPlazo has already refused a blank term, so 0 here does mean settling today.
    const bool liquidaDespues = r.PLAORD != 0;
    const Veredicto veredicto = RevisarPrimeraParte({r.ctx, r.conexion, r.primera, r.CODCCM, negAfp, r.esCompra()},
                                                    r.esCompra() && liquidaDespues);
    // The buyer's check takes the sector of the first party, so that party has to pass first.
    // Outside a cross, `comprador` is not looked at.
    if (veredicto || !r.esCruce()) {
        return veredicto;
    }
    return RevisarComprador({r.ctx, r.conexion, r.comprador, r.CODCCM, negAfp, true, r.primera.sector}, liquidaDespues,
                            kCuentaDelComprador);
}

// The order matters: RevisarEmision loads the maturity that RevisarPlazo compares and the price
// that RevisarPrecioYMonto expects, and RevisarMultiploMinimo needs a valid term to decide on
// amortisation before it loads the multiple and minimum for the amount.
Veredicto (*const kPasos[])(Revision&) = {
    RevisarMiembro,        revisarCabecera,
    RevisarEmision,        RevisarPlazo,
    RevisarMultiploMinimo, RevisarPrecioYMonto,
    revisarContraparte,    [](Revision& r) { return PrimerRechazo(kVigencia, r); },
    revisarPartes,
};

} // namespace

Veredicto RevisarOferta(Revision& revision) {
    return PrimerVeredicto(kPasos, revision);
}

} // namespace kob::primario
