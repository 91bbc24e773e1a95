#pragma once

#include "rules/emision.h"
#include "rules/parte.h"
#include "rules/titulo.h"

/// A secondary-market offer as plain values: what the rules check and what the order is made from.
namespace kob::secundario {

/// What the exchange says of the issue.
struct Emision : DatosDeEmision {
    bool amortiza() const { return PERAMO != 5; }
    bool sinMultiploNiMinimo() const { return MULNEG == 0 && MONMIN == 0; }

    QString TIPTAS;
    double PERAMO = 5;
    Date F_EMIS;
    bool T_INDV2 = false; ///< It is dealt in as individual titles.
    Banda banda;
    double MULNEG = 0;
    double MONMIN = 0;
};

/// The values that the window keeps without showing them.
struct Portadores {
    bool esNueva() const { return gModoIngreso == "I"; }
    bool esRespuesta() const { return gModoIngreso == "C"; }
    bool esModificacion() const { return gModoIngreso == "M"; }
    bool esCompra() const { return TIPORD == "C"; }
    bool esCruce() const { return TIPORD == "*"; }
    bool esNormal() const { return MODNEG == "N"; }
    bool tieneModalidadEspecial() const { return MODNEG == "R" || MODNEG == "P" || MODNEG == "C"; }
    bool esDeAcciones() const { return CODMER == "2"; }
    bool esDeRentaFija() const { return CODMER == "s"; }
    bool esDeTituloIndividual() const { return esDeRentaFija() && T_INDV; }
    /// An individual title without multiple or minimum, which is dealt in whole.
    bool esIndivisible() const { return T_INDV && NO_MUL; }
    /// What is dealt in is the buying position of a repo operation.
    bool esDeReporto() const { return !gNumOpeReporto.isEmpty(); }

    QString gModoIngreso;
    QString gNumOpeReporto;
    QString CODMER;
    QString MODNEG;
    QString TIPORD;

    QString CODMIE; ///< The owner: in a modification, the order's.
    QString CODACB;
    QString CODCCM;
    Number NUMORD; ///< The order answered or modified.
    Date FECORD;
    Number PLAORD2; ///< Its term and price, as handed over.
    Number PRECIO2;

    Emision emision;
    Titulo titulo;
    bool T_INDV = false;
    bool NO_MUL = false;

    bool OP_ESP = false;
    bool OP_INT = false;
    bool TN_ORD = false; ///< All or none: of the own or selling side, of a cross's buyer, of the sale answered.
    bool TN_ORC = false;
    bool TN_IND = false;
};

struct Oferta : Portadores {
    /// What the minimums of the modalities apply to.
    Number importe() const { return esDeAcciones() ? PRECIO * VALNOM : VALNOM; }

    QString VALORX;
    QString NUMTIT;
    bool siCDN = false;
    Number PLAORD;
    Number PRECIO;
    Number VALNOM;
    Date FECVEN;
    Number NUMREF;
    QString CODCCP;
    Parte primera;
    Parte comprador; ///< Of a cross.

    /// Their fields are still open: whatever they hold has not been through its check.
    bool emisionSinAsignar = false;
    bool tituloSinAsignar = false;
};

} // namespace kob::secundario
