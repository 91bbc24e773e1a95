/*
 * Reads from the database what the rules and lists of the primary entry need: issues, business
 * days, terms, house operators and their rights. Each function runs on its own and keeps nothing
 * between calls. An absent row comes back as an empty optional, which callers must tell apart from
 * a failure, since that throws.
 */
#include "entry_primary/consultas.h"

#include "core/calendario.h"
#include "core/consultas_de_sesion.h"
#include "platform/base/format.h"

namespace kob::primario {
namespace {

// An operator is active and belongs to a group with access 'C' to module 'O'. Without a house the
// condition covers every house; with "120" it adds `seg_codcas` = '120'. It begins without "and",
// so the caller supplies that.
db::Sql operadoresDe(const std::optional<QString>& casa) {
    const db::Sql activos = "seg_estado='A' and seg_codgrp in (select ttr_codgrp from ttr_grupo_rol where "
                            "ttr_modulo='O' and ttr_acceso='C')";
    return casa ? activos + db::Sql("and seg_codcas=?", *casa) : activos;
}

} // namespace

std::optional<Emision> CargarEmision(Conexion& conexion, const QString& emision, const QString& modalidad) {
    // The typed issue is code and series run together: "ABC" and "01" are found as "ABC01". For
    // `ttr_tipren` 'V' the alias `ttr_dispob` carries `ttr_no_tit` instead of the column of that
    // name.
    const std::optional<db::Row> encontrada = conexion.fila(
        {"Select ttr_codtit,ttr_cserie,ttr_tiptit,ttr_coloca,ttr_tipren,"
         "DECODE(ttr_tipren,'V',ttr_no_tit,ttr_dispob) ttr_dispob,ttr_f_emis,ttr_f_colo,ttr_precio,ttr_colcas,"
         "ttr_f_vent,ttr_codemi From vtr_tit_esp Where ttr_codtit||ttr_cserie=? and ttr_estado='A' and ttr_modneg=?",
         emision, modalidad});
    if (!encontrada) {
        return std::nullopt;
    }
    const db::Row& fila = *encontrada;
    Emision datos{EmisionDeFila(fila)};
    // A null amount or price is read as 0, so later comparisons and products have a number to work
    // with.
    datos.DISPOB = fila["ttr_dispob"].number().valueOr(0);
    datos.PRECIB = fila["ttr_precio"].number().valueOr(0);
    datos.F_COLO = fila["ttr_f_colo"].date();
    datos.F_EMIS = fila["ttr_f_emis"].date();
    datos.COLCAS = fila["ttr_colcas"].text();
    return datos;
}

bool CuentaOrdenesPrimario(Conexion& conexion, const QString& emision) {
    // A select from dual gives exactly one row, so `first()` has one to read.
    return conexion.gOpenRS({"select ftr_cuenta_primario(?) Numero from dual", emision}).first()["Numero"].number() > 0;
}

bool EsDiaHabil(Conexion& conexion, const Date& dia) {
    // The order matters: a null date has no value to test, and a weekend is ruled out without
    // asking the database.
    return !dia.isNull() && !EsFinDeSemana(dia.value()) && !EsFeriado(conexion, dia.value());
}

// The counting is done by the database function; the dates reach it as text in the format of
// `formatDate`.
std::optional<db::Row> SelectPlazoOrd(Conexion& conexion, const Date& desde, const Date& hasta) {
    return withOrigin("SelectPlazoOrd", [&] {
        return conexion.fila({"Select FTR_CALCULOS_F(?,?) plazo from dual", formatDate(desde), formatDate(hasta)});
    });
}

std::optional<db::Row> SelectCasaAgente(Contexto& ctx, Conexion& conexion, const QString& usuario,
                                        const std::optional<QString>& casa) {
    // Ends in "and" because the operators' condition is appended. The user is therefore the first
    // bound value and the house the second.
    const db::Sql sql{"Select seg_codcas Casa,seg_codacb Agente from seg_usuario where seg_codusu=? and", usuario};
    try {
        return conexion.fila(sql + operadoresDe(casa));
    } catch (const Error&) {
        // The flag is raised and the error still goes on to the caller.
        ctx.gError = "S";
        throw;
    }
}

// Shares its condition with `SelectCasaAgente`, so both agree on who is an operator.
DefinicionDeLista ListaDeUsuarios(const std::optional<QString>& casa) {
    return {"seg_codusu", "seg_nomusu", "seg_usuario", operadoresDe(casa), "Lista de Valores de Usuarios"};
}

std::optional<Derechos> BuscarHabilita(Conexion& conexion, const QString& usuario, const QString& casa) {
    const db::Recordset filas = Select_Habilita(conexion, casa, usuario);
    // No row at all gives no rights object, which differs from a row of nulls: that gives four
    // times "N".
    if (filas.empty()) {
        return std::nullopt;
    }
    const auto derecho = [&](const char* columna) { return Nvl(filas.first()[columna], "N").text(); };
    return Derechos{derecho("ttr_titex1"), derecho("ttr_titex2"), derecho("ttr_negafp"), derecho("ttr_opegar")};
}

} // namespace kob::primario
