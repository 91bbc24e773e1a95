/*
 * Reads issues, titles and repo operations from the database for the secondary entry. A repo is
 * looked up by its operation number: BuscarPosicionDeReporto first probes for a live position in
 * the secondary market and, failing that, reads the operation as it was closed. Both repo queries
 * give their columns the same names, so the caller can read either row alike. Each ends its column
 * list with the order subquery, whose parameter must come before that of the main condition.
 */
#include "entry_secondary/consultas.h"

namespace kob::secundario {
namespace {

/// Several orders may name one operation, and the column must still have a single value.
db::Sql yaIngresada(const Number& operacion) {
    // The aggregate returns one row even when no order matches, and its value is then null, so the
    // outer query neither fails on several orders nor loses its own row.
    return {"(select max(ttr_titref) from ttr_ordenes where ttr_titref=? "
            "and ttr_estado in ('P','O') and ttr_fecord=trunc(sysdate)) ttr_titref",
            operacion};
}

// Serves as a probe: its caller looks only at whether a row exists.
std::optional<db::Row> SelectCasaReporto(Conexion& conexion, const Number& operacion) {
    return conexion.fila({"select tmv_codccc from tmv_msreportos where tmv_numopr=? and tmv_estado='V'", operacion});
}

std::optional<db::Row> SelectReportoSecundario(Conexion& conexion, const Number& operacion) {
    // The aliases repeat the names that SelectReporto yields. The repurchase amount takes the
    // price as a percentage: a nominal of 1,000,000 at 101.5 gives 1,015,000.
    const db::Sql columnas =
        "select a.tmv_codtit,a.tmv_cserie,a.tmv_codccc,(b.tmv_valnom*b.tmv_prerec)/100 prcRecompra,"
        "b.tmv_fecrec,b.tmv_fecven,a.tmv_codclc tco_sector,a.tmv_ctaclc tco_ctaclc,"
        "a.tmv_ctacoc tco_ctacoc,a.tmv_ctatcc tco_ctatcc,c.tco_codclc,a.tmv_fecope,b.tmv_codmer,";
    const db::Sql origen{"from tmv_msreportos a, tmv_boleta b, tco_boleta_cli c "
                         "where a.tmv_codtit=b.tmv_codtit and a.tmv_cserie=b.tmv_cserie and a.tmv_fortra=b.tmv_fortra "
                         "and a.tmv_numopr=b.tmv_numope and a.tmv_numope=c.tco_numcon and a.tmv_fortra=c.tco_fortra "
                         "and a.tmv_estado='V' and a.tmv_fortra='E' and b.tmv_codmer='r' and a.tmv_numopr=?",
                         operacion};
    // The order of the parts matters twice: the columns end in a comma that awaits the subquery,
    // and the parameters are bound in the order of their question marks.
    return conexion.fila(columnas + yaIngresada(operacion) + origen);
}

} // namespace

std::optional<Emision> CargarEmision(Conexion& conexion, const QString& emision) {
    // T_INDV is 1 for an issue without a maturity date, unless its ttr_tipren is 'V', which gives
    // 0. DECODE treats two nulls as equal, so the test for a missing date works where an equals
    // sign would not.
    const std::optional<db::Row> encontrada = conexion.fila(
        {"Select ttr_codtit,ttr_cserie,ttr_tiptit,ttr_peramo,ttr_coloca,ttr_tipren,ttr_f_emis,ttr_f_vent,ttr_codemi,"
         "ttr_tiptas,DECODE(ttr_tipren,'V',0,DECODE(ttr_F_VENT,NULL,1,0)) T_INDV "
         "From vtr_tit_esp Where ttr_codtit||ttr_cserie=? and ttr_estado='A'",
         emision});
    if (!encontrada) {
        return std::nullopt;
    }
    const db::Row& fila = *encontrada;
    Emision datos{EmisionDeFila(fila)};
    datos.TIPTAS = fila["ttr_tiptas"].text();
    // An issue without a period is taken to have 5.
    datos.PERAMO = fila["ttr_peramo"].number().valueOr(5);
    datos.F_EMIS = fila["ttr_f_emis"].date();
    datos.T_INDV2 = fila["T_INDV"] == 1;
    return datos;
}

std::optional<db::Row> SelectTituloDe(Conexion& conexion, const Oferta& oferta) {
    return oferta.siCDN ? SelectCDN(conexion, oferta.NUMTIT)
                        : SelectTituloIndividual(conexion, oferta.VALORX, oferta.NUMTIT);
}

std::optional<db::Row> SelectReporto(Conexion& conexion, const QString& numero) {
    const Number operacion = NumeroDeReferencia(numero);
    const db::Sql columnas = "select tmv_codtit,tmv_cserie,tmv_codccc,(tmv_valnom*tmv_prerec)/100 prcRecompra,"
                             "tmv_fecrec,tmv_fecven,b.tco_codclc tco_sector,b.tco_ctaclc,b.tco_ctacoc,b.tco_ctatcc,"
                             "c.tco_codclc,a.tmv_fecope,tmv_codmer,";
    // An operation counts here only while its tmv_estado is null, whereas the secondary query asks
    // for 'V'.
    const db::Sql origen{"from tmv_boleta a, tco_boleta b, tco_boleta_cli c "
                         "where tmv_numope=b.tco_numcon and tmv_fortra=b.tco_fortra "
                         "and tmv_numope=c.tco_numcon and tmv_fortra=c.tco_fortra "
                         "and tmv_estado is null and tmv_fortra='E' and tmv_numope=?",
                         operacion};
    return conexion.fila(columnas + yaIngresada(operacion) + origen);
}

std::optional<db::Row> BuscarPosicionDeReporto(Conexion& conexion, const QString& numero) {
    const Number operacion = NumeroDeReferencia(numero);
    // The probe alone decides which query runs. If the secondary one then finds nothing, the
    // result is empty and the closed operation is not tried.
    return SelectCasaReporto(conexion, operacion) ? SelectReportoSecundario(conexion, operacion)
                                                  : SelectReporto(conexion, numero);
}

} // namespace kob::secundario
