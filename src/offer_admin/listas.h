#pragma once

#include "core/contexto.h"
#include "platform/ui/grid.h"

/// The pending offers and the agreed prices: what is read, and how it is shown.
namespace kob::admin {

/// Of the side `gTipOrdAdm`: the house's, or every house's for a user of the exchange.
db::Sql SelectOfertas(const Contexto& ctx);
/// Of the market `gMercadoPC`, the rejected ones too.
db::Sql SelectPreciosConvenidos(const Contexto& ctx);

std::vector<ui::Column> ColumnasDeOfertas(const Contexto& ctx);
std::vector<ui::Column> ColumnasDeConvenidos();
/// Of any list of repo offers. The house's is there for users of the exchange only.
std::vector<ui::Column> ColumnasDeReportos(const Usuario& usuario, const QString& agente, const QString& casa);

QString EstiloDePendiente(const db::Row& fila, bool reportos);
QString EstiloDeConvenido(const db::Row& fila);

} // namespace kob::admin
