#pragma once

#include "core/calendario.h"

/// The settlement calendar. A failure throws; `EsFeriado` and `EsFinDeSemana` come with it.
namespace kob {

inline constexpr const char* kSinPlazo = "A la oferta le falta el plazo de liquidación ...Verifique";
inline constexpr const char* kSinFechaDeLiquidacion = "No se puede obtener la fecha de liquidación ...Verifique";
inline constexpr const char* kFueraDeHorarioT0 = "La oferta esta fuera de horario para negociar a T+0 ...Verifique";
inline constexpr const char* kVigenciaDelDia = "La vigencia de la oferta deberia ser del dia ...Verifique";

/// The settlement terms that a kind of offer allows.
struct RangoDePlazos {
    bool excluye(const Number& plazo) const { return plazo < minimo || plazo > maximo; }
    /// "El plazo debe estar en el rango de [0 - 3] ...Verifique"
    QString mensaje() const;

    int minimo = 0;
    int maximo = 0;
};

/// Of an auction ("R"), an agreed price ("P") or a cross ("C"). The normal modality's depends on the market.
std::optional<RangoDePlazos> RangoDeModalidad(const Parametros& parametros, const QString& MODNEG);

/// The calendar days that a T+`plazo` settlement takes from `fecha`. Null when the exchange cannot tell.
Number BuscarDiasReales(Conexion& conexion, QDate fecha, const Number& plazo);

/// The day on which it settles, or null.
Date FechaDeLiquidacion(Conexion& conexion, QDate fecha, const Number& plazo);

/// The row of `ObtenerMaxVigencia`, with the column `FECVIG`.
std::optional<db::Row> SelectVigenciaOrd(Conexion& conexion, const Date& vencimiento, const Number& plazo);

/// The last day on which a T+`plazo` order still settles before `vencimiento`. Null when the exchange cannot tell.
Date ObtenerMaxVigencia(Conexion& conexion, const Date& vencimiento, const Number& plazo);

/// Whether offers that settle today are still taken.
bool ValidaHorarioT0(Conexion& conexion);

} // namespace kob
