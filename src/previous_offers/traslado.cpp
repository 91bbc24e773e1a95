#include "previous_offers/traslado.h"

#include "core/envio.h"
#include "core/sesion_del_registro.h"
#include "entry_repo/orden.h"
#include "entry_repo/texto_de_log.h"

namespace kob {

using previas::Bloqueo;

FrmZanto520000::FrmZanto520000(Contexto& ctx)
    : Lista(ctx, ventanas::FrmZanto520000,
            ctx.usuario.gModulo == "O" ? "KOB - Traslado de Ofertas Previas" : "KOB - Consulta de Ofertas Previas",
            Bloqueo::Traslado, "F10") {
    SUIComandos.add("F10", "Trasladar", [this] { trasladarMarcadas(); });
    SUIComandos.add("F11", "Marcar Todas", [this] {
        tabla_.bloquear(Bloqueo::Traslado);
        ActualizarConservandoLaFila();
    });
    SUIComandos.add("F12", "Desmarcar Todas", [this] {
        tabla_.liberar();
        ActualizarConservandoLaFila();
    });
    agregarSalir();
    for (const char* tecla : {"F10", "F11", "F12"}) {
        SUIComandos[tecla].setEnabled(ctx.usuario.esOperadorDeCasa() && ctx.mercado.gEstadoSesionP == "A");
    }
}

void FrmZanto520000::trasladarMarcadas() {
    ComandoDeEnvio comando(ctx, kOfertaNoEnviada);
    if (ctx.usuario.gOpeGar == "N") {
        tell("Garantía para operar vencida");
        return;
    }
    const db::Recordset marcadas = tabla_.retenidas(Bloqueo::Traslado);
    if (marcadas.empty()) {
        tell("No hay ofertas previas marcadas ...Verifique");
        return;
    }
    std::vector<ComandoDeEnvio::Fila> filas;
    for (const db::Row& fila : marcadas) {
        const QString referencia = repo::Referencia(previas::OfertaDe(fila));
        filas.push_back({referencia, "Oferta previa" + referencia});
    }
    comando.enviaPorFilas(std::move(filas));
    bool puedeHaberSalido = false; // Some offer of the run may have left the pending ones.
    bool retenida = false;
    for (const db::Row& fila : marcadas) {
        const std::optional<Respuesta> respuesta = trasladar(previas::OfertaDe(fila));
        if (!respuesta) {
            // The user, or a stop of the session, holds back the rest of the run, which keeps its marks; the list was
            // read again for the question, or by the notice.
            retenida = true;
            break;
        }
        // One without confirmation may have left as much as an accepted one.
        puedeHaberSalido = puedeHaberSalido || respuesta->codigo == kAceptado || respuesta->codigo == kSinConfirmacion;
    }
    if (!retenida) {
        ActualizarConservandoLaFila();
    }
    // What the run may have taken out of the pending offers must leave the other desks' lists too, even when its rest
    // was held back; a run that can have taken none out, all refused or held back, changed nothing for them.
    if (puedeHaberSalido) {
        EnviarSenal(ctx);
    }
}

/// The server takes the row out of the pending ones. A refused one keeps its mark. Nothing when it was held back.
std::optional<Respuesta> FrmZanto520000::trasladar(repo::Oferta oferta) {
    // An offer entered after yesterday's second session goes to today's first.
    oferta.CODMER = repo::MercadoDeLaSesion(ctx.mercado);
    const QString referencia = repo::Referencia(oferta);
    const QString accion = "Traslado de oferta previa" + referencia + repo::DescripcionDeOrden(oferta);
    return enDuda_.enviar([&] { return EnviarOrden(ctx, repo::OrdenDeTraslado(ctx.usuario, oferta)); },
                          {.accion = accion,
                           .referencia = referencia,
                           .fila = referencia,
                           .muestra = kMuestranLasOfertasPrevias,
                           .sesion = SesionDelRegistro(ClaseDeEnvio::Orden, oferta.CODMER),
                           .titulo = "Oferta previa" + referencia});
}

} // namespace kob
