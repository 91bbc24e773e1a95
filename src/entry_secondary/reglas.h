#pragma once

#include "core/contexto.h"
#include "entry_secondary/oferta.h"
#include "platform/ui/message_box.h"

/// The rules of a secondary offer. A field's rule and its twin at accept time differ here and there on purpose.
namespace kob::secundario {

/// A copy of the offer, into which the rules load what they look up.
struct Revision : Oferta {
    Revision(const Oferta& oferta, const Contexto& ctx, Conexion& conexion)
        : Oferta(oferta), ctx(ctx), conexion(conexion), hoy(ctx.mercado.gFechaServidor) {}

    const Contexto& ctx;
    Conexion& conexion;
    QDate hoy;
    Date liquidacion;
    Date maximaVigencia;
    Number precioPrimario;
};

using ReglaDeOferta = Regla<Revision>;

// On leaving a field.

/// What any issue must meet. It loads `emision`.
Veredicto RevisarCampoDeEmision(Revision& revision);
/// What follows: a new offer's issue must be out already, and one handed over must be what the opener said.
Veredicto RevisarEmisionNueva(Revision& revision);
Veredicto RevisarEmisionEntregada(Revision& revision);
Veredicto RevisarCampoDePlazo(Revision& revision);
Veredicto RevisarCampoDeVigencia(Revision& revision);
Veredicto RevisarCampoDePrecio(Revision& revision);
Veredicto RevisarCampoDeMonto(Revision& revision);
/// The minimum of an auction, an agreed price or a cross.
Veredicto RevisarMinimoDeModalidad(Revision& revision);

/// Why the house cannot sell the position of that repo operation, if it cannot.
std::optional<ui::Message> RechazoDePosicion(const Contexto& ctx, const db::Row& posicion, const QString& numero);
ui::Message PosicionNoEncontrada(const QString& numero);

// On accepting.

Veredicto RevisarEmision(Revision& revision);
Veredicto RevisarTitulo(Revision& revision);
Veredicto RevisarPlazoYVigencia(Revision& revision);
Veredicto RevisarPrecioYMonto(Revision& revision);
Veredicto RevisarPartes(Revision& revision);

/// Every rule of the accept command, in its order.
Veredicto RevisarOferta(Revision& revision);

} // namespace kob::secundario
