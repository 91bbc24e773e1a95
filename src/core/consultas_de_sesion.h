#pragma once

#include "core/contexto.h"

/// The small queries of the sign-in and the password change. A failure throws, under the query's own name.
namespace kob {

/// The column `parcas`.
db::Recordset Selectparcas(Conexion& conexion, const QString& casa);

/// The column `fecha`: the server's date and time.
db::Recordset SelectFecha(Conexion& conexion);

/// The user's five rights at the house.
db::Recordset Select_Habilita(Conexion& conexion, const QString& casa, const QString& usuario);

/// The user's earlier passwords, newest first, each as the sum `clave` of its scrambled numbers, with its `rowid`.
db::Recordset SelectHistoClave2(Conexion& conexion, const QString& usuario);

} // namespace kob
