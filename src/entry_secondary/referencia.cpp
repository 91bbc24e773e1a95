#include "entry_secondary/consultas.h"
#include "entry_secondary/ventana_secundaria.h"
#include "rules/consultas_de_parte.h"

namespace kob {

using namespace secundario;

namespace {

/// Why the holder of the CDN cannot sell it here. Empty when it can.
QString impedimentoDeCDN(const db::Row& titulo, const QString& cliente) {
    if (titulo["tmv_ctaman"] == "S") {
        return "la cuenta registrada es mancomunada";
    }
    if (titulo["tmv_ctamen"] == "S") {
        return "la cuenta registrada es de un menor de edad";
    }
    return cliente.isEmpty() ? "no se ha encontrado cuenta registrada en el KOB" : "";
}

} // namespace

bool FrmZANTO110200::NUMTIT_Validate() {
    const ui::Option& ventaReporto = OptCVC[kVentaReporto];
    if (oferta_.esModificacion() && oferta_.esDeReporto()) {
        return true; // The one order of today that names the operation is this one.
    }
    if (!NUMTIT.isEmpty() && (ventaReporto.selected() || seTitula(kCruceDeReporto))) {
        return validarReporto();
    }
    if (!NUMTIT.isEmpty() && !ventaReporto.font().underline) {
        return validarTitulo();
    }
    descartarReferencia();
    return true;
}

bool FrmZANTO110200::validarTitulo() {
    const QString TIPTAS = oferta_.emision.TIPTAS;
    if (!siCDN.checked() && (TIPTAS.isEmpty() || VALORX.isEmpty())) {
        tell(kFaltaInformacionDeEmision);
        return false;
    }
    const std::optional<db::Row> fila = SelectTituloDe(conexion, revision());
    if (!AprobarCampo(NUMTIT, RevisarTituloDeReferencia(conexion, fila, TIPTAS, ctx.mercado.gFechaServidor),
                      EnActivacion)) {
        return false;
    }
    if (!oferta_.esNueva()) {
        return !oferta_.esModificacion() || AprobarCampo(NUMTIT, CompararTitulo(*fila, oferta_.titulo, TIPTAS), true);
    }
    if (!siCDN.checked()) {
        habilitarTerminos(true);
    } else if (!tomarCDN(*fila)) {
        return false;
    }
    oferta_.titulo = TituloDeFila(*fila, TIPTAS);
    Habilitar({&NUMTIT, &cmdDetalle}, false);
    return true;
}

/// A CDN brings its issue, its amount and its seller.
bool FrmZANTO110200::tomarCDN(const db::Row& titulo) {
    const QString numero = NUMTIT.text();
    Parte vendedor{.titular = titulo["tmv_ctacli"].text(),
                   .correlativo = titulo["tmv_ctacod"].number(),
                   .tipo = titulo["tmv_ctatcu"].text(),
                   .comision = primero.comision.value()};
    vendedor.cliente = BuscarClienteDeCuenta(conexion, oferta_.CODCCM, oferta_.CODMER, vendedor);
    if (const QString impedimento = impedimentoDeCDN(titulo, vendedor.cliente); !impedimento.isEmpty()) {
        tell("Para el CDN " + numero + ' ' + impedimento + ", favor de verificar");
        return false;
    }
    if (const auto operacion = SelectReporto(conexion, numero); operacion && !(*operacion)["ttr_titref"].isNull()) {
        tell("La operación de CDN " + numero.trimmed() + " ya ha sido ingresada este día, favor de verificar");
        NUMTIT.clear();
        panelCDN.vaciar();
        primero.comision.clear();
        descartarReferencia();
        return false;
    }
    panelCDN.mostrar(titulo);
    VALORX.setText(titulo["emision"].text());
    VALNOM.setValue(titulo["valnom"].number());
    primero.setEnabled(true);
    primero.poner(vendedor);
    // Should either refuse, it says so and leaves its field empty, which the accept command then notices.
    primero.validarCliente();
    VALORX.setEnabled(true);
    VALORX_Validate();
    habilitarTerminos(false);
    PRECIO.setEnabled(true);
    PRECIO.focus();
    return true;
}

bool FrmZANTO110200::validarReporto() {
    const QString numero = NUMTIT.text().trimmed();
    LimpiarDatosOferta();
    const std::optional<db::Row> posicion = BuscarPosicionDeReporto(conexion, numero);
    if (!posicion) {
        desktop().showBox(PosicionNoEncontrada(numero));
        return false;
    }
    if (const std::optional<ui::Message> rechazo = RechazoDePosicion(ctx, *posicion, numero)) {
        desktop().showBox(*rechazo);
        NUMTIT.clear();
        return false;
    }
    tomarReporto(*posicion, numero);
    return true;
}

/// The position goes whole and today, as an individual title, for the client who bought it. The order names the
/// operation by its number as it was sought, without the blanks around what was typed.
void FrmZANTO110200::tomarReporto(const db::Row& posicion, const QString& numero) {
    oferta_.gNumOpeReporto = numero;
    oferta_.CODMER = "s";
    oferta_.T_INDV = true;
    oferta_.titulo = {posicion["tmv_fecven"].date()};
    presentarMercado();
    VALORX.setText(posicion["tmv_codtit"].text() + posicion["tmv_cserie"].text());
    ponerPlazo(0);
    VALNOM.setValue(posicion["prcRecompra"].number());
    FECVEN.setValue(ctx.mercado.gFechaServidor);
    primero.poner({.cliente = posicion["tco_codclc"].text(),
                   .sector = posicion["tco_sector"].text(),
                   .titular = posicion["tco_ctaclc"].text(),
                   .correlativo = posicion["tco_ctacoc"].number(),
                   .tipo = posicion["tco_ctatcc"].text(),
                   .comision = 0});
    BANDER[kDelComprador].setChecked(true);
}

/// Drops what a reference could have filled in.
void FrmZANTO110200::descartarReferencia() {
    olvidarTitulo();
    VALORX.clear();
    PRECIO.setValue(0);
    VALNOM.setValue(0);
    primero.poner({.comision = primero.comision.value()});
    if (!vendeReporto()) {
        VALORX.setEnabled(true);
        abrirBloque(primero);
    }
}

} // namespace kob
