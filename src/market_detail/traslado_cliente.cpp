// What a transfer demands of the client, alone and against each marked offer.

#include "market_detail/traslado.h"
#include "platform/base/format.h"

namespace kob::detalle_de_mercado {
namespace {

using namespace parte;

const Foco kCliente{"CODCLI"};
const Foco kSector{"CODSEC", "CODCLI"};
const Foco kTitular{"CTACLI", "CODCLI"};
const Foco kCorrelativo{"CTACOD", "CODCLI"};
const Foco kTipo{"CTATCU", "CODCLI"};

// Defined once because both account checks, ordinary and repo, end with it and use the same
// wording.
const ReglaDeParte kTipoAjeno = TipoAjenoAlSector(kTipo).diciendo(
    "El tipo de cuenta no corresponde con el Sector Economico especificado ...Verifique");

// These say "Compra" on either side.
const ReglaDeParte kClienteOrdinario[] = {
    SinSector(kSector).diciendo(
        "A la oferta le falta ingresar el sector económico del Cliente que Compra ...Verifique"),
    SectorDelCompradorNoExiste(kSector),
    SinDerechoAFP(kSector),
    SinDerechoAFondos(kSector),
    LargoDelClienteDelLado(kCliente),
    PrefijoDelClienteDelLado(kCliente),
};

// Kept apart from kClienteOrdinario because RevisarCliente may accept a client whose account is
// still unassigned, and then none of these rules run.
const ReglaDeParte kCuentaOrdinaria[] = {
    SinTitular(kTitular).diciendo(
        "A la oferta le falta ingresar el cliente de la cuenta del Cliente que Compra ...Verifique"),
    SinCorrelativo(kCorrelativo)
        .diciendo("A la oferta le falta ingresar el correlativo de cuenta del Cliente que Compra ...Verifique"),
    SinTipo(kTipo).diciendo("A la oferta le falta ingresar el tipo de la cuenta del Cliente que Compra ...Verifique"),
    CuentaNoRegistrada(kCliente),
    TitularAjenoSalvoLibres(kTitular).diciendo(
        Texto("El cliente de la cuenta debe ser {casa} para el sector económico especificado ...Verifique")),
    kTipoAjeno,
};

// Repos have a single table, so the account is demanded whatever the term. The length and prefix
// of the client are looked at before its sector, the reverse of the ordinary order, which changes
// the message shown when several things are wrong.
const ReglaDeParte kClienteDeReporto[] = {
    LargoDelClienteDelLado(kCliente),
    PrefijoDelClienteDelLado(kCliente),
    SinSector(kSector),
    SinTitular(kTitular),
    SinCorrelativo(kCorrelativo),
    SinTipo(kTipo),
    CuentaNoRegistrada(kCliente),
    SectorNoValido(kSector),
    SinDerechoAFP(kSector),
    SinDerechoAFondos(kSector),
    PlazoDeCartera(kSector).diciendo(Texto("La operacion  no se puede realizar porque la Cuenta de Admon de Cartera no "
                                           "puede adquirir titulos mayores a {dias} días ...Verifique")),
    TitularAjenoSalvoLibres(kTitular),
    kTipoAjeno,
};

/// The client against one marked offer.
struct Encuentro {
    // Covers a client of sector "02" who buys from a list of sales, where the offer itself names
    // the title to be delivered.
    bool compraUnTituloLargo() const {
        // These tests come before the look-up, so the database is queried only for offers to which
        // the limit can apply.
        if (pedido.parte.sector != "02" || !oferta.T_INDV || !pedido.linea.listaVentas() || oferta.TITREF.isEmpty()) {
            return false;
        }
        const Number TIPANO = pedido.emision.TIPANO;
        const std::optional<db::Row> titulo =
            SelectTituloIndividual(pedido.conexion, oferta.VALORX, TIPANO, oferta.TITREF);
        // The title's own days count when it is found, and the request's otherwise. For an issue
        // without maturity the request holds 0, so a title with 400 days left is measured as 400
        // and not as 0.
        return ExcedePlazoDeCartera(titulo ? (*titulo)["DV"].number() : pedido.DV, TIPANO);
    }
    // The opposite case: the portfolio account is the offer's client and the user delivers the
    // title. No look-up is needed, because RevisarPedido has already put that title's days in the
    // request, which is why it must have run before.
    bool vendeUnTituloLargo() const {
        return oferta.CODCLB == "02" && oferta.T_INDV && pedido.llevaTitulo() &&
               ExcedePlazoDeCartera(pedido.DV, pedido.emision.TIPANO);
    }
    // Applies only when the offer was entered by the user's own house; between different houses
    // the two sectors are not compared.
    bool esPropiaContraCartera() const {
        return oferta.CODCCM == pedido.ctx.usuario.gCasa && EsPropiaContraCartera(oferta.CODCLB, pedido.parte.sector);
    }

    // Both members are references, so an Encuentro must not outlive the request and the offer it
    // was built from. RevisarOferta creates it and uses it within one call.
    const Pedido& pedido;
    const Oferta& oferta;
};

// Builds the message when a rule refuses, since number and date differ for each offer. The lambda
// keeps only the pointer, so the template must live as long as the tables do, as string literals
// do. Placeholders that a template lacks are simply not replaced. A TIPANO of 1 gives "360" for
// {dias}, and any other value gives "365".
Mensaje<const Encuentro> texto(const char* plantilla) {
    return [plantilla](const Encuentro& e) {
        return QString(plantilla)
            .replace("{numero}", plainNumber(e.oferta.NUMORD.value()))
            .replace("{fecha}", formatDate(e.oferta.FECORD))
            .replace("{dias}", e.pedido.emision.TIPANO == 1 ? "360" : "365");
    };
}

const Regla<const Encuentro> kEncuentroOrdinario[] = {
    {&Encuentro::esPropiaContraCartera,
     texto("La operacion con la orden  No {numero} del {fecha} no se puede realizar entre Cuenta Propia y Cuenta de "
           "Admon de Cartera  ...Verifique")},
};

// The two limits on long titles exclude each other: one requires a list of sales, the other a list
// of purchases.
const Regla<const Encuentro> kEncuentroDeReporto[] = {
    {&Encuentro::compraUnTituloLargo,
     texto("La operacion con orden No {numero} no se puede realizar porque la Cuenta de Admon de Cartera no puede "
           "adquirir titulos mayores a {dias} días ...Verifique")},
    {&Encuentro::vendeUnTituloLargo,
     texto("La operacion con orden No {numero} no se puede realizar porque el cliente comprador no puede adquirir "
           "titulos mayores a  {dias} días ...Verifique")},
    {&Encuentro::esPropiaContraCartera,
     texto("La operacion con orden No {numero} no se puede realizar entre Cuenta Propia y Cuenta de Admon de Cartera  "
           "...Verifique")},
};

} // namespace

// Needs a request that RevisarPedido has passed: it uses the first marked offer, the issue and the
// days to maturity without testing that they are there.
Veredicto RevisarCliente(const Pedido& pedido) {
    // The client takes the side opposite to the list, so it buys when sales are listed.
    // soloDirectos is false in session 1 and true from session 2 on.
    const RevisionDeParte revision{.ctx = pedido.ctx,
                                   .conexion = pedido.conexion,
                                   .parte = pedido.parte,
                                   .casa = pedido.ctx.usuario.gCasa,
                                   .negAfp = pedido.ctx.usuario.gNegAfp,
                                   .compra = pedido.linea.listaVentas(),
                                   .DV = pedido.DV,
                                   .TIPANO = pedido.emision.TIPANO,
                                   .soloDirectos = pedido.ctx.mercado.gNumSesion > 1};
    if (pedido.linea.reportos) {
        return PrimerRechazo(kClienteDeReporto, revision);
    }
    const Veredicto rechazo = PrimerRechazo(kClienteOrdinario, revision);
    // With a term other than 0 the account may be left unassigned. The verdict returned is then
    // empty, meaning accepted. With a term of 0 the account rules below run in every case.
    if (rechazo || (pedido.marcadas.front().PLAORD != 0 && revision.estaSinAsignar())) {
        return rechazo;
    }
    return PrimerRechazo(kCuentaOrdinaria, revision);
}

// Judges one offer at a time and changes nothing in the request, so a refusal here has no effect
// on the verdict for the next offer.
Veredicto RevisarOferta(const Pedido& pedido, const Oferta& oferta) {
    const Encuentro encuentro{pedido, oferta};
    return pedido.linea.reportos ? PrimerRechazo(kEncuentroDeReporto, encuentro)
                                 : PrimerRechazo(kEncuentroOrdinario, encuentro);
}

} // namespace kob::detalle_de_mercado
