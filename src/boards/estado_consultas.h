#pragma once

#include "core/contexto.h"

/// The queries of the market-state board.
namespace kob::estado {

/// 0 stands for all.
struct Filtros {
    int MER = 0; ///< 1 primary, 2 secondary; not read in repos.
    int REN = 0; ///< 1 fixed income, 2 variable.
    int TIT = 0; ///< 1 public issuers, 2 private.
    Number EMISOR;
};

db::Sql SelectEstadoMercado(const Contexto& ctx, const Filtros& filtros);

/// The line's sale, read again. Nothing when it is no longer pending.
std::optional<db::Row> SelectCompOrd(Conexion& conexion, const db::Row& linea);

/// The line's reference title: as a repo operation, and as a CDN.
std::optional<db::Row> SelectBoleta(Conexion& conexion, const db::Row& linea);
std::optional<db::Row> SelectTituloIndividual(Conexion& conexion, const db::Row& linea);

} // namespace kob::estado
