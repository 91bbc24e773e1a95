#pragma once

#include <QString>

#include "core/registros.h"

/// Where the user sees whether a record was stored, in the words of the box and the question after one that got no
/// confirmation.
namespace kob {

inline constexpr char kMuestranLaPizarraOLaAdministracion[] =
    "La pizarra o la administración de ofertas muestran si lo fue.";
inline constexpr char kMuestranLosPreciosConvenidos[] = "Los precios convenidos muestran si lo fue.";
inline constexpr char kMuestranLasOfertasPrevias[] = "Las ofertas previas muestran si lo fue.";

/// The window that lists an order once it is stored, whichever window sends it. The agreed prices list the orders of
/// their modality and no others; the board and the offer administration list the rest. A transfer of previous offers
/// names those instead, as their list shows whether each one left.
const char* MuestraDeLaOrden(const RegistroOrden& orden);

/// The column of the auctions' list that shows whether a mark for that auction was stored.
QString MuestraDeLaMarca(const QString& subasta, bool paraPartir);
/// A partition, an initial position and a bid each become their auction's last bid when they are stored.
QString MuestraDeLaUltimaPuja(const QString& subasta);
/// Where a record noted before the notes kept it shows: as the window that sent it, and its words, tell.
QString MuestraDeLaVentana(const QString& ventana, const QString& accion);

} // namespace kob
