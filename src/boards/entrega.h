#pragma once

#include "boards/linea.h"
#include "core/estado.h"

/// The parts of a board line that the answers and the details hand over alike.
namespace kob::estado {

void LimpiarEntrega(OfertaEntregada& oferta);

void EntregarMercado(OfertaEntregada& oferta, const db::Row& linea);
void EntregarOrden(OfertaEntregada& oferta, const Value& numero, const Value& fecha);
/// The issue, the term and the half's price.
void EntregarPrecio(OfertaEntregada& oferta, const db::Row& linea, const Mitad& mitad);
/// The issue, the half's term and yield, and the individual-title mark.
void EntregarReporto(OfertaEntregada& oferta, const db::Row& linea, const Mitad& mitad);
/// Nothing unless the line is an individual title.
void EntregarTituloIndividual(OfertaEntregada& oferta, const db::Row& linea);
/// Of the sale that was read again: the special-operation mark of an auction, the amortisation mark of a saldo.
void EntregarCondiciones(OfertaEntregada& oferta, const db::Row& linea, const db::Row& orden);

} // namespace kob::estado
