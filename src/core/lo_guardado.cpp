/*
 * Builds the Spanish sentence that tells the user where to look to see whether a record was
 * stored. An order's sentence depends on the modality written in the record, and a mark's or a
 * bid's on the auction number. When only the sending window and its description are known,
 * MuestraDeLaVentana reads the number back out of the text and hands it to the same helpers, so
 * both routes give the same wording.
 */
#include "core/lo_guardado.h"

#include <QRegularExpression>

#include "core/ventanas.h"

namespace kob {

// The result points to a constant with static lifetime, so the caller neither frees nor copies it.
// A blank modality falls to the general answer.
const char* MuestraDeLaOrden(const RegistroOrden& orden) {
    constexpr char kPreciosConvenidos[] = "P";
    return orden[CamposDeOrden::MODNEG] == kPreciosConvenidos ? kMuestranLosPreciosConvenidos
                                                              : kMuestranLaPizarraOLaAdministracion;
}

QString MuestraDeLaMarca(const QString& subasta, bool paraPartir) {
    return QString("La columna ") + (paraPartir ? "Partir" : "Pujar") + " de la subasta No " + subasta +
           " en la lista muestra si lo fue.";
}

QString MuestraDeLaUltimaPuja(const QString& subasta) {
    return "La Ultima Puja de la subasta No " + subasta + " muestra si lo fue.";
}

// An empty result means that the auction window's text named no auction; it does not fall back to
// the general answer.
QString MuestraDeLaVentana(const QString& ventana, const QString& accion) {
    if (ventana == ventanas::FrmZanto230000) {
        // "Selección de subasta ... No 4 para partir ...", or "Envío de ... de la subasta No 3 ...".
        static const QRegularExpression marca(" No (\\d+) para (partir|pujar) ");
        static const QRegularExpression puja(" subasta No (\\d+) ");
        // Tried before the bid's pattern, because a text with " subasta No 4 para partir " fits
        // both and would be answered as a last bid. Here it captures "4" and "partir", which gives
        // the Partir column of auction 4.
        if (const QRegularExpressionMatch marcada = marca.match(accion); marcada.hasMatch()) {
            return MuestraDeLaMarca(marcada.captured(1), marcada.captured(2) == "partir");
        }
        const QRegularExpressionMatch pujada = puja.match(accion);
        return pujada.hasMatch() ? MuestraDeLaUltimaPuja(pujada.captured(1)) : QString();
    }
    if (ventana == ventanas::FrmZanto520000) {
        return kMuestranLasOfertasPrevias;
    }
    // Any window not named above, even an unknown one, gets the general answer.
    return ventana == ventanas::FrmZanto270000 ? kMuestranLosPreciosConvenidos : kMuestranLaPizarraOLaAdministracion;
}

} // namespace kob
