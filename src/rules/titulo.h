#pragma once

#include "core/conexion.h"
#include "rules/regla.h"

/// Individual titles: those of an issue that has no maturity of its own. `TIPTAS` is the rate type; with "D"
/// its titles have neither rate nor period.
namespace kob {

inline constexpr const char* kFaltaInformacionDeEmision = "Falta información de la emisión... Verifique";
inline constexpr const char* kTituloNoEncontrado = "Título de referencia no encontrado ...Verifique";
inline constexpr const char* kTituloSinAsignar =
    "Las características del título de referencia no han sido asignadas ...Presione <Enter> ";

/// What tells a title from the others of its issue, as an offer carries it. The default one is "no title".
struct Titulo {
    Date F_VENT;
    Number TASVIG = 0;
    QString PERIOD = "0";
};

/// The number of a title or an operation as typed. Null, which finds nothing, unless it is all digits.
Number NumeroDeReferencia(const QString& texto);

/// The title's row: `tasvig`, `fecven`, `period`, `plazox`, `fecemi`, `valnom`, `emision`, its account (`tmv_ctacli`,
/// `tmv_ctacod`, `tmv_ctatcu`) and whether that is joint or a minor's (`tmv_ctaman`, `tmv_ctamen`).
std::optional<db::Row> SelectTituloIndividual(Conexion& conexion, const QString& emision, const QString& numero);
/// The same row for a CDN, which is known by its number alone.
std::optional<db::Row> SelectCDN(Conexion& conexion, const QString& numero);
/// For repos: `tasvig`, `fecven`, `period` and `DV`, the days to maturity on the year basis `TIPANO`.
std::optional<db::Row> SelectTituloIndividual(Conexion& conexion, const QString& emision, const Number& TIPANO,
                                              const QString& numero);

/// Period "0" never exists.
bool ExistePeriodo(Conexion& conexion, const QString& periodo);

/// What an offer takes from any of those rows.
Titulo TituloDeFila(const db::Row& fila, const QString& TIPTAS);

/// The check of a reference title, as registered: found, maturing after `fecha`, with a rate and a known period.
Veredicto RevisarTituloDeReferencia(Conexion& conexion, const std::optional<db::Row>& fila, const QString& TIPTAS,
                                    QDate fecha);

/// The same, on the title as a listed offer carries it.
Veredicto RevisarTituloOfrecido(Conexion& conexion, const Titulo& titulo, const QString& TIPTAS, QDate fecha);
/// The same again for a listed repo, whose title must also be as registered in `fila`, whatever the rate type.
Veredicto RevisarTituloOfrecido(Conexion& conexion, const Titulo& titulo, const db::Row& fila, const QString& TIPTAS,
                                QDate fecha);

/// The same demands, in the words of an accept command, on what the offer carries. A refusal names "NUMTIT".
Veredicto RevisarCaracteristicas(Conexion& conexion, const Titulo& titulo, const QString& TIPTAS, QDate fecha);
/// The same again, in the repo entry's words.
Veredicto RevisarTituloDeReporto(Conexion& conexion, const Titulo& titulo, const QString& TIPTAS, QDate fecha);

/// For a modification: what the offer carries must still be what is registered.
Veredicto CompararTitulo(const db::Row& fila, const Titulo& titulo, const QString& TIPTAS);

} // namespace kob
