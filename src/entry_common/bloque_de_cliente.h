#pragma once

#include <optional>

#include "entry_common/orden.h"
#include "lookups/clientes.h"
#include "platform/ui/fields.h"
#include "rules/reglas_de_parte.h"

namespace kob {

/// The window that a client block lies on. It chooses the rules of the block's fields and of the client picker.
enum class Pantalla { Secundario, Primario, Reporto, Detalle };

/// What a block asks of its window each time it checks a field or opens a list.
struct OfertaDelBloque {
    QString TIPORD; ///< "V", "C" or "*". In the detail, the side of the listed offers, which the block answers.
    QString CODMER; ///< The market of the client's accounts and commissions.
    QString casa;   ///< The house of the offer.
    QString negAfp; ///< Its right to deal for pension and investment funds.

    // For the repo entry and the detail.
    QString VALORX;
    Number DV;
    Number TIPANO;
    bool activando = false; ///< The repo entry is checking a handed-over client: other texts, and the code is kept.
};

struct DisenoDeBloque {
    Pantalla pantalla;
    Lado lado;
    int left; ///< Of the client field, in twips. The sector, the account and the commission lie under it.
    int top;
    int paso = 480; ///< From one row to the next.
};

/// One party of an offer on screen. Its six fields carry the names of the order record's (`CODCLI` to `COMCCB`, or
/// `CODCLC` to `COMCCC`), and come with their checks on leaving, their F9 and the reset of an accepted client. The
/// labels are the window's.
class BloqueDeCliente : private DestinoDeCliente {
public:
    static constexpr int kAncho = 1980;

    BloqueDeCliente(Ventana& ventana, ui::Parent padre, const DisenoDeBloque& diseno,
                    std::function<OfertaDelBloque()> oferta);
    /// Lets the two blocks of a cross see each other's sector.
    void emparejar(BloqueDeCliente& otro);

    Parte valores() const;
    /// The fields as they stand, for an accept command's table.
    RevisionDeParte revision() const { return revisionDe(valores()); }
    /// In tab order.
    std::vector<ui::Control*> controles() { return {&cliente, &sector, &titular, &correlativo, &tipo, &comision}; }

    /// Lifts the client's mark and writes the six fields. It neither enables nor disables any.
    void poner(const Parte& parte);
    /// Takes a client that passed its rules: fills the block, disables sector and account, and marks the client.
    void aceptar(const Parte& parte);
    /// Gives the client up: an empty, open block with the house as holder, which the repo entry and the detail lock.
    void reiniciar();
    /// The same for the clear command. A house that is not local keeps its account, unless that came with the client.
    void limpiar();
    /// Writes the account and disables its three fields.
    void fijarCuenta(const Cuenta& cuenta);
    /// For a house that may not change its account: written and locked now, and again whenever the client is given up.
    void fijarCuentaPropia(const Cuenta& cuenta);
    void liberarCuentaPropia() { cuentaPropia_.reset(); }
    /// Writes the account that the block keeps, where it keeps one.
    void volverACuentaPropia();
    /// Gives the client up, as typing over an accepted one does: `reiniciar`, but for the account that the block keeps.
    void soltar();
    void habilitarCuenta(bool habilitada);
    void setEnabled(bool enabled);
    void setVisible(bool visible);

    /// The check of the client field, for a window that has written it by code. False when it refuses.
    bool validarCliente();

    ui::TextField cliente;
    ui::TextField sector;
    ui::TextField titular;
    ui::NumberField correlativo;
    ui::TextField tipo;
    ui::NumberField comision;

private:
    bool clienteAceptado() const override { return cliente.accepted(); }
    OfertaDelCliente ofertaDelCliente() const override;
    void recibirCliente(const ClienteElegido& elegido) override;

    RevisionDeParte revisionDe(const Parte& parte) const;
    bool esOrdinario() const { return pantalla_ == Pantalla::Secundario || pantalla_ == Pantalla::Primario; }
    QString mercadoDeCuentas() const;
    Veredicto revisarCodigo() const;
    Veredicto revisarCuentaDefecto(const Parte& parte) const;
    bool validarSector();
    void ajustarTitular();
    bool validarTitular();
    bool validarTipo();
    void elegirCliente();
    void ListaSectores();

    Ventana& ventana_;
    Pantalla pantalla_;
    Lado lado_;
    std::function<OfertaDelBloque()> oferta_;
    const BloqueDeCliente* contrario_ = nullptr;
    std::optional<Cuenta> cuentaPropia_;
};

} // namespace kob
