/*
 * Builds a table in memory from the grid's contents, writes it to a workbook file and asks the
 * desktop to open it; the file's path is shown only if that fails.
 */
#include "core/exportacion.h"

#include "core/aspecto.h"
#include "platform/desk/opener.h"
#include "platform/sheet/workbook.h"

namespace kob {
namespace {

sheet::Table tablaDe(const ui::GridContents& contenido, const QString& hoja) {
    sheet::Table tabla{hoja};
    for (const ui::Column& columna : contenido.columns) {
        tabla.columns.push_back({columna.caption, columna.format == mascara::kFecha ? "mm/dd/yyyy" : mascara::kFecha});
    }
    for (const db::Row& fila : contenido.rows) {
        std::vector<Value>& celdas = tabla.rows.emplace_back();
        for (const ui::Column& columna : contenido.columns) {
            const Value valor = fila[columna.key];
            // Cells of a kind other than text hold a flag, written as a word: 0 gives "No", any
            // other value "Si".
            celdas.push_back(columna.kind == ui::CellKind::Text ? valor : valor != 0 ? "Si" : "No");
        }
    }
    return tabla;
}

} // namespace

void ExportarExcel(const Ventana& ventana, const ui::Grid& grid, const QString& hoja) {
    if (grid.rowCount() == 0) {
        return;
    }
    QString archivo;
    {
        // The inner block ends the busy cursor before the message below opens, so the user does
        // not answer it under a waiting pointer.
        const ui::BusyCursor ocupado;
        archivo = sheet::writeWorkbook(tablaDe(grid.contents(), hoja));
        if (desk::openWithDesktop(archivo)) {
            return;
        }
    }
    ventana.tell("No hay un programa que abra la hoja de cálculo. Quedó guardada en:\n" + archivo, "Aviso",
                 ui::Icon::Information);
}

} // namespace kob
