/*
 * Words the price messages and holds the minimum amount for each modality. One flag, acciones,
 * decides both how a price is written and which of two parameters sets the minimum, so it must be
 * the same for every call about one offer.
 */
#include "rules/precio.h"

#include "platform/base/format.h"

namespace kob {

QString TextoDePrecio(const Number& precio, bool acciones) {
    const QString cifra = formatNumber(precio, "##0.000000");
    return acciones ? '$' + cifra : cifra + '%';
}

QString MensajeDeBanda(const Banda& banda, bool acciones) {
    return "Precio fuera de la banda de precios [" + TextoDePrecio(banda.PRCMIN, acciones) + " - " +
           TextoDePrecio(banda.PRCMAX, acciones) + "] ...Verifique";
}

QString MensajeDePrecioPrimario(const Number& precioPrimario, bool acciones) {
    return "No puede exceder el precio [" + TextoDePrecio(precioPrimario, acciones) +
           "] disponible en mercado primario ...Verifique";
}

// For any other modality minimo stays null and modalidad empty.
MinimoDeModalidad::MinimoDeModalidad(const Parametros& parametros, const QString& MODNEG, bool acciones) {
    if (MODNEG == "R") {
        minimo = acciones ? parametros.gParRV : parametros.gParRF;
        modalidad = "remate";
    } else if (MODNEG == "P") {
        minimo = acciones ? parametros.gParPV : parametros.gParPF;
        modalidad = "precios convenidos";
    } else if (MODNEG == "C") {
        minimo = acciones ? parametros.gParCV : parametros.gParCF;
        modalidad = "cruces";
    }
}

bool MinimoDeModalidad::excluye(const Number& importe) const {
    // A product that is exactly the minimum can come out a hair below it; its fifteen digits do not.
    return !importe.isNull() && parseNumber(plainNumber(importe.value())) < minimo;
}

QString MinimoDeModalidad::mensaje() const {
    return "El monto ingresado es menor al monto mínimo ($" + formatNumber(minimo, "###,###,##0.00") + ") para " +
           modalidad + " ...Verifique";
}

} // namespace kob
