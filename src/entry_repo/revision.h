#pragma once

#include "entry_repo/oferta.h"

namespace kob::repo {

/// An offer about to be accepted. Its checks read its issue and its reference title anew, into `oferta`.
struct Revision {
    Contexto& ctx;
    Conexion& conexion;
    Oferta& oferta;
    QDate FechaOrden;
    bool EsOfertaPrevia = false;
    bool esModificacion = false;
    bool emisionSinAsignar = false; ///< The field is open, and its check has not accepted what it holds.
    bool tituloSinAsignar = false;
    bool T_INDV2 = false; ///< Whether the issue is now one of individual titles, whatever the offer says.
};

/// The checks of the accept command, in their order.
Veredicto RevisarOferta(Revision revision);

} // namespace kob::repo
