/*
 * Each query here hands its SQL text and bound values to one helper, which opens the recordset on
 * the caller's connection and names the query as the origin.
 */
#include "core/consultas_de_sesion.h"

namespace kob {
namespace {

db::Recordset consultar(const char* origen, Conexion& conexion, const db::Sql& sql) {
    return withOrigin(origen, [&] { return conexion.gOpenRS(sql); });
}

} // namespace

db::Recordset Selectparcas(Conexion& conexion, const QString& casa) {
    return consultar("Selectparcas", conexion, {"Select tmv_parkob parcas from tmv_casas where tmv_codcas=?", casa});
}

db::Recordset SelectFecha(Conexion& conexion) {
    // `dual` has a single row, so this yields exactly one.
    return consultar("SelectFecha", conexion, "Select sysdate fecha from dual");
}

db::Recordset Select_Habilita(Conexion& conexion, const QString& casa, const QString& usuario) {
    // Values bind by position: `casa` must stay before `usuario`.
    return consultar("Select_Habilita", conexion,
                     {"Select TTR_TITEX1,TTR_TITEX2,TTR_REPACC,TTR_NEGAFP,TTR_OPEGAR from ttr_habil_tiex "
                      "Where ttr_codcas=? and ttr_codusu=?",
                      casa, usuario});
}

db::Recordset SelectHistoClave2(Conexion& conexion, const QString& usuario) {
    // Column names cannot be bound, so they are joined into the text: A and B give `A+B clave`. A
    // null in one makes the sum null. The alias needs its quotes because ROWID is a reserved word.
    return consultar("SelectHistoClave2", conexion,
                     {"SELECT seg_codusu," + ColumnasDeClave().join('+') +
                          " clave,rowid AS \"rowid\" FROM seg_histoclave WHERE seg_codusu=? ORDER BY seg_feccam DESC",
                      usuario});
}

} // namespace kob
