#pragma once

#include "core/contexto.h"
#include "entry_primary/oferta.h"
#include "rules/plazos.h"
#include "rules/regla.h"

/// The rules of a primary offer. A field's rule and its twin at accept time differ here and there on purpose.
namespace kob::primario {

inline constexpr const char* kCasaInvalida =
    "La Casa corredora a la que le pertenece la oferta es inválida ...Verifique";

/// A copy of the offer, into which the rules load what they look up.
struct Revision : Oferta {
    Revision(const Oferta& oferta, Contexto& ctx, Conexion& conexion)
        : Oferta(oferta), ctx(ctx), conexion(conexion), hoy(ctx.mercado.gFechaServidor) {}

    /// The house that the member must belong to: a modified order stays with its own.
    std::optional<QString> casaExigida() const { return esModificacion() ? std::optional(CODCCM) : std::nullopt; }
    /// The terms that the modality allows.
    std::optional<RangoDePlazos> rango() const;
    bool plazoFueraDeRango() const { return rango() && rango()->excluye(PLAORD); }

    Contexto& ctx;
    Conexion& conexion;
    QDate hoy;
    Date liquidacion;
};

using ReglaDeOferta = Regla<Revision>;

// On leaving a field.

/// Loads the member's house, agent and rights.
Veredicto RevisarCampoDeMiembro(Revision& revision);
/// What any issue must meet. It loads `emision`.
Veredicto RevisarCampoDeEmision(Revision& revision);
/// What follows: a new offer's issue must be ready to place, and gives the term, the validity and the multiple.
Veredicto RevisarEmisionNueva(Revision& revision);
/// One handed over must be what the opener said.
Veredicto RevisarEmisionEntregada(Revision& revision);
Veredicto RevisarCampoDePrecio(Revision& revision);
Veredicto RevisarCampoDeMonto(Revision& revision);
/// The minimum of an auction, an agreed price or a cross.
Veredicto RevisarMinimoDeModalidad(Revision& revision);

// On accepting.

Veredicto RevisarMiembro(Revision& revision);
Veredicto RevisarEmision(Revision& revision);
/// Also the check of a handed-over term.
Veredicto RevisarPlazo(Revision& revision);
Veredicto RevisarMultiploMinimo(Revision& revision);
Veredicto RevisarPrecioYMonto(Revision& revision);

/// Every rule of the accept command, in its order.
Veredicto RevisarOferta(Revision& revision);

} // namespace kob::primario
