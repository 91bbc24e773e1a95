/*
 * Decides whether a user may modify, delete, confirm or reject an offer, and with which message it
 * is refused. The predicates look at a `Pedido`, that is the context and the offer's row, and are
 * true when something stands against the request. A rule pairs a predicate with its message, and
 * `.si` ties the rule to a condition. The rules lie in constant tables; the `Puede...` functions
 * choose which tables go to `Revisar` and in what order. Nothing here changes the offer or keeps
 * state between calls.
 */
#include "offer_admin/permisos.h"

#include "rules/mercados.h"

namespace kob::admin {
namespace {

using ReglaDePedido = Regla<const Pedido>;

constexpr const char* kSinInformacion = "La oferta no pueden ser presentada por falta de información ...Verifique";

bool dePrimario(const Pedido& p) {
    return EsDePrimario(p.fila["ttr_codmer"].text());
}

bool deSecundario(const Pedido& p) {
    return EsDeSecundario(p.fila["ttr_codmer"].text());
}

bool enReportos(const Pedido& p) {
    return p.ctx.mercado.esReportos();
}

/// In market "R", the repo session.
bool primeraSesionInactiva(const Pedido& p) {
    return p.ctx.mercado.gEstadoSesionP != "A";
}

bool secundariaInactiva(const Pedido& p) {
    return p.ctx.mercado.gEstadoSesionS != "A";
}

bool noEsAdministrador(const Pedido& p) {
    return !p.ctx.usuario.esAdministrador();
}

bool noEsOperador(const Pedido& p) {
    return !p.ctx.usuario.esOperadorDeCasa();
}

bool deOtraCasa(const Pedido& p) {
    return p.fila["ttr_codccm"].text() != p.ctx.usuario.gCasa;
}

// Looks at `ttr_codccp`, the house that confirms or rejects, where `deOtraCasa` looks at
// `ttr_codccm`.
bool paraOtraCasa(const Pedido& p) {
    return p.fila["ttr_codccp"].text() != p.ctx.usuario.gCasa;
}

bool deOtroUsuario(const Pedido& p) {
    // An offer without an owner counts as someone else's, even when `gParcas` is "S". The null
    // test is needed because `!=` with null is false and would let such an offer pass as the
    // user's own.
    const Value dueno = p.fila["ttr_codmie"];
    return dueno.isNull() || (dueno != p.ctx.usuario.gCodUsuario && p.ctx.usuario.gParcas != "S");
}

bool rechazada(const Pedido& p) {
    // A null state counts as rejected; `== "R"` alone is false for null.
    return p.fila["ttr_estado"].isNull() || p.fila["ttr_estado"] == "R";
}

bool remateNoPermitido(const Pedido& p) {
    return p.ctx.parametros.gParSR == "N" && p.fila["ttr_modneg"] == "R";
}

bool falta(const Pedido& p, std::initializer_list<const char*> columnas) {
    // An empty text is null too, so a blank column counts as missing; a zero does not.
    return std::ranges::any_of(columnas, [&](const char* columna) { return p.fila[columna].isNull(); });
}

bool sinPlazo(const Pedido& p) {
    // Negated so that null is caught: null >= 0 is false, hence no term. A term of 0 passes and -1
    // does not. Written as `< 0`, the test would let null through.
    return !(p.fila["ttr_plaord"].number() >= 0);
}

bool sinMonto(const Pedido& p) {
    return !(p.fila["ttr_valnop"].number() > 0);
}

bool tituloSin(const Pedido& p, const char* columna) {
    // True only for an individual title of market "s"; for other offers the column may be null.
    return p.fila["ttr_t_indv"] == 1 && p.fila["ttr_codmer"] == "s" && p.fila[columna].isNull();
}

bool incompletaDePrimario(const Pedido& p) {
    // No amount is asked for here, unlike in the two checks below. `ttr_ctacod` must be a number
    // of 0 or more; a text that is no number raises the type-mismatch error instead of a refusal.
    return sinPlazo(p) || falta(p, {"ttr_codccm", "ttr_valorx", "ttr_codclb", "ttr_ctacli", "ttr_ctatcu"}) ||
           !(p.fila["ttr_ctacod"].number() >= 0);
}

/// An individual title is known by its number or by the date in `fecha`.
bool incompletaDeSecundario(const Pedido& p, const char* fecha) {
    // Both must be missing to refuse: with `ttr_titref` null and the date filled, the second
    // `tituloSin` is false and the offer passes.
    return sinPlazo(p) || sinMonto(p) || falta(p, {"ttr_codccm", "ttr_valorx", "ttr_codclb"}) ||
           (tituloSin(p, "ttr_titref") && tituloSin(p, fecha));
}

bool incompletaDeReportos(const Pedido& p) {
    return sinMonto(p) || falta(p, {"ttr_valorx", "ttr_codclb", "ttr_ctacli", "ttr_ctacod", "ttr_ctatcu"});
}

bool convenidoIncompleto(const Pedido& p) {
    // The date comes from `ttr_f_vent` here, but from `ttr_fecven` in `kModificarPropia`.
    return falta(p, {"ttr_fecord", "ttr_numord", "ttr_codccp"}) ||
           (dePrimario(p) ? incompletaDePrimario(p) : incompletaDeSecundario(p, "ttr_f_vent"));
}

bool inconfirmable(const Pedido& p) {
    return falta(p, {"ttr_fecord", "ttr_numord", "ttr_valorx"}) || sinPlazo(p) || sinMonto(p) ||
           !(p.fila["ttr_precio"].number() > 0);
}

bool montoExcesivo(const Pedido& p) {
    // 999,999,999.99 itself passes and 1,000,000,000 does not. Null passes too, but
    // `inconfirmable` in the same table refuses it.
    return p.fila["ttr_valnop"].number() > 999'999'999.99;
}

QString mensajeDeMontoExcesivo(const Pedido& p) {
    return EsDeAcciones(p.fila["ttr_codmer"].text()) ? "El Número de acciones no debe de exceder de 999,999,999"
                                                     : "El Monto no debe de exceder de 999,999,999.99";
}

// Only "N" refuses; other values pass. It is defined before the tables because they copy it as
// they are initialized.
const ReglaDePedido kGarantia{[](const Pedido& p) { return p.ctx.usuario.gOpeGar == "N"; },
                              "Garantía para operar vencida"};
const ReglaDePedido kModificarAjena{deOtroUsuario,
                                    "Usuario No esta autorizado a modificar ofertas que no sean propias ...Verifique"};
const ReglaDePedido kEliminarAjena{deOtroUsuario,
                                   "Usuario No esta autorizado a eliminar ofertas que no sean propias ...Verifique"};

/// The session of the offer's own market.
const ReglaDePedido kSesion[] = {
    ReglaDePedido{primeraSesionInactiva, "La sesión no esta activa"}.si(enReportos),
    ReglaDePedido{primeraSesionInactiva, "La sesión del mercado primario no esta activa ...Verifique"}.si(dePrimario),
    ReglaDePedido{secundariaInactiva, "La sesión del mercado secundario no esta activa ...Verifique"}.si(deSecundario),
};

const ReglaDePedido kModificarPrimario[] = {
    {noEsAdministrador, "La oferta solo puede ser modificada por el administrador ...Verifique"},
    {incompletaDePrimario, kSinInformacion},
};

// Serves the offers that are not primary, repos included, so the last rule picks the completeness
// check by the market in `ctx`.
const ReglaDePedido kModificarPropia[] = {
    {noEsOperador, "Usuario No esta autorizado a modificar ofertas en este mercado ...Verifique"},
    kGarantia,
    {deOtraCasa, "La oferta no le pertenece a la casa corredora ...Verifique"},
    kModificarAjena,
    ReglaDePedido{remateNoPermitido, "No opera modalidad remate en mercado secundario ...Verifique"}.si(deSecundario),
    {[](const Pedido& p) { return enReportos(p) ? incompletaDeReportos(p) : incompletaDeSecundario(p, "ttr_fecven"); },
     kSinInformacion},
};

const ReglaDePedido kEliminarPropia[] = {
    {dePrimario, "La oferta solo pueden ser eliminada por el administrador ...Verifique"},
    {deOtraCasa, "La oferta no le pertenece a la casa corredora...Verifique"},
    kEliminarAjena,
};

// Outside repos this refuses only when both sessions are inactive: with `gEstadoSesionP` at "A" it
// passes whatever `gEstadoSesionS` holds. No rule here reads the row, so the answer holds for the
// whole list.
const ReglaDePedido kEliminarTodas[] = {
    ReglaDePedido{primeraSesionInactiva, "La sesión no esta activa ...Verifique"}.si(enReportos),
    ReglaDePedido{primeraSesionInactiva, "No hay sesión activa ...Verifique"}.si(secundariaInactiva),
};

const ReglaDePedido kModificarConvenido[] = {
    ReglaDePedido{noEsAdministrador, "Ofertas solo pueden ser modificadas por el administrador ...Verifique"}.si(
        dePrimario),
    kGarantia.si(deSecundario),
    ReglaDePedido{deOtraCasa, "No esta autorizado a modificar esta oferta ...Verifique"}.si(deSecundario),
    kModificarAjena.si(deSecundario),
    {rechazada, "Las ofertas rechazadas no pueden ser modificadas ...Verifique"},
    {convenidoIncompleto, kSinInformacion},
};

const ReglaDePedido kConfirmar[] = {
    kGarantia,
    {paraOtraCasa, "La oferta no puede ser confirmada por la casa ...Verifique"},
    {rechazada, "Las ofertas rechazadas no pueden ser confirmadas ...Verifique"},
    {inconfirmable, "La oferta no pueden ser confirmada por falta de información ...Verifique"},
    {[](const Pedido& p) { return tituloSin(p, "ttr_f_vent"); },
     "Faltan características específicas del título individual"},
    {montoExcesivo, mensajeDeMontoExcesivo},
};

const ReglaDePedido kRechazar[] = {
    kGarantia,
    {paraOtraCasa, "No esta autorizado a rechazar esta oferta ...Verifique"},
    {rechazada, "La oferta ya se encuentra rechazada ...Verifique"},
};

const ReglaDePedido kEliminarConvenidos[] = {
    kGarantia.si(noEsAdministrador),
    ReglaDePedido{dePrimario, "Ofertas solo pueden ser eliminada por el administrador ...Verifique"}.si(
        noEsAdministrador),
};

// The last rule has no condition, so an administrator cannot delete a rejected offer either.
const ReglaDePedido kEliminarUnConvenido[] = {
    ReglaDePedido{deOtraCasa, "No esta autorizado a eliminar esta oferta ...Verifique"}.si(noEsAdministrador),
    kEliminarAjena.si(noEsAdministrador),
    {rechazada, "Las ofertas rechazadas no pueden ser eliminadas ...Verifique"},
};

} // namespace

Veredicto PuedeModificar(const Pedido& pedido) {
    return dePrimario(pedido) ? Revisar(pedido, kSesion, kModificarPrimario)
                              : Revisar(pedido, kSesion, kModificarPropia);
}

Veredicto PuedeEliminar(const Pedido& pedido) {
    // An administrator needs only an active session; house and owner are not looked at.
    return noEsAdministrador(pedido) ? Revisar(pedido, kSesion, kEliminarPropia) : Revisar(pedido, kSesion);
}

Veredicto PuedeEliminarTodas(const Pedido& pedido) {
    return Revisar(pedido, kEliminarTodas);
}

Veredicto PuedeModificarConvenido(const Pedido& pedido) {
    return Revisar(pedido, kSesion, kModificarConvenido);
}

Veredicto PuedeConfirmar(const Pedido& pedido) {
    return Revisar(pedido, kSesion, kConfirmar);
}

Veredicto PuedeRechazar(const Pedido& pedido) {
    return Revisar(pedido, kSesion, kRechazar);
}

Veredicto PuedeEliminarConvenido(const Pedido& pedido) {
    return Revisar(pedido, kSesion, kEliminarConvenidos, kEliminarUnConvenido);
}

Veredicto PuedeEliminarConvenidos(const Pedido& pedido) {
    // Unlike `PuedeEliminarTodas`, this needs a row even for the whole list, since its rules read
    // `ttr_codmer`.
    return Revisar(pedido, kSesion, kEliminarConvenidos);
}

} // namespace kob::admin
