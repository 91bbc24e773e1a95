#pragma once

#include "auctions/subasta.h"
#include "core/registros.h"

/// What the window tells the dealing server, and how the log words it.
namespace kob::subastas {

struct Mensaje {
    RegistroSubasta registro;
    QString accion;
};

Mensaje MensajeDeMarca(const Contexto& ctx, const Subasta& subasta, bool paraPartir);
Mensaje MensajeDeParticion(const Contexto& ctx, const Subasta& subasta, const Number& MONPAR, double POSAPE);
Mensaje MensajeDePuja(const Contexto& ctx, const Subasta& subasta, int POSPUJ);

/// A change of position, which the user is asked about when it is large.
struct Movimiento {
    double diferencia = 0;
    QString descripcion; ///< Follows "Aceptó " or "Rechazó " in the log.
};

Movimiento MovimientoDePosicion(const Subasta& subasta, double POSAPE);
Movimiento MovimientoDePuja(const Subasta& subasta, int POSPUJ);

} // namespace kob::subastas
