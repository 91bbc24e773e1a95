#pragma once

#include "core/estado.h"
#include "core/registros.h"
#include "rules/emision.h"
#include "rules/parte.h"
#include "rules/titulo.h"

/// Pieces of the order record, and of the text that logs it, which several windows write alike.
namespace kob {

/// An offer has one party, or two when it is a cross: then the first one sells.
enum class Lado { Primero, CompradorDeCruce };

/// The sender, and the same user, agent and house as the order's owner.
void EscribirUsuario(RegistroOrden& orden, const Usuario& usuario);

/// `CODTIT`, `CSERIE`, `CODEMI` and `TIPTIT`.
void EscribirEmision(RegistroOrden& orden, const DatosDeEmision& emision);

/// The party's six fields. An empty number goes as 0, and the holder as blanks unless the party has an account.
void EscribirParte(RegistroOrden& orden, const Parte& parte, Lado lado = Lado::Primero);

/// `F_VENT`, `TASVIG` and `PERIOD`.
void EscribirTitulo(RegistroOrden& orden, const Titulo& titulo);

/// `CONDIC` of a change or a deletion: "C" for a user who acts for the house, "M" for one who acts for himself.
void EscribirCondicion(RegistroOrden& orden, const Usuario& usuario);

/// " No 1234 del 05/03/2024": the order that the record names. Empty when it names none.
QString ReferenciaDeOrden(const RegistroOrden& orden);

/// " Cliente:120001 Sector:30 Cuenta:12 1001 03 Comision:0.500000", from the record. The parties of a cross are
/// " Cliente Venta:" and " Cliente Compra:".
QString TextoDeParte(const RegistroOrden& orden, Lado lado = Lado::Primero);
/// The same from values, with `punta` after "Cliente".
QString TextoDeParte(const Parte& parte, const QString& punta);

/// " F.Vto:03/09/2025 Tasa:5.500000 Pagos:3"
QString TextoDeTitulo(const Titulo& titulo);

inline QString SiNo(bool condicion) {
    return condicion ? "Si" : "No";
}

} // namespace kob
