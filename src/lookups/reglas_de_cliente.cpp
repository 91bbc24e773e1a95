/*
 * Tells whether a chosen client may be a party to the offer, giving the message of the first
 * broken rule or nothing. It gathers the client, the house, the offer and the session into one
 * RevisionDeParte and has an ordered list of rules judge it.
 */
#include "lookups/clientes.h"
#include "rules/reglas_de_parte.h"

namespace kob {
namespace {

/// Whether the client would take a title for a repo's term, which a portfolio account may do only up to a year.
bool adquiereEnReporto(const Contexto& ctx, const QString& pizara, const OfertaDelCliente& oferta) {
    // A title must be named and the side must fit: "*" when the client is the buyer of a cross,
    // "C" otherwise. A "C" for the buyer of a cross therefore gives false.
    if (pizara == "110000") {
        return oferta.TIPORD == (oferta.compradorDeCruce ? "*" : "C") && !oferta.VALORX.isEmpty();
    }
    // The detail's side is that of the offers being answered.
    return pizara == "120000" && ctx.mercado.esReportos() && oferta.TIPORD != "C";
}

} // namespace

std::optional<QString> RechazoDeCliente(const Contexto& ctx, Conexion& conexion, const QString& pizara,
                                        const QString& casa, const ClienteElegido& cliente,
                                        const OfertaDelCliente& oferta) {
    // The opposite sector is passed on for side "*" alone; for other sides it is left empty.
    const RevisionDeParte revision{
        .ctx = ctx,
        .conexion = conexion,
        .parte = {cliente.codigo, cliente.sector, cliente.cuenta.titular, cliente.cuenta.correlativo,
                  cliente.cuenta.tipo},
        .casa = casa,
        .compra = adquiereEnReporto(ctx, pizara, oferta),
        .sectorContrario = oferta.TIPORD == "*" ? oferta.sectorContrario : QString(),
        .DV = oferta.DV,
        .TIPANO = oferta.TIPANO,
        .soloDirectos = ctx.mercado.gNumSesion > 1,
    };
    // Limits the two rules about the account itself. On "110200" they apply to the buyer of a
    // cross or to a party of the local house; on other boards they apply without condition.
    const auto revisaCuenta = [&](const RevisionDeParte& revisada) {
        return pizara != "110200" || oferta.compradorDeCruce || revisada.esCasaLocal();
    };
    // The order matters: when several rules are broken, the user sees the message of the earliest
    // one.
    const ReglaDeParte reglas[] = {
        parte::LargoDelCliente(),
        parte::PrefijoDelCliente(),
        parte::SectorInexistente(),
        parte::TipoAjenoAlSector().si(revisaCuenta),
        parte::PlazoDeCartera(),
        parte::PropiaContraCartera(),
        parte::TitularAjeno().si(revisaCuenta),
    };
    const Veredicto rechazo = PrimerRechazo(reglas, revision);
    return rechazo ? std::optional(rechazo->mensaje) : std::nullopt;
}

} // namespace kob
