/*
 * Runs the accept-time checks of each party to an offer as two ordered tables, first the client
 * and then its account. The first party uses both tables defined here, while the buyer of a cross
 * brings account rules from the caller. The names in braces on each rule are the fields that a
 * refusal points to.
 */
#include "rules/partes_de_oferta.h"

namespace kob {
namespace {

using namespace parte;
using R = RevisionDeParte;

const ReglaDeParte kClientePrimero[] = {
    SinSector({"CODSEC", "CODCLI"}),         SectorNoValido({"CODSEC", "CODCLI"}),
    CasaSinDerechoAFP({"CODSEC", "CODCLI"}), CasaSinDerechoAFondos({"CODSEC", "CODCLI"}),
    LargoDelClienteDelLado({"CODCLI"}),      PrefijoDelClienteDelLado({"CODCLI"}),
};

// The missing pieces of the account come first, so that the registration rule works on a complete
// one.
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

// The client rules run even when the account may be left for later; admiteSinCuenta only spares
// the account rules.
Veredicto revisar(const R& revision, bool admiteSinCuenta, std::span<const ReglaDeParte> cliente,
                  std::span<const ReglaDeParte> cuenta) {
    const Veredicto veredicto = PrimerRechazo(cliente, revision);
    // Without a refusal, veredicto is empty here, so returning it for an unassigned client means
    // acceptance.
    if (veredicto || (admiteSinCuenta && revision.estaSinAsignar())) {
        return veredicto;
    }
    return PrimerRechazo(cuenta, revision);
}

} // namespace

Veredicto RevisarPrimeraParte(const RevisionDeParte& revision, bool admiteSinCuenta) {
    return revisar(revision, admiteSinCuenta, kClientePrimero, kCuentaPrimera);
}

// The span only views the caller's rules, so they must stay alive during the call.
Veredicto RevisarComprador(const RevisionDeParte& revision, bool admiteSinCuenta,
                           std::span<const ReglaDeParte> cuenta) {
    return revisar(revision, admiteSinCuenta, kClienteComprador, cuenta);
}

} // namespace kob
