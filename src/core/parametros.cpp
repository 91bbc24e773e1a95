/*
 * Loads the exchange's limits and permissions for one market from the database into
 * ctx.parametros. A table ties each two-letter code to the members that it fills, and the query
 * picks the codes that concern the market. Each row is matched against that table, and cargar
 * copies its columns into whichever members are set. The work runs inside the desktop's attempt,
 * so a failure stops the loading midway and members already filled keep their new values.
 */
#include "core/parametros.h"

#include "core/contexto.h"

namespace kob {
namespace {

using P = Parametros;

// A null member pointer means that the code does not fill that kind of value. The text comes from
// ttr_parca1, the amount and the first integer from ttr_parnu1, and the second integer from
// ttr_parnu2.
struct Codigo {
    const char* codigo;
    QString P::*texto = nullptr;
    double P::*importe = nullptr;
    int P::*primero = nullptr;
    int P::*segundo = nullptr;
};

// Empty braces skip the kinds that a code lacks. For "RA", a row with 1 and 30 sets gParRAMin to 1
// and gParRAMax to 30. A new code must be added here and in the query's list too, or it is never
// loaded.
constexpr Codigo kCodigos[] = {
    {"VM", &P::gParVM},
    {"PA", &P::gParPA},
    {"PC", &P::gParPC},
    {"PP", &P::gParPP},
    {"SC", &P::gParSC},
    {"SP", &P::gParSP},
    {"SR", &P::gParSR},
    {"TN", &P::gParTN},
    {"PR", {}, &P::gParPR},
    {"CF", {}, &P::gParCF},
    {"CV", {}, &P::gParCV},
    {"PF", {}, &P::gParPF},
    {"PV", {}, &P::gParPV},
    {"RF", {}, &P::gParRF},
    {"RV", {}, &P::gParRV},
    {"IP", {}, {}, &P::gParIP},
    {"MP", {}, {}, &P::gParMP},
    {"RA", {}, {}, &P::gParRAMin, &P::gParRAMax},
    {"T1", {}, {}, &P::gParT1Min, &P::gParT1Max},
    {"T2", {}, {}, &P::gParT2Min, &P::gParT2Max},
    {"T3", {}, {}, &P::gParT3Min, &P::gParT3Max},
    {"TC", {}, {}, &P::gParTCMin, &P::gParTCMax},
    {"TP", {}, {}, &P::gParTPMin, &P::gParTPMax},
    {"TR", {}, {}, &P::gParTRMin, &P::gParTRMax},
};

// Null counts as 0. A value beyond the range of int throws instead of being cut to a wrong limit.
int entero(const Value& valor) {
    const qint64 numero = Nvl(valor, 0).integer();
    if (!std::in_range<int>(numero)) {
        throw Error(Error::kOverflow, "Desbordamiento");
    }
    return static_cast<int>(numero);
}

void cargar(Parametros& parametros, const Codigo& codigo, const db::Row& fila) {
    if (codigo.texto) {
        // A null permission is read as "N", that is, not allowed.
        parametros.*codigo.texto = Nvl(fila["ttr_parca1"], "N").text();
    }
    if (codigo.importe) {
        parametros.*codigo.importe = fila["ttr_parnu1"].number().valueOr(0);
    }
    if (codigo.primero) {
        parametros.*codigo.primero = entero(fila["ttr_parnu1"]);
    }
    if (codigo.segundo) {
        parametros.*codigo.segundo = entero(fila["ttr_parnu2"]);
    }
}

} // namespace

void LoadParametros(Contexto& ctx, const QString& mercado) {
    ctx.desktop.attempt("LoadParametros", [&] {
        Conexion gConexionPara(ctx);
        gConexionPara.abrir("ConecPara");
        db::Sql sql = "SELECT ttr_tippar,ttr_parnu1,ttr_parnu2,ttr_parca1 FROM VTR_PARAMETROS";
        // "VM", "IP" and "MP" are in both lists and fill the same members, so loading one market
        // overwrites what the other left there.
        if (mercado == "R") {
            sql += "WHERE ttr_parmer='R' AND ttr_tippar in ('VM','RA','IP','MP','PR','PA','T3')";
        } else if (mercado == "O") {
            sql += "WHERE ttr_parmer<>'R' AND ttr_tippar in ('VM','IP','MP','PC','PP','SC','SP','SR','CF','CV','TN',"
                   "'PF','PV','RF','RV','T1','T2','TC','TP','TR')";
        } else {
            // Any other market leaves all the parameters as they were.
            return;
        }
        for (const db::Row& fila : gConexionPara.gOpenRS(sql)) {
            for (const Codigo& codigo : kCodigos) {
                if (fila["ttr_tippar"] == codigo.codigo) {
                    cargar(ctx.parametros, codigo, fila);
                }
            }
        }
    });
}

} // namespace kob
