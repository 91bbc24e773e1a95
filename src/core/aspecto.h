#pragma once

#include "core/ventana.h"
#include "platform/ui/command_bar.h"
#include "platform/ui/grid.h"

/// The look that all windows with a list share.
namespace kob {

namespace mascara {
inline constexpr const char* kEntero = "##0";
inline constexpr const char* kAcciones = "###,###,###";
inline constexpr const char* kMonto = "###,###,##0.00";
inline constexpr const char* kPrecio = "###,##0.000000";
inline constexpr const char* kTasa = "##0.000000";
inline constexpr const char* kRendimiento = "##0.00";
inline constexpr const char* kFecha = "dd/mm/yyyy";
inline constexpr const char* kFechaCorta = "dd/mm/yy";
} // namespace mascara

/// Gives the window, its grid and its bar the scheme's colours, and the grid its record counter and these styles:
/// - "Estilo_F1" to "Estilo_F6", "Estilo_FX", "Estilo_FC", "Estilo_FP" and "Estilo_FG", in the colour of that code;
/// - each with "B9" appended, for the house's own account, and with "B4", for the user's house;
/// - "EsOperadorRemoto", for the cell of a remote operator's agent;
/// - "Titulos", for bold headings.
void AplicarEsquema(Ventana& ventana, ui::Grid& grid, ui::CommandBar& comandos);
void AplicarEsquema(const Colores& colores, ui::Grid& grid);
void AplicarEsquema(const Colores& colores, ui::CommandBar& comandos);

/// The style of a primary or secondary offer, by the row's `ttr_codmer` and `ttr_modneg`. Empty for a kind without one.
QString EstiloDeOferta(const db::Row& fila, bool todoONada);

/// The style's "B9" twin when the row's `ttr_ctapro` is 1.
QString SegunCuentaPropia(const db::Row& fila, const QString& estilo);

/// Highlights the cell `agente` when the operation type in the column `tipo` is a remote operator's.
void MarcarOperadorRemoto(ui::RowFormat& formato, const db::Field& tipo, const db::Field& agente);

} // namespace kob
