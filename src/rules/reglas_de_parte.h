#pragma once

#include "core/contexto.h"
#include "rules/parte.h"
#include "rules/regla.h"

/// The rules about a client, its sector and its account, from which each window makes its own tables:
///
///     const ReglaDeParte kReglas[] = {
///         parte::SinSector({"CODSEC", "CODCLI"}),
///         parte::TitularAjeno({"CTACLI"}).si(&RevisionDeParte::esCasaLocal),
///         parte::SinDerechoAFP({"CODSEC"}).diciendo(parte::Texto("La casa {casa} no ...")),
///     };
namespace kob {

/// A party under check, with what its rules must know of the offer.
struct RevisionDeParte {
    /// Of operation type "L". The others deal on an account of their own, and some rules spare them.
    bool esCasaLocal() const { return ctx.usuario.gTipoOperacion == "L"; }
    bool esUsuarioDeCasa() const { return ctx.usuario.gModulo == "O"; }
    /// Whether the house has the client. It is looked up once.
    bool estaRegistrado() const;
    /// An unregistered client without an account, which an offer may name unless it settles today.
    bool estaSinAsignar() const { return parte.tipo.isEmpty() && !(parte.correlativo > 0) && !estaRegistrado(); }

    const Contexto& ctx;
    Conexion& conexion;
    Parte parte;
    QString casa;            ///< The house of the offer.
    QString negAfp;          ///< Its right to deal for pension and investment funds: "S" or "N".
    bool compra = false;     ///< This party buys.
    QString sectorContrario; ///< In a cross, the other party's sector.
    Number DV;               ///< Days to maturity and year basis, where the portfolio limit applies.
    Number TIPANO;
    bool soloDirectos = false; ///< A repo session after the first.
    mutable std::optional<bool> registrado;
};

using ReglaDeParte = Regla<const RevisionDeParte>;

namespace parte {

/// A text in which {casa}, {cliente}, {Lado} ("Compra" or "Vende"), {lado} ("compra" or "vende"), {punta} ("compra" or
/// "venta") and {dias} ("360" or "365") are filled in.
Mensaje<const RevisionDeParte> Texto(const char* plantilla);

// The client code. An empty one passes.

/// "El Cliente casa debe tener 6 dígitos ...Verifique"
ReglaDeParte LargoDelCliente(Foco foco = {});
/// "El Cliente casa debe de iniciar con {casa} ...Verifique"
ReglaDeParte PrefijoDelCliente(Foco foco = {});
/// The same two, beginning "El Cliente casa que {Lado}".
ReglaDeParte LargoDelClienteDelLado(Foco foco);
ReglaDeParte PrefijoDelClienteDelLado(Foco foco);
/// A registered client with another sector or account: "La información del cliente {cliente} no corresponde ...".
ReglaDeParte CuentaNoRegistrada(Foco foco);
/// The same rule, in the words used for the buyer of a cross.
ReglaDeParte CuentaDelCompradorNoRegistrada(Foco foco);

// The sector.

/// "A la oferta le falta ingresar el sector económico del cliente que {Lado} ...Verifique"
ReglaDeParte SinSector(Foco foco);
/// "Sector Económico no encontrado ... Verifique"
ReglaDeParte SectorInexistente(Foco foco = {});
/// The same rule, as "El Sector Económico del Cliente que {Lado} No es válido ...Verifique".
ReglaDeParte SectorNoValido(Foco foco);
/// The same rule, as "El Sector Económico del Cliente que Compra No Existe ...Verifique".
ReglaDeParte SectorDelCompradorNoExiste(Foco foco);
/// "La Casa corredora no esta autorizada a operar con AFP's ... Verifique "
ReglaDeParte SinDerechoAFP(Foco foco = {});
/// "La Casa corredora no esta autorizada a operar con Fondos de Inversión ... Verifique "
ReglaDeParte SinDerechoAFondos(Foco foco = {});
/// The same two, with "Corredora".
ReglaDeParte CasaSinDerechoAFP(Foco foco);
ReglaDeParte CasaSinDerechoAFondos(Foco foco);
/// "La operacion no se puede realizar entre Cuenta Propia y Cuenta de Admon de Cartera ...Verifique"
ReglaDeParte PropiaContraCartera(Foco foco = {});
/// A portfolio account that buys: "La Cuenta de Admon de Cartera no puede adquirir titulos mayores a {dias} días ...".
ReglaDeParte PlazoDeCartera(Foco foco = {});

// The parts of the account: "A la oferta le falta ingresar el ... del cliente que {Lado} ...Verifique".

ReglaDeParte SinTitular(Foco foco);
ReglaDeParte SinCorrelativo(Foco foco);
ReglaDeParte SinTipo(Foco foco);
/// The same three, in the words used for the buyer of a cross.
ReglaDeParte CompradorSinTitular(Foco foco);
ReglaDeParte CompradorSinCorrelativo(Foco foco);
ReglaDeParte CompradorSinTipo(Foco foco);

// The holder.

/// Outside the special sectors: "El cliente de la cuenta debe ser {casa} para el sector económico especificado...".
ReglaDeParte TitularAjeno(Foco foco = {});
/// The same text, sparing only the free sectors.
ReglaDeParte TitularAjenoSalvoLibres(Foco foco = {});
/// "El cliente de la cuenta debe ser {casa}, 1304, 1305 y 1306 para el sector económico especificado...Verifique"
ReglaDeParte TitularDeFondoAjeno(Foco foco = {});

// The type of account.

/// Against `TipoDeCuentaDelSector`: "El Sector Economico no corresponde al tipo de cuenta declarada ...Verifique".
ReglaDeParte TipoAjenoAlSector(Foco foco = {});
/// The same rule, in the words used for the buyer of a cross.
ReglaDeParte TipoDelCompradorAjenoAlSector(Foco foco);
/// Against `TipoDeCuentaDelFondo`, with the same text.
ReglaDeParte TipoAjenoAlFondo(Foco foco = {});
/// The same rule. For sector "07" it says "El tipo de cuenta debe de ser 01 (or 03) para el Sector Economico ...".
ReglaDeParte TipoExigidoAlFondo(Foco foco = {});

} // namespace parte
} // namespace kob
