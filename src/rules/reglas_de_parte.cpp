/*
 * Builds the rows from which windows make their tables of checks on a client, its sector and its
 * account. Nothing is checked while a table is built: each function returns a rule whose test, and
 * whose text if it has placeholders, run later on the revision that PrimerRechazo hands over.
 * Variants made with diciendo keep the test and the focus and change only the words, so a change
 * to a base rule reaches them too. The tests look at one condition each, so the order of a table
 * decides which refusal the user sees.
 */
#include "rules/reglas_de_parte.h"

#include "rules/consultas_de_parte.h"

namespace kob {

// The answer is kept in the mutable `registrado`, because rules see the revision as const. It is
// not renewed if `parte.cliente` or `casa` changes afterwards, so another client needs a new
// revision. If the look-up throws, nothing is kept and the next call asks again.
bool RevisionDeParte::estaRegistrado() const {
    if (!registrado) {
        registrado = ExisteCliente(conexion, casa, parte.cliente);
    }
    return *registrado;
}

namespace parte {
namespace {

using Revision = const RevisionDeParte;

constexpr const char* kTipoNoCorresponde =
    "El Sector Economico no corresponde al tipo de cuenta declarada ...Verifique";

// An empty `tipoExigido` means that nothing is demanded, so the rule passes. Otherwise an empty
// account type fails like a wrong one.
bool incumple(Revision& r, const QString& tipoExigido) {
    return !tipoExigido.isEmpty() && r.parte.tipo != tipoExigido;
}

// The type demanded depends on the sector and on whether the house itself holds the account. The
// test and the message both call this, so they cannot disagree.
QString tipoDelFondo(Revision& r) {
    return TipoDeCuentaDelFondo(r.parte.sector, r.parte.titular == r.casa);
}

// Runs only after the rule has failed, and `incumple` fails only on a type that is not empty, so
// the sentence for "07" has no gap.
QString mensajeDelTipoExigido(Revision& r) {
    if (r.parte.sector != "07") {
        return kTipoNoCorresponde;
    }
    return "El tipo de cuenta debe de ser " + tipoDelFondo(r) + " para el Sector Economico declarado...Verifique";
}

} // namespace

// Keeps the pointer, not a copy, so `plantilla` must outlive the rule, as a literal does. For a
// seller {Lado}, {lado} and {punta} give "Vende", "vende" and "venta". The search is
// case-sensitive, which keeps the first two apart.
Mensaje<Revision> Texto(const char* plantilla) {
    return [plantilla](Revision& r) {
        return QString(plantilla)
            .replace("{Lado}", r.compra ? "Compra" : "Vende")
            .replace("{lado}", r.compra ? "compra" : "vende")
            .replace("{punta}", r.compra ? "compra" : "venta")
            .replace("{dias}", r.TIPANO == 1 ? "360" : "365")
            .replace("{casa}", r.casa)
            .replace("{cliente}", r.parte.cliente);
    };
}

ReglaDeParte LargoDelCliente(Foco foco) {
    return {[](Revision& r) { return !r.parte.cliente.isEmpty() && r.parte.cliente.size() != 6; },
            "El Cliente casa debe tener 6 dígitos ...Verifique", foco};
}

// Compares the first two characters with the house: for house "05", "051234" passes and "061234"
// is refused. The length is left to LargoDelCliente, so "05123" passes here.
ReglaDeParte PrefijoDelCliente(Foco foco) {
    return {[](Revision& r) { return !r.parte.cliente.isEmpty() && r.parte.cliente.left(2) != r.casa; },
            Texto("El Cliente casa debe de iniciar con {casa} ...Verifique"), foco};
}

ReglaDeParte LargoDelClienteDelLado(Foco foco) {
    return LargoDelCliente(foco).diciendo(Texto("El Cliente casa que {Lado} debe tener 6 dígitos ...Verifique"));
}

ReglaDeParte PrefijoDelClienteDelLado(Foco foco) {
    return PrefijoDelCliente(foco).diciendo(
        Texto("El Cliente casa que {Lado} debe de iniciar con {casa} ...Verifique"));
}

// An unregistered client passes, and the second look-up is then skipped. The first answer is
// shared with estaSinAsignar through the revision.
ReglaDeParte CuentaNoRegistrada(Foco foco) {
    return {[](Revision& r) { return r.estaRegistrado() && !ExisteClienteCuenta(r.conexion, r.casa, r.parte); },
            Texto("La información del cliente {cliente} no corresponde con la registrada ...Verifique"), foco};
}

ReglaDeParte CuentaDelCompradorNoRegistrada(Foco foco) {
    return CuentaNoRegistrada(foco).diciendo("La información del cliente casa no corresponde ...Verifique");
}

ReglaDeParte SinSector(Foco foco) {
    return {[](Revision& r) { return r.parte.sector.isEmpty(); },
            Texto("A la oferta le falta ingresar el sector económico del cliente que {Lado} ...Verifique"), foco};
}

// An empty sector is not spared but goes to the look-up. A table that wants the words of SinSector
// for it must put that rule first.
ReglaDeParte SectorInexistente(Foco foco) {
    return {[](Revision& r) { return !ExisteSector(r.conexion, r.parte.sector, r.soloDirectos); },
            "Sector Económico no encontrado ... Verifique", foco};
}

ReglaDeParte SectorNoValido(Foco foco) {
    return SectorInexistente(foco).diciendo(
        Texto("El Sector Económico del Cliente que {Lado} No es válido ...Verifique"));
}

ReglaDeParte SectorDelCompradorNoExiste(Foco foco) {
    return SectorInexistente(foco).diciendo("El Sector Económico del Cliente que Compra No Existe ...Verifique");
}

// Refuses on exactly "N". The same flag governs the funds in SinDerechoAFondos; just the group of
// sectors differs.
ReglaDeParte SinDerechoAFP(Foco foco) {
    return {[](Revision& r) { return EsSectorAFP(r.parte.sector) && r.negAfp == "N"; },
            "La Casa corredora no esta autorizada a operar con AFP's ... Verifique ", foco};
}

ReglaDeParte SinDerechoAFondos(Foco foco) {
    return {[](Revision& r) { return EsSectorDeFondos(r.parte.sector) && r.negAfp == "N"; },
            "La Casa corredora no esta autorizada a operar con Fondos de Inversión ... Verifique ", foco};
}

ReglaDeParte CasaSinDerechoAFP(Foco foco) {
    return SinDerechoAFP(foco).diciendo("La Casa Corredora no esta autorizada a operar con AFP's ... Verifique ");
}

ReglaDeParte CasaSinDerechoAFondos(Foco foco) {
    return SinDerechoAFondos(foco).diciendo(
        "La Casa Corredora no esta autorizada a operar con Fondos de Inversión ... Verifique ");
}

ReglaDeParte PropiaContraCartera(Foco foco) {
    return {[](Revision& r) { return EsPropiaContraCartera(r.parte.sector, r.sectorContrario); },
            "La operacion no se puede realizar entre Cuenta Propia y Cuenta de Admon de Cartera ...Verifique", foco};
}

// The limit is worked out only when sector "02" buys, so `DV` and `TIPANO` do not matter for other
// parties. {dias} reads 360 when `TIPANO` is 1, otherwise 365.
ReglaDeParte PlazoDeCartera(Foco foco) {
    return {[](Revision& r) { return r.parte.sector == "02" && r.compra && ExcedePlazoDeCartera(r.DV, r.TIPANO); },
            Texto("La Cuenta de Admon de Cartera no puede adquirir titulos mayores a {dias} días ...Verifique"), foco};
}

ReglaDeParte SinTitular(Foco foco) {
    return {[](Revision& r) { return r.parte.titular.isEmpty(); },
            Texto("A la oferta le falta ingresar el cliente de la cuenta del cliente que {Lado} ...Verifique"), foco};
}

// Whatever does not compare as greater than zero counts as missing, so 0 is refused.
// estaSinAsignar uses the same test.
ReglaDeParte SinCorrelativo(Foco foco) {
    return {[](Revision& r) { return !(r.parte.correlativo > 0); },
            Texto("A la oferta le falta ingresar el correlativo de cuenta del cliente que {Lado} ...Verifique"), foco};
}

ReglaDeParte SinTipo(Foco foco) {
    return {[](Revision& r) { return r.parte.tipo.isEmpty(); },
            Texto("A la oferta le falta ingresar el tipo de la cuenta del cliente que {Lado} ...Verifique"), foco};
}

ReglaDeParte CompradorSinTitular(Foco foco) {
    return SinTitular(foco).diciendo(
        "A la oferta le falta ingresar el cliente de la cuenta del cliente que compra ...Verifique");
}

ReglaDeParte CompradorSinCorrelativo(Foco foco) {
    return SinCorrelativo(foco).diciendo(
        "A la oferta le falta ingresar el correlativo de la cuenta del cliente que compra ...Verifique");
}

ReglaDeParte CompradorSinTipo(Foco foco) {
    return SinTipo(foco).diciendo(
        "A la oferta le falta ingresar el tipo de cuenta del cliente que compra ...Verifique");
}

ReglaDeParte TitularAjeno(Foco foco) {
    return {[](Revision& r) { return !EsSectorEspecial(r.parte.sector) && r.parte.titular != r.casa; },
            Texto("El cliente de la cuenta debe ser {casa} para el sector económico especificado...Verifique"), foco};
}

// Differs from TitularAjeno in the sectors it spares. The text is taken from there so that the two
// stay alike.
ReglaDeParte TitularAjenoSalvoLibres(Foco foco) {
    return {[](Revision& r) { return !EsSectorLibre(r.parte.sector) && r.parte.titular != r.casa; },
            TitularAjeno().mensaje, foco};
}

// Works the other way round from the two rules above: it applies to the fund sectors alone. The
// holders' numbers are written out in the text, so a change in EsTitularDeFondos must be repeated
// here.
ReglaDeParte TitularDeFondoAjeno(Foco foco) {
    return {[](Revision& r) { return EsSectorDeFondos(r.parte.sector) && !EsTitularDeFondos(r.parte.titular, r.casa); },
            Texto("El cliente de la cuenta debe ser {casa}, 1304, 1305 y 1306 para el sector económico "
                  "especificado...Verifique"),
            foco};
}

ReglaDeParte TipoAjenoAlSector(Foco foco) {
    return {[](Revision& r) { return incumple(r, TipoDeCuentaDelSector(r.parte.sector)); }, kTipoNoCorresponde, foco};
}

ReglaDeParte TipoDelCompradorAjenoAlSector(Foco foco) {
    return TipoAjenoAlSector(foco).diciendo(
        "El tipo de cuenta no corresponde con el Sector Económico especificado ...Verifique");
}

ReglaDeParte TipoAjenoAlFondo(Foco foco) {
    return {[](Revision& r) { return incumple(r, tipoDelFondo(r)); }, kTipoNoCorresponde, foco};
}

ReglaDeParte TipoExigidoAlFondo(Foco foco) {
    return TipoAjenoAlFondo(foco).diciendo(mensajeDelTipoExigido);
}

} // namespace parte
} // namespace kob
