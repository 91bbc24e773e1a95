#pragma once

#include <optional>

#include "core/ventana.h"

/// The client picker, as its callers see it.
namespace kob {

inline constexpr const char* kClienteIncompleto = "La información del cliente está incompleta ... Verifique ";

/// One account of a house's client.
struct ClienteElegido {
    bool estaCompleto() const {
        return !codigo.isEmpty() && !sector.isEmpty() && !cuenta.titular.isEmpty() && !cuenta.tipo.isEmpty() &&
               cuenta.correlativo > 0;
    }

    QString codigo;
    QString sector;
    Cuenta cuenta;
    Number comision; ///< For the side and the market. Null when the client has none.
};

/// What the picker's rules need to know of the window that asks for a client.
struct OfertaDelCliente {
    bool compradorDeCruce = false; ///< The block being filled is the buyer's of a cross.
    QString TIPORD;                ///< The window's own: "V", "C" or "*"; in the detail, the listed offers' side.
    QString sectorContrario;       ///< The other block's sector, if there is one.

    // Only the repo entry and the market-state detail need these.
    QString VALORX;
    Number DV;
    Number TIPANO;
};

/// The client block that the picker fills.
class DestinoDeCliente {
public:
    virtual ~DestinoDeCliente() = default;

    /// The accepted mark of the client field. While it is on the picker writes nothing.
    virtual bool clienteAceptado() const = 0;
    virtual OfertaDelCliente ofertaDelCliente() const = 0;
    /// Takes a client that passed the rules: writes the code and marks it accepted, writes and disables the sector and
    /// the three account fields, and writes the commission unless it is null.
    virtual void recibirCliente(const ClienteElegido& cliente) = 0;
};

/// Shows the client picker modally over `dueno`. The caller first sets `gPizara`, `gLstTipOrd`, `gLstCodMer`,
/// `gLstCodCcm` and `gLstCaopaf` of `ctx.seleccion`, and afterwards sends a Tab when its client field is not empty.
void ElegirCliente(Ventana& dueno, DestinoDeCliente& destino);

/// The picker's rules for the caller `pizara` ("110000", "110100", "110200" or "120000") and a client of `casa`: the
/// message of the first that fails, or nothing. The sector is looked up on `conexion`; a failure there throws.
std::optional<QString> RechazoDeCliente(const Contexto& ctx, Conexion& conexion, const QString& pizara,
                                        const QString& casa, const ClienteElegido& cliente,
                                        const OfertaDelCliente& oferta);

} // namespace kob
