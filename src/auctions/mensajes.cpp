/*
 * Turns a mark, a partition or initial position, or a bid into the record for the dealing server,
 * the sentence for the log and the hint that later shows whether it was stored. Each message
 * starts from a common heading, which sets the operation code, the auction's key and the user, and
 * then adds its own fields. The movements word the same changes of position for the confirmation
 * question, using the same helpers, so log and question agree. Null numbers are written as 0. When
 * earlier records are in doubt, their hints are brought up to date before the question is
 * composed.
 */
#include "auctions/mensajes.h"

#include "core/envio.h"

namespace kob::subastas {
namespace {

using Campo = RegistroSubasta;

// Fills what the three messages have in common; the code tells them apart: "20" for a mark, "21"
// for a partition or initial position, "22" for a bid.
RegistroSubasta encabezado(const Contexto& ctx, const Subasta& subasta, const char* codigo) {
    RegistroSubasta registro;
    registro.texto(Campo::CODUSU, ctx.usuario.gUsuario);
    registro.texto(Campo::CODOPE, codigo);
    registro.numero(Campo::NUMSUB, subasta.NUMSUB);
    registro.fecha(Campo::FECSUB, subasta.FECSUB);
    // A repo takes its market letter from the session, "r" in the first and "R" in the second, and
    // its modality is sent as "N" whatever the auction holds.
    registro.texto(Campo::CODMER, !subasta.reportos ? subasta.CODMER : ctx.mercado.gNumSesion > 1 ? "R" : "r");
    registro.texto(Campo::MODNEG, subasta.reportos ? "N" : subasta.MODNEG);
    registro.texto(Campo::CODMIE, ctx.usuario.gUsuario);
    registro.texto(Campo::CODACB, ctx.usuario.gAgente);
    registro.texto(Campo::CODCAS, ctx.usuario.gCasa);
    return registro;
}

QString entero(const Number& numero) {
    return recordNumber(numero.valueOr(0));
}

QString deQueMercado(const Subasta& subasta) {
    return subasta.reportos ? " de reporto"
                            : " de " + NombreDeMercado(subasta.CODMER) + NombreDeModalidad(subasta.MODNEG);
}

// The number is a parameter because callers differ: a new partition passes the next one and a bid
// the current one. With PARTIR at 1, number 3 and auction 15 it gives " partición No 3 de la
// subasta No 15".
QString ronda(const Subasta& subasta, const Number& numero) {
    return (subasta.PARTIR == 1 ? " partición No " : " posición No ") + entero(numero) + " de la subasta No " +
           entero(subasta.NUMSUB);
}

QString emisionYPlazo(const Subasta& subasta) {
    return " Emision:" + subasta.VALORX + " Plazo:" + formatNumber(subasta.PLAORD, "##0");
}

QString rotuloDePosicion(const Subasta& subasta) {
    return subasta.reportos ? " Rendimiento" : " Precio";
}

QString puntos(const Subasta& subasta, double diferencia, const QString& magnitud) {
    return (diferencia < 0 ? "disminuir " : "aumentar ") + magnitud +
           (subasta.reportos ? " puntos el rendimiento para la" : " puntos el precio para la");
}

// A null counter counts as 0, so the first partition or bid gets number 1.
double siguiente(const Number& contador) {
    return contador.valueOr(0) + 1;
}

} // namespace

// Marks for partition and for bidding share operation "20"; only TIPSEL, "1" or "2", separates
// them.
Mensaje MensajeDeMarca(const Contexto& ctx, const Subasta& subasta, bool paraPartir) {
    RegistroSubasta registro = encabezado(ctx, subasta, "20");
    registro.texto(Campo::TIPSEL, paraPartir ? "1" : "2");

    QString accion =
        subasta.reportos ? "Selección de subasta de reporto" : "Selección de subasta " + deQueMercado(subasta);
    accion += " No " + entero(subasta.NUMSUB) + (paraPartir ? " para partir Emision:" : " para pujar Emision:") +
              subasta.VALORX;
    if (subasta.reportos) {
        accion += " T + :" + entero(subasta.PLALIQ);
    }
    accion += " Plazo:" + entero(subasta.PLAORD) + rotuloDePosicion(subasta) + ':' + subasta.posicion(subasta.RENPRE);
    accion += subasta.esDeAcciones() ? " Acciones:" + formatNumber(subasta.VALNOM, "###########0")
                                     : " Monto:" + formatNumber(subasta.VALNOM, "###########0.00");
    return {registro, accion, FilaDeSubasta(subasta), MuestraDeLaMarca(entero(subasta.NUMSUB), paraPartir)};
}

// Also serves an initial position without a partition: a null MONPAR is sent as 0 and the log
// leaves the partition out. The record and the log both take the number after NUMPAR, so 2 entered
// so far makes this one 3.
Mensaje MensajeDeParticion(const Contexto& ctx, const Subasta& subasta, const Number& MONPAR, double POSAPE) {
    RegistroSubasta registro = encabezado(ctx, subasta, "21");
    registro.numero(Campo::MONPAR, MONPAR.valueOr(0));
    registro.numero(Campo::POSICI, POSAPE);
    registro.numero(Campo::NUMPAR, siguiente(subasta.NUMPAR));
    return {registro,
            "Envío de " + ronda(subasta, siguiente(subasta.NUMPAR)) + deQueMercado(subasta) + emisionYPlazo(subasta) +
                " Posicion Inicial:" + formatNumber(POSAPE, "##0.00") +
                (MONPAR > 0 ? " Partición:" + subasta.monto(MONPAR) : ""),
            FilaDeSubasta(subasta), MuestraDeLaUltimaPuja(entero(subasta.NUMSUB))};
}

// What is sent is the resulting position, not the points that the user typed; those appear only in
// the log. The bid belongs to the current partition, so NUMPAR goes unchanged while NUMPUJ moves
// on by one.
Mensaje MensajeDePuja(const Contexto& ctx, const Subasta& subasta, int POSPUJ) {
    const double POSNUE = NuevaPosicion(subasta, POSPUJ);
    RegistroSubasta registro = encabezado(ctx, subasta, "22");
    registro.numero(Campo::POSICI, POSNUE);
    registro.numero(Campo::NUMPAR, subasta.NUMPAR.valueOr(0));
    registro.numero(Campo::NUMPUJ, siguiente(subasta.NUMPUJ));
    // The bid's number is read back from the record, so the log shows it just as it is sent.
    return {registro,
            "Envío de puja No " + registro[Campo::NUMPUJ] + ronda(subasta, subasta.NUMPAR) + deQueMercado(subasta) +
                emisionYPlazo(subasta) + " Puja Ingresada:" + entero(POSPUJ) + rotuloDePosicion(subasta) + ':' +
                subasta.posicion(POSNUE),
            FilaDeSubasta(subasta), MuestraDeLaUltimaPuja(entero(subasta.NUMSUB))};
}

// The difference keeps its sign, negative when the typed position is below the original; the text
// uses the sign for "disminuir" or "aumentar" and shows the size without it. From 10 to 9.5 is
// -0.5, worded as a decrease of 0.5.
Movimiento MovimientoDePosicion(const Subasta& subasta, double POSAPE) {
    const double diferencia = Diferencia(subasta.RENPRE, POSAPE);
    return {diferencia, puntos(subasta, diferencia, subasta.posicion(std::abs(diferencia))) +
                            ronda(subasta, siguiente(subasta.NUMPAR)) + deQueMercado(subasta) + emisionYPlazo(subasta) +
                            rotuloDePosicion(subasta) + " Original:" + subasta.posicion(subasta.RENPRE) +
                            " Posicion digitada:" + subasta.posicion(POSAPE)};
}

// Measured from the last position, not from the original one, and reached through the same
// NuevaPosicion as the message, so the user is asked about the position that will be sent.
Movimiento MovimientoDePuja(const Subasta& subasta, int POSPUJ) {
    const double POSNUE = NuevaPosicion(subasta, POSPUJ);
    const double diferencia = Diferencia(subasta.POSULT, POSNUE);
    return {diferencia, puntos(subasta, diferencia, formatNumber(std::abs(diferencia), "##0.00")) + " puja No " +
                            entero(siguiente(subasta.NUMPUJ)) + ronda(subasta, subasta.NUMPAR) +
                            emisionYPlazo(subasta) + " Ultima Posición:" + subasta.posicion(subasta.POSULT) +
                            " Nueva Posición:" + subasta.posicion(POSNUE)};
}

// The number must stay first and be followed by a blank: the question about records in doubt cuts
// it out at that point, and compares the whole text to recognise the auction.
QString FilaDeSubasta(const Subasta& subasta) {
    return entero(subasta.NUMSUB) + ' ' + formatDate(subasta.FECSUB);
}

// Takes the records by value because it rewrites their hints for this one question.
QString PreguntaSinConfirmacionDeSubastas(std::vector<RegistroEnDuda> enDuda, const Anotacion& saliente,
                                          const std::optional<Subasta>& enProceso) {
    for (RegistroEnDuda& registro : enDuda) {
        const QString numero = registro.fila.section(' ', 0, 0);
        // Only hints that point to the last bid go out of date as bidding continues; the others,
        // such as those of marks, stay as they were recorded.
        if (registro.muestra != MuestraDeLaUltimaPuja(numero)) {
            continue;
        }
        // Only the auction in process has a last bid; one that is closed no longer shows it.
        registro.muestra = enProceso && FilaDeSubasta(*enProceso) == registro.fila
                               ? "La Ultima Puja de la subasta No " + numero + ", ahora " +
                                     enProceso->posicion(enProceso->POSULT) + ", muestra si lo fue."
                               : "La Ultima Puja de la subasta No " + numero +
                                     " mostraba si lo fue; la subasta ya no está en proceso.";
    }
    return PreguntaSinConfirmacion(enDuda, saliente);
}

} // namespace kob::subastas
