/*
 * Finds the house, the agent code and the rights of the member who owns the offer, both on leaving
 * the field and on accepting. Each table looks the member up first and the rights second, since
 * the rights are asked for with the house just found.
 */
#include "entry_primary/consultas.h"
#include "entry_primary/reglas.h"
#include "rules/cabecera.h"
#include "rules/consultas_de_parte.h"

namespace kob::primario {
namespace {

const Foco kMiembro{"CODMIE"};

bool modificaSinCasa(Revision& r) {
    return r.esModificacion() && r.CODCCM.isEmpty();
}

// A modification searches only within its own CODCCM, while a new offer takes the house that the
// row gives. Nothing is overwritten when no row comes back.
bool noEsOperador(Revision& r) {
    const std::optional<db::Row> fila = SelectCasaAgente(r.ctx, r.conexion, r.CODMIE, r.casaExigida());
    if (fila) {
        r.CODCCM = (*fila)["Casa"].text();
        r.CODACB = (*fila)["Agente"].text();
    }
    return !fila;
}

// On a miss the earlier rights stay, but the offer is rejected.
bool sinDerechos(Revision& r) {
    const std::optional<Derechos> derechos = BuscarHabilita(r.conexion, r.CODMIE, r.CODCCM);
    r.derechos = derechos.value_or(r.derechos);
    return !derechos;
}

const ReglaDeOferta kSinDerechos{sinDerechos, "Falta información sobre los parámetros del agente corredor ...Verifique",
                                 kMiembro};

// mOpeGar is tested here and not in kAlAceptar, because on accepting it goes to RevisarCabecera.
const ReglaDeOferta kAlSalir[] = {
    {modificaSinCasa, "Falta información sobre la casa corredora a la que pertenece el agente corredor ...Verifique"},
    {noEsOperador, "Agente corredor no encontrado. Presione F9 para Lista de Valores."},
    kSinDerechos,
    {[](Revision& r) { return r.derechos.mOpeGar == "N"; }, kSinGarantia},
};

const ReglaDeOferta kAlAceptar[] = {
    {modificaSinCasa, "Falta información sobre la casa corredora a la que le pertenece la oferta ...Verifique",
     kMiembro},
    {[](Revision& r) { return r.esModificacion() && !ExisteCasa(r.conexion, r.CODCCM); }, kCasaInvalida, kMiembro},
    {[](Revision& r) { return r.CODMIE.isEmpty(); }, "No se le ha asignado un agente corredor a la oferta ...Verifique",
     kMiembro},
    {&Revision::miembroSinAsignar, "Los valores asociados al usuario no han sido asignados ...Presione <Enter> ",
     kMiembro},
    {noEsOperador, "Agente Corredor no encontrado ...Verifique", kMiembro},
    kSinDerechos,
};

} // namespace

Veredicto RevisarCampoDeMiembro(Revision& revision) {
    return PrimerRechazo(kAlSalir, revision);
}

Veredicto RevisarMiembro(Revision& revision) {
    // For any other user the lookups are skipped, so CODCCM, CODACB and the rights must already be
    // in the offer.
    return revision.ctx.usuario.esAdministrador() ? PrimerRechazo(kAlAceptar, revision) : std::nullopt;
}

} // namespace kob::primario
