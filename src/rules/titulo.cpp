/*
 * Reads individual titles from the database and checks them against what an offer needs or
 * carries. A row found by one of the selects becomes a Titulo in TituloDeFila, and the tables then
 * run over a revision built around it. They share their tests and differ in words, focus and
 * whether they compare with the registered title. Their order matters: a missing value is asked
 * about before a test that relies on it, and the period's look-up comes last. CompararTitulo works
 * without a table and compares only.
 */
#include "rules/titulo.h"

#include "platform/base/format.h"

namespace kob {
namespace {

// The subject of the three tables. It is filled by position, so the order of the fields must match
// the braces in the functions below. With `conIntereses` false, the tests for a missing rate, a
// missing period and an unknown period all pass.
struct RevisionDeTitulo {
    bool sinVencimiento() const { return titulo.F_VENT.isNull(); }
    // A title that matures on `fecha` itself is already refused: with 10 May as `fecha`, 11 May is
    // the first maturity to pass. The tables ask sinVencimiento first, so a null date does not get
    // this far.
    bool vencido() const { return titulo.F_VENT <= fecha; }
    // Zero stands for "no rate", as in the default Titulo and in TituloDeFila.
    bool sinTasa() const { return conIntereses && !(titulo.TASVIG > 0); }
    bool sinPeriodo() const { return conIntereses && (titulo.PERIOD.isEmpty() || titulo.PERIOD == "0"); }
    // Queries the database each time it is called. Coming after sinPeriodo, it is spared an empty
    // period and "0".
    bool periodoInvalido() const { return conIntereses && !ExistePeriodo(conexion, titulo.PERIOD); }
    // This and the next two ignore `conIntereses`, so rate and period are compared for rate type
    // "D" as well.
    bool otroVencimiento() const { return registrado && !titulo.F_VENT.sameAs(registrado->F_VENT); }
    bool otraTasa() const { return registrado && titulo.TASVIG != registrado->TASVIG; }
    bool otroPeriodo() const { return registrado && titulo.PERIOD != registrado->PERIOD; }

    Conexion& conexion;
    Titulo titulo;
    bool conIntereses;
    QDate fecha;
    // Filled only by the RevisarTituloOfrecido that takes a row; elsewhere it stays empty and
    // switches the comparisons off.
    std::optional<Titulo> registrado;
};

using R = RevisionDeTitulo;

// These two texts serve both the reference table and the repo table, so new wording shows in both.
constexpr const char* kSinTasa = "El titulo de referencia no tiene tasa vigente ...Verifique";
constexpr const char* kSinPeriodo = "El titulo de referencia no tiene período de pago de intereses  ...Verifique";

constexpr const char* kOtroVencimiento =
    "La fecha de vencimiento del titulo individual no coincide con la definida en el sistema ...Verifique";
constexpr const char* kOtraTasa =
    "La tasa vigente del titulo individual no coincide con la definida en el sistema ...Verifique";

/// The rows that compare pass while there is no `registrado`.
const Regla<const R> kDeReferencia[] = {
    {&R::otroVencimiento, kOtroVencimiento},
    {&R::sinVencimiento, "El titulo de referencia no tiene fecha de vencimiento  ...Verifique"},
    {&R::vencido,
     "La fecha de vencimiento del titulo de referencia debe ser mayor a la fecha del sistema  ...Verifique"},
    {&R::otraTasa, kOtraTasa},
    {&R::sinTasa, kSinTasa},
    {&R::otroPeriodo,
     "El período de pago de interes de titulo individual no coincide con el definido en el sistema ...Verifique"},
    {&R::sinPeriodo, kSinPeriodo},
    {&R::periodoInvalido, "El Período de pago de intereses del titulo de referencia es inválido  ...Verifique"},
};

// Has no comparing rows. Each refusal names "NUMTIT", while those of the reference table name no
// control.
const Regla<const R> kDeLaOferta[] = {
    {&R::sinVencimiento, "Falta la fecha de vencimiento del título individual  ...Verifique", {"NUMTIT"}},
    {&R::vencido, "La fecha de vencimiento debe ser mayor a la fecha del sistema  ...Verifique", {"NUMTIT"}},
    {&R::sinTasa, "Falta ingresar la tasa vigente del título individual  ...Verifique", {"NUMTIT"}},
    {&R::sinPeriodo, "Falta ingresar el período de pago de intereses del título individual  ...Verifique", {"NUMTIT"}},
    {&R::periodoInvalido, "Período de pago de intereses inválido  ...Verifique", {"NUMTIT"}},
};

const Regla<const R> kDelReporto[] = {
    {&R::sinVencimiento, "El titulo individual no tiene fecha de vencimiento  ...Verifique", {"NUMTIT"}},
    {&R::vencido,
     "La fecha de vencimiento del titulo individual debe ser mayor a la fecha del sistema  ...Verifique",
     {"NUMTIT"}},
    {&R::sinTasa, kSinTasa, {"NUMTIT"}},
    {&R::sinPeriodo, kSinPeriodo, {"NUMTIT"}},
    {&R::periodoInvalido,
     "El Período de pago de intereses del titulo de individual es inválido  ...Verifique",
     {"NUMTIT"}},
};

// The aliases are the names by which TituloDeFila reads the row, so they must change together. The
// statement ends inside its Where, which lets a caller add a condition.
db::Sql SelectTitulo(const QString& numero) {
    return {"select tmv_tasvig tasvig,tmv_fecven fecven,tmv_period period,tmv_plazox plazox,tmv_fecemi fecemi,"
            "tmv_valnom valnom,tmv_codtit||tmv_cserie emision,tmv_ctacli,tmv_ctacod,tmv_ctatcu,tmv_ctaman,tmv_ctamen "
            "from tmv_tit_ind Where tmv_numtit=?",
            NumeroDeReferencia(numero)};
}

} // namespace

// A sign, a decimal point or an inner space gives null, and in SQL an equality with null finds no
// row. Thus " 123 " is parsed, but "12-3" is not. An empty text passes the digit test and goes to
// parseNumber.
Number NumeroDeReferencia(const QString& texto) {
    const bool soloDigitos = std::ranges::all_of(texto.trimmed(), [](QChar c) { return c >= '0' && c <= '9'; });
    return soloDigitos ? parseNumber(texto) : Number();
}

std::optional<db::Row> SelectTituloIndividual(Conexion& conexion, const QString& emision, const QString& numero) {
    return conexion.fila(SelectTitulo(numero) + db::Sql("and tmv_codtit||tmv_cserie=?", emision));
}

std::optional<db::Row> SelectCDN(Conexion& conexion, const QString& numero) {
    return conexion.fila(SelectTitulo(numero));
}

// The values follow the order of the question marks, so `TIPANO`, used in the column list, comes
// first. `DV` counts from the database's own day, with the time cut off by TRUNC.
std::optional<db::Row> SelectTituloIndividual(Conexion& conexion, const QString& emision, const Number& TIPANO,
                                              const QString& numero) {
    return conexion.fila({"select tmv_tasvig tasvig,tmv_fecven fecven,tmv_period period,"
                          "DIF_FECHA(TRUNC(SYSDATE),TMV_FECVEN,0,?) DV "
                          "from tmv_tit_ind Where tmv_codtit||tmv_cserie=? and tmv_numtit=?",
                          TIPANO, emision, NumeroDeReferencia(numero)});
}

bool ExistePeriodo(Conexion& conexion, const QString& periodo) {
    return !periodo.isEmpty() &&
           conexion.fila(
               {"select tmv_destpe destpe from tmv_tpo_period Where tmv_codtpe<>'0' and tmv_codtpe=?", periodo});
}

// For "D" the rate and period keep their defaults, 0 and "0", whatever the row holds. Otherwise
// nulls turn into those same values, so a row without a rate is later refused by sinTasa.
Titulo TituloDeFila(const db::Row& fila, const QString& TIPTAS) {
    if (TIPTAS == "D") {
        return {fila["fecven"].date()};
    }
    return {fila["fecven"].date(), fila["tasvig"].number().valueOr(0), Nvl(fila["period"], "0").text()};
}

Veredicto RevisarTituloDeReferencia(Conexion& conexion, const std::optional<db::Row>& fila, const QString& TIPTAS,
                                    QDate fecha) {
    if (!fila) {
        return Rechazo{kTituloNoEncontrado};
    }
    return RevisarTituloOfrecido(conexion, TituloDeFila(*fila, TIPTAS), TIPTAS, fecha);
}

Veredicto RevisarTituloOfrecido(Conexion& conexion, const Titulo& titulo, const QString& TIPTAS, QDate fecha) {
    return PrimerRechazo(kDeReferencia, R{conexion, titulo, TIPTAS != "D", fecha});
}

// The row is read without the offer's `TIPTAS`, so that its real rate and period take part in the
// comparison even for "D".
Veredicto RevisarTituloOfrecido(Conexion& conexion, const Titulo& titulo, const db::Row& fila, const QString& TIPTAS,
                                QDate fecha) {
    return PrimerRechazo(kDeReferencia, R{conexion, titulo, TIPTAS != "D", fecha, TituloDeFila(fila, {})});
}

Veredicto RevisarCaracteristicas(Conexion& conexion, const Titulo& titulo, const QString& TIPTAS, QDate fecha) {
    return PrimerRechazo(kDeLaOferta, R{conexion, titulo, TIPTAS != "D", fecha});
}

Veredicto RevisarTituloDeReporto(Conexion& conexion, const Titulo& titulo, const QString& TIPTAS, QDate fecha) {
    return PrimerRechazo(kDelReporto, R{conexion, titulo, TIPTAS != "D", fecha});
}

// Stops at the first difference: maturity, rate, period. For "D" the last two are skipped, because
// the registered side then holds just the defaults, which the offer need not carry.
Veredicto CompararTitulo(const db::Row& fila, const Titulo& titulo, const QString& TIPTAS) {
    const Titulo registrado = TituloDeFila(fila, TIPTAS);
    if (titulo.F_VENT != registrado.F_VENT) {
        return Rechazo{kOtroVencimiento};
    }
    if (TIPTAS != "D" && titulo.TASVIG != registrado.TASVIG) {
        return Rechazo{kOtraTasa};
    }
    if (TIPTAS != "D" && titulo.PERIOD != registrado.PERIOD) {
        return Rechazo{"El período de pago de interes del titulo individual no coincide con el definido en el sistema "
                       "...Verifique"};
    }
    return std::nullopt;
}

} // namespace kob
