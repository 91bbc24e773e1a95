#pragma once

#include "core/contexto.h"
#include "market_detail/oferta.h"

namespace kob::detalle_de_mercado {

/// Everything that an offer must meet to be marked. A look-up that fails throws, and so refuses the mark too.
Veredicto RevisarMarca(Contexto& ctx, Conexion& conexion, const Oferta& oferta);

/// An offer under that check, with what its rules have looked up so far.
struct Marca : Oferta {
    QDate hoy() const { return ctx.mercado.gFechaServidor; }

    Contexto& ctx;
    Conexion& conexion;
    Emision emision;
};

/// The offer must say whether it is of an individual title, and be one exactly when its issue is dealt in them.
Regla<const Marca> SinMarcaDeTitulo();
Regla<const Marca> TituloMalIdentificado();

/// What each market adds to the common rules.
Veredicto RevisarMarcaOrdinaria(const Marca& marca);
Veredicto RevisarMarcaDeReporto(const Marca& marca);

} // namespace kob::detalle_de_mercado
