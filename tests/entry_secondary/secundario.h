/*
 * Drives the secondary-market order window from tests: a fixture opens it in a given mode with a
 * handed-over offer, types a standard sale and reads the kind of order from the caption. A test
 * runs `abrir` or `nueva`, then `vender`, and compares what leaves the window with one of the
 * expected records kept here. `orden` turns a stored order into the offer that `abrir` passes on,
 * and a test may alter it in between.
 */
#pragma once

#include "entry_secondary/ventana_secundaria.h"
#include "support/entry.h"

namespace kob::test {

/// The record of `vender` with its usual arguments.
inline const Fields kVenta = {{"CODUSU", "OPER12"}, {"CODOPE", "2"},      {"TIPORD", "V"},     {"CODMER", "s"},
                              {"MODNEG", "N"},      {"CODTIT", "BONO"},   {"CSERIE", "---"},   {"CODEMI", "1"},
                              {"TIPTIT", "PC"},     {"PLAORD", "2"},      {"VALNOM", "25000"}, {"PRECIO", "99.5"},
                              {"FECVEN", kHoy},     {"CODMIE", "OPER12"}, {"CODACB", "121"},   {"CODCCM", "12"},
                              {"CODSEC", "30"},     {"CTACLI", "12"},     {"CTACOD", "1001"},  {"CTATCU", "03"},
                              {"COMCCB", ".5"},     {"CODCLI", "120001"}, {"OP_INT", "0"},     {"TN_ORD", ""},
                              {"T_INDV", "0"},      {"REPSEC", "N"}};
inline const Fields kCompra = con(kVenta, {{"TIPORD", "C"}, {"COMCCB", ".25"}, {"OP_INT", kSinEscribir}});

class Secundario : public EntryTest {
protected:
    explicit Secundario(const std::vector<Setting>& settings = {})
        : EntryTest(ventanas::FrmZANTO110200, "secundario_", settings) {}

    // The context is written before the window opens, and both parts are replaced whole: leaving
    // out `oferta` hands over a default one, not what an earlier call left in `ctx`.
    void abrir(const QString& modo, const QString& origen, const OfertaEntregada& oferta = {}) {
        ctx.apertura = {modo, origen};
        ctx.oferta = oferta;
        openModal<FrmZANTO110200>();
    }
    void nueva() { abrir("I", "1010002"); }

    /// A resting order, as the administration windows hand it over.
    OfertaEntregada orden(int numero) {
        const db::Row fila = exchange.query({"select * from ttr_ordenes where ttr_numord=?", numero}).first();
        const auto texto = [&](const char* columna) { return fila[QString("ttr_") + columna].text(); };
        const auto cifra = [&](const char* columna) { return texto(columna).toDouble(); };
        // Several members take a column of another name, such as `gValNom` from `ttr_valnop` and
        // `gCodSec` from `ttr_codclb`. `gFecOrd` is today whatever the row says, and
        // `gNumOpeReporto` stays empty unless `ttr_siesrs` is S.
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

    // CODSEC and the account are not typed: the 30, 12, 1001 and 03 of `kVenta` have to come from
    // the window once it knows the client.
    void vender(const QString& emision = "bono", const QString& cliente = "120001") {
        fill({{"VALORX", emision}, {"PLAORD", "2"}, {"PRECIO", "99.5"}, {"VALNOM", "25000"}, {"CODCLI", cliente}});
    }
    QString clase() const { return QString(window().caption()).remove("KOB - MSecundario - "); }
};

} // namespace kob::test
