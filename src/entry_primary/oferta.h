#pragma once

#include "rules/emision.h"
#include "rules/parte.h"

/// A primary-market offer as plain values: what the rules check and what the order is made from.
namespace kob::primario {

/// What the exchange says of the issue and of its placement.
struct Emision : DatosDeEmision {
    double DISPOB = 0; ///< What is left to place: an amount, or a number of shares.
    double PRECIB = 0; ///< The price at which it is placed.
    Date F_COLO;       ///< The day of the placement.
    Date F_EMIS;
    QString COLCAS; ///< The house that places it.
};

/// The rights of the member who owns the offer: "S" or "N".
struct Derechos {
    QString mTitex1 = "N"; ///< Foreign issues: the house's, and the agent's.
    QString mTitex2 = "N";
    QString mNegAfp = "N";
    QString mOpeGar = "N";
};

/// The values that the window keeps without showing them.
struct Portadores {
    bool esNueva() const { return gModoIngreso == "I"; }
    bool esModificacion() const { return gModoIngreso == "M"; }
    bool esVenta() const { return TIPORD == "V"; }
    bool esCompra() const { return TIPORD == "C"; }
    bool esCruce() const { return TIPORD == "*"; }
    /// In lower case, a modality is a saldo's: what the exchange offers of an earlier placement.
    QString modalidad() const { return MODNEG.toUpper(); }
    bool esNormal() const { return modalidad() == "N"; }
    bool esRemate() const { return modalidad() == "R"; }
    bool esConvenida() const { return MODNEG == "P"; }
    bool tieneModalidadEspecial() const { return esRemate() || esConvenida() || MODNEG == "C"; }
    bool esSaldo() const { return MODNEG == "n" || MODNEG == "r"; }
    bool esDeAcciones() const { return CODMER == "1"; }
    bool esDeRentaFija() const { return CODMER == "p"; }
    bool esSaldoDeRentaFija() const { return esSaldo() && esDeRentaFija(); }
    bool conAmortizacion() const { return CONAMO == 1; }

    QString gModoIngreso;
    QString CODMER;
    QString MODNEG;
    QString TIPORD;
    bool OP_ESP = false;

    QString CODACB;
    Derechos derechos;

    Number NUMORD; ///< The order answered or modified, and its amount.
    Date FECORD;
    double MONTO = 0;
    Number PRECIO2; ///< What a modification starts from.
    Number VALNOM2;
    QString CODMIE2;
    QString CODACB2;

    Emision emision;
    double CONAMO = 0; ///< 1 when the issue amortises before a saldo settles, which changes these two.
    Number MULNEG;
    Number MONMIN;
    Date FECVIG; ///< The validity of an offer that rests on the board.
};

struct Oferta : Portadores {
    QString CODMIE;
    QString CODCCM;
    QString CODCCP;
    QString VALORX;
    Number PLAORD;
    Number PRECIO;
    Number VALNOM;
    Date FECVEN;
    Parte primera;
    Parte comprador; ///< Of a cross.

    /// Their fields are still open: whatever they hold has not been through its check.
    bool miembroSinAsignar = false;
    bool emisionSinAsignar = false;
};

} // namespace kob::primario
