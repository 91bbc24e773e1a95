#pragma once

#include "entry_secondary/ventana_secundaria.h"
#include "support/terminal.h"

namespace kob::test {

inline const QString kHoy = "05/03/2025";
inline const QString kSinEscribir = "<zero>";

/// The fields, with some changed or taken out.
inline Fields con(Fields campos, const Fields& cambios) {
    for (const auto& [nombre, valor] : cambios) {
        campos[nombre] = valor;
    }
    std::erase_if(campos, [](const auto& campo) { return campo.second == kSinEscribir; });
    return campos;
}

/// The record of `vender` with its usual arguments.
inline const Fields kVenta = {{"CODUSU", "OPER12"}, {"CODOPE", "2"},      {"TIPORD", "V"},     {"CODMER", "s"},
                              {"MODNEG", "N"},      {"CODTIT", "BONO"},   {"CSERIE", "---"},   {"CODEMI", "1"},
                              {"TIPTIT", "PC"},     {"PLAORD", "2"},      {"VALNOM", "25000"}, {"PRECIO", "99.5"},
                              {"FECVEN", kHoy},     {"CODMIE", "OPER12"}, {"CODACB", "121"},   {"CODCCM", "12"},
                              {"CODSEC", "30"},     {"CTACLI", "12"},     {"CTACOD", "1001"},  {"CTATCU", "03"},
                              {"COMCCB", ".5"},     {"CODCLI", "120001"}, {"OP_INT", "0"},     {"TN_ORD", ""},
                              {"T_INDV", "0"},      {"REPSEC", "N"}};
inline const Fields kCompra = con(kVenta, {{"TIPORD", "C"}, {"COMCCB", ".25"}, {"OP_INT", kSinEscribir}});

class Secundario : public TerminalTest {
protected:
    void abrir(const QString& modo, const QString& origen, const OfertaEntregada& oferta = {}) {
        ctx.apertura = {modo, origen};
        ctx.oferta = oferta;
        openModal<FrmZANTO110200>();
    }
    void nueva() { abrir("I", "1010002"); }
    bool abierta() const { return isLoaded(ventanas::FrmZANTO110200); }

    /// A resting order, as the administration windows hand it over.
    OfertaEntregada orden(int numero) {
        const db::Row fila = exchange.query({"select * from ttr_ordenes where ttr_numord=?", numero}).first();
        const auto texto = [&](const char* columna) { return fila[QString("ttr_") + columna].text(); };
        const auto cifra = [&](const char* columna) { return texto(columna).toDouble(); };
        return {.gTipOrd = texto("tipord"),
                .gCodMer = texto("codmer"),
                .gModNeg = texto("modneg"),
                .gValorx = texto("valorx"),
                .gNumOrd = numero,
                .gFecOrd = kHoy,
                .gFecVen = texto("fecven"),
                .gPlaOrd = int(cifra("plaord")),
                .gValNom = cifra("valnop"),
                .gPrecio = cifra("precio"),
                .gOpEsp = int(cifra("op_esp")),
                .gOpInt = int(cifra("op_int")),
                .gNumRef = texto("numref"),
                .gTnOrd = int(cifra("tn_ord")),
                .gTIndv = int(cifra("t_indv")),
                .gNoMul = int(cifra("no_mul")),
                .gTitRef = texto("titref"),
                .gFVent = texto("f_vent"),
                .gPeriod = texto("period"),
                .gTasVig = cifra("tasvig"),
                .gEsCDN = texto("valorx") == "CDN---" ? "S" : "",
                .gNumOpeReporto = texto("siesrs") == "S" ? texto("titref") : "",
                .gCodMie = texto("codmie"),
                .gCodCcm = texto("codccm"),
                .gCodAcb = texto("codacb"),
                .gCodCcp = texto("codccp"),
                .gCodCli = texto("codclc"),
                .gCodSec = texto("codclb"),
                .gCtaCli = texto("ctacli"),
                .gCtaCod = qint64(cifra("ctacod")),
                .gCtaTcu = texto("ctatcu"),
                .gComCcb = cifra("comccb")};
    }

    void vender(const QString& emision = "bono", const QString& cliente = "120001") {
        fill({{"VALORX", emision}, {"PLAORD", "2"}, {"PRECIO", "99.5"}, {"VALNOM", "25000"}, {"CODCLI", cliente}});
    }
    /// Presses F10, expects the order to be accepted, and gives its record.
    Fields aceptar() {
        const std::size_t antes = exchange.orders().size();
        press(Qt::Key_F10);
        EXPECT_FALSE(boxes.any()) << boxes.take().text.toStdString();
        EXPECT_FALSE(abierta());
        EXPECT_EQ(exchange.orders().size(), antes + 1);
        return exchange.lastOrder().fields();
    }
    /// Types into a field, leaves it, expects to be held there, and gives the reason.
    QString rechazo(const QString& campo, const QString& valor) {
        fill({{campo, valor}});
        const QString motivo = boxes.take().text;
        EXPECT_EQ(focused(), campo) << motivo.toStdString();
        return motivo;
    }

    QString clase() const { return QString(window().caption()).remove("KOB - MSecundario - "); }
    QString accion() { return exchange.lastLogRow().text; }
    QString textos(const QStringList& controles) const {
        QStringList valores;
        for (const QString& nombre : controles) {
            valores += text(nombre);
        }
        return valores.join('|');
    }
    /// The fields that the user can reach.
    QString abiertos() const {
        QStringList nombres;
        for (const ui::Control* control : window().controls()) {
            if (dynamic_cast<const ui::Field*>(control) && control->canTakeFocus()) {
                nombres += control->name();
            }
        }
        return nombres.join(' ');
    }
    bool marcada(const QString& casilla) const { return control<ui::CheckBox>(casilla).checked(); }
    void mirar(const QString& nombre) const {
        EXPECT_THAT(layoutFaults(), testing::IsEmpty()) << nombre.toStdString();
        screenshot("secundario_" + nombre);
    }
};

} // namespace kob::test
