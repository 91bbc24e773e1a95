// Marks, partitions, initial positions and bids: from the user's key to the record.

#include "auctions/consultas.h"
#include "auctions/lista.h"
#include "auctions/reglas.h"
#include "auctions/ventana_de_subastas.h"
#include "core/envio.h"

namespace kob {

using namespace subastas;

Caso FrmZanto230000::caso() {
    Caso caso{ctx, conexion, subasta_, std::nullopt, KOB_PUJA, MONPAR.value(), POSAPE.value(), POSPUJ.value()};
    // Not the list's current row, which may be another auction's.
    for (const db::Row& fila : GEXConsulta.recordset()) {
        if (fila["ttr_numsub"] == subasta_.NUMSUB && fila["ttr_fecsub"].date() == subasta_.FECSUB) {
            caso.fila = fila;
        }
    }
    return caso;
}

bool FrmZanto230000::antesDeMarcar(const QString& columna) {
    const ComandoDeEnvio comando(ctx);
    LimpiarMensaje();
    const db::Row fila = GEXConsulta.currentRow().value();
    const Caso marca{ctx, conexion, Subasta::deLaLista(fila, ctx.mercado.esReportos()), fila};
    const QString rechazo = columna == kPartir ? RechazoDeMarcaParaPartir(marca) : RechazoDeMarcaParaPujar(marca);
    if (!rechazo.isEmpty()) {
        logPuja(rechazo);
        return false;
    }
    // Asked before the tick, so that a mark held back leaves the box as it was.
    return enDuda_.permite(MensajeDeMarca(ctx, marca.subasta, columna == kPartir).anotacion());
}

void FrmZanto230000::marcar(const QString& columna) {
    const ComandoDeEnvio comando(ctx);
    const Subasta marcada = Subasta::deLaLista(GEXConsulta.currentRow().value(), ctx.mercado.esReportos());
    enviar(MensajeDeMarca(ctx, marcada, columna == kPartir));
}

/// Shows the reason, if there is one, and empties the field. True when there was one.
bool FrmZanto230000::rechazar(ui::NumberField& campo, const QString& motivo) {
    if (!motivo.isEmpty()) {
        campo.clear();
        logPuja(motivo);
    }
    return !motivo.isEmpty();
}

bool FrmZanto230000::MONPAR_Validate() {
    LimpiarMensaje();
    if (MONPAR.value() > 0) {
        return !rechazar(MONPAR, RechazoDeParticion(caso()));
    }
    MONPAR.clear();
    return KOB_PUJA != Fase::ParticionDeQuienMarco;
}

bool FrmZanto230000::POSAPE_Validate() {
    LimpiarMensaje();
    if (POSAPE.value() > 0) {
        return !rechazar(POSAPE, RechazoDePosicion(caso()));
    }
    POSAPE.clear();
    return KOB_PUJA == Fase::Particiones;
}

void FrmZanto230000::ingresarPostura() {
    const ComandoDeEnvio comando(ctx);
    LimpiarMensaje();
    const RechazoDeIngreso rechazo = RechazoDePostura(caso());
    if (rechazo.texto.isEmpty()) {
        proponer(
            MovimientoDePosicion(subasta_, POSAPE.value().value()), [this] { EnviarParticion(); },
            [this] {
                MONPAR.clear();
                POSAPE.clear();
            });
        return;
    }
    if (rechazo.efecto == RechazoDeIngreso::VaciarParticion) {
        MONPAR.clear();
    } else {
        (rechazo.efecto == RechazoDeIngreso::EnfocarParticion ? MONPAR : POSAPE).focus();
    }
    logPuja(rechazo.texto);
}

bool FrmZanto230000::teclaDePuja(const ui::Key& tecla) {
    if (tecla == Qt::Key_Return) {
        POSPUJ_Validate();
    } else if (tecla.keypad && tecla == Qt::Key_Plus) {
        pujarUnPaso();
    } else {
        return false;
    }
    POSPUJ.focus(); // Selects the bid, so that the next one replaces it.
    return true;
}

/// Reads nothing of the database before the bid, whose own command sends it.
void FrmZanto230000::pujarUnPaso() {
    if (const QString falta = faltaLaUltimaPosicion(caso()); !falta.isEmpty()) {
        logPuja(falta);
        return;
    }
    const int puntos = PuntosTrasUnPaso(subasta_, ctx.parametros.gParIP);
    if (puntos < 0 || puntos > 99) {
        logPuja("Puja fuera del rángo válido de valores");
        return;
    }
    const Number antes = POSPUJ.value();
    const bool entregada = pujaEntregada_;
    POSPUJ.setValue(puntos);
    pujaEntregada_ = false;
    retenido_ = false;
    POSPUJ_Validate();
    if (std::exchange(retenido_, false)) {
        POSPUJ.setValue(antes);
        pujaEntregada_ = entregada;
    }
}

bool FrmZanto230000::POSPUJ_Validate() {
    const ComandoDeEnvio comando(ctx);
    LimpiarMensaje();
    if (rechazar(POSPUJ, RechazoDePuja(caso()))) {
        return false;
    }
    proponer(
        MovimientoDePuja(subasta_, static_cast<int>(POSPUJ.value().value())), [this] { EnviarPuja(); },
        [this] { POSPUJ.clear(); });
    return true;
}

/// Sends a small move at once, and asks about a large one.
void FrmZanto230000::proponer(const Movimiento& movimiento, const ui::Handler& enviar, const ui::Handler& descartar) {
    if (std::abs(movimiento.diferencia) < ctx.parametros.gParMP / 100.0) {
        enviar();
        return;
    }
    const bool baja = movimiento.diferencia < 0;
    ctx.mercado.gConfirmacionPendiente = true;
    const bool acepta =
        ask(QString(subasta_.reportos ? "El Rendimiento " : "El precio ") + (baja ? "disminuirá" : "aumentará") +
                " en una unidad o más.\r\n¿Desea ingresar su postura?",
            QString("KOB - PUJA HACIA ") + (baja ? "ABAJO" : "ARRIBA"));
    if (std::exchange(ctx.mercado.gConfirmacionPendiente, false)) {
        acepta ? enviar() : descartar();
        anotar((acepta ? "Aceptó " : "Rechazó ") + movimiento.descripcion);
    }
}

void FrmZanto230000::EnviarParticion() {
    enviar(MensajeDeParticion(ctx, subasta_, MONPAR.value(), POSAPE.value().value()));
}

void FrmZanto230000::EnviarPuja() {
    pujaEntregada_ = enviar(MensajeDePuja(ctx, subasta_, static_cast<int>(POSPUJ.value().value())));
}

/// The rows of the records' auctions are read again first, since their ticks show whether a mark was stored, and so
/// is the auction in process, since its last bid shows whether a partition, a position or a bid was. The list is not
/// filled again, since that would drop the mark being asked about. What was asked under one phase is never sent under
/// the next, so a new phase closes the question as "No".
bool FrmZanto230000::preguntarSinConfirmacion(const std::vector<RegistroEnDuda>& enDuda, const Anotacion& saliente) {
    QStringList filas;
    for (const RegistroEnDuda& registro : enDuda) {
        filas << registro.fila;
    }
    attempt([&] { releerSubastas(filas); });
    bool enProceso = false;
    // Should the auction not be read, the question gives no last bid rather than a stale one.
    const QString pregunta =
        attempt([&] { enProceso = leerSubasta(); })
            ? PreguntaSinConfirmacionDeSubastas(enDuda, saliente, enProceso ? std::optional(subasta_) : std::nullopt)
            : PreguntaSinConfirmacion(enDuda, saliente);
    ctx.mercado.gConfirmacionPendiente = true;
    const bool acepta = ask(pregunta, kTituloSinConfirmacion);
    const bool vigente = std::exchange(ctx.mercado.gConfirmacionPendiente, false);
    retenido_ = vigente && !acepta;
    return vigente && acepta;
}

bool FrmZanto230000::enviar(const Mensaje& mensaje) {
    retenido_ = false;
    const std::optional<Respuesta> respuesta =
        enDuda_.enviar([&] { return EnviarSubasta(ctx, mensaje.registro); }, mensaje.anotacion());
    if (!respuesta) {
        return false;
    }
    if (respuesta->codigo == kSinConfirmacion) {
        // The box says where to look, and the list must show it as stored by then, not as clicked.
        attempt([&] { releerSubastas({mensaje.fila}); });
    }
    if (respuesta->rechazo) {
        logResultado(*respuesta->rechazo);
    }
    return true;
}

void FrmZanto230000::releerSubastas(const QStringList& filas) {
    std::vector<db::Row> listadas;
    for (const db::Row& listada : GEXConsulta.recordset()) {
        if (filas.contains(FilaDeSubasta(Subasta::deLaLista(listada, ctx.mercado.esReportos())))) {
            listadas.push_back(listada);
        }
    }
    for (const db::Row& listada : listadas) {
        if (const std::optional<db::Row> guardada = SelectSubastaListada(ctx, conexion, listada)) {
            for (const QString& clave : GEXConsulta.recordset().keys()) {
                GEXConsulta.setValue(listada, clave, (*guardada)[clave]);
            }
        }
    }
}

} // namespace kob
