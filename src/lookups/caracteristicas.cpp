/*
 * Turns the issue detail window into an entry form for an individual title's maturity, rate and
 * interest period. Preparation unlocks the fields and attaches a check to each, the first
 * activation compares rate types, and acceptance runs a full set of rules before it stores the
 * result and closes. That second pass is needed because a field check covers just its own field
 * and lets an empty period through. The result stays in aceptadas, which the opener reads after
 * the window has closed.
 */
#include "lookups/consultas_de_detalle.h"
#include "lookups/lista_de_valores.h"
#include "lookups/ventana_de_detalle.h"
#include "platform/base/format.h"
#include "rules/titulo.h"

namespace kob {
namespace {

constexpr const char* kYaVencido = "La fecha de vencimiento debe ser mayor a la fecha del sistema  ...Verifique";

/// A field that fails its check is emptied, and keeps the focus.
bool rechazar(ui::Field& campo, const QString& mensaje) {
    campo.window().tell(mensaje);
    campo.clear();
    return false;
}

} // namespace

void frmZANTO120001::prepararIngreso(const db::Row& fila) {
    TIPTAS = fila["ttr_tiptas"].text();
    setCaption("KOB - Ingreso de Titulos Individuales");
    titularConElMercado();
    mostrarPrecio(fila, false);
    mostrarAmortizacion(fila);
    titularCaracteristicas();
    mostrarColumnaDerecha();
    SUIComandos["F10"].setVisible(true);
    SUIComandos["F11"].setVisible(true);

    F_VENT.setDropDown(true);
    F_VENT.setReadOnly(false);
    F_VENT.onValidate = [this] { return F_VENT_Validate(); };
    setTabOrder({&F_VENT, &TASVIG, &PERIOD, &SUIComandos});
    // A title without a rate needs just the maturity, so the other two fields are neither unlocked
    // nor given a check.
    if (llevaTasa()) {
        TASVIG.setReadOnly(false);
        TASVIG.onValidate = [this] { return TASVIG_Validate(); };
        PERIOD.setReadOnly(false);
        PERIOD.onValidate = [this] { return PERIOD_Validate(); };
    }
}

void frmZANTO120001::onActivate() {
    // The exchange comes first, so the first activation uses up PrimeraVez even when the window is
    // not for entry, and later activations do nothing here.
    if (!std::exchange(PrimeraVez, false) || !ingresa()) {
        return;
    }
    if (TIPTASA != TIPTAS) {
        tell("El tipo de tasa de la emisión no coincide con el definido en la orden ...Verifique");
        unload();
        return;
    }
    F_VENT.focus();
}

bool frmZANTO120001::F_VENT_Validate() {
    // A title that matures on the server's own day is refused too; the next day is the first that
    // passes.
    return F_VENT.value() <= ctx.mercado.gFechaServidor ? rechazar(F_VENT, kYaVencido) : true;
}

bool frmZANTO120001::TASVIG_Validate() {
    return TASVIG.value() <= 0 ? rechazar(TASVIG, "La tasa vigente debe ser mayor que cero") : true;
}

bool frmZANTO120001::PERIOD_Validate() {
    if (PERIOD.isEmpty()) {
        return true;
    }
    // Cleared before the lookup, so that a rejected code does not keep the description of the one
    // before.
    lblPeriodo.setText({});
    const std::optional<db::Row> periodo = conexion.fila(lookups::SelectPeriodo(PERIOD.text()));
    if (!periodo) {
        return rechazar(PERIOD, "Período de pago de intereses inválido. Presione F9 para Lista de Valores");
    }
    lblPeriodo.setText((*periodo)["destpe"].text());
    return true;
}

void frmZANTO120001::ListaPeriodos() {
    const DefinicionDeLista periodos{
        "to_number(tmv_codtpe)",        "tmv_destpe", "tmv_tpo_period", "tmv_codtpe <> '0'",
        "Lista de Valores de Períodos", "Descripción"};
    if (const std::optional<clListaValores> periodo = ElegirDeLista(ctx, periodos)) {
        PERIOD.setText(periodo->CodIte);
        lblPeriodo.setText(periodo->DesIte);
    }
}

bool frmZANTO120001::caracteristicasCompletas() {
    struct Regla {
        std::function<bool()> falla;
        const char* mensaje;
        ui::Control* foco = nullptr;
    };
    // Checked from top to bottom, stopping at the first failure. The conditions are lambdas, so
    // the period lookup in the database runs only when the cheaper rules above it have passed. The
    // first rule has no field to focus, as the rate type comes from the issue's row and is not
    // typed.
    const Regla reglas[] = {
        {[&] { return TIPTAS.isEmpty(); }, kFaltaInformacionDeEmision},
        {[&] { return F_VENT.isEmpty(); }, "Falta ingresar la fecha de vencimiento del título individual  ...Verifique",
         &F_VENT},
        {[&] { return F_VENT.value() <= ctx.mercado.gFechaServidor; }, kYaVencido, &F_VENT},
        {[&] { return llevaTasa() && !(TASVIG.value() > 0); },
         "Falta ingresar la tasa vigente del título individual  ...Verifique", &TASVIG},
        {[&] { return llevaTasa() && (PERIOD.isEmpty() || PERIOD.text() == "0"); },
         "Falta ingresar el período de pago de intereses del título individual  ...Verifique", &PERIOD},
        {[&] { return llevaTasa() && !ExistePeriodo(conexion, PERIOD.text()); },
         "Período de pago de intereses inválido  ...Verifique", &PERIOD},
    };
    for (const Regla& regla : reglas) {
        if (regla.falla()) {
            tell(regla.mensaje);
            if (regla.foco) {
                regla.foco->focus();
            }
            return false;
        }
    }
    return true;
}

void frmZANTO120001::AceptarCaracteristicas() {
    if (!ingresa() || !caracteristicasCompletas()) {
        return;
    }
    const QString titulo = VALORX.text().trimmed() + " F.Vto:" + formatDate(F_VENT.value());
    if (llevaTasa()) {
        anotar("Ingreso de características específicas para la emisión " + titulo +
               " Tasa:" + formatNumber(TASVIG.value(), "##0.000000") + " Pagos:" + PERIOD.text().trimmed());
        aceptadas = {F_VENT.value(), TASVIG.value(), PERIOD.text()};
    } else {
        anotar("Ingreso de característica específica para la emisión " + titulo);
        // Zero and "0" mark the absence of a rate and a period; the detail queries turn the same
        // two values into null.
        aceptadas = {F_VENT.value(), 0, "0"};
    }
    unload();
}

void frmZANTO120001::Limpiar() {
    if (ingresa()) {
        // "0" counts as no period: caracteristicasCompletas refuses it for a title with a rate, so
        // clearing forces a new choice.
        PERIOD.setText("0");
        F_VENT.clear();
        TASVIG.clear();
    }
}

} // namespace kob
