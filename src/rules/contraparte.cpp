/*
 * Checks the counterpart house at two moments, with one table of rules for leaving the field and
 * another for accepting the offer. Both share the rule against naming the offer's own house, which
 * the second table narrows to agreed sales.
 */
#include "rules/contraparte.h"

#include "rules/consultas_de_parte.h"

namespace kob {
namespace {

using Sujeto = const Contraparte;

bool esVentaConvenida(Sujeto& c) {
    return c.TIPORD == "V" && c.MODNEG == "P";
}

// Tells when a filled-in house has to exist: for "P" and "R", and for "r" only while saldoEsRemate
// is set. In other modalities a leftover code is not looked up.
bool laNombra(Sujeto& c) {
    return !c.CODCCP.isEmpty() && (c.MODNEG == "P" || c.MODNEG == "R" || (c.saldoEsRemate && c.MODNEG == "r"));
}

bool noExiste(Sujeto& c) {
    return !ExisteCasa(c.conexion, c.CODCCP);
}

const Regla<Sujeto> kLaMismaCasa{[](Sujeto& c) { return c.MODNEG == "P" && c.CODCCP == c.CODCCM; },
                                 "No se permite colocar la casa que vende como contraparte ...Verifique",
                                 {"CODCCP"}};

const Regla<Sujeto> kAlSalir[] = {
    {noExiste, "Código de casa no encontrado. Presione F9 para Lista de Valores."},
    kLaMismaCasa,
};

// The empty code is refused first, and only for an agreed sale; an auction may leave it blank.
const Regla<Sujeto> kAlAceptar[] = {
    {[](Sujeto& c) { return esVentaConvenida(c) && c.CODCCP.isEmpty(); },
     "A la oferta le falta ingresar la Casa Corredora Contraparte ...Verifique",
     {"CODCCP"}},
    kLaMismaCasa.si(esVentaConvenida),
    {[](Sujeto& c) { return laNombra(c) && noExiste(c); },
     "Código de casa corredora de la contraparte no encontrado ...Verifique",
     {"CODCCP"}},
};

} // namespace

Veredicto RevisarCampoDeContraparte(const Contraparte& contraparte) {
    return PrimerRechazo(kAlSalir, contraparte);
}

Veredicto RevisarContraparte(const Contraparte& contraparte) {
    return PrimerRechazo(kAlAceptar, contraparte);
}

} // namespace kob
