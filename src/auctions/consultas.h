#pragma once

#include "auctions/subasta.h"

namespace kob::subastas {

db::Recordset SelectSubastas(const Contexto& ctx, Conexion& conexion);
/// That auction's row of the list as it is stored now; nothing when it has left the list.
std::optional<db::Row> SelectSubastaListada(const Contexto& ctx, Conexion& conexion, const db::Row& listada);

/// The auction in process, if there is one.
std::optional<Subasta> SelectEstadoSubasta(const Contexto& ctx, Conexion& conexion);

/// Whether the user's house has already entered a partition of that auction.
bool ExisteParticion(const Contexto& ctx, Conexion& conexion, const Subasta& subasta);

/// The auctioned issue, if it is active.
std::optional<db::Row> SelectEmision(Conexion& conexion, const Subasta& subasta);

} // namespace kob::subastas
