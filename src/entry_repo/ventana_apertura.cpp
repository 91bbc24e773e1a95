// How the repo entry opens, and how it goes back to that.

#include <QScopedValueRollback>

#include "entry_repo/texto_de_log.h"
#include "entry_repo/ventana.h"

namespace kob {

// Sets the base state first, then loads the offer, and closes fields for a change last, so that
// loading cannot reopen what cerrarParaModificar has closed.
void FrmZanto110000::onLoad() {
    colocarBajoElMenu(3075);
    Mostrar({&LblVinetacv, &NUMORD, &etiqueta(kEtiquetaDeNumero), &NUMTIT, &etiqueta(kEtiquetaDeTitulo),
             &LblVinetaVenta, &LblVinetaCompra},
            false);
    comprador_.setVisible(false);
    Habilitar({&NUMORD, &parte_.titular, &comprador_.titular}, false);
    CargarDatosOferta();
    AplicarColores();
    if (esModificacion_) {
        cerrarParaModificar();
    }
}

// Shows original_ in the controls and picks the side last, when both parties are already in their
// blocks.
void FrmZanto110000::CargarDatosOferta() {
    NUMORD.setValue(original_.NUMORD);
    VALORX.setText(original_.VALORX);
    NUMTIT.setText(original_.NUMTIT);
    PLALIQ.setValue(original_.PLALIQ);
    PLAORD.setValue(original_.PLAORD);
    RENDIM.setValue(original_.RENDIM);
    VALNOM.setValue(original_.VALNOM);
    FECVEN.setValue(original_.FECVEN);
    parte_.poner(original_.parte);
    comprador_.poner(original_.comprador);
    seleccionarLado(original_.TIPORD);
}

/// A change may touch the two terms and the yield, and more only in a maturity: a row of any other origin stores no
/// more than that, so it must not offer more.
void FrmZanto110000::cerrarParaModificar() {
    // Closes everything a change might not touch, leaving PLALIQ, PLAORD and RENDIM open; a
    // maturity then reopens part of it.
    Habilitar({&VALORX, &Text1, &NUMTIT, &VALNOM, &FECVEN}, false);
    parte_.setEnabled(false);
    if (original_.esCruce()) {
        comprador_.setEnabled(false);
    }
    Mostrar({&NUMORD, &etiqueta(kEtiquetaDeNumero)}, EsOfertaPrevia);
    if (original_.esVencimiento()) {
        abrirVencimiento();
        return;
    }
    // The side is fixed here, so a plain label takes the place of the options.
    Mostrar({&OptCompra, &OptVenta, &OptCruzada, &control("LblTeclas")}, false);
    LblVinetacv.setText(repo::NombreDelLado(original_));
    LblVinetacv.setVisible(true);
}

void FrmZanto110000::abrirVencimiento() {
    habilitarLados();
    // A reference title can be entered only if the offer came without one.
    NUMTIT.setEnabled(NUMTIT.isEmpty());
    // Must follow the closing of the blocks in cerrarParaModificar, which would shut the
    // commissions again.
    Habilitar({&VALNOM, &parte_.comision, &comprador_.comision}, true);
    // Should the offer become a cross, a sale needs a buyer, while a purchase brings its own.
    comprador_.cliente.setEnabled(original_.TIPORD == "V");
}

void FrmZanto110000::onActivate() {
    // The exchange comes first, so the check runs at most once, even if the first activation finds
    // no issue.
    if (!std::exchange(PrimeraActivacion, false) || VALORX.isEmpty()) {
        return;
    }
    // Stays false if revalidar fails with an error inside attempt, and the window then closes as
    // it does on a refusal.
    bool valida = false;
    attempt([&] { valida = revalidar(); });
    if (!valida) {
        unload();
    }
}

bool FrmZanto110000::revalidar() {
    // The flag is reset on every way out, errors included.
    const QScopedValueRollback revalidando(Revalidando, true);
    if (!VALORX_Validate()) {
        return false;
    }
    if (!esModificacion_) {
        NUMTIT.focus();
        return true;
    }
    // The issue is validated before the title, whose check is skipped when the offer admits none.
    // In a new entry or an answer the title is left to the user.
    return !oferta_.admiteTitulo() || NUMTIT_Validate();
}

void FrmZanto110000::LimpiarOferta() {
    // In a change, clearing means going back to the original values, not emptying the fields.
    if (!esModificacion_) {
        vaciar();
        return;
    }
    PLAORD.setValue(original_.PLAORD);
    PLALIQ.setValue(original_.PLALIQ);
    RENDIM.setValue(original_.RENDIM);
    PLAORD.focus();
    if (original_.esVencimiento()) {
        restaurarVencimiento();
        NUMTIT.focus();
    }
}

void FrmZanto110000::vaciar() {
    parte_.reiniciar();
    comprador_.reiniciar();
    // Called by hand to reset what depends on the issue.
    VALORX_Cambio();
    for (ui::NumberField* campo : {&PLALIQ, &PLAORD, &RENDIM, &VALNOM}) {
        campo->clear();
    }
    VALORX.focus();
}

void FrmZanto110000::restaurarVencimiento() {
    VALNOM.setValue(original_.VALNOM);
    seleccionarLado(original_.TIPORD);
    habilitarLados();
    // The order counts: the whole block is closed first and its commission reopened afterwards.
    const auto restaurar = [](BloqueDeCliente& bloque, const Parte& parte) {
        bloque.poner(parte);
        bloque.setEnabled(false);
        bloque.comision.setEnabled(true);
    };
    restaurar(parte_, original_.parte);
    if (original_.esCruce()) {
        restaurar(comprador_, original_.comprador);
    }
    // Runs before the text is put back, so that its reset does not affect the restored title. The
    // validation that follows works under Revalidando, like the one on opening.
    NUMTIT_Cambio();
    NUMTIT.setText(original_.NUMTIT);
    const QScopedValueRollback revalidando(Revalidando, true);
    NUMTIT_Validate();
}

} // namespace kob
