/*
 * Adds to the plain field check what an issue, a figure or a counterparty needs besides: a log
 * entry, a reset of the shown value, a mark of acceptance. The functions keep no state and work on
 * the controls they are given. The verdict comes ready made from the caller, except for the
 * counterparty, whose rule is run here.
 */
#include "entry_common/terminos.h"

#include "entry_common/campos.h"
#include "lookups/lista_de_valores.h"
#include "rules/contraparte.h"
#include "rules/emision.h"

namespace kob {

bool AprobarEmision(const Ventana& ventana, ui::TextField& VALORX, Veredicto veredicto, bool entregada) {
    if (veredicto && veredicto->mensaje == kEmisionBloqueada) {
        // Logged before `AprobarCampo` runs, because that may empty the field whose text is
        // recorded.
        ventana.anotar(IntentoDeEmisionBloqueada(VALORX.text()), TipoLog::Advertencia);
    } else if (veredicto && veredicto->mensaje == kEmisionNoEncontrada && !entregada) {
        veredicto->mensaje = kEmisionNoEncontradaF9;
    }
    return AprobarCampo(VALORX, veredicto, entregada);
}

void PresentarCifras(ui::Label& lblPrecio, ui::Label& lblMonto, ui::NumberField& VALNOM, bool acciones) {
    lblPrecio.setText(acciones ? "Precio $" : "Precio %");
    lblMonto.setText(acciones ? "No. Acciones" : "Monto $");
    VALNOM.setDesign(acciones ? campos::kAcciones : campos::kMonto);
}

void MostrarValor(ui::Label& VALTRA, const Number& precio, const Number& acciones) {
    // A missing number fails the comparison, and the label then keeps its text. A price of 2.5 and
    // 400 shares show 1000.
    if (precio >= 0 && acciones >= 0) {
        VALTRA.setText(formatNumber(precio * acciones, campos::kValorDeOperacion));
    }
}

bool AprobarCifra(ui::NumberField& campo, ui::Label& VALTRA, const Veredicto& veredicto, bool conservar) {
    const bool aprobada = AprobarCampo(campo, veredicto, conservar);
    // Tested after the check, since a refusal without `conservar` empties the field.
    if (campo.isEmpty()) {
        VALTRA.setText("0");
    }
    return aprobada;
}

bool AprobarContraparte(Ventana& ventana, ui::TextField& CODCCP, const QString& casa, const QString& MODNEG) {
    // Set on a refusal too, so that an earlier mark does not outlive it.
    CODCCP.setAccepted(
        AprobarCampo(CODCCP, RevisarCampoDeContraparte({ventana.conexion, CODCCP.text(), casa, MODNEG})));
    return CODCCP.accepted();
}

void ElegirContraparte(Ventana& ventana, ui::TextField& CODCCP, const QString& casa, const QString& MODNEG) {
    if (const auto elegida = ElegirDeLista(ventana.ctx, ListaDeCasas(MODNEG == "P" ? casa : QString()))) {
        CODCCP.setText(elegida->CodIte);
    }
}

} // namespace kob
