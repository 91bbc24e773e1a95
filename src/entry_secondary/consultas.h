#pragma once

#include "entry_secondary/oferta.h"

/// The look-ups that only the secondary entry makes. A failure throws.
namespace kob::secundario {

/// An active issue, without its band, multiple and minimum.
std::optional<Emision> CargarEmision(Conexion& conexion, const QString& emision);

/// The title that the offer names: by its number alone when it is a CDN.
std::optional<db::Row> SelectTituloDe(Conexion& conexion, const Oferta& oferta);

/// A repo operation as it was closed. `ttr_titref` is null unless an order of today already names it.
std::optional<db::Row> SelectReporto(Conexion& conexion, const QString& numero);

/// The same columns for whoever holds its buying position now, which may have changed hands in the secondary market.
std::optional<db::Row> BuscarPosicionDeReporto(Conexion& conexion, const QString& numero);

} // namespace kob::secundario
