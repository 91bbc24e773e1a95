#pragma once

#include <QString>

namespace kob {

struct Contexto;

/// What the exchange allows in each market, named after the codes of `VTR_PARAMETROS`.
struct Parametros {
    // Both markets.
    QString gParVM; ///< "S": agents are shown.
    int gParIP = 0; ///< The step of a bid.
    int gParMP = 0; ///< The move of a bid, in hundredths, from which the user is asked first.

    // Repos.
    QString gParPA;                   ///< "S": amortisation dates are checked.
    int gParRAMin = 0, gParRAMax = 0; ///< The days of a repo.
    int gParT3Min = 0, gParT3Max = 0; ///< Its settlement term.
    double gParPR = 0;

    // Modalities allowed, "S" or "N": crosses and agreed prices in each market, secondary auctions, all-or-none.
    QString gParPC, gParPP, gParSC, gParSP, gParSR, gParTN;

    // Minimum amounts of crosses, agreed prices and auctions, in fixed and variable income.
    double gParCF = 0, gParCV = 0, gParPF = 0, gParPV = 0, gParRF = 0, gParRV = 0;

    // Settlement terms: primary, secondary, crosses, agreed prices and auctions.
    int gParT1Min = 0, gParT1Max = 0;
    int gParT2Min = 0, gParT2Max = 0;
    int gParTCMin = 0, gParTCMax = 0;
    int gParTPMin = 0, gParTPMax = 0;
    int gParTRMin = 0, gParTRMax = 0;
};

/// Reads the parameters of market "O" or "R". A code without a row keeps its value. A failure is reported here.
void LoadParametros(Contexto& ctx, const QString& mercado);

} // namespace kob
