// Marking offers, and sending a counter-order for each.

#include "entry_common/ventana_de_oferta.h"
#include "market_detail/contraorden.h"
#include "market_detail/lista.h"
#include "market_detail/marca.h"
#include "market_detail/monto.h"
#include "market_detail/ventana.h"
#include "rules/cabecera.h"
#include "rules/emision.h"

namespace kob {

using namespace detalle_de_mercado;

std::vector<Oferta> FrmZanto120000::marcadas() const {
    std::vector<Oferta> ofertas;
    for (const db::Row& fila : GEXConsulta.recordset()) {
        if (EstaMarcada(fila)) {
            ofertas.push_back(OfertaDeFila(fila, linea_.reportos));
        }
    }
    return ofertas;
}

bool FrmZanto120000::antesDeEditar() {
    if (ctx.usuario.gOpeGar == "N") {
        tell(kSinGarantia);
        return false;
    }
    const db::Row fila = GEXConsulta.currentRow().value();
    if (EstaMarcada(fila)) {
        return true;
    }
    const Oferta oferta = OfertaDeFila(fila, linea_.reportos);
    const Veredicto rechazo = RevisarMarca(ctx, conexion, oferta);
    if (!rechazo) {
        return true;
    }
    if (rechazo->mensaje == kEmisionBloqueada) {
        anotar("Se intento marcar la emisión " + oferta.VALORX + " y se encuentra bloqueada por el administrador",
               TipoLog::Advertencia);
    }
    tell(rechazo->mensaje);
    return false;
}

/// An amount can go with one offer only.
void FrmZanto120000::despuesDeEditar() {
    if (!SesionEnCurso(ctx.mercado, linea_) || !(linea_.reportos || linea_.listaVentas())) {
        return;
    }
    const std::vector<Oferta> ofertas = marcadas();
    VALNOM.setEnabled(ofertas.size() == 1 && AdmiteMonto(linea_, ofertas.front()));
    if (!VALNOM.enabled()) {
        VALNOM.clear();
    }
}

void FrmZanto120000::Traslado() {
    // Its refresh included: a database lost there says first what the server made of the counter-orders.
    ComandoDeEnvio comando(ctx, kOfertaNoEnviada);
    Pedido pedido{.ctx = ctx,
                  .conexion = conexion,
                  .linea = linea_,
                  .marcadas = marcadas(),
                  .parte = bloque_.valores(),
                  .VALNOM = VALNOM.value(),
                  .NUMTIT = NUMTIT.text(),
                  .TN_ORD = BANDER0.checked() && !linea_.esRemate(),
                  .OP_INT = BANDER1.checked(),
                  .NUMREF = NUMREF.value()};
    // A notification can arrive under any of the boxes, the one for an error included.
    trasladando_ = true;
    attempt([&] {
        if (aprobarPedido(pedido)) {
            enviarPedido(comando, pedido);
        }
    });
    trasladando_ = false;
    if (refrescoPendiente_ && loaded()) {
        FillGrid();
    }
}

bool FrmZanto120000::aprobarPedido(Pedido& pedido) {
    if (!Aprobar(*this, RevisarPedido(pedido))) {
        return false;
    }
    if (const QString pregunta = PreguntaDelMonto(pedido); !pregunta.isEmpty() && !ask(pregunta, gSigla)) {
        (VALNOM.canTakeFocus() ? static_cast<ui::Control&>(VALNOM) : Text1).focus();
        return false;
    }
    return Aprobar(*this, RevisarCliente(pedido));
}

/// After each reply the list is read again, so that it shows what rests at the exchange under every box that follows:
/// a refused offer stays, without its tick, and one that was dealt goes. One that a rule held back stays, and so does
/// the window. A counter-order that the user holds back, after one without confirmation, ends the run there, and so
/// does a stop of the session.
void FrmZanto120000::enviarPedido(ComandoDeEnvio& comando, const Pedido& pedido) {
    std::vector<ComandoDeEnvio::Fila> filas;
    for (const Oferta& oferta : pedido.marcadas) {
        filas.push_back({filaDeLaOferta(oferta), nombreDeLaOferta(oferta)});
    }
    comando.enviaPorFilas(std::move(filas));
    bool todasEnviadas = true;
    for (const Oferta& oferta : pedido.marcadas) {
        if (const Veredicto rechazo = RevisarOferta(pedido, oferta)) {
            tell(rechazo->mensaje);
            todasEnviadas = false;
            continue;
        }
        const RegistroOrden orden = Contraorden(pedido, oferta);
        const QString accion = TextoDeContraorden(pedido, orden);
        const QString referencia = ReferenciaDeOrden(orden);
        Anotacion anotacion = AnotacionDeOrden(orden, accion, referencia, filaDeLaOferta(oferta));
        anotacion.titulo = nombreDeLaOferta(oferta);
        const std::optional<Respuesta> respuesta = enDuda_.enviar(
            [&] {
                const int codigo = EnviarOrden(ctx, orden);
                // Its mark goes once it has left, so that the list read again under its box shows no tick on it.
                desmarcar(oferta);
                return codigo;
            },
            anotacion);
        if (!respuesta) {
            return;
        }
        Actualizar();
    }
    if (todasEnviadas) {
        unload();
    }
}

QString FrmZanto120000::filaDeLaOferta(const Oferta& oferta) {
    return plainNumber(oferta.NUMORD.value()) + " del " + formatDate(oferta.FECORD);
}

QString FrmZanto120000::nombreDeLaOferta(const Oferta& oferta) {
    return "Oferta No " + filaDeLaOferta(oferta);
}

std::optional<db::Row> FrmZanto120000::filaDe(const Oferta& oferta) const {
    for (const db::Row& fila : GEXConsulta.recordset()) {
        if (fila["ttr_numord"].number() == oferta.NUMORD && fila["ttr_fecord"].date() == oferta.FECORD) {
            return fila;
        }
    }
    return std::nullopt;
}

void FrmZanto120000::desmarcar(const Oferta& oferta) {
    if (const std::optional<db::Row> fila = filaDe(oferta)) {
        GEXConsulta.setValue(*fila, kMarca, 0);
    }
}

} // namespace kob
