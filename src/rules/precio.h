#pragma once

#include "core/parametros.h"
#include "rules/emision.h"

/// Prices and amounts of the primary and secondary markets. Shares (`acciones`) are priced in money and counted;
/// fixed income is priced in percent of an amount.
namespace kob {

inline constexpr const char* kSinPrecio = "A la oferta le falta el precio ...Verifique";
inline constexpr const char* kSinMonto = "A la oferta le falta el monto  ...Verifique";
inline constexpr const char* kMontoNoMultiplo = "El monto no es multiplo ...Verifique";
inline constexpr const char* kMontoBajoElMinimo = "El monto es menor al monto mínimo ...Verifique";

/// "$12.500000" or "99.500000%".
QString TextoDePrecio(const Number& precio, bool acciones);

/// "Precio fuera de la banda de precios [90.000000% - 110.000000%] ...Verifique"
QString MensajeDeBanda(const Banda& banda, bool acciones);

/// "No puede exceder el precio [100.000000%] disponible en mercado primario ...Verifique"
QString MensajeDePrecioPrimario(const Number& precioPrimario, bool acciones);

/// The least that an auction ("R"), an agreed price ("P") or a cross ("C") may be worth. Other modalities have none.
struct MinimoDeModalidad {
    MinimoDeModalidad(const Parametros& parametros, const QString& MODNEG, bool acciones);

    /// Takes the amount or, of shares, their number times the price.
    bool excluye(const Number& importe) const;
    /// "El monto ingresado es menor al monto mínimo ($20,000.00) para remate ...Verifique"
    QString mensaje() const;

    Number minimo;
    QString modalidad;
};

} // namespace kob
