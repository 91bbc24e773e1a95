/*
 * Runs the list of pending offers whose marks are locks in the database. Loading sets the columns,
 * gives up the user's old locks and fills the grid, in that order, so that no stale mark is shown.
 * A click on a mark takes or releases the lock of that row, and unloading releases whatever is
 * left.
 */
#include "previous_offers/lista.h"

#include "core/envio.h"
#include "entry_repo/oferta_previa.h"
#include "entry_repo/texto_de_log.h"
#include "offer_admin/listas.h"

namespace kob::previas {
namespace {

std::vector<ui::Column> columnas(const Usuario& usuario) {
    std::vector<ui::Column> lista = admin::ColumnasDeReportos(usuario, "Agente", "Casa");
    // Inserted before the mark column, which would shift the index: the side is third here, and
    // fourth once the marks stand in front.
    lista.insert(lista.begin() + 2, {.key = "lado", .caption = "C/V", .width = 840, .headerStyle = "Titulos"});
    if (usuario.gModulo == "O") {
        lista.insert(lista.begin(), {.key = "marca",
                                     .caption = "Marca",
                                     .width = 660,
                                     .headerStyle = "Titulos",
                                     .kind = ui::CellKind::EditableBox});
    }
    return lista;
}

} // namespace

Lista::Lista(Contexto& ctx, const char* nombre, const QString& titulo, Bloqueo marca, const char* comandoDeMarcas)
    : ListaDeOrdenes(ctx, nombre, titulo, 13170, 5160), marca_(marca), comandoDeMarcas_(comandoDeMarcas) {
    GEXConsulta.setIdentity({"ttr_numord", "ttr_fecord"});
    GEXConsulta.onFormatRow = [](ui::RowFormat& formato) {
        formato.style = admin::EstiloDePendiente(formato.row, true);
    };
    GEXConsulta.onBeforeEdit = [this](const QString&) { return cambiarMarca(); };
}

void Lista::onLoad() {
    colocarBajoElMenu();
    GEXConsulta.setColumns(columnas(ctx.usuario));
    liberarTodas();
    FillGrid();
}

bool Lista::onUnload() {
    // A failure is reported inside and does not keep the window open.
    liberarTodas();
    return true;
}

/// Also on loading, for the locks of a desk that ended without giving them up.
void Lista::liberarTodas() {
    attempt([this] {
        // Without a row this frees the user's locks of every kind, not just those of `marca_`.
        // Other modules send no update, and nothing is logged or signalled when no row was held.
        if (const int liberadas = ctx.usuario.gModulo == "O" ? tabla_.liberar() : 0; liberadas > 0) {
            anotar("Ofertas previas liberadas: " + QString::number(liberadas));
            EnviarSenal(ctx);
        }
    });
}

void Lista::FillGrid() {
    attempt([this] { GEXConsulta.bind(tabla_.listar(marca_)); });
}

bool Lista::onKey(const ui::Key& tecla) {
    if (tecla == Qt::Key_F5) {
        ActualizarConservandoLaFila();
        return true;
    }
    return VentanaDeLista::onKey(tecla);
}

void Lista::senalar() {
    ActualizarConservandoLaFila();
    EnviarSenal(ctx);
}

bool Lista::bloquear(Bloqueo bloqueo, const db::Row& fila) {
    // Zero rows means that the offer is no longer pending, is not the user's to act on, or is
    // held. The list is read again before the message, so that it is current behind the box.
    if (tabla_.bloquear(bloqueo, fila) > 0) {
        return true;
    }
    ActualizarConservandoLaFila();
    tell(Manejo_Errores(repo::kPreviaNoDisponible, repo::Referencia({.NUMORD = fila["ttr_numord"].number(),
                                                                     .FECORD = fila["ttr_fecord"].date()})));
    return false;
}

bool Lista::cambiarMarca() {
    if (!SUIComandos[comandoDeMarcas_].enabled()) {
        return false;
    }
    // An edit presupposes a current row. Its mark is the one last read: 0 asks for the lock,
    // anything else gives it up.
    const db::Row fila = GEXConsulta.currentRow().value();
    if (fila["marca"] == 0) {
        return bloquear(marca_, fila);
    }
    tabla_.liberar(fila);
    return true;
}

} // namespace kob::previas
