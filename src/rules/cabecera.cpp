/*
 * Checks the heading of an offer against one ordered table of rules and answers with the first
 * refusal, or with none when the heading passes. The order matters: the rules for empty codes
 * stand before those whose messages are built from the same codes.
 */
#include "rules/cabecera.h"

namespace kob {
namespace {

using Sujeto = const Cabecera;

// Any code but "P" and "C" is worded as "remate". An empty one does not get here, as an earlier
// rule refuses it.
QString mensajeDeModalidad(Sujeto& c) {
    const QString modalidad = c.MODNEG == "P" ? "precios convenidos" : c.MODNEG == "C" ? "cruces" : "remate";
    return "No opera modalidad " + modalidad + " en mercado " + c.mercado + " ...Verifique";
}

// Names one gap at a time: with both number and date null, only the number is reported.
QString mensajeDeOrden(Sujeto& c) {
    return QString("A la oferta le falta %1 de la orden%2  ...Verifique")
        .arg(c.NUMORD.isNull() ? "el número" : "la fecha", c.TIPORD == "C" ? " de venta" : "");
}

const Regla<Sujeto> kReglas[] = {
    {[](Sujeto& c) { return c.opeGar == "N"; }, kSinGarantia, {"VALORX"}},
    {[](Sujeto& c) { return c.CODMER.isEmpty(); },
     "A la oferta le falta el código de mercado ...Verifique",
     {"VALORX"}},
    {[](Sujeto& c) { return c.MODNEG.isEmpty(); },
     "A la oferta le falta la modalidad de negociación ...Verifique",
     {"VALORX"}},
    {[](Sujeto& c) { return c.TIPORD.isEmpty(); },
     "A la oferta le falta ingresar el tipo de oferta ...Verifique",
     {"VALORX"}},
    {[](Sujeto& c) { return c.admitida == "N"; }, mensajeDeModalidad},
    {[](Sujeto& c) { return c.nombraUnaOrden && (c.NUMORD.isNull() || c.FECORD.isNull()); }, mensajeDeOrden},
};

} // namespace

Veredicto RevisarCabecera(const Cabecera& cabecera) {
    return PrimerRechazo(kReglas, cabecera);
}

} // namespace kob
