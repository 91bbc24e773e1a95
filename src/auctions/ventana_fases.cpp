// The auction in process, its phases, and the notifications that change them.

#include <cmath>

#include "auctions/consultas.h"
#include "auctions/ventana_de_subastas.h"

namespace kob {

using subastas::Fase;

namespace {

// The names without a value count on from 27, so the discards are 28 and 29 and the phases run
// from 30 to 34.
enum TipoAvisoSubasta { kListaCambiada = 27, kPosturaDescartada, kPujaDescartada, kPrimeraFase, kUltimaFase = 34 };

// Empty unless the state is 2 or 6 and PHACIA is 1 or 0, so the direction box stays blank in other
// states.
QString sentidoDe(const subastas::Subasta& subasta) {
    const bool enPujas = subasta.ESTADO == 2 || subasta.ESTADO == 6;
    return enPujas && subasta.PHACIA == 1 ? "ARRIBA" : enPujas && subasta.PHACIA == 0 ? "ABAJO" : "";
}

} // namespace

/// False when another program holds the port.
bool FrmZanto230000::escuchar() {
    const int puerto = ctx.mercado.esReportos() ? ctx.config.gPuerto2 : ctx.config.gPuerto0;
    try {
        socketpuja.bind(ctx.config.gIpLocal, puerto, ctx.config.gIpServidor);
        return true;
    } catch (Error& error) {
        error.origin = caption();
        WriteLogError(ctx, error);
        // Just a port in use counts as a failure. Another bind error is logged and still answers
        // true.
        return error.number != Error::kAddressInUse;
    }
}

void FrmZanto230000::recibir(const QString& datagrama) {
    // The whole datagram must read as a number before its first two characters are taken as the
    // type. "2915" gives type 29, and mid(2) below leaves "15" as the auction.
    const Number tipo = parseNumber(datagrama).isNull() ? Number() : parseNumber(datagrama.left(2));
    if (tipo == kListaCambiada) {
        ReiniciarFase();
        FillGrid();
    } else if (tipo == kPosturaDescartada || tipo == kPujaDescartada) {
        anotarDescarte(tipo == kPujaDescartada ? "Puja de la subasta No " : "Particion - Posicion de la subasta No ",
                       datagrama.mid(2));
    } else if (tipo >= kPrimeraFase && tipo <= kUltimaFase) {
        // The reset comes before the read, so that with no auction in process, or for a user who
        // is not a house operator, the phase stays Ninguna and the fields stay closed.
        ReiniciarFase();
        if (leerSubasta() && ctx.usuario.esOperadorDeCasa()) {
            // Type 30 becomes the Fase of value 0 and 34 that of value 4. The phase comes from the
            // notification itself, while ActualizarPuja works it out from the auction read.
            abrirFase(static_cast<Fase>(static_cast<int>(tipo.value()) - kPrimeraFase));
        }
    }
}

void FrmZanto230000::anotarDescarte(const QString& que, const QString& numero) {
    LimpiarMensaje();
    const Number subasta = parseNumber(numero);
    const QString texto = que + (subasta.isNull() ? "" : ' ' + plainNumber(std::nearbyint(subasta.value()))) +
                          " descartada por el servidor";
    WriteLogEvento(ctx, 1450, caption(), texto);
    logPuja(texto);
}

/// What was asked under one phase is never sent under the next.
void FrmZanto230000::ReiniciarFase() {
    // The flag goes down before the question is dismissed. proponer and preguntarSinConfirmacion
    // look at it once ask returns, and finding it false they send nothing.
    if (std::exchange(ctx.mercado.gConfirmacionPendiente, false)) {
        dismissQuestions();
    }
    LimpiarSubasta();
}

void FrmZanto230000::LimpiarSubasta() {
    LimpiarMensaje();
    // The members not named here go back to their defaults, and the kind of market is kept.
    subasta_ = {.reportos = ctx.mercado.esReportos()};
    KOB_PUJA = Fase::Ninguna;
    FrameSubasta.limpiar();
    PHACI2.setText({});
    for (ui::NumberField* campo : {&MONPAR, &POSAPE, &POSPUJ}) {
        campo->clear();
        abrirCampo(*campo, false);
    }
}

/// False when no auction is in process.
bool FrmZanto230000::leerSubasta() {
    const std::optional<subastas::Subasta> leida = subastas::SelectEstadoSubasta(ctx, conexion);
    // Without an auction, subasta_ and its frame keep what they had, so a caller that wants them
    // blank calls ReiniciarFase first.
    if (leida) {
        subasta_ = *leida;
        FrameSubasta.mostrar(subasta_);
        PHACI2.setText(sentidoDe(subasta_));
    }
    return leida.has_value();
}

void FrmZanto230000::ActualizarPuja() {
    FillGrid();
    attempt([this] {
        ReiniciarFase();
        if (leerSubasta() && ctx.usuario.esOperadorDeCasa()) {
            abrirFase(FaseDe(subasta_, ctx.usuario, [this] { return ExisteParticion(ctx, conexion, subasta_); }));
        }
    });
}

void FrmZanto230000::abrirFase(Fase fase) {
    KOB_PUJA = fase;
    // The minimum values are looked up in the Particiones phase alone, since the && stops before
    // the call in the others.
    const bool enMinimos =
        fase == Fase::Particiones && subastas::EnValoresMinimos(ctx, subasta_.MONNUE, subasta_.MONMIN);
    abrirCampo(MONPAR, fase == Fase::ParticionDeQuienMarco || (fase == Fase::Particiones && !enMinimos));
    // The position stays open at minimum values, where just the partition is closed.
    abrirCampo(POSAPE, fase != Fase::Ninguna && fase != Fase::Pujas);
    abrirCampo(POSPUJ, fase == Fase::Pujas);
    enfocarPrimerCampo();
    if (enMinimos) {
        logPuja("Partición no permitida por estar en valores mínimos");
    }
}

void FrmZanto230000::abrirCampo(ui::NumberField& campo, bool abierto) const {
    campo.setBackColor(abierto ? ctx.colores.gColorB8 : ctx.colores.gColorB7);
    campo.setEnabled(abierto);
}

void FrmZanto230000::enfocarPrimerCampo() {
    // The order of this list decides the focus: in Particiones at minimum values MONPAR is
    // disabled, so POSAPE gets it.
    for (ui::NumberField* campo : {&MONPAR, &POSAPE, &POSPUJ}) {
        if (ctx.mercado.gSubastaActiva && campo->enabled()) {
            campo->focus();
            return;
        }
    }
}

} // namespace kob
