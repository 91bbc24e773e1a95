#include "entry_common/bloque_de_cliente.h"

#include "entry_common/campos.h"
#include "entry_common/ventana_de_oferta.h"
#include "lookups/lista_de_valores.h"

namespace kob {
namespace {

QString nombre(const DisenoDeBloque& diseno, const char* delPrimero, const char* delComprador) {
    return diseno.lado == Lado::Primero ? delPrimero : delComprador;
}

ui::Place lugar(const DisenoDeBloque& diseno, int fila, int ancho, int sangria = 0) {
    return {diseno.left + sangria, diseno.top + fila * diseno.paso, ancho, campos::kAlto};
}

QString codigoDe(Pantalla pantalla) {
    constexpr const char* kCodigos[] = {"110200", "110100", "110000", "120000"};
    return kCodigos[static_cast<int>(pantalla)];
}

} // namespace

BloqueDeCliente::BloqueDeCliente(Ventana& ventana, ui::Parent padre, const DisenoDeBloque& diseno,
                                 std::function<OfertaDelBloque()> oferta)
    : cliente(padre, nombre(diseno, "CODCLI", "CODCLC"), lugar(diseno, 0, 1380), {.maxLength = 7}),
      sector(padre, nombre(diseno, "CODSEC", "CODSE1"), lugar(diseno, 1, 660), {.maxLength = 3}),
      titular(padre, nombre(diseno, "CTACLI", "CTACLC"), lugar(diseno, 2, 660), {.maxLength = 5}),
      correlativo(padre, nombre(diseno, "CTACOD", "CTACOC"), lugar(diseno, 2, 720, 720), {"00000", 6}),
      tipo(padre, nombre(diseno, "CTATCU", "CTATCC"), lugar(diseno, 2, 480, 1500), {.maxLength = 3}),
      comision(padre, nombre(diseno, "COMCCB", "COMCCC"), lugar(diseno, 3, 1380), {"##0.000000"}),
      ventana_(ventana),
      pantalla_(diseno.pantalla),
      lado_(diseno.lado),
      oferta_(std::move(oferta)) {
    cliente.onValidate = [this] { return validarCliente(); };
    cliente.onReset = [this] { soltar(); };
    sector.onValidate = [this] { return validarSector(); };
    tipo.onValidate = [this] { return validarTipo(); };
    AlPulsarF9(cliente, [this] { elegirCliente(); });
    AlPulsarF9(sector, [this] { ListaSectores(); });
    if (pantalla_ != Pantalla::Detalle) {
        titular.onValidate = [this] { return validarTitular(); };
        correlativo.onFocus = [this] {
            if (titular.isEmpty()) {
                titular.focus();
            }
        };
    }
}

void BloqueDeCliente::emparejar(BloqueDeCliente& otro) {
    contrario_ = &otro;
    otro.contrario_ = this;
}

Parte BloqueDeCliente::valores() const {
    return {cliente.text(), sector.text(), titular.text(), correlativo.value(), tipo.text(), comision.value()};
}

void BloqueDeCliente::poner(const Parte& parte) {
    cliente.setAccepted(false);
    cliente.setText(parte.cliente);
    sector.setText(parte.sector);
    titular.setText(parte.titular);
    correlativo.setValue(parte.correlativo);
    tipo.setText(parte.tipo);
    comision.setValue(parte.comision);
}

void BloqueDeCliente::aceptar(const Parte& parte) {
    Parte conComision = parte;
    conComision.comision = parte.comision.isNull() ? comision.value() : parte.comision;
    poner(conComision);
    sector.setEnabled(false);
    habilitarCuenta(false);
    cliente.setAccepted(true);
}

void BloqueDeCliente::reiniciar() {
    poner({.titular = oferta_().casa});
    sector.setEnabled(true);
    habilitarCuenta(true);
    titular.setEnabled(esOrdinario());
}

void BloqueDeCliente::limpiar() {
    if (revision().esCasaLocal() || cliente.accepted()) {
        reiniciar();
        return;
    }
    poner({.titular = titular.text(), .correlativo = correlativo.value(), .tipo = tipo.text()});
    sector.setEnabled(true);
}

void BloqueDeCliente::fijarCuenta(const Cuenta& cuenta) {
    titular.setText(cuenta.titular);
    correlativo.setValue(cuenta.correlativo);
    tipo.setText(cuenta.tipo);
    habilitarCuenta(false);
}

void BloqueDeCliente::fijarCuentaPropia(const Cuenta& cuenta) {
    cuentaPropia_ = cuenta;
    fijarCuenta(cuenta);
}

void BloqueDeCliente::volverACuentaPropia() {
    if (cuentaPropia_) {
        fijarCuenta(*cuentaPropia_);
    }
}

void BloqueDeCliente::soltar() {
    reiniciar();
    volverACuentaPropia();
}

void BloqueDeCliente::habilitarCuenta(bool habilitada) {
    Habilitar({&titular, &correlativo, &tipo}, habilitada);
}

void BloqueDeCliente::setEnabled(bool enabled) {
    Habilitar(controles(), enabled);
}

void BloqueDeCliente::setVisible(bool visible) {
    Mostrar(controles(), visible);
}

RevisionDeParte BloqueDeCliente::revisionDe(const Parte& parte) const {
    const OfertaDelBloque oferta = oferta_();
    const Mercado& mercado = ventana_.ctx.mercado;
    const bool enDetalle = pantalla_ == Pantalla::Detalle;
    const bool limitaCartera = enDetalle ? mercado.esReportos() : !oferta.VALORX.isEmpty();
    return {.ctx = ventana_.ctx,
            .conexion = ventana_.conexion,
            .parte = parte,
            .casa = oferta.casa,
            .negAfp = oferta.negAfp,
            .compra = enDetalle ? oferta.TIPORD != "C" : oferta.TIPORD == "C" || lado_ == Lado::CompradorDeCruce,
            .sectorContrario = contrario_ && oferta.TIPORD == "*" ? contrario_->sector.text() : QString(),
            .DV = limitaCartera ? oferta.DV : Number(),
            .TIPANO = oferta.TIPANO,
            .soloDirectos = !esOrdinario() && mercado.gNumSesion > 1};
}

QString BloqueDeCliente::mercadoDeCuentas() const {
    const QString CODMER = oferta_().CODMER;
    return pantalla_ == Pantalla::Reporto || CODMER == "R" ? "r" : CODMER;
}

void BloqueDeCliente::elegirCliente() {
    if (cliente.accepted()) {
        return;
    }
    const RevisionDeParte actual = revision();
    Seleccion& seleccion = ventana_.ctx.seleccion;
    seleccion.gPizara = codigoDe(pantalla_);
    seleccion.gLstTipOrd = actual.compra ? "C" : "V";
    seleccion.gLstCodMer = mercadoDeCuentas();
    seleccion.gLstCodCcm = actual.casa;
    seleccion.gLstCaopaf = actual.negAfp;
    ElegirCliente(ventana_, *this);
    if (!cliente.isEmpty()) {
        ventana_.sendTab();
    }
}

OfertaDelCliente BloqueDeCliente::ofertaDelCliente() const {
    const OfertaDelBloque oferta = oferta_();
    return {.compradorDeCruce = lado_ == Lado::CompradorDeCruce,
            .TIPORD = oferta.TIPORD,
            .sectorContrario = contrario_ ? contrario_->sector.text() : QString(),
            .VALORX = oferta.VALORX,
            .DV = oferta.DV,
            .TIPANO = oferta.TIPANO};
}

void BloqueDeCliente::recibirCliente(const ClienteElegido& elegido) {
    const Cuenta& cuenta = elegido.cuenta;
    aceptar({elegido.codigo, elegido.sector, cuenta.titular, cuenta.correlativo, cuenta.tipo, elegido.comision});
}

void BloqueDeCliente::ListaSectores() {
    if (const auto elegido = ElegirDeLista(ventana_.ctx, ListaDeSectores(revision().soloDirectos))) {
        sector.setText(elegido->CodIte);
    }
}

} // namespace kob
