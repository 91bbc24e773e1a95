/*
 * Gives windows, grids and command bars the user's colours, and names the style that an offer's
 * row should take. The two halves meet only through the style names: what EstiloDeOferta and
 * SegunCuentaPropia return must be among those that AplicarEsquema adds to the grid.
 */
#include "core/aspecto.h"

#include "core/sesion_del_registro.h"

namespace kob {

void AplicarEsquema(Ventana& ventana, ui::Grid& grid, ui::CommandBar& comandos) {
    ventana.setBackColor(ventana.ctx.colores.gColorB1);
    AplicarEsquema(ventana.ctx.colores, grid);
    AplicarEsquema(ventana.ctx.colores, comandos);
}

void AplicarEsquema(const Colores& colores, ui::Grid& grid) {
    grid.setBackColor(colores.gColorB1);
    grid.setRowColors(colores.gColorR1, colores.gColorR2);
    grid.showNavigator();

    const std::pair<QString, ui::Color> estilos[] = {
        {"Estilo_F1", colores.gColorF1}, {"Estilo_F2", colores.gColorF2}, {"Estilo_F3", colores.gColorF3},
        {"Estilo_F4", colores.gColorF4}, {"Estilo_F5", colores.gColorF5}, {"Estilo_F6", colores.gColorF6},
        {"Estilo_FX", colores.gColorFX}, {"Estilo_FC", colores.gColorFC}, {"Estilo_FP", colores.gColorFP},
        {"Estilo_FG", colores.gColorFG},
    };
    // Each name is added three times, so "Estilo_F1" also exists as "Estilo_F1B9" and
    // "Estilo_F1B4", with the same text colour on another background.
    for (const auto& [nombre, color] : estilos) {
        grid.addStyle(nombre, {color});
        grid.addStyle(nombre + "B9", {color, colores.gColorB9});
        grid.addStyle(nombre + "B4", {color, colores.gColorB4});
    }
    grid.addStyle("EsOperadorRemoto", {colores.gColorFijo3, colores.gColorFijo4});
    grid.addStyle("Titulos", {.bold = true});
}

void AplicarEsquema(const Colores& colores, ui::CommandBar& comandos) {
    comandos.setBackColor(colores.gColorB1);
    comandos.setColors(colores.gColorFB, colores.gColorHB);
}

QString EstiloDeOferta(const db::Row& fila, bool todoONada) {
    const QString sesion = SesionDelRegistro(ClaseDeEnvio::Orden, fila["ttr_codmer"].text());
    const QString modalidad = fila["ttr_modneg"].text();
    if (sesion == "P") {
        // A saldo has its modality's letter in lower case.
        return modalidad.toUpper() == "N" ? "Estilo_F1" : modalidad.toUpper() == "R" ? "Estilo_F3" : "";
    }
    if (sesion != "S") {
        return {};
    }
    // Here the case of the letter does count: a lower-case "n" gets no style.
    if (modalidad == "N") {
        return todoONada ? "Estilo_F6" : "Estilo_F2";
    }
    return modalidad == "R" ? "Estilo_F4" : "";
}

QString SegunCuentaPropia(const db::Row& fila, const QString& estilo) {
    // An empty style stays empty even for an own-account offer, since "B9" alone names no style.
    // "Estilo_F6" becomes "Estilo_F6B9".
    return !estilo.isEmpty() && fila["ttr_ctapro"] == 1 ? estilo + "B9" : estilo;
}

// Reads the type from one column but colours the cell of another, the agent's, leaving the rest of
// the row in its own style.
void MarcarOperadorRemoto(ui::RowFormat& formato, const db::Field& tipo, const db::Field& agente) {
    if (formato.row[tipo] == "R") {
        formato.setCellStyle(agente, "EsOperadorRemoto");
    }
}

} // namespace kob
