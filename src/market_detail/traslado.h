#pragma once

#include "market_detail/linea.h"
#include "market_detail/oferta.h"
#include "rules/reglas_de_parte.h"

/// The checks of a transfer, in the order in which it runs them. A look-up that fails throws.
namespace kob::detalle_de_mercado {

/// One run of the transfer: the marked offers, and what the entry panel holds.
struct Pedido {
    bool tieneMonto() const { return VALNOM != 0; }
    /// A repo sale of individual titles may name the title that it delivers.
    bool llevaTitulo() const { return !linea.listaVentas() && marcadas.front().T_INDV && !NUMTIT.isEmpty(); }

    Contexto& ctx;
    Conexion& conexion;
    Linea linea;
    std::vector<Oferta> marcadas;

    Parte parte;
    Number VALNOM;
    QString NUMTIT;
    bool TN_ORD = false;
    bool OP_INT = false;
    Number NUMREF;

    // Filled by `RevisarPedido`.
    Emision emision;
    Titulo titulo;
    Number DV; ///< Days to maturity: the delivered title's, or else the issue's.
};

/// The guarantee, the marks, the issue, the amount and the reference title.
Veredicto RevisarPedido(Pedido& pedido);

/// What the user must answer before a primary offer is taken whole. Empty when there is nothing to ask.
QString PreguntaDelMonto(const Pedido& pedido);

Veredicto RevisarCliente(const Pedido& pedido);

/// The rules that refuse one marked offer and let the others go.
Veredicto RevisarOferta(const Pedido& pedido, const Oferta& oferta);

/// The title that a repo sale delivers, as registered in `fila`: it must be usable, and outlast the repo.
Veredicto RevisarTituloEntregado(Contexto& ctx, Conexion& conexion, const Linea& linea, const QString& TIPTAS,
                                 const std::optional<db::Row>& fila);

} // namespace kob::detalle_de_mercado
