/*
 * Declares the window that adds entering, changing and deleting to the shared list of previous
 * offers.
 */
#pragma once

#include "previous_offers/lista.h"

namespace kob {

/// Enters, changes and deletes previous offers.
class FrmZanto130000 : public previas::Lista {
public:
    explicit FrmZanto130000(Contexto& ctx);

private:
    void ingresar(const QString& lado);
    void modificar();
    // `eliminacion` returns the number of rows it deleted.
    void eliminar(const QString& cuales, int (previas::Tabla::*eliminacion)());
    void mostrarIngreso(const QString& modo, const QString& origen, const OfertaEntregada& oferta);
};

} // namespace kob
