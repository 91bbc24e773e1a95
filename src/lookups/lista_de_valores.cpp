/*
 * Turns a list definition into a select, runs it and shows the rows in a modal picker, whose
 * chosen code and description are copied into the caller's object. CargarLista reads the rows
 * before it creates the window, so a failed read ends in a box and no window. A search inside the
 * window rebuilds the select with the same builder and binds the new rows to the same grid.
 * ElegirDeLista wraps this and turns an empty code into no choice. The last two functions only
 * describe lists for it.
 */
#include "lookups/lista_de_valores.h"

#include <QHeaderView>
#include <QTableView>

#include "platform/ui/choices.h"
#include "platform/ui/fields.h"
#include "platform/ui/grid.h"
#include "platform/ui/labels.h"

namespace kob {
namespace {

/// Every row of the list, or those whose code or description holds `buscado`.
db::Sql consulta(const DefinicionDeLista& lista, const std::optional<QString>& buscado = {}) {
    // The names go into the text of the statement itself, so they must be constants of the
    // program. The aliases itmCod and itmDes let one grid and one SeleccionarValor serve any
    // table.
    db::Sql sql(QString("select %1 as itmCod, %2 as itmDes from %3").arg(lista.codigo, lista.descripcion, lista.tabla));
    const bool condicionada = !lista.condicion.text.trimmed().isEmpty();
    if (condicionada) {
        // The brackets keep an "or" inside the condition from mixing with the "and" of the search
        // that may follow.
        sql += db::Sql("where (") + lista.condicion + ")";
    }
    if (buscado) {
        // "ban" becomes "%BAN%". An empty search text becomes "%%", which matches each row whose
        // code or description is not null.
        const QString patron = '%' + buscado->toUpper() + '%';
        sql += condicionada ? "and" : "where";
        // to_char lets a numeric code be compared with like. The pattern is given twice, once for
        // each question mark.
        sql += {QString("(to_char(%1) like ? or %2 like ?)").arg(lista.codigo, lista.descripcion), patron, patron};
    }
    return sql + (QString("order by ") + lista.codigo);
}

class frmListaValores : public Ventana {
public:
    // The rows arrive already read, so opening the window cannot fail on the list's own query.
    frmListaValores(Contexto& ctx, const DefinicionDeLista& lista, db::Recordset filas)
        : Ventana(ctx, {ventanas::frmListaValores, lista.titulo, 6330, 4905, ui::Border::Sizable}), lista_(lista) {
        setMinimumSize(6450, 5260);
        setBackColor(ctx.colores.gColorB1);
        GridEX1.setRowColors(ctx.colores.gColorR1, ctx.colores.gColorR2);
        GridEX1.setColumns({
            {"itmCod", lista.tituloCodigo.isEmpty() ? "Código" : lista.tituloCodigo, 1200},
            {"itmDes", lista.tituloDescripcion.isEmpty() ? "Descripción" : lista.tituloDescripcion, 4755},
        });
        GridEX1.view().horizontalHeader()->setStretchLastSection(true);
        GridEX1.bind(std::move(filas));
        GridEX1.onDoubleClick = [this] { SeleccionarValor(); };
        cmdCancelar.onClick = [this] { unload(); };
    }

    clListaValores eleccion;

private:
    void onResize() override {
        const ui::Place area = clientArea();
        cmdCancelar.move({area.width - 1275, area.height - 450, 1215, 375});
        txtBuscar.move({840, 80, area.width - 900, 315});
        // Uses the button's new top, so the button has to be moved first. With an area 4905 high
        // the button starts at 4455 and the grid is 3900 high, ending at 4380, which leaves a gap
        // of 75.
        GridEX1.move({60, 480, area.width - 120, cmdCancelar.place().top - 555});
    }

    // Enter depends on the focus: it searches from the text field, chooses from the grid, and
    // moves on like a Tab from elsewhere. False leaves the key to others.
    bool onKey(const ui::Key& tecla) override {
        if (tecla == Qt::Key_Escape) {
            unload();
        } else if (tecla != Qt::Key_Return) {
            return false;
        } else if (txtBuscar.hasFocus()) {
            BuscarValores();
        } else if (GridEX1.hasFocus()) {
            SeleccionarValor();
        } else {
            sendTab();
        }
        return true;
    }

    // Unlike the first read, this one goes through the window's own conexion, not a plain
    // connection.
    void BuscarValores() { GridEX1.bind(conexion.gOpenRS(consulta(lista_, txtBuscar.text()))); }

    void SeleccionarValor() {
        // Without a current row, as after a search that finds nothing, eleccion stays empty and
        // the window closes as if the user had left.
        if (const std::optional<db::Row> fila = GridEX1.currentRow()) {
            eleccion = {(*fila)["itmCod"].text(), (*fila)["itmDes"].text()};
        }
        unload();
    }

    // A copy, because each search builds the query again. The code, description and table are
    // still bare pointers, so their text must outlive the window.
    const DefinicionDeLista lista_;
    ui::Label Label1{this, "Label1", {120, 110, 705, 255}, "Buscar"};
    ui::TextField txtBuscar{this, "txtBuscar", {}};
    ui::Grid GridEX1{this, "GridEX1", {}};
    ui::Button cmdCancelar{this, "cmdCancelar", {}, "Salir"};
};

} // namespace

bool clListaValores::CargarLista(Contexto& ctx, const DefinicionDeLista& lista) {
    // The pointers default to "", so looking at the first character finds a part left out. A null
    // pointer must not be given here.
    if (!*lista.codigo || !*lista.descripcion || !*lista.tabla) {
        ctx.desktop.showBox({"Error en parámetros de lista de valores", "Atención", ui::Icon::Warning});
        return false;
    }
    db::Recordset filas;
    try {
        // Not a Conexion: a list that cannot be read, for whatever reason, is neither logged nor the program's end.
        filas = ctx.baseDeDatos.connect({ctx.config.gUsuarioBD, ctx.config.gClaveBD}).query(consulta(lista));
    } catch (const Error& error) {
        ctx.desktop.showBox({QString::number(error.number) + ' ' + error.description, "Error", ui::Icon::Critical});
        return false;
    }
    // Holding the window in a variable keeps eleccion readable after it has closed. The assignment
    // below replaces both fields, so leaving without a choice also clears an earlier one.
    const auto ventana = ctx.desktop.load<frmListaValores>(ctx, lista, std::move(filas));
    ventana->showModal();
    *this = ventana->eleccion;
    return true;
}

std::optional<clListaValores> ElegirDeLista(Contexto& ctx, const DefinicionDeLista& lista) {
    clListaValores valores;
    if (!valores.CargarLista(ctx, lista)) {
        ctx.desktop.showBox({"Lista de valores no encontrada", "Atención", ui::Icon::Warning});
    }
    // After a failure valores is still empty, so that path ends in no choice as well.
    return valores.CodIte.isEmpty() ? std::nullopt : std::optional(valores);
}

DefinicionDeLista ListaDeSectores(bool soloDirectos) {
    db::Sql condicion = "tmv_codcli <> '03'";
    if (soloDirectos) {
        condicion += "and tmv_clidir = 'S'";
    }
    return {"tmv_codcli", "tmv_nomcli", "tmv_clientes", condicion, "Lista de Valores de Sectores"};
}

DefinicionDeLista ListaDeCasas(const QString& excluida) {
    db::Sql condicion = "tmv_codtin = 'C' and tmv_estado = 'S'";
    // An empty code adds no condition, and the list then shows all active houses.
    if (!excluida.isEmpty()) {
        condicion += {"and tmv_codcas <> ?", excluida};
    }
    return {"tmv_codcas", "tmv_nomcas", "tmv_casas", condicion, "Lista de Valores de Casas Corredoras"};
}

} // namespace kob
