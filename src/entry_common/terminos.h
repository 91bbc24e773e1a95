#pragma once

#include "entry_common/ventana_de_oferta.h"

/// What the primary and the secondary entry do alike with their issue, price, amount and counterparty.
namespace kob {

/// As `AprobarCampo`, for the rules that any issue must meet. It logs an attempt at a blocked one. An issue that was
/// handed over is kept; for a typed one that is not found it points to the list.
bool AprobarEmision(const Ventana& ventana, ui::TextField& VALORX, Veredicto veredicto, bool entregada);

/// Labels the price and the amount, and formats the amount, for shares or for fixed income.
void PresentarCifras(ui::Label& lblPrecio, ui::Label& lblMonto, ui::NumberField& VALNOM, bool acciones);

/// Shows what the shares are worth, unless the price or their number is missing.
void MostrarValor(ui::Label& VALTRA, const Number& precio, const Number& acciones);

/// As `AprobarCampo`, for the price or the amount: when the field is emptied, so is the value.
bool AprobarCifra(ui::NumberField& campo, ui::Label& VALTRA, const Veredicto& veredicto, bool conservar);

/// The check of a typed counterparty for an offer of `casa`. One that passes is marked as accepted.
bool AprobarContraparte(Ventana& ventana, ui::TextField& CODCCP, const QString& casa, const QString& MODNEG);

/// F9 on the counterparty.
void ElegirContraparte(Ventana& ventana, ui::TextField& CODCCP, const QString& casa, const QString& MODNEG);

} // namespace kob
