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
    db::Sql SelectCerradas() const;

    QStringList columnasDeGrupo_;

    ui::GroupedGrid GEXConsulta{this, "GEXConsulta", {}, "Coloque filtros aqui (máximo 4)"};
    ui::Panel Picture3{this, "Picture3", {}};

    ui::OptionGroup casas_;
    ui::Panel Frame2{&Picture3, "Frame2", {60, 60, 2010, 420}, ""};
    ui::Option OptGeneral{&Frame2, "OptGeneral", {90, 75, 855, 285}, "Todas", casas_};
    ui::Option OptPropias{&Frame2, "OptPropias", {975, 75, 975, 285}, "Propias", casas_};

    ui::Panel Frame1{&Picture3, "Frame1", {2115, 60, 3540, 420}, ""};

    ui::OptionGroup mercados_;
    ui::Panel Frame3{&Picture3, "Frame3", {5700, 60, 4500, 420}, ""};
    ui::Option OptTodos{&Frame3, "OptTodos", {90, 75, 855, 285}, "Todos", mercados_};
    ui::Option OptReportos{&Frame3, "OptReportos", {975, 75, 1095, 285}, "Reportos", mercados_};
    ui::Option OptPrimario{&Frame3, "OptPrimario", {2100, 75, 1050, 285}, "Primario", mercados_};
    ui::Option OptSecundario{&Frame3, "OptSecundario", {3180, 75, 1260, 285}, "Secundario", mercados_};

    ui::CommandBar SUIComandos{&Picture3, "SUIComandos", {10215, 45, 2685, 450}};
};

} // namespace kob
