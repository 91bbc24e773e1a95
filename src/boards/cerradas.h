/*
 * Lays out the board as a grid above a strip of filters and commands, with the controls held as
 * members. Members are built in the order of declaration, so a panel or option group must stand
 * before the options that receive it, as Picture3, casas_ and Frame2 do before OptGeneral.
 */
#pragma once

#include "boards/pizarra.h"
#include "platform/ui/choices.h"
#include "platform/ui/grouped_grid.h"
#include "platform/ui/labels.h"

namespace kob {

/// The board of the operations closed today. No notification refreshes it.
class FrmZanto250000 : public Pizarra {
public:
    explicit FrmZanto250000(Contexto& ctx);

    void FillGrid() override;
    /// Refills it with the groupings that the user chose.
    void ActualizarGrid();
    void Actualizar() override { ActualizarGrid(); }

private:
    void onLoad() override;
    void onResize() override;

    void agregarLeyenda();
    // Reads the options at each call, so no copy of the filters has to be kept in step.
    db::Sql SelectCerradas() const;

    // Empty when nothing is grouped, and also after the user groups by more than four columns.
    QStringList columnasDeGrupo_;

    ui::GroupedGrid GEXConsulta{this, "GEXConsulta", {}, "Coloque filtros aqui (máximo 4)"};
    ui::Panel Picture3{this, "Picture3", {}};

    ui::OptionGroup casas_;
    ui::Panel Frame2{&Picture3, "Frame2", {45, 60, 1950, 420}, ""};
    ui::Option OptGeneral{&Frame2, "OptGeneral", {75, 75, 840, 285}, "Todas", casas_};
    ui::Option OptPropias{&Frame2, "OptPropias", {930, 75, 975, 285}, "Propias", casas_};

    ui::Panel Frame1{&Picture3, "Frame1", {2025, 60, 3450, 420}, ""};

    ui::OptionGroup mercados_;
    ui::Panel Frame3{&Picture3, "Frame3", {5505, 60, 4380, 420}, ""};
    ui::Option OptTodos{&Frame3, "OptTodos", {75, 75, 840, 285}, "Todos", mercados_};
    ui::Option OptReportos{&Frame3, "OptReportos", {930, 75, 1080, 285}, "Reportos", mercados_};
    ui::Option OptPrimario{&Frame3, "OptPrimario", {2025, 75, 1035, 285}, "Primario", mercados_};
    ui::Option OptSecundario{&Frame3, "OptSecundario", {3075, 75, 1260, 285}, "Secundario", mercados_};

    ui::CommandBar SUIComandos{&Picture3, "SUIComandos", {9900, 45, 3000, 450}};
};

} // namespace kob
