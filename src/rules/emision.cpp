/*
 * Looks up an issue and the trading data that hang on it: series, multiples, blocks, price band,
 * primary price and amortisations. Apart from CompletarSerie, which starts from the bare code, the
 * queries compare the code and series joined into one string, so callers must pass that joined
 * form.
 */
#include "rules/emision.h"

#include "platform/base/format.h"

namespace kob {

// A null issuer number becomes 0, while a null maturity stays null for callers to test.
DatosDeEmision EmisionDeFila(const db::Row& fila) {
    return {.CODTIT = fila["ttr_codtit"].text(),
            .CSERIE = fila["ttr_cserie"].text(),
            .TIPTIT = fila["ttr_tiptit"].text(),
            .CODEMI = fila["ttr_codemi"].number().valueOr(0),
            .COLOCA = fila["ttr_coloca"].text(),
            .CODTVA = fila["ttr_tipren"].text(),
            .F_VENEMI = fila["ttr_f_vent"].date()};
}

// For example, "abc" whose active row has the series "UN" becomes "ABCUN". When no row matches,
// the text comes back in capitals with nothing added, so the result alone does not prove that the
// issue exists.
QString CompletarSerie(Conexion& conexion, const QString& texto, const QString& modalidad) {
    const QString codigo = texto.toUpper();
    db::Sql sql{"select ttr_cserie From vtr_tit_esp Where ttr_codtit=? and ttr_cserie in ('---','UN','PUT') "
                "and ttr_estado='A'",
                codigo};
    if (!modalidad.isEmpty()) {
        sql += {"and ttr_modneg=?", modalidad};
    }
    const std::optional<db::Row> fila = conexion.fila(sql);
    return fila ? codigo + (*fila)["ttr_cserie"].text() : codigo;
}

std::optional<db::Row> SelectMultiplo(Conexion& conexion, const QString& emision) {
    return conexion.fila({"select ttr_mulkob,ttr_minkob,ttr_mulamo,ttr_minamo From vtr_multiplo2 "
                          "Where ttr_codtit||ttr_cserie=?",
                          emision});
}

bool EmisionBloqueada(Conexion& conexion, const QString& emision) {
    return !emision.isEmpty() &&
           conexion.fila({"select ttr_codtit From ttr_emision_blq Where ttr_codtit||ttr_cserie=?", emision});
}

QString IntentoDeEmisionBloqueada(const QString& emision) {
    return "Se intento ingresar la emisión " + emision + " y se encuentra bloqueada por el administrador";
}

std::optional<Banda> BuscarBandaPrecios(Conexion& conexion, const QString& emision) {
    const std::optional<db::Row> fila =
        conexion.fila({"select ttr_prcini,ttr_prcfin From vtr_precios Where ttr_codtit||ttr_cserie=?", emision});
    if (!fila) {
        return std::nullopt;
    }
    // A null bound turns into 0, which Banda::esValida rejects. Callers can thus tell an issue
    // with no band row (nothing) from one with an incomplete band (not valid).
    return Banda{(*fila)["ttr_prcini"].number().valueOr(0), (*fila)["ttr_prcfin"].number().valueOr(0)};
}

Number ObtenerPrecioPrimario(Conexion& conexion, const QString& emision) {
    const Number precio = withOrigin("SelectPrecioPrimario", [&] {
        return conexion.gOpenRS({"Select ftr_precio_primario(?) prcpri from dual", emision}).first()["prcpri"].number();
    });
    // Zero or a negative price means that there is no primary offer, so callers need only test for
    // null.
    return precio > 0 ? precio : Number();
}

// The window opens at tomorrow's midnight by the database clock, not at fecha, and closes on the
// settlement day, which is included. If fecha is the 10th and the term takes 5 real days, an
// amortisation on the 15th counts and one on the 16th does not.
bool Hay_Amortizacion(Conexion& conexion, const QString& emision, const Number& plazo, QDate fecha) {
    const QString dia = formatDate(fecha);
    return conexion
        .fila({"select distinct ttr_fecpam From vtr_multiplo2 Where ttr_codtit||ttr_cserie=? "
               "and ttr_peramo is not null and ttr_peramo <> 5 "
               "and ttr_fecpam between trunc(sysdate+1) and to_date(?,'dd/mm/yyyy')+ftr_dias_real(?,?)",
               emision, dia, dia, plazo})
        .has_value();
}

} // namespace kob
