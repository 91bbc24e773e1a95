#pragma once

#include "core/contexto.h"
#include "rules/mercados.h"
#include "rules/titulo.h"

namespace kob::detalle_de_mercado {

/// The half of a board line whose offers are listed: one order of the primary market or of an auction, or a price
/// level.
struct Linea {
    bool esPrimaria() const { return EsDePrimario(CODMER); }
    bool esSecundaria() const { return EsDeSecundario(CODMER); }
    bool esRemate() const { return MODNEG.toUpper() == "R"; }
    bool esUnaSolaOrden() const { return esPrimaria() || esRemate(); }
    bool esSecundariaNormal() const { return esSecundaria() && MODNEG == "N"; }
    bool listaVentas() const { return TIPORD == "V"; }
    /// An individual title with a multiple, which unlike other secondary offers can be taken in part.
    bool esTituloDivisible() const { return CODMER == "s" && MODNEG == "N" && T_INDV && !NO_MUL; }
    /// The side of the counter-orders.
    QString ladoContrario() const { return TIPORD == "C" ? "V" : "C"; }

    bool reportos = false;
    QString TIPORD;
    QString CODMER;
    QString MODNEG;
    QString VALORX;
    bool T_INDV = false;
    bool NO_MUL = false;

    // A price level.
    Number PLAORD;
    Number PLALIQ;
    Number RENPRE;       ///< The price, or a repo's yield.
    bool TN_IND = false; ///< Its offers are all-or-none.
    Titulo titulo;

    // A single order.
    Number NUMORD;
    Date FECORD;
    Number CONAMO;
    QString CODCCP; ///< The house for which an auction is reserved.
    Number OP_ESP;
};

/// Reads the hand-over.
Linea CargarDatosOferta(const Contexto& ctx);

/// Whether the session in which the line is dealt is in progress.
bool SesionEnCurso(const Mercado& mercado, const Linea& linea);

/// Whether the user gets the entry panel for this line.
bool AdmiteTraslado(const Usuario& usuario, const Linea& linea);

/// Whether the line's offers can be marked now. `CODCCP` is the house for which the first of them is reserved.
bool AdmiteMarcas(const Contexto& ctx, const Linea& linea, const QString& CODCCP);

inline bool EsParaOtraCasa(const QString& CODCCP, const Usuario& usuario) {
    return !CODCCP.isEmpty() && CODCCP != usuario.gCasa;
}

} // namespace kob::detalle_de_mercado
