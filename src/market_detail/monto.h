#pragma once

#include "market_detail/linea.h"
#include "market_detail/oferta.h"

/// The amount with which an offer is taken in part.
namespace kob::detalle_de_mercado {

inline constexpr const char* kSaldoBajoElMinimo = "El saldo es menor al monto minimo";
inline constexpr const char* kDebeNegociarTodo = "Debe negociar todo el monto disponible para la oferta ...Verifique";

/// Whether the amount field is open while `oferta` is the only one marked.
bool AdmiteMonto(const Linea& linea, const Oferta& oferta);

/// The check on leaving the field, which is neither empty nor 0.
Veredicto RevisarCampoDeMonto(const Linea& linea, const Oferta& oferta, double VALNOM);

/// Its twin in the transfer. A refusal names "VALNOM".
Veredicto RevisarMonto(const Linea& linea, const Oferta& oferta, double VALNOM);

} // namespace kob::detalle_de_mercado
