#pragma once

#include <array>

#include "core/contexto.h"

namespace kob::clientes {

struct MercadoDeComision {
    const char* codigo;
    const char* nombre;
};

/// "r" stands for both repo sessions.
inline constexpr std::array<MercadoDeComision, 5> kMercados{{{"p", "Primario"},
                                                             {"1", "Primario Accionario"},
                                                             {"s", "Secundario"},
                                                             {"2", "Secundario Accionario"},
                                                             {"r", "Reportos"}}};

struct Comisiones {
    Number compra;
    Number venta;
};

struct ClienteNuevo {
    QString codigo;
    QString sector;
    std::vector<Cuenta> cuentas;
    std::size_t cuentaPorDefecto = 0;
    std::array<Comisiones, kMercados.size()> comisiones;
};

/// Why the code cannot travel in an order record as it is: a blank at either end, which the exchange takes away with
/// the record's padding, or a character outside the record's code page. Nothing when it can.
std::optional<QString> RechazoDeCodigo(const QString& codigo);
/// Why the client picker would refuse the client with that account; nothing when it would take it.
std::optional<QString> RechazoDeCuenta(const Contexto& ctx, Conexion& conexion, const ClienteNuevo& cliente,
                                       const Cuenta& cuenta);
/// The same for each of its accounts, of which there must be one.
std::optional<QString> RechazoDeAlta(const Contexto& ctx, Conexion& conexion, const ClienteNuevo& cliente);

/// Stores all of it for that house, or nothing. False when the house already has the code.
bool GuardarCliente(Conexion& conexion, const QString& casa, const ClienteNuevo& cliente);

} // namespace kob::clientes
