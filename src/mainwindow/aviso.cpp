#include "mainwindow/aviso.h"

#include <QRegularExpression>

#include "core/log.h"

namespace kob {

std::optional<DatagramaAviso> DatagramaAviso::leer(const QString& texto) {
    static const QRegularExpression forma(R"(\A *[0-9]+ *\z)");
    if (!forma.match(texto).hasMatch()) {
        return std::nullopt;
    }
    // The type is in the first two places and the mode in the third, whatever blanks stand there.
    const int tipo = texto.left(2).trimmed().toInt();
    const int modo = texto.size() > 2 && texto[2].isDigit() ? texto[2].digitValue() : 0;
    return DatagramaAviso{static_cast<TipoAviso>(tipo),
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
