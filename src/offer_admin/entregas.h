#pragma once

#include "core/estado.h"
#include "platform/db/recordset.h"

/// What a listed offer hands to the entry window that changes or confirms it.
namespace kob::admin {

OfertaEntregada ParaModificar(const db::Row& fila, bool reportos);
OfertaEntregada ParaModificarConvenido(const db::Row& fila);
OfertaEntregada ParaConfirmar(const db::Row& fila);

} // namespace kob::admin
