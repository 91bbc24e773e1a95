#pragma once

#include "boards/pizarra.h"
#include "platform/ui/choices.h"
#include "platform/ui/fields.h"
#include "platform/ui/labels.h"

namespace kob {

/// The market-state board: the offers on the market, from which a house operator answers one or enters a new one.
class FrmZANTO101000 : public Pizarra {
public:
    explicit FrmZANTO101000(Contexto& ctx);

    void FillGrid() override;

private:
    void onLoad() override;
    bool onKey(const ui::Key& key) override;

    void agregarComandos();
    void habilitarComandos();
    void llenarFiltros();
    void rotularMitades();
    void agregarLeyenda();
    void ListaEmisores();
    void administrar(const QString& lado);
    void seguirMitadDe(const QString& columna);

    ui::DropDown MERCADO{this, "MERCADO", {1020, 75, 1455, 330}};
    ui::DropDown RENTA{this, "RENTA", {3720, 75, 1200, 330}};
    ui::DropDown TITULO{this, "TITULO", {6900, 75, 1200, 330}};
    ui::NumberField EMISOR{this, "EMISOR", {9420, 75, 735, 330}};
    ui::Panel Picture1{this, "Picture1", {0, 480, 12345, 330}};
    ui::Grid GEXConsulta{this, "GEXConsulta", {0, 810, 12345, 3315}};
    ui::CommandBar SUIComandos{this, "SUIComandos", {0, 4125, 12345, 450}};
};

} // namespace kob
