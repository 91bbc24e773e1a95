/*
 * Checks the term, the price and the amount of an offer, against the issue and against the limits
 * of its modality. The same price and amount rules serve for leaving a field and for accepting, in
 * different tables and a different order. They expect `emision`, MULNEG and MONMIN to be loaded
 * already.
 */
#include "core/importes.h"
#include "entry_primary/reglas.h"
#include "rules/precio.h"

namespace kob::primario {
namespace {

const Foco kPlazo{"PLAORD"};
const Foco kPrecio{"PRECIO"};
const Foco kMonto{"VALNOM"};

// The term.

/// Only a saldo can come close to the maturity.
bool puedeVencer(Revision& r) {
    // With a term of 0 no settlement date is looked up and the maturity is not compared.
    return r.esSaldoDeRentaFija() && r.PLAORD != 0;
}

// Keeps the date in the revision for the maturity rule that follows, which is why the two rules
// cannot be swapped.
bool sinLiquidacion(Revision& r) {
    r.liquidacion = FechaDeLiquidacion(r.conexion, r.hoy, r.PLAORD);
    return r.liquidacion.isNull();
}

// A blank term is refused first, as the later rules calculate with it. The same-day timetable
// binds purchases and crosses, not plain sales. The maturity must fall strictly after settlement:
// both on the 15th is refused.
const ReglaDeOferta kDelPlazo[] = {
    {[](Revision& r) { return r.PLAORD.isNull(); }, kSinPlazo, kPlazo},
    {&Revision::plazoFueraDeRango, [](Revision& r) { return r.rango()->mensaje(); }, kPlazo},
    {[](Revision& r) { return !r.esVenta() && r.PLAORD == 0 && !ValidaHorarioT0(r.conexion); }, kFueraDeHorarioT0,
     kPlazo},
    {[](Revision& r) { return puedeVencer(r) && sinLiquidacion(r); }, kSinFechaDeLiquidacion, kPlazo},
    {[](Revision& r) { return puedeVencer(r) && !(r.emision.F_VENEMI > r.liquidacion); },
     "El plazo de liquidación excede la vigencia de la emisión ...Verifique", kPlazo},
};

// The price and the amount.

QString mensajeDeMultiplo(Revision& r) {
    const bool amortizada = r.ctx.usuario.gModulo == "M" && r.conAmortizacion();
    return QString("El monto no es multiplo %1 ...Verifique").arg(amortizada ? "despues de aplicar amortización" : "");
}

MinimoDeModalidad minimoDe(const Revision& r) {
    return {r.ctx.parametros, r.modalidad(), r.esDeAcciones()};
}

// Shares are measured by their value, so 1000 at 2.50 count as 2500; otherwise the amount itself
// counts. OP_ESP waives the minimum, and an amount of zero is left to the rules that require one.
bool bajoElMinimoDeModalidad(Revision& r) {
    const Number importe = r.esDeAcciones() ? r.PRECIO * r.VALNOM : r.VALNOM;
    return !r.OP_ESP && importe > 0 && minimoDe(r).excluye(EnCentavos(importe.value()));
}

const ReglaDeOferta kOtroPrecio{[](Revision& r) { return !r.esCompra() && r.PRECIO != r.emision.PRECIB; },
                                "El precio debe coincidir con el especificado en bolsa ...Verifique", kPrecio};

const ReglaDeOferta kNoMultiplo{[](Revision& r) { return !Es_multiplo(r.VALNOM.value(), r.MULNEG.valueOr(0)); },
                                mensajeDeMultiplo, kMonto};

const ReglaDeOferta kBajoElMinimo{[](Revision& r) { return r.VALNOM < r.MONMIN; }, kMontoBajoElMinimo, kMonto};

const ReglaDeOferta kSobreLoDisponible{[](Revision& r) { return !r.esCompra() && r.VALNOM > r.emision.DISPOB; },
                                       "No existe suficiente disponibilidad en bolsa para la emisión...Verifique",
                                       kMonto};

// A purchase is limited by the amount of the order that it answers, and only in "N" or "n"; what
// is left of the issue limits the other sides.
const ReglaDeOferta kSobreLoOfrecido{[](Revision& r) { return r.esNormal() && r.esCompra() && r.VALNOM > r.MONTO; },
                                     "No existe suficiente disponibilidad ...Verifique", kMonto};

const ReglaDeOferta kMinimoDeModalidad[] = {
    {bajoElMinimoDeModalidad, [](Revision& r) { return minimoDe(r).mensaje(); }, kMonto},
};

const ReglaDeOferta kPrecioAlSalir[] = {kOtroPrecio};

// Availability comes first here but after the multiple and the minimum on accepting. With 5000
// left and a multiple of 1000, a sale of 5500 is told of the availability on leaving and of the
// multiple on accepting.
const ReglaDeOferta kMontoAlSalir[] = {kSobreLoDisponible, kNoMultiplo, kBajoElMinimo, kSobreLoOfrecido};

const ReglaDeOferta kAlAceptar[] = {
    {[](Revision& r) { return !(r.PRECIO > 0); }, kSinPrecio, kPrecio},
    kOtroPrecio,
    {[](Revision& r) { return !(r.VALNOM > 0); }, kSinMonto, kMonto},
    kNoMultiplo,
    kBajoElMinimo,
    kSobreLoDisponible,
    kSobreLoOfrecido,
};

} // namespace

// A saldo "n" counts as normal and takes the T1 limits. When a modality yields no range,
// plazoFueraDeRango is false and any term passes that rule.
std::optional<RangoDePlazos> Revision::rango() const {
    const Parametros& p = ctx.parametros;
    return esNormal() ? RangoDePlazos{p.gParT1Min, p.gParT1Max} : RangoDeModalidad(p, modalidad());
}

Veredicto RevisarPlazo(Revision& revision) {
    return PrimerRechazo(kDelPlazo, revision);
}

Veredicto RevisarCampoDePrecio(Revision& revision) {
    return PrimerRechazo(kPrecioAlSalir, revision);
}

Veredicto RevisarCampoDeMonto(Revision& revision) {
    return PrimerRechazo(kMontoAlSalir, revision);
}

Veredicto RevisarMinimoDeModalidad(Revision& revision) {
    return PrimerRechazo(kMinimoDeModalidad, revision);
}

// The modality's minimum goes last, when price and amount are known to be above zero.
Veredicto RevisarPrecioYMonto(Revision& revision) {
    return Revisar(revision, kAlAceptar, kMinimoDeModalidad);
}

} // namespace kob::primario
