#pragma once

#include <optional>

#include "core/ventana.h"

/// A searchable list of codes and descriptions over one table.
namespace kob {

/// The table and the two expressions are program constants; whatever comes from outside is a value of the condition.
struct DefinicionDeLista {
    const char* codigo = "";
    const char* descripcion = "";
    const char* tabla = "";
    db::Sql condicion; ///< Without "where"; empty for every row.
    QString titulo;
    QString tituloDescripcion = "Nombre"; ///< When empty, "Descripción".
    QString tituloCodigo;                 ///< When empty, "Código".
};

/// One showing of the list, and the row chosen in it.
struct clListaValores {
    /// Shows the picker modally. True once it has closed, with or without a choice; false, after a box, when the list
    /// cannot be shown.
    bool CargarLista(Contexto& ctx, const DefinicionDeLista& lista);

    QString CodIte; ///< Empty when the user left without choosing.
    QString DesIte;
};

/// What every caller does: shows the list, or says that it was not found. Nothing unless a row was chosen.
std::optional<clListaValores> ElegirDeLista(Contexto& ctx, const DefinicionDeLista& lista);

/// The economic sectors that an offer may name. `soloDirectos` is for the repo sessions after the first.
DefinicionDeLista ListaDeSectores(bool soloDirectos = false);

/// The active houses, but for `excluida` when there is one: an agreed price cannot be with one's own house.
DefinicionDeLista ListaDeCasas(const QString& excluida = {});

} // namespace kob
