#pragma once

#include "auctions/subasta.h"

namespace kob::subastas {

/// What the checks judge: an auction, and what the user wants to enter for it.
struct Caso {
    /// A column of the issue, which is read once, when the first check needs it.
    Value emision(const char* columna) const;
    bool existeEmision() const;

    bool conParticion() const { return MONPAR > 0; }
    /// An operation on a reference title is dealt whole and may only rise.
    bool conTituloDeReferencia() const { return !subasta.reportos && fila && !(*fila)["ttr_titref"].isNull(); }
    double multiplo() const;
    bool esTituloIndividual() const { return subasta.T_INDV && subasta.CODMER == "s"; }
    bool exentaDeMultiplo() const { return esTituloIndividual() && subasta.NO_MUL; }
    bool bajoElMinimo(double monto) const { return EnValoresMinimos(ctx, monto, subasta.MONMIN); }

    const Contexto& ctx;
    Conexion& conexion;
    Subasta subasta;
    std::optional<db::Row> fila; ///< The same auction in the list.
    Fase fase = Fase::Ninguna;
    Number MONPAR, POSAPE, POSPUJ;
    mutable std::optional<std::optional<db::Row>> emisionLeida;
};

/// Gives the text of its refusal, or an empty one.
using Regla = QString (*)(const Caso& caso);

inline QString Si(bool falla, const QString& texto) {
    return falla ? texto : QString();
}

/// The first refusal; empty when every rule passes.
QString PrimerRechazo(const Caso& caso, std::initializer_list<Regla> reglas);

// The rules that marks, positions and bids share.
QString garantiaVencida(const Caso& caso);
QString faltaLaOperacion(const Caso& caso);
QString faltaElTipoDeTransaccion(const Caso& caso);
QString faltaMercadoOModalidad(const Caso& caso);
QString faltaLaEmision(const Caso& caso);
/// Not found, foreign without the right, or in the repo market without its kind.
QString emisionNoNegociable(const Caso& caso);
/// The two differ in a closing blank.
QString sinDerechoAReportarAcciones(const Caso& caso);
QString sinDerechoAPartirAcciones(const Caso& caso);
QString accionesFisicas(const Caso& caso);
QString remateNoSeParte(const Caso& caso);
QString todoONadaNoSeParte(const Caso& caso);

} // namespace kob::subastas
