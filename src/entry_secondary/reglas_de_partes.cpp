/*
 * Checks the parties to an order: the first party in every case, then the buyer if the order is a
 * cross and the first party passed. The buyer's account rules are kept here as a table, two of
 * them limited by a condition on who is entering the order.
 */
#include "entry_secondary/reglas.h"
#include "rules/partes_de_oferta.h"

namespace kob::secundario {
namespace {

using namespace parte;
using R = RevisionDeParte;

const ReglaDeParte kCuentaDelComprador[] = {
    CompradorSinTitular({"CTACLC", "CODCLC"}),
    CompradorSinCorrelativo({"CTACOC", "CODCLC"}),
    CompradorSinTipo({"CTATCC", "CODCLC"}),
    CuentaDelCompradorNoRegistrada({"CODCLC"}),
    TitularAjeno({"CODCLC"}).si(&R::esCasaLocal),
    TitularDeFondoAjeno({"CODCLC"}).si(&R::esUsuarioDeCasa),
    TipoDelCompradorAjenoAlSector({"CTATCC", "CODCLC"}),
    TipoExigidoAlFondo({"CTATCC", "CODCLC"}),
};

} // namespace

Veredicto RevisarPartes(Revision& r) {
    const QString& negAfp = r.ctx.usuario.gNegAfp;
    const R primera{r.ctx, r.conexion, r.primera, r.CODCCM, negAfp, r.esCompra()};
    const Veredicto veredicto = RevisarPrimeraParte(primera, r.PLAORD != 0);
    if (veredicto || !r.esCruce()) {
        return veredicto;
    }
    // The buyer is on the buying side whatever the order says, hence the fixed true, and it also
    // carries the first party's sector.
    const R comprador{r.ctx, r.conexion, r.comprador, r.CODCCM, negAfp, true, r.primera.sector};
    return RevisarComprador(comprador, r.PLAORD != 0, kCuentaDelComprador);
}

} // namespace kob::secundario
