#pragma once

#include "entry_repo/oferta.h"

/// The pending previous offers, and the locks by which desks keep out of each other's way.
namespace kob::previas {

/// What a row is held for. A row held for deletion or for transfer is a marked one.
enum class Bloqueo : char { Modificacion = 'M', Borrado = 'B', Traslado = 'T' };

/// The rows that one user sees and acts on: a house's or, unless the user acts for the house, only their own.
class Tabla {
public:
    Tabla(const Usuario& usuario, Conexion& conexion) : usuario_(usuario), conexion_(conexion) {}

    /// The house's rows, or every house's for the exchange. `marca` is 1 on those that the user holds with that lock.
    db::Recordset listar(Bloqueo marca);
    /// The rows that the user holds with that lock; with `fila`, only that one.
    db::Recordset retenidas(Bloqueo bloqueo, const std::optional<db::Row>& fila = {});

    // Each returns the number of rows changed. Without `fila` it takes all that it can, and skips those of others.

    int bloquear(Bloqueo bloqueo, const std::optional<db::Row>& fila = {});
    int liberar(const std::optional<db::Row>& fila = {});
    int eliminarMarcadas();
    int eliminarTodas();

private:
    db::Sql propias(const std::optional<db::Row>& fila = {}) const;
    db::Sql retenida(Bloqueo bloqueo) const;
    db::Sql disponible() const;

    const Usuario& usuario_;
    Conexion& conexion_;
};

/// A row of `retenidas`, as the repo entry takes it.
OfertaEntregada EntregaDe(const db::Row& fila);

/// The same row, with all that its order record needs.
repo::Oferta OfertaDe(const db::Row& fila);

} // namespace kob::previas
