#pragma once

#include <optional>

#include "core/ventana.h"
#include "rules/titulo.h"

/// The ways into the issue detail window. Each shows it modally, centred on `dueno`.
namespace kob {

/// The general data of a board line. The caller first sets `gModoDetalle` ("M" or "O") and fills `ctx.oferta`.
void MostrarDetalleDeEmision(Ventana& dueno);

/// The same, with the CDN panel in place of the general one. The row has `tmv_tasvig`, `tmv_plazox`, `tmv_fecemi`,
/// `tmv_fecven`, `tmv_period` and `tmv_valnom`; without one the panel is empty.
void MostrarDetalleDeCDN(Ventana& dueno, const std::optional<db::Row>& titulo);

/// The same, with the repo panel. The row has `tmv_numope`, `tmv_codtit`, `tmv_cserie`, `tmv_fecrec` and `tmv_fecven`.
void MostrarDetalleDeReporto(Ventana& dueno, const std::optional<db::Row>& boleta);

/// Has the user enter the characteristics of a title of `emision`, for an offer whose rate type is `tipoDeTasa`. It
/// sets `gModoDetalle`, `gValorx` and `gTipTas` itself. Nothing unless the user accepted them.
std::optional<Titulo> IngresarCaracteristicas(Ventana& dueno, const QString& emision, const QString& tipoDeTasa);

} // namespace kob
