#include "mainwindow/aviso.h"

#include <QRegularExpression>

#include "core/log.h"

namespace kob {

std::optional<DatagramaAviso> DatagramaAviso::leer(const QString& texto) {
    static const QRegularExpression forma(R"(\A *([0-9]{1,2})([0-9]?)[0-9]* *\z)");
    const QRegularExpressionMatch partes = forma.match(texto);
    if (!partes.hasMatch()) {
        return std::nullopt;
    }
    const int modo = partes.captured(2).toInt();
    return DatagramaAviso{static_cast<TipoAviso>(partes.captured(1).toInt()),
                          static_cast<ModoAviso>(modo <= static_cast<int>(ModoAviso::SegundaDeReportos) ? modo : 0)};
}

bool EscucharAvisos(Contexto& ctx, link::DatagramSocket& socket, const QString& origen) {
    try {
        socket.bind(ctx.config.gIpLocal, ctx.config.gPuerto1, ctx.config.gIpServidor);
        return true;
    } catch (const Error& error) {
        if (error.number != Error::kAddressInUse) {
            throw;
        }
    }
    Error ocupado(Error::kAddressInUse, kPuertoOcupado);
    ocupado.origin = origen;
    WriteLogError(ctx, ocupado);
    ctx.desktop.showBox({kPuertoOcupado});
    return false;
}

} // namespace kob
