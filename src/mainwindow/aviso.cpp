#include "mainwindow/aviso.h"

#include "core/log.h"
#include "core/ventanas.h"

namespace kob {

std::optional<DatagramaAviso> DatagramaAviso::leer(const QString& texto) {
    // Read on the notification port's own thread too, so it shares nothing with another call.
    const auto blancos = [&](qsizetype desde) {
        while (desde < texto.size() && texto[desde] == ' ') {
            ++desde;
        }
        return desde;
    };
    const qsizetype cifras = blancos(0);
    qsizetype fin = cifras;
    while (fin < texto.size() && texto[fin] >= '0' && texto[fin] <= '9') {
        ++fin;
    }
    if (fin == cifras || blancos(fin) != texto.size()) {
        return std::nullopt;
    }
    // The type is in the first two places and the mode in the third, whatever blanks stand there.
    const int tipo = texto.left(2).trimmed().toInt();
    const int modo = texto.size() > 2 && texto[2].isDigit() ? texto[2].digitValue() : 0;
    return DatagramaAviso{static_cast<TipoAviso>(tipo),
                          static_cast<ModoAviso>(modo <= static_cast<int>(ModoAviso::SegundaDeReportos) ? modo : 0)};
}

std::optional<int> SoloRefresca(const QString& datagrama) {
    using enum TipoAviso;
    const std::optional<DatagramaAviso> aviso = DatagramaAviso::leer(datagrama);
    if (aviso && (aviso->tipo == Ofertas || aviso->tipo == ProximasASubasta || aviso->tipo == Parametros ||
                  aviso->tipo == ConvenidosOPrevias)) {
        return static_cast<int>(aviso->tipo);
    }
    return std::nullopt;
}

bool TerminaElPrograma(const QString& datagrama) {
    const std::optional<DatagramaAviso> aviso = DatagramaAviso::leer(datagrama);
    return aviso && (aviso->tipo == TipoAviso::AplicacionCerrada || aviso->tipo == TipoAviso::UsuarioBloqueado);
}

void OcuparPuertoDeAvisos(Contexto& ctx) {
    ctx.avisos.refreshKind = SoloRefresca;
    ctx.avisos.goesFirst = TerminaElPrograma;
    ctx.avisos.bind(ctx.config.gIpLocal, ctx.config.gPuerto1, ctx.config.gIpServidor);
}

void TomarAvisos(Contexto& ctx, ui::Window& ventana, const QString& origen,
                 std::function<void(const DatagramaAviso&)> atender, const QString& filaDeCierre) {
    ctx.avisos.take(ventana,
                    [&ctx, &ventana, origen, atender = std::move(atender), filaDeCierre](const QString& datagrama) {
                        const std::optional<DatagramaAviso> aviso = DatagramaAviso::leer(datagrama);
                        if (!aviso) {
                            return;
                        }
                        const QString de = origen.isEmpty() ? ventana.caption() : origen;
                        if (aviso->tipo == TipoAviso::AplicacionCerrada) {
                            TerminarPorAviso(ctx, de, kAplicacionCerrada, filaDeCierre);
                        } else if (aviso->tipo == TipoAviso::UsuarioBloqueado) {
                            // The administrative module's users are not blocked from their desk.
                            if (ctx.usuario.gModulo == "O") {
                                TerminarPorAviso(ctx, de, kUsuarioBloqueado);
                            }
                        } else if (atender) {
                            atender(*aviso);
                        }
                    });
}

void TerminarPorAviso(Contexto& ctx, const QString& origen, const QString& motivo, const QString& fila) {
    ctx.despedido = true;
    // From here on no timer, notification or window coming back is served, under the boxes or after them: not under
    // that of the central log refusing the row either. The boxes themselves still take their answer.
    ctx.desktop.freeze();
    WriteLogEvento(ctx, 1450, origen, fila.isEmpty() ? motivo : fila);
    // After every box that says what a record got or where a row is, which the end would otherwise take away unread.
    ctx.desktop.showNotice({motivo + " ..."});
    // The main window first, which closes what it opened; then the others, the newest first. None may stay.
    ctx.desktop.unload(ventanas::FrmZANTOMenu);
    const std::vector<std::shared_ptr<ui::Window>> abiertas = ctx.desktop.windows();
    for (auto ventana = abiertas.rbegin(); ventana != abiertas.rend(); ++ventana) {
        if (!(*ventana)->unload()) {
            (*ventana)->discard();
        }
    }
    // A window whose own handler this is may still be unloading.
    if (!ctx.desktop.windows().empty()) {
        ctx.desktop.endAtOnce(EXIT_SUCCESS);
    }
}

} // namespace kob
