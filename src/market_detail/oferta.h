#pragma once

#include "core/conexion.h"
#include "rules/titulo.h"

/// A listed offer and its issue, as the rules and the counter-orders read them.
namespace kob::detalle_de_mercado {

inline constexpr const char* kSinTipoDeAno = "Falta información de la emisión sobre el tipo de año  ...Verifique";
inline constexpr const char* kSinTipoDeTasa = "Falta información de la emisión sobre el tipo de tasa ... Verifique";

struct Oferta {
    bool esCompra() const { return TIPORD == "C"; }

    Number NUMORD;
    Date FECORD;
    QString TIPORD;
    QString CODMER;
    QString MODNEG;
    QString CODCCM;
    QString CODCLB; ///< The sector of its client.

    QString VALORX;
    QString CODTIT;
    QString CSERIE;
    QString TIPTIT;
    Number CODEMI;
    Number PLAORD;
    Number PRECIO; ///< Of a repo, the yield.
    Number VALNOP; ///< What is still pending.
    double MINNEG = 0;
    double MULNEG = 0;
    bool T_INDV = false;
    bool faltaT_INDV = false; ///< The list does not say whether it is of an individual title.
    Titulo titulo;

    // Primary and secondary.
    bool todoONada = false;
    bool NO_MUL = false;
    bool CONAMO = false;
    bool OP_ESP = false;
    QString CODCCP;

    // Repos.
    Number PLALIQ;
    QString TITREF;
    QString RENTAX;
};

Oferta OfertaDeFila(const db::Row& fila, bool reportos);

struct Emision {
    bool esDeAcciones() const { return TIPREN == "V"; }
    bool sinTipoDeAno() const { return !esDeAcciones() && TIPANO == 0; }

    QString TIPREN;
    QString COLOCA; ///< "I" for a foreign issue.
    QString MODNEG;
    QString TIPTAS;
    double TIPANO = 0;
    bool amortiza = false;
    bool T_INDV = false; ///< It is dealt in individual titles, and has no maturity of its own.
    Date F_VENT;
    double DV = 0; ///< Days to maturity; 0 without one.
};

/// Nothing unless the issue is active and may be dealt in this market. A failure throws.
std::optional<Emision> SelectEmision(Conexion& conexion, const QString& VALORX, bool reportos);

} // namespace kob::detalle_de_mercado
