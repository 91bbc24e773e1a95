#include "core/contexto.h"

#include "core/log.h"

namespace kob {
namespace {

db::DataSource origenDeDatos(db::DataSource origen, const QString& alias) {
    if (origen.name.isEmpty()) {
        origen.name = alias;
    }
    return origen;
}

} // namespace

Contexto::Contexto(ui::Host& host, desk::Desk desk)
    : desk(std::move(desk)),
      enlace(this->desk.dealingLibrary),
      baseDeDatos(origenDeDatos(this->desk.dataSource, config.gAliasBD)),
      desktop(host) {
    desktop.onError = [this](const Error& error) { WriteLogError(*this, error); };
}

void Variables(Contexto& ctx, const QString& usuario) {
    ctx.gError = "N";
    ctx.usuario.gUsuario = usuario.toUpper();
    ctx.seleccion.gOrden = "A";
}

QString VersionNumber() {
    return KOB_VERSION;
}

} // namespace kob
