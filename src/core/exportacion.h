#pragma once

#include "core/ventana.h"
#include "platform/ui/grid.h"

namespace kob {

/// Copies what the grid lists into a new workbook with one sheet named `hoja`, and opens it with the desktop's
/// spreadsheet program; without one it tells the user where the file is. Does nothing when the grid is empty.
void ExportarExcel(const Ventana& ventana, const ui::Grid& grid, const QString& hoja);

} // namespace kob
