// The checks of a partition value and an initial position, on leaving each field and on entering both.

#include <cmath>

#include "auctions/reglas.h"
#include "core/importes.h"

namespace kob::subastas {
namespace {

QString noSeParte(const Caso& caso, const QString& motivo) {
    return "La operación no puede ser partida porque " + motivo.arg(caso.subasta.monto(caso.MONPAR));
}

// Asked before any rule that measures against these figures. A null in the row is held as 0, so 0
// here means that the figure is missing.
QString sinMultiploParaPartir(const Caso& caso) {
    return Si(caso.subasta.MULNEG <= 0 || caso.subasta.MONMIN <= 0,
              "La operación no puede ser partida porque la emisión no tiene definido el múltiplo y/o mínimo de "
              "contratación ...Verifique");
}

QString particionBajoElMinimo(const Caso& caso) {
    return Si(
        caso.bajoElMinimo(caso.MONPAR.value()),
        noSeParte(caso, caso.subasta.reportos
                            ? "el valor de partición (%1) es menor el mínimo de contratación y/ó partición ...Verifique"
                            : "el valor de partición (%1) es menor al mínimo de contratación ...Verifique"));
}

// An empty text means that the partition passes; otherwise the message offers the multiples on
// either side of it.
QString particionFueraDe(const Caso& caso, double multiplo) {
    if (Es_multiplo(caso.MONPAR.value(), multiplo)) {
        return {};
    }
    const Subasta& subasta = caso.subasta;
    // A reference title may have no multiple of its own.
    const double paso = subasta.MULNEG > 0 ? subasta.MULNEG : multiplo;
    // Counts the whole steps that fit: with a step of 1,000 and a partition of 2,500 it gives 2,
    // so the message offers 2,000 and 3,000. Without a positive step it stays at 0 rather than
    // dividing by it.
    const double veces = paso > 0 ? std::trunc(caso.MONPAR.value() / paso) : 0;
    return noSeParte(caso, "el valor de partición (%1) no es múltiplo. Los valores próximos son [") +
           subasta.monto(paso * veces) + " - " + subasta.monto(paso * (veces + 1)) +
           (subasta.reportos ? "] ...Verifique" : "]  ...Verifique");
}

QString particionNoEsMultiplo(const Caso& caso) {
    return particionFueraDe(caso, caso.subasta.MULNEG);
}

// Measures against the multiple that the case works out, while particionNoEsMultiplo uses the one
// in the auction's row. Only the table for entering a price uses this form.
QString particionNoEsMultiploDelTitulo(const Caso& caso) {
    return particionFueraDe(caso, caso.multiplo());
}

QString nadaQuePartir(const Caso& caso) {
    return Si(caso.subasta.MONNUE <= 0,
              "La operación no puede ser partida porque no hay monto disponible ...Verifique");
}

// Checks both parts of the split: the partition may not exceed what is available, and what stays
// behind must itself reach the minimum. Taking 9,500 of 10,000 leaves 500, which fails where the
// minimum is 1,000.
QString particionExcesiva(const Caso& caso) {
    if (caso.MONPAR > caso.subasta.MONNUE) {
        return noSeParte(caso, "el valor de partición (%1) sobrepasa el monto disponible ...Verifique");
    }
    return Si(
        caso.bajoElMinimo(Diferencia(caso.MONPAR.value(), caso.subasta.MONNUE)),
        noSeParte(
            caso,
            "la diferencia entre el monto disponible y el valor de partición (%1) no cubre el mínimo de contratación") +
            (caso.subasta.reportos ? " y/ó partición  ...Verifique" : "  ...Verifique"));
}

// The rules on direction compare POSAPE with RENPRE by < and >, so an equal position would pass
// them all. It has to be stopped here.
QString posicionIgualALaOriginal(const Caso& caso) {
    const QString texto = caso.subasta.reportos ? "La puja inicial (%1) es igual al rendimiento original ...Verifique"
                                                : "La puja inicial (%1) es igual al precio original ...Verifique";
    return Si(caso.POSAPE == caso.subasta.RENPRE, texto.arg(caso.subasta.posicion(caso.POSAPE)));
}

// The first condition guards the second: the row is dereferenced only when the case has a
// reference title.
QString tituloDeReferenciaNoBaja(const Caso& caso) {
    return Si(caso.conTituloDeReferencia() && caso.POSAPE < (*caso.fila)["ttr_precio"].number(),
              "Puja hacia abajo no es permitida ...Verifique");
}

QString ventaDePrimarioNoSeParte(const Caso& caso) {
    return Si(caso.subasta.esDePrimario() && caso.POSAPE < caso.subasta.RENPRE,
              "La venta no puede ser partida para el mercado primario ...Verifique");
}

// Same test as ventaDePrimarioNoSeParte with another text; the tables choose by whether a
// partition was entered. A change to the condition belongs in both.
QString ventaDePrimarioNoSePuja(const Caso& caso) {
    return Si(caso.subasta.esDePrimario() && caso.POSAPE < caso.subasta.RENPRE,
              "La venta no puede ser pujada para el mercado primario ...Verifique");
}

/// A higher price takes from the purchase, a lower one from the sale.
QString parteUnLadoTodoONada(const Caso& caso) {
    // With an original price of 100 and TN_SUB "C", a position of 101 is refused and 99 passes;
    // with "V" it is the other way round.
    if (caso.subasta.TN_SUB == "C" && caso.POSAPE > caso.subasta.RENPRE) {
        return "La compra no se puede partir por tener establecida la condición todo o nada ...Verifique";
    }
    return Si(caso.subasta.TN_SUB == "V" && caso.POSAPE < caso.subasta.RENPRE,
              "La venta no se puede partir por tener establecida la condición todo o nada ...Verifique");
}

/// Once a part is gone, taking the rest splits the side too.
QString elRestoParteUnLadoTodoONada(const Caso& caso) {
    const Subasta& subasta = caso.subasta;
    // Null and negative amounts were turned into 0 when the row was read. With VALNOM at 0 the
    // comparison below could never find that a part is gone.
    if (subasta.esNormalDeSecundario() && subasta.VALNOM <= 0) {
        return "Falta información sobre el monto original de la operación ...Verifique";
    }
    // In a partition round, an original of 10,000 with 6,000 available means that 4,000 are gone,
    // so the one-sided check applies. With 10,000 still available it does not.
    return Si(subasta.PARTIR == 1 && subasta.VALNOM > subasta.MONNUE, parteUnLadoTodoONada(caso));
}

// The two comparisons add up to 0, 1 or 2. Having just one figure is refused for every title, and
// having neither is accepted only for an individual title.
bool faltaMultiploOMinimo(const Caso& caso) {
    const int definidos = (caso.subasta.MONMIN > 0) + (caso.multiplo() > 0);
    return definidos == 1 || (definidos == 0 && !caso.esTituloIndividual());
}

QString sinMultiploParaPujar(const Caso& caso) {
    return Si(faltaMultiploOMinimo(caso),
              "La operación no puede ser pujada porque la emisión no tiene definido el múltiplo y/o mínimo de "
              "contratación ...Verifique");
}

QString sinMultiploParaIngresar(const Caso& caso) {
    return Si(faltaMultiploOMinimo(caso),
              "La operación no puede ser realizada porque la emisión no tiene definido el múltiplo y/o mínimo de "
              "contratación ...Verifique");
}

QString nadaQuePujar(const Caso& caso) {
    return Si(caso.subasta.MONNUE <= 0, "La operación no puede ser pujada porque no hay monto disponible ...Verifique");
}

QString nadaQueIngresar(const Caso& caso) {
    return Si(caso.subasta.MONNUE <= 0,
              "La operación no puede ser realizada porque no hay monto disponible ...Verifique");
}

QString disponibleNoPujable(const Caso& caso) {
    // The exemption covers the minimum as well as the multiple, since it returns before both
    // tests.
    if (caso.exentaDeMultiplo()) {
        return {};
    }
    if (caso.bajoElMinimo(caso.subasta.MONNUE)) {
        return "La operación no puede ser pujada porque el monto disponible es menor al mínimo de contratación "
               "...Verifique";
    }
    return Si(!Es_multiplo(caso.subasta.MONNUE, caso.multiplo()),
              "La operación no puede ser pujada porque el monto disponible no es múltiplo ...Verifique");
}

// The partition is compulsory only in this phase. In the others an empty one means the whole
// available amount, and the SinParticion rows apply.
QString faltaLaParticion(const Caso& caso) {
    return Si(caso.fase == Fase::ParticionDeQuienMarco && !caso.conParticion(),
              "Debe ingresar el valor de partición ...Verifique");
}

QString faltaLaPosicion(const Caso& caso) {
    // The negated form refuses whatever does not compare as above zero, not just zero and
    // negatives.
    return Si(!(caso.POSAPE > 0), "Debe ingresar la puja inicial ...Verifique");
}

QString faltanLosCodigos(const Caso& caso) {
    if (caso.subasta.CODMER.isEmpty()) {
        return "Falta el código del mercado a negociar ...Verifique";
    }
    return Si(caso.subasta.MODNEG.isEmpty(), "Falta la modalidad de negociación ...Verifique");
}

enum class Cuando { Siempre, ConParticion, SinParticion };
using enum Cuando;
using enum RechazoDeIngreso::Efecto;

// One row of the tables below. The defaults fit a rule about the position that holds with or
// without a partition, so a row spells out only what differs.
struct Paso {
    Regla regla;
    Cuando cuando = Siempre;
    RechazoDeIngreso::Efecto efecto = EnfocarPosicion;
};

// Order matters, as the first refusal is the one shown: missing data comes before the rules that
// use it. The partition's own amount is not examined here; RechazoDeParticion does that on leaving
// its field.
constexpr Paso kAlDejarUnPrecio[] = {
    {garantiaVencida},
    {faltaMercadoOModalidad},
    {faltaLaEmision},
    {emisionNoNegociable},
    {posicionIgualALaOriginal},
    {tituloDeReferenciaNoBaja},
    {ventaDePrimarioNoSeParte, ConParticion},
    {parteUnLadoTodoONada, ConParticion},
    {nadaQuePujar, SinParticion},
    {ventaDePrimarioNoSePuja, SinParticion},
    {sinMultiploParaPujar, SinParticion},
    {disponibleNoPujable, SinParticion},
    {faltaElTipoDeTransaccion, SinParticion},
    {elRestoParteUnLadoTodoONada, SinParticion},
};

constexpr Paso kAlDejarUnRendimiento[] = {
    {garantiaVencida},          {faltaLaEmision},
    {emisionNoNegociable},      {sinDerechoAReportarAcciones},
    {posicionIgualALaOriginal}, {nadaQuePujar, SinParticion},
};

// Entering judges both fields together, so checks made on leaving them are repeated and empty
// fields are refused. sinMultiploParaIngresar stands ahead of the minimum and multiple rows, which
// need those figures.
constexpr Paso kAlIngresarUnPrecio[] = {
    {garantiaVencida},
    {faltaLaParticion, Siempre, EnfocarParticion},
    {faltaLaPosicion},
    {faltaLaOperacion},
    {faltaElTipoDeTransaccion},
    {faltanLosCodigos},
    {faltaLaEmision},
    {tituloDeReferenciaNoBaja},
    {emisionNoNegociable},
    {posicionIgualALaOriginal},
    {sinMultiploParaIngresar},
    {nadaQueIngresar},
    {remateNoSeParte, ConParticion, EnfocarParticion},
    {todoONadaNoSeParte, ConParticion, EnfocarParticion},
    {particionBajoElMinimo, ConParticion, EnfocarParticion},
    {particionNoEsMultiploDelTitulo, ConParticion, VaciarParticion},
    {particionExcesiva, ConParticion, EnfocarParticion},
    {ventaDePrimarioNoSeParte, ConParticion},
    {parteUnLadoTodoONada, ConParticion},
    {disponibleNoPujable, SinParticion},
    {ventaDePrimarioNoSePuja, SinParticion},
    {elRestoParteUnLadoTodoONada, SinParticion},
};

// Here the minimum and multiple are demanded only with a partition, and sinMultiploParaPartir must
// stay ahead of the rows that measure against them.
constexpr Paso kAlIngresarUnRendimiento[] = {
    {garantiaVencida},
    {faltaLaParticion, Siempre, EnfocarParticion},
    {faltaLaPosicion},
    {faltaLaOperacion},
    {faltaElTipoDeTransaccion},
    {faltaLaEmision},
    {emisionNoNegociable},
    {sinDerechoAReportarAcciones},
    {nadaQueIngresar},
    {posicionIgualALaOriginal},
    {accionesFisicas, ConParticion, EnfocarParticion},
    {sinMultiploParaPartir, ConParticion, EnfocarParticion},
    {particionBajoElMinimo, ConParticion, EnfocarParticion},
    {particionNoEsMultiplo, ConParticion, EnfocarParticion},
    {particionExcesiva, ConParticion, EnfocarParticion},
};

RechazoDeIngreso recorrer(const Caso& caso, std::span<const Paso> pasos) {
    const Cuando omitidos = caso.conParticion() ? SinParticion : ConParticion;
    for (const Paso& paso : pasos) {
        // A skipped rule is not even called, so a ConParticion rule can count on a partition being
        // there. The first text that is not empty ends the walk; if there is none, the default
        // result means acceptance.
        if (const QString texto = paso.cuando == omitidos ? QString() : paso.regla(caso); !texto.isEmpty()) {
            return {texto, paso.efecto};
        }
    }
    return {};
}

} // namespace

// In both lists nadaQuePartir stands before particionExcesiva: with nothing available, every
// positive partition is also excessive and would be reported as that.
QString RechazoDeParticion(const Caso& caso) {
    if (caso.subasta.reportos) {
        return PrimerRechazo(caso, {garantiaVencida, faltaLaEmision, emisionNoNegociable, sinDerechoAPartirAcciones,
                                    accionesFisicas, sinMultiploParaPartir, particionBajoElMinimo,
                                    particionNoEsMultiplo, nadaQuePartir, particionExcesiva});
    }
    return PrimerRechazo(caso, {garantiaVencida, faltaMercadoOModalidad, remateNoSeParte, todoONadaNoSeParte,
                                faltaLaEmision, emisionNoNegociable, sinMultiploParaPartir, particionBajoElMinimo,
                                particionNoEsMultiplo, nadaQuePartir, particionExcesiva});
}

QString RechazoDePosicion(const Caso& caso) {
    return (caso.subasta.reportos ? recorrer(caso, kAlDejarUnRendimiento) : recorrer(caso, kAlDejarUnPrecio)).texto;
}

RechazoDeIngreso RechazoDePostura(const Caso& caso) {
    return caso.subasta.reportos ? recorrer(caso, kAlIngresarUnRendimiento) : recorrer(caso, kAlIngresarUnPrecio);
}

} // namespace kob::subastas
