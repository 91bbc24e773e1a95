#pragma once

#include "core/contexto.h"
#include "platform/ui/grid.h"

/// How the list of auctions looks.
namespace kob::subastas {

inline const QString kPartir = "ttr_bander";
inline const QString kPujar = "ttr_bande2";

/// The columns that this user sees; `marcable` lets "Partir" and "Pujar" be ticked.
std::vector<ui::Column> FormatoGrid(const Contexto& ctx, bool marcable);

void FormatoFila(ui::RowFormat& formato, bool reportos);

} // namespace kob::subastas
