#pragma once

#include "auctions/subasta.h"
#include "core/envio.h"

/// What the window tells the dealing server, and how the log words it.
namespace kob::subastas {

struct Mensaje {
    RegistroSubasta registro;
    QString accion;
    QString fila;    ///< Its auction, whose records keep their own doubt after one without confirmation.
    QString muestra; ///< What shows whether it was stored, should it get no confirmation.

    Anotacion anotacion() const { return {.accion = accion, .fila = fila, .muestra = muestra}; }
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

/// The auction, by its number and then its date, as the records in doubt name their row.
QString FilaDeSubasta(const Subasta& subasta);

/// The question before an auction's record that follows some whose outcome is unknown. It names them as any other
/// question does, and where each shows whether it was stored; for a partition, a position or a bid, that is its
/// auction's last bid, which it gives as `enProceso`, the auction in process read just now, has it.
QString PreguntaSinConfirmacionDeSubastas(std::vector<RegistroEnDuda> enDuda, const Anotacion& saliente,
                                          const std::optional<Subasta>& enProceso);

} // namespace kob::subastas
