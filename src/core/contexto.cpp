#include "core/contexto.h"

#include "core/envio.h"
#include "core/log.h"
#include "core/store/log_local.h"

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
      enlace(this->desk.dealingLibrary, this->desk.localAddress),
      baseDeDatos(origenDeDatos(this->desk.dataSource, config.gAliasBD)),
      desktop(host) {
    desktop.onError = [this](const Error& error) { WriteLogError(*this, error); };
    guardarErrorDeConexion = [this](const Error& error, const QString& origen) {
        WriteLogLocal(*this, error.number, error.description, origen);
    };
    // However the program ends, the closes that the file could not take are tried once more, keeping their rows for
    // the next start's forwarding, and the notes and kept rows go into the file itself: left in the write-ahead log
    // beside it, they would be lost with that log. The file has said on standard error what failed. Only a reply
    // whose row neither log took even then is told, in the one box that the end shows, once nothing is left to keep:
    // the next start asks about its record.
    desktop.onEnd = [this] {
        avisos.close();
        std::vector<QString> perdidas;
        try {
            perdidas = enviosEnCurso.alTerminar();
        } catch (const Error&) {
        }
        try {
            AsentarLogLocal(*this);
        } catch (const Error&) {
        }
        if (!perdidas.empty()) {
            desktop.showBox(AvisoDeRespuestasPerdidas(perdidas));
        }
    };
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
