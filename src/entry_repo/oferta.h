#pragma once

#include "entry_repo/emision.h"
#include "rules/parte.h"
#include "rules/titulo.h"

namespace kob::repo {

/// A repo offer: what its window shows, and what it carries unseen.
struct Oferta {
    bool esCruce() const { return TIPORD == "*"; }
    /// A previous offer that the exchange made out of a repo that falls due.
    bool esVencimiento() const { return TIPTRA == "V"; }
    /// A sale or a cross of individual titles. A purchase names none.
    bool admiteTitulo() const { return emision.T_INDV && TIPORD != "C"; }
    bool llevaTitulo() const { return admiteTitulo() && !NUMTIT.isEmpty(); }

    QString TIPORD;
    QString CODMER;
    QString VALORX;
    Emision emision;
    QString NUMTIT;
    Titulo titulo;
    Number PLALIQ; ///< Business days to the settlement.
    Number PLAORD; ///< Calendar days from the settlement to the repurchase.
    Number RENDIM;
    Number VALNOM;
    Date FECVEN;
    Parte parte;     ///< The only party, or the seller of a cross.
    Parte comprador; ///< Of a cross.

    // Of an offer that exists already.
    Number NUMORD;
    Date FECORD;
    QString CODMIE;
    QString CODACB;
    QString TIPTRA; ///< Of a previous offer: "D" typed, "V" a maturity.
};

/// "r" in the first repo session of the day, "R" in the later ones.
QString MercadoDeLaSesion(const Mercado& mercado);

/// Whether the window's opener deals with previous offers.
bool AbreOfertaPrevia(const Apertura& apertura);

/// Takes all that is handed over of a stored previous offer. Of its issue that is only `T_INDV`.
void TomarOfertaPrevia(Oferta& oferta, const OfertaEntregada& entregada);

/// The offer with which the window opens, by its opener's code. A new one is valid until `FechaOrden`.
Oferta OfertaInicial(const Contexto& ctx, QDate FechaOrden);

/// Whether its owner left the two terms and the yield as they were.
bool MantieneLosValores(const Usuario& usuario, const Oferta& oferta, const Oferta& original);

} // namespace kob::repo
