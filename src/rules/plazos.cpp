/*
 * Works out settlement terms and dates, leaving the calendar arithmetic to functions in the
 * database. Real days are fetched first and then added to the starting date, and an answer that is
 * null stays null up to the caller.
 */
#include "rules/plazos.h"

#include "platform/base/format.h"

namespace kob {
namespace {

// Reads the column by position, so the alias in each query does not matter. No row gives an empty
// value, not an error.
Value llamar(Conexion& conexion, const QString& origen, const db::Sql& sql) {
    const std::optional<db::Row> fila = withOrigin(origen, [&] { return conexion.fila(sql); });
    return fila ? (*fila)[1] : Value();
}

} // namespace

QString RangoDePlazos::mensaje() const {
    return QString("El plazo debe estar en el rango de [%1 - %2] ...Verifique").arg(minimo).arg(maximo);
}

// Returns nothing for any other modality, so the caller must supply that range itself.
std::optional<RangoDePlazos> RangoDeModalidad(const Parametros& parametros, const QString& MODNEG) {
    if (MODNEG == "R") {
        return RangoDePlazos{parametros.gParTRMin, parametros.gParTRMax};
    }
    if (MODNEG == "P") {
        return RangoDePlazos{parametros.gParTPMin, parametros.gParTPMax};
    }
    if (MODNEG == "C") {
        return RangoDePlazos{parametros.gParTCMin, parametros.gParTCMax};
    }
    return std::nullopt;
}

Number BuscarDiasReales(Conexion& conexion, QDate fecha, const Number& plazo) {
    return llamar(conexion, "SelectDiasReales", {"Select FTR_DIAS_REAL(?,?) diax from dual", formatDate(fecha), plazo})
        .number();
}

Date FechaDeLiquidacion(Conexion& conexion, QDate fecha, const Number& plazo) {
    const Number dias = BuscarDiasReales(conexion, fecha, plazo);
    // The days are calendar days, so they are added directly: if T+3 from a Friday takes 5, it
    // settles on Wednesday. A null must be caught before value() is read.
    return dias.isNull() ? Date() : fecha.addDays(static_cast<qint64>(dias.value()));
}

std::optional<db::Row> SelectVigenciaOrd(Conexion& conexion, const Date& vencimiento, const Number& plazo) {
    return withOrigin("SelectVigenciaOrd", [&] {
        return conexion.fila({"Select FTR_CALCULOS_V(?,?) FECVIG from dual", formatDate(vencimiento), plazo});
    });
}

Date ObtenerMaxVigencia(Conexion& conexion, const Date& vencimiento, const Number& plazo) {
    const std::optional<db::Row> fila = SelectVigenciaOrd(conexion, vencimiento, plazo);
    return fila ? (*fila)["FECVIG"].date() : Date();
}

bool ValidaHorarioT0(Conexion& conexion) {
    // Only an answer of 1 keeps T+0 open; any other number closes it.
    return llamar(conexion, "SelectFecha", "Select FTR_VALIDA_HT() Valor from dual") == 1;
}

} // namespace kob
