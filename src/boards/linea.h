#pragma once

#include "platform/db/recordset.h"

/// A line of the market-state board: the best purchase on its left half, the best sale on its right half.
namespace kob::estado {

/// The query's columns of one half. A house sees `ofertas`, the exchange `agente`.
struct Mitad {
    const char* ofertas;
    const char* agente;
    const char* cuentaPropia;
    const char* nominal; ///< The number of shares; in repos, the amount.

    // Market "O".
    const char* monto;
    const char* precio;
    const char* tipoDeOperador;

    // Repos.
    const char* rendimiento;
    const char* plazo;
    const char* liquidacion;
};

inline constexpr Mitad kCompra{"ttr_canorc", "ttr_codacc", "ttr_ctaprc", "ttr_valnoc", "ttr_montoc",
                               "ttr_precom", "ttr_tipopc", "ttr_rencom", "ttr_placom", "ttr_plalic"};
inline constexpr Mitad kVenta{"ttr_canorv", "ttr_codacv", "ttr_ctaprv", "ttr_valnov", "ttr_montov",
                              "ttr_preven", "ttr_tipopv", "ttr_renven", "ttr_plaven", "ttr_plaliv"};

/// The half that shows that column; null for the columns and the dividers.
const Mitad* MitadDe(const QString& columna);

bool Presentes(const db::Row& linea, std::initializer_list<const char*> columnas);
bool EsPrimaria(const db::Row& linea);
bool EsSecundaria(const db::Row& linea);
bool EsDeAcciones(const db::Row& linea);
bool EsRemate(const db::Row& linea);
bool EsTituloIndividual(const db::Row& linea);

} // namespace kob::estado
