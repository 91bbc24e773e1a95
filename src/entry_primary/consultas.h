#pragma once

#include "core/contexto.h"
#include "entry_primary/oferta.h"
#include "lookups/lista_de_valores.h"

/// The look-ups that only the primary entry makes. A failure throws.
namespace kob::primario {

/// An active issue that is placed in that modality.
std::optional<Emision> CargarEmision(Conexion& conexion, const QString& emision, const QString& modalidad);

/// Whether a primary sale of the issue has been entered already.
bool CuentaOrdenesPrimario(Conexion& conexion, const QString& emision);

bool EsDiaHabil(Conexion& conexion, const Date& dia);

/// The column `plazo`: the business days from one date to the other.
std::optional<db::Row> SelectPlazoOrd(Conexion& conexion, const Date& desde, const Date& hasta);

/// `Casa` and `Agente` of an active house operator; given a house, of one of that house. A failure also sets `gError`.
std::optional<db::Row> SelectCasaAgente(Contexto& ctx, Conexion& conexion, const QString& usuario,
                                        const std::optional<QString>& casa);

/// The same operators, for F9.
DefinicionDeLista ListaDeUsuarios(const std::optional<QString>& casa);

/// A right that is not set is "N".
std::optional<Derechos> BuscarHabilita(Conexion& conexion, const QString& usuario, const QString& casa);

} // namespace kob::primario
