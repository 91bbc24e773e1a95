/*
 * Decides which sides of each closed operation a house won or lost, and what it may see of them.
 * Both public functions run over kLados, which names the columns of the purchase and of the sale,
 * and apply the same two tests, ganado and perdido. FormatoFila can repeat those tests on rows
 * already marked because the marking writes clients, agents and ttr_ganper, but never the house
 * columns.
 */
#include "boards/cerradas_marcas.h"

namespace kob::cerradas {
namespace {

/// The query's columns of one side, and its marks.
struct Lado {
    bool ganado(const db::Row& fila, const QString& h) const { return fila[casa] == h && fila[casaDeRegistro] != h; }
    bool perdido(const db::Row& fila, const QString& h) const { return fila[casaDeRegistro] == h && fila[casa] != h; }

    const char* cliente;
    const char* agente;
    const char* casa;
    const char* casaDeRegistro;
    const char* agenteDeRegistro;
    const char* tipoDeOperador;
    const char* marcaDeGanado;
    const char* marcaDePerdido;
};

// The values follow the order of Lado's fields. The purchase comes first, so when a house won the
// purchase and lost the sale, the later "PV" replaces "GC" in ttr_ganper.
constexpr Lado kLados[] = {
    {"ttr_codtcc", "ttr_codmic", "ttr_codccc", "ttr_subccc", "ttr_subacc", "ttr_tipopc", "GC", "PC"},
    {"ttr_codtcv", "ttr_codmiv", "ttr_codccv", "ttr_subccv", "ttr_subacv", "ttr_tipopv", "GV", "PV"},
};

void marcarParaUnaCasa(db::Recordset& marcadas, const db::Row& fila, const QString& casa) {
    const auto poner = [&](const char* columna, const Value& valor) {
        marcadas.setValue(fila.index(), columna, valor);
    };
    const bool ajena = std::ranges::none_of(
        kLados, [&](const Lado& lado) { return fila[lado.casa] == casa || fila[lado.casaDeRegistro] == casa; });
    for (const Lado& lado : kLados) {
        if (lado.perdido(fila, casa)) {
            // The house sees its own agent, the one of record, in place of the agent who ended up
            // with the side.
            poner(lado.agente, fila[lado.agenteDeRegistro]);
            poner("ttr_ganper", lado.marcaDePerdido);
        } else if (lado.ganado(fila, casa)) {
            // The client belongs to the house of record, so it is hidden from the winner, who
            // still sees the agent.
            poner(lado.cliente, {});
            poner("ttr_ganper", lado.marcaDeGanado);
        } else if (ajena || fila[lado.casa] != casa) {
            poner(lado.cliente, {});
            poner(lado.agente, {});
        }
    }
}

void marcarParaLaBolsa(db::Recordset& marcadas, const db::Row& fila) {
    for (const Lado& lado : kLados) {
        if (fila[lado.casa] != fila[lado.casaDeRegistro]) {
            marcadas.setValue(fila.index(), lado.cliente, {});
            return;
        }
    }
}

} // namespace

db::Recordset MarcarOperaciones(const db::Recordset& operaciones, const Usuario& usuario) {
    db::Recordset marcadas = operaciones;
    for (const db::Row& fila : operaciones) {
        usuario.gModulo == "M" ? marcarParaLaBolsa(marcadas, fila) : marcarParaUnaCasa(marcadas, fila, usuario.gCasa);
    }
    return marcadas;
}

void FormatoFila(ui::RowFormat& formato, const QString& casa) {
    const db::Row& fila = formato.row;
    const bool ganada = std::ranges::any_of(kLados, [&](const Lado& lado) { return lado.ganado(fila, casa); });
    const auto perdido = std::ranges::find_if(kLados, [&](const Lado& lado) { return lado.perdido(fila, casa); });
    // Winning one side prevails: the whole row takes the won style, and the cells of a lost side
    // are styled just when nothing was won.
    formato.style = ganada ? "Estilo_FG" : "Estilo_FC";
    if (!ganada && perdido != std::end(kLados)) {
        for (const char* celda : {perdido->cliente, perdido->agente, "ttr_ganper"}) {
            formato.setCellStyle(celda, "Estilo_FP");
        }
    }
    for (const Lado& lado : kLados) {
        MarcarOperadorRemoto(formato, lado.tipoDeOperador, lado.agente);
    }
}

} // namespace kob::cerradas
