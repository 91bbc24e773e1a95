#include "rules/plazos.h"

#include "platform/base/format.h"

namespace kob {
namespace {

Value llamar(Conexion& conexion, const QString& origen, const db::Sql& sql) {
    const std::optional<db::Row> fila = withOrigin(origen, [&] { return conexion.fila(sql); });
    return fila ? (*fila)[1] : Value();
}

} // namespace

QString RangoDePlazos::mensaje() const {
    return QString("El plazo debe estar en el rango de [%1 - %2] ...Verifique").arg(minimo).arg(maximo);
}

Number BuscarDiasReales(Conexion& conexion, QDate fecha, const Number& plazo) {
    return llamar(conexion, "SelectDiasReales", {"Select FTR_DIAS_REAL(?,?) diax from dual", formatDate(fecha), plazo})
        .number();
}

Date ObtenerMaxVigencia(Conexion& conexion, const Date& vencimiento, const Number& plazo) {
    return llamar(conexion, "SelectVigenciaOrd",
                  {"Select FTR_CALCULOS_V(?,?) FECVIG from dual", formatDate(vencimiento), plazo})
        .date();
}

bool ValidaHorarioT0(Conexion& conexion) {
    return llamar(conexion, "SelectFecha", "Select FTR_VALIDA_HT() Valor from dual") == 1;
}

} // namespace kob
