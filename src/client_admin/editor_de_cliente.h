#pragma once

#include "client_admin/cliente_nuevo.h"
#include "core/ventana.h"
#include "platform/ui/command_bar.h"
#include "platform/ui/fields.h"
#include "platform/ui/grid.h"
#include "platform/ui/labels.h"

namespace kob {

/// Enters a new client of the house, with its accounts and commissions.
class frmZANTO610001b : public Ventana {
public:
    explicit frmZANTO610001b(Contexto& ctx);

    /// The code of the client that was stored; empty when none was.
    const QString& guardado() const { return guardado_; }

private:
    void onLoad() override;
    bool onUnload() override;
    bool onKey(const ui::Key& tecla) override;

    void agregarComisiones();
    bool validarCodigo();
    void ListaSectores();
    void nombrarSector();
    void agregarCuenta();
    void quitarCuenta();
    void mostrarCuentas(std::size_t actual);
    void guardar();
    clientes::ClienteNuevo cliente() const;

    std::vector<Cuenta> cuentas_;
    std::size_t cuentaPorDefecto_ = 0;
    std::vector<std::pair<ui::NumberField*, ui::NumberField*>> comisiones_;
    QString guardado_;

    static constexpr ui::Font kObligatorio{.bold = true, .underline = true};
    ui::Label lblCodigo{this, "lblCodigo", {150, 210}, "Cliente Casa", kObligatorio};
    // It takes what the record cannot carry, so that its check refuses it with a word instead of dropping it.
    ui::TextField CODCLI{this, "CODCLI", {1500, 150, 1050, 315}, {.maxLength = 6, .anyPrintable = true}};
    ui::Label lblSector{this, "lblSector", {150, 630}, "Sector Econ.", kObligatorio};
    ui::TextField TDBSector{this, "TDBSector", {1500, 570, 600, 315}, {.maxLength = 3}};
    ui::Label lblNomSec{this, "lblNomSec", {2220, 630}};
    ui::Label lblCuenta{this, "lblCuenta", {150, 1050}, "Cuenta", kObligatorio};
    ui::TextField CTACLI{this, "CTACLI", {1500, 990, 720, 315}, {.maxLength = 5}};
    ui::NumberField CTACOD{this, "CTACOD", {2250, 990, 840, 315}, {"#####0"}};
    ui::TextField CTATCU{this, "CTATCU", {3120, 990, 480, 315}, {.maxLength = 3}};
    ui::Grid GEXCuentas{this, "GEXCuentas", {1500, 1410, 4350, 1500}};
    ui::Panel frameComisiones{this, "frameComisiones", {150, 3000, 6900, 2670}, "Comisión Casa"};
    ui::CommandBar SUIComandos{this, "SUIComandos", {0, 5730, 7200, 540}};
};

} // namespace kob
