// The checks that a client block runs when the user leaves one of its fields.

#include "entry_common/bloque_de_cliente.h"
#include "entry_common/ventana_de_oferta.h"
#include "rules/consultas_de_parte.h"

namespace kob {
namespace {

using namespace parte;
using Revision = const RevisionDeParte;

bool tieneTipo(Revision& r) {
    return !r.parte.tipo.isEmpty();
}

// The client code.

const ReglaDeParte kCodigo[] = {LargoDelCliente(), PrefijoDelCliente()};

const ReglaDeParte kLargoEntregado =
    LargoDelCliente().diciendo(Texto("El Cliente casa que {lado} debe tener 6 dígitos ...Verifique"));
const ReglaDeParte kCodigoEntregado[] = {
    kLargoEntregado,
    PrefijoDelCliente().diciendo(Texto("El Cliente casa que {lado} debe de iniciar con {casa} ...Verifique")),
};
const ReglaDeParte kCodigoEntregadoDelComprador[] = {kLargoEntregado, PrefijoDelCliente()};

// The client's default account.

std::vector<ReglaDeParte> cuentaOrdinaria(Lado lado) {
    return {
        SectorInexistente(),
        SinDerechoAFP(),
        SinDerechoAFondos(),
        TipoAjenoAlSector().si([lado](Revision& r) { return r.esCasaLocal() || lado == Lado::CompradorDeCruce; }),
        TipoAjenoAlFondo(),
        PropiaContraCartera(),
        TitularAjeno().si(&RevisionDeParte::esCasaLocal),
        TitularDeFondoAjeno(),
    };
}

const ReglaDeParte kCuentaDeReporto[] = {
    SectorInexistente(),
    SinDerechoAFP(),
    SinDerechoAFondos(),
    TipoAjenoAlSector(),
    TipoAjenoAlFondo(),
    PlazoDeCartera(),
    PropiaContraCartera(),
    TitularAjeno(),
    TitularDeFondoAjeno().diciendo(Texto("El cliente de la cuenta debe ser {casa}, 1304, 1305 o 1306 para el sector "
                                         "económico especificado...Verifique")),
};

const auto kTipoEntregadoNoCorresponde =
    Texto("El Sector Economico del cliente que {lado} no corresponde al tipo de cuenta declarada ...Verifique");

const ReglaDeParte kCuentaEntregada[] = {
    SectorInexistente().diciendo(Texto("Sector Económico del cliente que {lado} no encontrado ... Verifique")),
    SinDerechoAFP(),
    SinDerechoAFondos(),
    TipoAjenoAlSector().diciendo(kTipoEntregadoNoCorresponde),
    TipoAjenoAlFondo().diciendo(kTipoEntregadoNoCorresponde),
    PlazoDeCartera(),
    PropiaContraCartera(),
    TitularAjeno().diciendo(Texto(
        "El cliente de la cuenta de la {punta} debe ser {casa} para el sector económico especificado...Verifique")),
    TitularDeFondoAjeno().diciendo(Texto("El cliente de la cuenta de la {punta} debe ser {casa}, 1304, 1305 o 1306 "
                                         "para el sector económico especificado...Verifique")),
};

const ReglaDeParte kCuentaDelDetalle[] = {
    SectorInexistente(),
    TipoAjenoAlSector(),
    PlazoDeCartera(),
    TitularAjenoSalvoLibres(),
};

// The sector, the holder and the type. The detail holds no fund to a type of account.

std::vector<ReglaDeParte> reglasDelSector(Pantalla pantalla) {
    return {
        SectorInexistente().diciendo("Sector Económico no encontrado. Presione F9 para Lista de Valores."),
        SinDerechoAFP(),
        SinDerechoAFondos(),
        TipoAjenoAlSector().si(tieneTipo),
        TipoAjenoAlFondo().si([pantalla](Revision& r) { return tieneTipo(r) && pantalla != Pantalla::Detalle; }),
        PlazoDeCartera(),
        PropiaContraCartera(),
    };
}

const ReglaDeParte kTitular[] = {
    {[](Revision& r) { return !TipoDeCuentaDelSector(r.parte.sector).isEmpty() && r.parte.titular != r.casa; },
     Texto("La cuenta debe de iniciar con {casa} ...Verifique")},
    TitularDeFondoAjeno().diciendo(Texto("La cuenta debe de iniciar con {casa}, 1304, 1305 o 1306 ...Verifique")),
};

std::vector<ReglaDeParte> reglasDelTipo(Pantalla pantalla) {
    return {
        TipoAjenoAlSector().diciendo("El tipo de cuenta no corresponde al Sector Economico declarado...Verifique"),
        TipoExigidoAlFondo().si([pantalla](Revision&) { return pantalla != Pantalla::Detalle; }),
    };
}

} // namespace

Veredicto BloqueDeCliente::revisarCodigo() const {
    if (!oferta_().activando) {
        return PrimerRechazo(kCodigo, revision());
    }
    return PrimerRechazo(lado_ == Lado::Primero ? kCodigoEntregado : kCodigoEntregadoDelComprador, revision());
}

Veredicto BloqueDeCliente::revisarCuentaDefecto(const Parte& parte) const {
    const RevisionDeParte cuenta = revisionDe(parte);
    if (esOrdinario()) {
        return PrimerRechazo(cuentaOrdinaria(lado_), cuenta);
    }
    if (pantalla_ == Pantalla::Detalle) {
        return PrimerRechazo(kCuentaDelDetalle, cuenta);
    }
    return PrimerRechazo(oferta_().activando ? kCuentaEntregada : kCuentaDeReporto, cuenta);
}

bool BloqueDeCliente::validarCliente() {
    if (cliente.isEmpty() || cliente.accepted()) {
        return true;
    }
    const bool conservar = oferta_().activando;
    if (!AprobarCampo(cliente, revisarCodigo(), conservar)) {
        return false;
    }
    const RevisionDeParte actual = revision();
    const std::optional<Parte> parte =
        BuscarCuentaDefecto(ventana_.conexion, {actual.casa, cliente.text(), mercadoDeCuentas(), actual.compra,
                                                actual.soloDirectos, pantalla_ == Pantalla::Reporto});
    // Without a default account the user types one. The detail does not see a pension fund's without the right.
    if (!parte || (pantalla_ == Pantalla::Detalle && SinDerechoAFP().falla(revisionDe(*parte)))) {
        return true;
    }
    if (!AprobarCampo(cliente, revisarCuentaDefecto(*parte), conservar)) {
        // A repo's own client is let go after this one refusal.
        return pantalla_ == Pantalla::Reporto && lado_ == Lado::Primero &&
               SectorInexistente().falla(revisionDe(*parte));
    }
    aceptar(*parte);
    return true;
}

bool BloqueDeCliente::validarSector() {
    if (sector.isEmpty()) {
        return true;
    }
    if (!AprobarCampo(sector, PrimerRechazo(reglasDelSector(pantalla_), revision()))) {
        return false;
    }
    ajustarTitular();
    return true;
}

/// A fund opens a closed holder and closes an open one, so leaving its sector again switches between the two.
void BloqueDeCliente::ajustarTitular() {
    const bool enDetalle = pantalla_ == Pantalla::Detalle;
    const bool libre = EsSectorLibre(sector.text());
    if (!titular.enabled() && (libre || (EsSectorDeFondos(sector.text()) && !enDetalle))) {
        titular.setEnabled(true);
        if (!enDetalle) {
            titular.clear();
            titular.focus();
        }
    } else if (titular.enabled() && !libre) {
        titular.setText(oferta_().casa);
        titular.setEnabled(false);
    }
}

bool BloqueDeCliente::validarTitular() {
    return titular.isEmpty() || AprobarCampo(titular, PrimerRechazo(kTitular, revision()));
}

bool BloqueDeCliente::validarTipo() {
    if (tipo.isEmpty() || EsSectorLibre(sector.text())) {
        return true;
    }
    tipo.setText(tipo.text().rightJustified(2, '0'));
    return AprobarCampo(tipo, PrimerRechazo(reglasDelTipo(pantalla_), revision()));
}

} // namespace kob
