#pragma once

#include "core/aspecto.h"

/// The closed operations from the user's point of view. A side of an operation is won by the house that ends up with
/// it, and lost by the house of record, which entered it, when those differ.
namespace kob::cerradas {

/// Marks what the house won and lost, and blanks the clients and agents that the user must not see.
db::Recordset MarcarOperaciones(const db::Recordset& operaciones, const Usuario& usuario);

void FormatoFila(ui::RowFormat& formato, const QString& casa);

} // namespace kob::cerradas
