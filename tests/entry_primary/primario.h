#pragma once

#include "entry_primary/ventana_primaria.h"
#include "support/entry.h"

namespace kob::test {

inline const QStringList kTerminos = {"VALORX", "PLAORD", "PRECIO", "VALNOM", "FECVEN"};
inline const QStringList kVendedor = {"CODCLI", "CODSEC", "CTACLI", "CTACOD", "CTATCU"};
inline const QStringList kComprador = {"CODCLC", "CODSE1", "CTACLC", "CTACOC", "CTATCC"};

/// The last day on which a T+2 order settles before the practice issues mature.
inline const QString kVigencia = "25/02/2028";

class Primario : public EntryTest {
protected:
    Primario() : EntryTest(ventanas::FrmZANTO110100, "primario_") {}

    void abrir(const QString& modo, const QString& origen, const OfertaEntregada& oferta = {}) {
        ctx.apertura = {modo, origen};
        ctx.oferta = oferta;
        openModal<FrmZANTO110100>();
    }
    void nueva() { abrir("I", "1010002"); }
    /// House 16's normal sale that rests on the board.
    static OfertaEntregada puerto() {
        return {.gCodMer = "p",
                .gModNeg = "N",
                .gValorx = "PUERTOA",
                .gNumOrd = 12,
                .gFecOrd = kHoy,
                .gFecVen = kHoy,
                .gPlaOrd = 2,
                .gValNom = 500000,
                .gPrecio = 100,
                .gCodMie = "OPER16",
                .gCodCcm = "16",
                .gCodAcb = "161",
                .gCodCli = "160006",
                .gCodSec = "31",
                .gCtaCli = "16",
                .gCtaCod = 3101,
                .gCtaTcu = "03"};
    }
    void cambiar(const QString& emision, const QString& cambio) {
        exchange.execute({"update ttr_emisiones set " + cambio + " where ttr_valorx = ?", emision});
    }
    /// Has the issue amortise before T+2.
    void amortizar(const QString& codigo, const QString& serie) {
        cambiar(codigo + serie, "ttr_peramo = 1, ttr_mulamo = 2500, ttr_minamo = 7500");
        exchange.execute({"insert into ttr_amortiza values (?, ?, ?)", codigo, serie, QDate(2025, 3, 6)});
    }
    /// Presses F10, expects a refusal, and gives it with the field that then has the focus.
    QString rechazoAlAceptar() {
        press(Qt::Key_F10);
        const QString motivo = boxes.take().text;
        return motivo + '|' + focused();
    }
};

} // namespace kob::test
