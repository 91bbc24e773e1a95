#pragma once

#include "core/conexion.h"
#include "rules/parte.h"

/// Look-ups of clients, sectors and houses. An empty code is never found; a failure throws.
namespace kob {

/// Sector "03" never exists. `soloDirectos` is for the repo sessions after the first.
bool ExisteSector(Conexion& conexion, const QString& sector, bool soloDirectos = false);

/// Whether it is an active brokerage house.
bool ExisteCasa(Conexion& conexion, const QString& casa);

/// Whether the house has that client, in any market.
bool ExisteCliente(Conexion& conexion, const QString& casa, const QString& cliente);

/// Whether the house has that client with that very sector and account.
bool ExisteClienteCuenta(Conexion& conexion, const QString& casa, const Parte& parte);

struct BusquedaDeCuenta {
    QString casa;
    QString cliente;
    QString mercado;
    bool compra = false; ///< Which of the client's two commissions is wanted.
    bool soloDirectos = false;
    bool ambosReportos = false; ///< Either repo session's account will do, whatever `mercado` says.
};

/// The client with its default account and its commission. Nothing when it has none, or only part of one.
std::optional<Parte> BuscarCuentaDefecto(Conexion& conexion, const BusquedaDeCuenta& busqueda);

/// The client whose default account in that market is the one of `cuenta`. Empty when there is none.
QString BuscarClienteDeCuenta(Conexion& conexion, const QString& casa, const QString& mercado, const Parte& cuenta);

} // namespace kob
