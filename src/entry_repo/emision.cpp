#include "entry_repo/emision.h"

namespace kob::repo {
namespace {

db::Sql SelectEmision(const QString& VALORX) {
    return {"Select ttr_codtit,ttr_cserie,ttr_tiptit,"
            "DECODE(ttr_tipren,'V',0,DIF_FECHA(TRUNC(SYSDATE),ttr_F_VENT,0,ttr_TIPANO)) DV,"
            "ttr_coloca,ttr_tipren,ttr_f_vent,ttr_codemi,"
            "DECODE(ttr_tipren,'V',0,DECODE(ttr_F_VENT,NULL,1,0)) T_INDV,ttr_tipano,ttr_tiptas "
            "From vtr_tit_esp Where ttr_codtit||ttr_cserie=? and ttr_estado='A' "
            "and (ttr_tipren <> 'V' or ttr_codcat in ('012','013','014') and ttr_tipren = 'V')",
            VALORX};
}

struct Derechos {
    const Usuario& usuario;
    const Emision& emision;
    const char* sinAcciones;
};

using Sujeto = const Derechos;

const Regla<Sujeto> kDerechos[] = {
    {[](Sujeto& d) { return d.emision.esExtranjera() && d.usuario.gTitex2 == "N"; }, kAgenteSinExtranjeras, {"VALORX"}},
    {[](Sujeto& d) { return d.emision.esExtranjera() && d.usuario.gTitex1 == "N"; }, kCasaSinExtranjeras, {"VALORX"}},
    {[](Sujeto& d) { return d.emision.CODTVA.isEmpty(); }, kSinTipoDeValor, {"VALORX"}},
    {[](Sujeto& d) { return d.emision.esRentaVariable() && d.usuario.gRepAcc == "N"; },
     &Derechos::sinAcciones,
     {"VALORX"}},
};

} // namespace

std::optional<Emision> CargarEmision(Conexion& conexion, const QString& VALORX) {
    const std::optional<db::Row> encontrada = conexion.fila(SelectEmision(VALORX));
    if (!encontrada) {
        return std::nullopt;
    }
    const db::Row& fila = *encontrada;
    Emision datos{EmisionDeFila(fila)};
    datos.TIPTAS = fila["ttr_tiptas"].text();
    datos.TIPANO = fila["ttr_tipano"].number().valueOr(0);
    datos.DV = fila["DV"].number();
    datos.T_INDV = fila["T_INDV"] == 1;
    return datos;
}

Veredicto RevisarDerechos(const Usuario& usuario, const Emision& emision, const char* sinAcciones) {
    return PrimerRechazo(kDerechos, Derechos{usuario, emision, sinAcciones});
}

} // namespace kob::repo
