#pragma once

#include "market_detail/linea.h"
#include "platform/ui/grid.h"

/// The pending offers behind a board line: their query, their columns and their colours.
namespace kob::detalle_de_mercado {

/// The mark. It lives in the grid alone, so every refresh drops it.
inline constexpr const char* kMarca = "ttr_bander";

inline bool EstaMarcada(const db::Row& fila) {
    return fila[kMarca] != 0;
}

/// Oldest first.
db::Sql SelectOfertas(const Linea& linea);

std::vector<ui::Column> FormatoGrid(const Contexto& ctx, const Linea& linea, const db::Recordset& ofertas);

QString EstiloDeFila(const Contexto& ctx, const db::Row& fila);

} // namespace kob::detalle_de_mercado
