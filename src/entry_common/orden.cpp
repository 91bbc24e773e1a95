#include "entry_common/orden.h"

namespace kob {
namespace {

using enum CamposDeOrden::Campo;

struct CamposDeParte {
    CamposDeOrden::Campo cliente, sector, titular, correlativo, tipo, comision;
};

CamposDeParte camposDe(Lado lado) {
    return lado == Lado::Primero ? CamposDeParte{CODCLI, CODSEC, CTACLI, CTACOD, CTATCU, COMCCB}
                                 : CamposDeParte{CODCLC, CODSE1, CTACLC, CTACOC, CTATCC, COMCCC};
}

} // namespace

void EscribirUsuario(RegistroOrden& orden, const Usuario& usuario) {
    orden.texto(CODUSU, usuario.gUsuario);
    orden.texto(CODCCM, usuario.gCasa);
    orden.texto(CODMIE, usuario.gCodUsuario);
    orden.texto(CODACB, usuario.gAgente);
}

void EscribirEmision(RegistroOrden& orden, const DatosDeEmision& emision) {
    orden.texto(CODTIT, emision.CODTIT);
    orden.texto(CSERIE, emision.CSERIE);
    orden.numero(CODEMI, emision.CODEMI);
    orden.texto(TIPTIT, emision.TIPTIT);
}

void EscribirParte(RegistroOrden& orden, const Parte& parte, Lado lado) {
    const CamposDeParte campos = camposDe(lado);
    orden.texto(campos.cliente, parte.cliente);
    orden.texto(campos.sector, parte.sector);
    orden.texto(campos.titular, parte.tieneCuenta() ? parte.titular : QString());
    orden.numero(campos.correlativo, parte.correlativo.valueOr(0));
    orden.texto(campos.tipo, parte.tipo);
    orden.numero(campos.comision, parte.comision.valueOr(0));
}

void EscribirTitulo(RegistroOrden& orden, const Titulo& titulo) {
    orden.fecha(F_VENT, titulo.F_VENT);
    orden.numero(TASVIG, titulo.TASVIG);
    orden.texto(PERIOD, titulo.PERIOD);
}

void EscribirCondicion(RegistroOrden& orden, const Usuario& usuario) {
    if (usuario.gParcas == "S" || usuario.gParcas == "N") {
        orden.texto(CONDIC, usuario.gParcas == "S" ? "C" : "M");
    }
}

QString ReferenciaDeOrden(const RegistroOrden& orden) {
    return orden[NUMORD].isEmpty() ? QString() : " No " + orden[NUMORD] + " del " + orden[FECORD];
}

QString TextoDeParte(const Parte& parte, const QString& punta) {
    QString texto =
        " Cliente" + punta + ':' + parte.cliente.trimmed() + " Sector:" + parte.sector.trimmed() + " Cuenta:";
    if (parte.tieneCuenta()) {
        texto += parte.titular.trimmed() + ' ' + formatNumber(parte.correlativo, "####0") + ' ' + parte.tipo.trimmed();
    }
    return texto + " Comision:" + formatNumber(parte.comision.valueOr(0), "##0.000000");
}

QString TextoDeParte(const RegistroOrden& orden, Lado lado) {
    const CamposDeParte campos = camposDe(lado);
    const Parte parte{orden[campos.cliente], orden[campos.sector],
                      orden[campos.titular], parseNumber(orden[campos.correlativo]),
                      orden[campos.tipo],    parseNumber(orden[campos.comision])};
    return TextoDeParte(parte, orden[TIPORD] != "*" ? "" : lado == Lado::Primero ? " Venta" : " Compra");
}

QString TextoDeTitulo(const Titulo& titulo) {
    return " F.Vto:" + formatDate(titulo.F_VENT) + " Tasa:" + formatNumber(titulo.TASVIG, "##0.000000") +
           " Pagos:" + titulo.PERIOD.trimmed();
}

} // namespace kob
