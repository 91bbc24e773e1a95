#pragma once

#include "core/ventana.h"
#include "platform/ui/fields.h"

namespace kob {

/// F9 on an entry window's issue field: shows the issue list modally beside `dueno` and writes the chosen issue into
/// `VALORX`. When that field is not empty afterwards it queues a Tab, so that the field's own check runs.
///
/// In market "O" the caller first sets `gLstCodMer` and `gLstModNeg` of `ctx.seleccion`, and for a user of the exchange
/// also `gLstCodCcm`, `gLstCatiex` and `gLstCotiex`.
void ElegirEmision(Ventana& dueno, ui::TextField& VALORX);

} // namespace kob
