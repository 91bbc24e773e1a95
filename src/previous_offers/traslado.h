#pragma once

#include "core/envio.h"
#include "previous_offers/lista.h"

namespace kob {

/// Sends the marked previous offers to the market. To a user of the exchange it only shows them.
class FrmZanto520000 : public previas::Lista {
public:
    explicit FrmZanto520000(Contexto& ctx);

private:
    void trasladarMarcadas();
    std::optional<Respuesta> trasladar(repo::Oferta oferta);

    EnviosEnDuda enDuda_{ctx, *this, ClaseDeEnvio::Orden}; ///< By offer, for a marked one that stays marked.
};

} // namespace kob
