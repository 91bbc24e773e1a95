#pragma once

#include "core/contexto.h"
#include "rules/mercados.h"

namespace kob::subastas {

/// What the user may enter. The server announces it as 30 plus its number.
enum class Fase { Ninguna, ParticionDeQuienMarco, Posiciones, Particiones, Pujas };

/// The auctioned operation. Its position is a price, or in the repo market a yield.
struct Subasta {
    /// The auction in process; nothing when its row lacks what identifies it.
    static std::optional<Subasta> enProceso(const db::Row& fila, bool reportos);
    /// What a row of the list says of its auction.
    static Subasta deLaLista(const db::Row& fila, bool reportos);

    bool esDePrimario() const { return EsDePrimario(CODMER); }
    bool esDeSecundario() const { return EsDeSecundario(CODMER); }
    /// The only kind that can carry an all-or-none condition.
    bool esNormalDeSecundario() const { return esDeSecundario() && MODNEG == "N"; }
    bool esDeAcciones() const { return !reportos && EsDeAcciones(CODMER); }
    bool participa(const QString& casa) const { return CODCCC == casa || CODCCV == casa; }
    bool haciaArriba() const { return PHACIA == 1; }

    QString monto(const Number& valor) const;
    QString posicion(const Number& valor) const;

    bool reportos = false;
    Number NUMSUB;
    Date FECSUB;
    Number NUMPAR, NUMPUJ; ///< Of the last partition or position, and of the last bid.
    Number PARTIR;         ///< 1 when the round is about a partition.
    int ESTADO = 0;
    QString VALORX, CODTIT, CSERIE, CODMER, MODNEG;
    QString TN_SUB; ///< The side that is all-or-none: "C", "V" or "*".
    QString PROPIE; ///< The own house's side.
    Number PLAORD, PLALIQ;
    bool T_INDV = false, NO_MUL = false, CONAMO = false;
    double VALNOM = 0, MONACU = 0, MONNUE = 0, MONPA2 = 0; ///< Whole, given away, available, under negotiation.
    double MONMIN = 0, MULNEG = 0;
    double RENPRE = 0, POSINI = 0, POSULT = 0; ///< The original, the initial and the last position.
    Number PHACIA;
    QString CODCCC, CODCCV;                 ///< Buyer and seller.
    QString CODCCM, CODMIM;                 ///< Who marked it.
    QString CODCCA, CODMIA, CODCCP, CODMIP; ///< Whose are the initial and the last position.
};

/// The phase that the auction's state gives a house operator. The partitions are counted only where that decides.
Fase FaseDe(const Subasta& subasta, const Usuario& usuario, const std::function<bool()>& existeParticion);

bool EnValoresMinimos(const Contexto& ctx, double monto, double minimo);

/// The least partition of a repo: the market's own minimum, raised to a multiple, when that is above the issue's.
double MinimoEfectivo(const Subasta& subasta, double gParPR);

/// The move between two positions in hundredths, a half going away from zero.
double Diferencia(double desde, double hasta);

/// The position that a bid of 0 to 99 points means: the first one with those hundredths in the auction's direction.
double NuevaPosicion(const Subasta& subasta, int puntos);

/// The points of the last position, one step on. Outside 0 to 99 when the step is too large.
int PuntosTrasUnPaso(const Subasta& subasta, int paso);

} // namespace kob::subastas
