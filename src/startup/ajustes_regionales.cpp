/*
 * Holds the Oracle and regional settings that the program demands, tests each against its current
 * value and shows the wrong ones in a window. Both the test and the complaint read that value
 * afresh through RegionSetting, by the row's `indice`. The window changes no setting itself: it
 * leaves the user's choice in `ctx.gError` for whoever opened it.
 */
#include "startup/ajustes_regionales.h"

namespace kob {

std::span<const AjusteRegional> AjustesRegionales() {
    // Static, because the span returned, and pointers taken from it, refer to these rows after the
    // call ends.
    static const AjusteRegional ajustes[] = {
        {kFormatoDeOracle, kClaveOracle, "NLS_DATE_FORMAT", "dd/MM/yyyy", "Revisando variables de Oracle...",
         "Variables de Oracle OK.", "Error en Variables de Oracle",
         "Variables de Oracle incorrecta (%1) la correcta debe de ser dd/mm/yyyy",
         "La variable de configuración de Oracle", 12, 17, 8},
        {kSeparadorDeMiles, kClaveInternacional, "sThousand", ",", "Revisando simbolo separador de miles...",
         "Simbolo separador de miles Ok.", "Simbolo separador de miles... Error encontrado.",
         "Simbolo separador de miles incorrecto (%1) El correcto debe de ser la coma (,)",
         "La configuración del simbolo separador de miles", 13, 19, 10},
        {kSimboloDecimal, kClaveInternacional, "sDecimal", ".", "Revisando simbolo decimal...", "Simbolo decimal Ok.",
         "Simbolo decimal... Error encontrado.", "Simbolo decimal incorrecto (%1) El correcto debe de ser el punto (.)",
         "La configuración del simbolo decimal", 14, 18, 9},
        {kFechaCorta, kClaveInternacional, "sShortDate", "dd/MM/yyyy", "Revisando formato de fecha...",
         "Formato de fecha Ok.", "Formato de fecha... Error encontrado.",
         "Formato de fecha incorrecto (%1). El correcto debe de ser dd/mm/yyyy",
         "La configuración del formato de la fecha", 15, 20, 11},
    };
    return ajustes;
}

bool AjusteRegional::esCorrecto(const Contexto& ctx) const {
    // Case is ignored, so "DD/MM/YYYY" passes for "dd/MM/yyyy", but "d/M/yyyy" does not.
    return RegionSetting(ctx, indice).compare(valor, Qt::CaseInsensitive) == 0;
}

QString AjusteRegional::queja(const Contexto& ctx) const {
    const QString hallado = RegionSetting(ctx, indice);
    // Only the Oracle format has words of its own for an empty value. The others put what was
    // found in place of %1: a decimal symbol ";" gives "Simbolo decimal incorrecto (;) ...".
    return indice == kFormatoDeOracle && hallado.isEmpty() ? "Variables de Oracle no encontrada"
                                                           : incorrecto.arg(hallado);
}

frmConfiguracion::frmConfiguracion(Contexto& ctx, const std::vector<const AjusteRegional*>& incorrectos)
    : Ventana(ctx, {ventanas::frmConfiguracion, "Configuración del sistema", 6000, 5805}) {
    Label1.setForeColor(128);
    Label2.setWrapped();
    Label2.setText("El sistema ha encontrado que la(s) siguiente(s) configuracion(es) deben estar definidas para que "
                   "el sistema funcione correctamente. Presione el botón actualizar si desea efectuar los cambios en "
                   "este momento o contacte al administrador del sistema para obtener ayuda acerca de este proceso.");
    Label3.setWrapped();
    Label3.setText("Si presiona el botón Salir el sistema no podrá continuar hasta que los cambios en la configuración "
                   "se efectuen.");
    QStringList quejas;
    // The pointers are used only here and not kept. The complaints are fixed when the window is
    // built and do not follow later changes.
    for (const AjusteRegional* ajuste : incorrectos) {
        quejas += ajuste->queja(ctx);
    }
    Lista.setText(quejas.join('\n'));

    // The flag must be set before unload, since onUnload reads it. cmdCancel leaves it alone.
    cmdOK.onClick = [this] {
        actualizar_ = true;
        unload();
    };
    cmdCancel.onClick = [this] { unload(); };
}

// "N" tells the caller to go on with the update, "S" that the user declined it.
bool frmConfiguracion::onUnload() {
    ctx.gError = actualizar_ ? "N" : "S";
    return true;
}

} // namespace kob
