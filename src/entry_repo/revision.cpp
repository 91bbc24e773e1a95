/*
 * Runs the checks of an offer in a fixed order over one Revision and stops at the first refusal.
 * The first two checks also load: they write the issue and the reference title into the caller's
 * offer, and the later ones compute with what was loaded. Most checks are tables that pair a test
 * with its message and the field it concerns, so the order of rows matters as much as the order of
 * checks. The party and the buyer of a cross go through separate tables, fed by revisionDe.
 */
#include "entry_repo/revision.h"

#include "entry_repo/recompra.h"
#include "rules/emision.h"
#include "rules/reglas_de_parte.h"

namespace kob::repo {
namespace {

using namespace parte;
using R = Revision;

// The offer and its issue.

bool emisionNoEncontrada(R& r) {
    // This test also loads. The exchange puts the flag just read into T_INDV2 and hands the
    // offer's own flag to the new issue, so that overwriting the issue does not lose it. If the
    // offer says false and the database true, T_INDV2 becomes true, the offer keeps false, and
    // kRentaFija can see the mismatch. When no issue is found the offer is left as it was.
    std::optional<Emision> emision = CargarEmision(r.conexion, r.oferta.VALORX);
    if (emision) {
        r.T_INDV2 = std::exchange(emision->T_INDV, r.oferta.emision.T_INDV);
        r.oferta.emision = *emision;
    }
    return !emision;
}

// The rows for an empty or unaccepted code stand before emisionNoEncontrada, so the database is
// not asked for a code already known to be unusable. The number and date of the order are demanded
// only in a change.
const Regla<R> kOferta[] = {
    {[](R& r) { return r.ctx.usuario.gOpeGar == "N" && !r.EsOfertaPrevia; },
     "Garantía para operar vencida",
     {"VALORX"}},
    {[](R& r) { return r.esModificacion && r.oferta.NUMORD.isNull(); },
     "A la oferta le falta el número de la orden  ...Verifique",
     {"VALORX"}},
    {[](R& r) { return r.esModificacion && r.oferta.FECORD.isNull(); },
     "A la oferta le falta la fecha de la orden  ...Verifique",
     {"VALORX"}},
    {[](R& r) { return r.oferta.TIPORD.isEmpty(); },
     "A la oferta le falta ingresar el tipo de oferta ...Verifique",
     {"VALORX"}},
    {[](R& r) { return r.oferta.FECVEN.isNull(); },
     "A la oferta le falta ingresar la fecha de vigencia  ...Verifique",
     {"VALORX"}},
    {[](R& r) { return r.oferta.VALORX.isEmpty(); }, kSinEmision, {"VALORX"}},
    {&R::emisionSinAsignar, kEmisionSinAsignar, {"VALORX"}},
    {emisionNoEncontrada, kEmisionNoEncontrada, {"VALORX"}},
    {[](R& r) { return EmisionBloqueada(r.conexion, r.oferta.VALORX); }, kEmisionBloqueada, {"VALORX"}},
};

// The first two rows compare the offer's flag with the one emisionNoEncontrada has just read, so
// this table is meaningful only after kOferta has passed.
const Regla<R> kRentaFija[] = {
    {[](R& r) { return r.oferta.emision.T_INDV && !r.T_INDV2; },
     "La emisión no es un título individual y esta identificada de esa forma ...Verifique",
     {"VALORX"}},
    {[](R& r) { return !r.oferta.emision.T_INDV && r.T_INDV2; },
     "La emisión es un título individual y no esta identificada de esa forma ...Verifique",
     {"VALORX"}},
    {[](R& r) { return r.oferta.emision.TIPANO == 0; },
     "Falta información de la emisión sobre el tipo de año  ...Verifique",
     {"VALORX"}},
};

Veredicto revisarEmision(R& r) {
    if (Veredicto veredicto = PrimerRechazo(kOferta, r)) {
        return veredicto;
    }
    // RevisarDerechos reads the issue that kOferta loads, so it cannot move above it.
    if (Veredicto veredicto = RevisarDerechos(r.ctx.usuario, r.oferta.emision,
                                              "Ingreso Cancelado ya que la Casa corredora no esta autorizada a operar "
                                              "en reportos con acciones ... Verifique")) {
        return veredicto;
    }
    // Variable-income issues skip kRentaFija, so neither a mismatch of T_INDV nor a missing TIPANO
    // refuses them.
    return r.oferta.emision.esRentaVariable() ? Veredicto() : PrimerRechazo(kRentaFija, r);
}

// The reference title.

bool BuscarTituloIndividual(Conexion& conexion, Oferta& oferta) {
    // The search uses the TIPANO of the issue, so revisarEmision must have loaded it. A hit
    // replaces both the title and the issue's DV, which revisionDe later passes to the party
    // rules; a null DV becomes 0. A miss changes nothing.
    const std::optional<db::Row> fila =
        SelectTituloIndividual(conexion, oferta.VALORX, oferta.emision.TIPANO, oferta.NUMTIT);
    if (fila) {
        oferta.titulo = TituloDeFila(*fila, oferta.emision.TIPTAS);
        oferta.emision.DV = (*fila)["DV"].number().valueOr(0);
    }
    return fila.has_value();
}

// The last row loads the title as it tests, so it stays behind the check that the field was
// accepted and the one that TIPTAS is known.
const Regla<R> kTitulo[] = {
    {[](R& r) { return r.oferta.emision.TIPTAS.isEmpty(); },
     "Falta información de la emisión sobre el tipo de tasa ... Verifique",
     {"VALORX"}},
    {&R::tituloSinAsignar, kTituloSinAsignar, {"NUMTIT"}},
    {[](R& r) { return !BuscarTituloIndividual(r.conexion, r.oferta); }, kTituloNoEncontrado, {"NUMTIT"}},
};

Veredicto revisarTitulo(R& r) {
    if (!r.oferta.llevaTitulo()) {
        return std::nullopt;
    }
    const Veredicto veredicto = PrimerRechazo(kTitulo, r);
    // Read only after kTitulo has passed, since the title it checks is the one loaded there.
    return veredicto ? veredicto
                     : RevisarTituloDeReporto(r.conexion, r.oferta.titulo, r.oferta.emision.TIPTAS, r.FechaOrden);
}

// The terms, the yield and the amount.

Veredicto revisarPlazo(R& r) {
    // Written as a negation so that whatever does not compare above zero is refused, zero
    // included. It also has to pass before revisarRecompra uses the term.
    if (!(r.oferta.PLAORD > 0)) {
        return Rechazo{"A la oferta le falta ingresar el plazo ...Verifique", {"PLAORD"}};
    }
    return RevisarRangoDeReporto(r.ctx.parametros, r.oferta.PLAORD);
}

Veredicto revisarLiquidacion(R& r) {
    // Zero is a valid entry here, unlike in PLAORD, though the range check below may still exclude
    // it.
    if (!(r.oferta.PLALIQ >= 0)) {
        return Rechazo{"A la oferta le falta ingresar el T + N ...Verifique", {"PLALIQ"}};
    }
    return RevisarRangoDeLiquidacion(r.ctx.parametros, r.oferta.PLALIQ);
}

Veredicto revisarRecompra(R& r) {
    // Variable income is checked with a null maturity; otherwise the date comes from the title or
    // the issue loaded earlier.
    const Date vencimiento = r.oferta.emision.esRentaVariable() ? Date() : Vencimiento(r.oferta);
    return RevisarRecompra(r.ctx, r.conexion, PlazosDe(r.FechaOrden, r.oferta, vencimiento));
}

const Regla<R> kImportes[] = {
    {[](R& r) { return !(r.oferta.RENDIM > 0); },
     "A la oferta le falta ingresar el rendimiento ...Verifique",
     {"RENDIM"}},
    {[](R& r) { return !(r.oferta.VALNOM > 0); }, "A la oferta le falta ingresar el monto ...Verifique", {"VALNOM"}},
};

Veredicto revisarImportes(R& r) {
    return PrimerRechazo(kImportes, r);
}

// The parties.

const auto kTituloLargoParaCartera = Texto("La operacion  no se puede realizar porque la Cuenta de Admon de Cartera no "
                                           "puede adquirir titulos mayores a {dias} días ...Verifique");

// Rows for missing data come before those that judge the data, so an empty sector is reported as
// missing and not as invalid.
const ReglaDeParte kParte[] = {
    LargoDelClienteDelLado({"CODCLI"}),
    PrefijoDelClienteDelLado({"CODCLI"}),
    SinSector({"CODSEC"}),
    SinTitular({"CTACLI"}),
    SinCorrelativo({"CTACOD"}),
    SinTipo({"CTATCU"}),
    CuentaNoRegistrada({"CODCLI"}),
    SectorNoValido({"CODSEC"}),
    SinDerechoAFP({"CODSEC"}),
    SinDerechoAFondos({"CODSEC"}),
    PlazoDeCartera({"CODSEC"}).diciendo(kTituloLargoParaCartera),
    TitularAjeno({"CTACLI"}),
    TipoAjenoAlSector({"CTATCU"})
        .diciendo("El tipo de cuenta no corresponde con el Sector Economico especificado ...Verifique"),
    TipoExigidoAlFondo({"CTATCU"}),
};

// The buyer's table names the buyer's own fields, so a refusal points at the second block.
// PropiaContraCartera appears only here, as a cross is the case with two parties to compare.
const ReglaDeParte kComprador[] = {
    LargoDelCliente({"CODCLC"}),
    PrefijoDelCliente({"CODCLC"}),
    SinSector({"CODSE1"})
        .diciendo("A la oferta le falta ingresar el sector económico del cliente que compra ...Verifique"),
    CompradorSinTitular({"CTACLC"}),
    CompradorSinCorrelativo({"CTACOC"}),
    CompradorSinTipo({"CTATCC"}),
    CuentaNoRegistrada({"CODCLC"})
        .diciendo("La información del cliente casa no corresponde. Presione F9 para Lista de Valores."),
    SectorDelCompradorNoExiste({"CODSE1"}),
    SinDerechoAFP({"CODSE1"}),
    SinDerechoAFondos({"CODSE1"}),
    PlazoDeCartera({"CODSE1"}).diciendo(kTituloLargoParaCartera),
    TitularAjeno({"CTACLC"}),
    TipoAjenoAlSector({"CTATCC"})
        .diciendo("El tipo de cuenta no corresponde con el Sector Económico especificado ...Verifique"),
    TipoExigidoAlFondo({"CTATCC"}),
    PropiaContraCartera({"CODSE1"}),
};

// Gathers what the party rules need from the offer, the user and the market. soloDirectos turns
// true from the second session on: session 1 gives false, session 2 true.
RevisionDeParte revisionDe(const R& r, const Parte& parte, bool compra) {
    return {.ctx = r.ctx,
            .conexion = r.conexion,
            .parte = parte,
            .casa = r.ctx.usuario.gCasa,
            .negAfp = r.ctx.usuario.gNegAfp,
            .compra = compra,
            .DV = r.oferta.emision.DV,
            .TIPANO = r.oferta.emision.TIPANO,
            .soloDirectos = r.ctx.mercado.gNumSesion > 1};
}

Veredicto revisarParte(R& r) {
    // The party is checked as a buyer only when TIPORD is "C"; with another value it is checked as
    // the seller.
    return PrimerRechazo(kParte, revisionDe(r, r.oferta.parte, r.oferta.TIPORD == "C"));
}

Veredicto revisarComprador(R& r) {
    RevisionDeParte comprador = revisionDe(r, r.oferta.comprador, true);
    // Gives the buyer's rules the sector of the other side; revisionDe does not set it.
    comprador.sectorContrario = r.oferta.parte.sector;
    return r.oferta.esCruce() ? PrimerRechazo(kComprador, comprador) : Veredicto();
}

} // namespace

// The Revision is a copy, but its `oferta` is a reference: the issue and title loaded here stay in
// the caller's offer even when a later check refuses it. T_INDV2 goes with the copy.
Veredicto RevisarOferta(Revision revision) {
    for (const auto revisar : {revisarEmision, revisarTitulo, revisarPlazo, revisarLiquidacion, revisarRecompra,
                               revisarImportes, revisarParte, revisarComprador}) {
        if (Veredicto veredicto = revisar(revision)) {
            return veredicto;
        }
    }
    return std::nullopt;
}

} // namespace kob::repo
