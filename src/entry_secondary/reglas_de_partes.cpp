#include "entry_secondary/reglas.h"
#include "rules/reglas_de_parte.h"

namespace kob::secundario {
namespace {

using namespace parte;
using R = RevisionDeParte;

const ReglaDeParte kClientePrimero[] = {
    SinSector({"CODSEC", "CODCLI"}),         SectorNoValido({"CODSEC", "CODCLI"}),
    CasaSinDerechoAFP({"CODSEC", "CODCLI"}), CasaSinDerechoAFondos({"CODSEC", "CODCLI"}),
    LargoDelClienteDelLado({"CODCLI"}),      PrefijoDelClienteDelLado({"CODCLI"}),
};

const ReglaDeParte kCuentaPrimera[] = {
    SinTitular({"CTACLI", "CODCLI"}),
    SinCorrelativo({"CTACOD", "CODCLI"}),
    SinTipo({"CTATCU", "CODCLI"}),
    CuentaNoRegistrada({"CODCLI"}),
    TitularAjeno({"CTACLI", "CODCLI"}).si(&R::esCasaLocal).si(&R::esUsuarioDeCasa),
    TitularDeFondoAjeno({"CTACLI", "CODCLI"}).si(&R::esUsuarioDeCasa),
    TipoAjenoAlSector({"CTATCU", "CTACLI"})
        .si([](const R& r) { return r.parte.sector != "01" || r.esCasaLocal(); })
        .diciendo("El tipo de cuenta no corresponde con el Sector Economico especificado ...Verifique"),
    TipoExigidoAlFondo({"CTATCU", "CTACLI"}),
};

const ReglaDeParte kClienteComprador[] = {
    SinSector({"CODSE1", "CODCLC"}),
    SectorDelCompradorNoExiste({"CODSE1", "CODCLC"}),
    SinDerechoAFP({"CODSE1", "CODCLC"}),
    SinDerechoAFondos({"CODSE1", "CODCLC"}),
    PropiaContraCartera({"CODSE1", "CODCLC"}),
    LargoDelCliente({"CODCLC"}),
    PrefijoDelCliente({"CODCLC"}),
};

const ReglaDeParte kCuentaDelComprador[] = {
    CompradorSinTitular({"CTACLC", "CODCLC"}),
    CompradorSinCorrelativo({"CTACOC", "CODCLC"}),
    CompradorSinTipo({"CTATCC", "CODCLC"}),
    CuentaNoRegistrada({"CODCLC"}).diciendo("La información del cliente casa no corresponde ...Verifique"),
    TitularAjeno({"CODCLC"}).si(&R::esCasaLocal),
    TitularDeFondoAjeno({"CODCLC"}).si(&R::esUsuarioDeCasa),
    TipoAjenoAlSector({"CTATCC", "CODCLC"})
        .diciendo("El tipo de cuenta no corresponde con el Sector Económico especificado ...Verifique"),
    TipoExigidoAlFondo({"CTATCC", "CODCLC"}),
};

/// A party may leave its account for later, unless the offer settles today.
Veredicto revisarParte(const Revision& oferta, const R& revision, std::span<const ReglaDeParte> cliente,
                       std::span<const ReglaDeParte> cuenta) {
    const Veredicto veredicto = PrimerRechazo(cliente, revision);
    if (veredicto || (oferta.PLAORD != 0 && revision.estaSinAsignar())) {
        return veredicto;
    }
    return PrimerRechazo(cuenta, revision);
}

} // namespace

Veredicto RevisarPartes(Revision& r) {
    const QString& negAfp = r.ctx.usuario.gNegAfp;
    const R primera{r.ctx, r.conexion, r.primera, r.CODCCM, negAfp, r.esCompra()};
    const Veredicto veredicto = revisarParte(r, primera, kClientePrimero, kCuentaPrimera);
    if (veredicto || !r.esCruce()) {
        return veredicto;
    }
    const R comprador{r.ctx, r.conexion, r.comprador, r.CODCCM, negAfp, true, r.primera.sector};
    return revisarParte(r, comprador, kClienteComprador, kCuentaDelComprador);
}

} // namespace kob::secundario
