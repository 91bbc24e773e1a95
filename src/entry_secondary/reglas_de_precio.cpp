/*
 * Checks the price and the nominal amount, both when their fields are left and when the order is
 * accepted. The rules are defined once and shared by the tables, which narrow some of them with an
 * extra condition. Acceptance also demands a positive price and amount, and applies the minimum of
 * the modality last, once both are known to be present.
 */
#include "core/importes.h"
#include "entry_secondary/reglas.h"
#include "rules/precio.h"

namespace kob::secundario {
namespace {

const Foco kPrecio{"PRECIO"};
const Foco kMonto{"VALNOM"};

/// A repo position is sold at a price of its own and for its whole amount.
bool noEsDeReporto(Revision& r) {
    return !r.esDeReporto();
}

// Keeps the primary price in the Revision because the refusal message quotes it.
bool superaAlPrimario(Revision& r) {
    r.precioPrimario = ObtenerPrecioPrimario(r.conexion, r.VALORX);
    return r.PRECIO > r.precioPrimario;
}

// Without a multiple or minimum to respect, an indivisible fixed-income title skips both amount
// rules.
bool tieneMultiploYMinimo(const Revision& r) {
    return !(r.esIndivisible() && r.esDeRentaFija());
}

MinimoDeModalidad minimoDe(const Revision& r) {
    return {r.ctx.parametros, r.MODNEG, r.esDeAcciones()};
}

// The limit itself is refused: 99.99 passes and 100 does not.
const ReglaDeOferta kTopeDeReporto{
    [](Revision& r) { return r.esDeRentaFija() && r.esDeReporto() && r.PRECIO >= 100; },
    "El monto ingresado debe ser menor a 100 para operaciones de Secundario Reportos...Verifique", kPrecio};

// A special operation escapes the band unless its modality is normal.
const ReglaDeOferta kFueraDeBanda{
    [](Revision& r) { return !r.esDeReporto() && (!r.OP_ESP || r.esNormal()) && r.emision.banda.excluye(r.PRECIO); },
    [](Revision& r) { return MensajeDeBanda(r.emision.banda, r.esDeAcciones()); }, kPrecio};

const ReglaDeOferta kSobreElPrimario{
    superaAlPrimario, [](Revision& r) { return MensajeDePrecioPrimario(r.precioPrimario, r.esDeAcciones()); }, kPrecio};

const ReglaDeOferta kNoMultiplo{
    [](Revision& r) { return tieneMultiploYMinimo(r) && !Es_multiplo(r.VALNOM.value(), r.emision.MULNEG); },
    kMontoNoMultiplo, kMonto};

const ReglaDeOferta kBajoElMinimo{
    [](Revision& r) { return !r.esDeReporto() && tieneMultiploYMinimo(r) && r.VALNOM < r.emision.MONMIN; },
    kMontoBajoElMinimo, kMonto};

// An amount of zero is let through here, so an incomplete offer is not refused for falling below
// the minimum.
const ReglaDeOferta kMinimoDeModalidad[] = {
    {[](Revision& r) { return !r.OP_ESP && r.importe() > 0 && minimoDe(r).excluye(r.importe()); },
     [](Revision& r) { return minimoDe(r).mensaje(); }, kMonto},
};

// The primary price is not looked up for repos here, whereas kAlAceptar applies that rule without
// the exemption.
const ReglaDeOferta kPrecioAlSalir[] = {kTopeDeReporto, kFueraDeBanda, kSobreElPrimario.si(noEsDeReporto)};

const ReglaDeOferta kMontoAlSalir[] = {kNoMultiplo.si(noEsDeReporto), kBajoElMinimo};

// The multiple is looser for repos than the field check: it is required on acceptance when NUMTIT
// is empty, and skipped once an operation is named.
const ReglaDeOferta kAlAceptar[] = {
    {[](Revision& r) { return !(r.PRECIO > 0); }, kSinPrecio, kPrecio},
    kTopeDeReporto,
    kFueraDeBanda,
    kSobreElPrimario,
    {[](Revision& r) { return !(r.VALNOM > 0); }, kSinMonto, kMonto},
    kNoMultiplo.si([](Revision& r) { return !r.esDeReporto() || r.NUMTIT.isEmpty(); }),
    kBajoElMinimo,
};

} // namespace

Veredicto RevisarCampoDePrecio(Revision& revision) {
    return PrimerRechazo(kPrecioAlSalir, revision);
}

Veredicto RevisarCampoDeMonto(Revision& revision) {
    return PrimerRechazo(kMontoAlSalir, revision);
}

Veredicto RevisarMinimoDeModalidad(Revision& revision) {
    return PrimerRechazo(kMinimoDeModalidad, revision);
}

Veredicto RevisarPrecioYMonto(Revision& revision) {
    return Revisar(revision, kAlAceptar, kMinimoDeModalidad);
}

} // namespace kob::secundario
