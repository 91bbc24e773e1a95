#include "core/calendario.h"

namespace kob {

bool EsFeriado(Conexion& conexion, QDate dia) {
    return conexion
        .fila({"SELECT DISTINCT tmv_fecdia d1,tmv_fecmes m1,tmv_fecano a1 FROM tmv_d_feriados "
               "WHERE tmv_fecdia=? AND tmv_fecmes=? AND tmv_fecano=?",
               dia.day(), dia.month(), dia.year()})
        .has_value();
}

int DiasNoHabiles(Contexto& ctx, QDate fecha, int habiles) {
    try {
        int noHabiles = 0;
        for (int contados = 0; contados < habiles;) {
            fecha = fecha.addDays(1);
            ++(EsFinDeSemana(fecha) || EsFeriado(ctx.gConexionLogin, fecha) ? noHabiles : contados);
        }
        return noHabiles;
    } catch (Error& error) {
        ctx.desktop.showBox({(error.number < 0 ? "" : " ") + QString::number(error.number) + ' ' + error.description});
        error.reported = true;
        throw;
    }
}

} // namespace kob
