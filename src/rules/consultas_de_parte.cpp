/*
 * Answers questions about clients, sectors and houses with parameterised queries that are put
 * together from shared pieces. The functions that take a code to check refuse an empty one before
 * the database is asked. The same three account columns identify an account both when a client's
 * account is confirmed and when a client is sought from its account.
 */
#include "rules/consultas_de_parte.h"

namespace kob {
namespace {

// Ends inside its where clause so that callers can append conditions, as ExisteClienteCuenta does
// with the sector and the account.
db::Sql SelectCliente(const QString& casa, const QString& cliente) {
    return {"Select distinct ttr_codcli from vtr_inform_cli where ttr_codcas=? and ttr_codcli=?", casa, cliente};
}

// Starts with "and", so it can only follow a query that already has a where clause.
db::Sql conLaCuentaDe(const Parte& parte) {
    return {"and ttr_ctacli=? and ttr_ctacod=? and ttr_ctatcu=?", parte.titular, parte.correlativo, parte.tipo};
}

db::Sql SelectCuentaDefecto(const BusquedaDeCuenta& busqueda) {
    db::Sql sql{"select ttr_codclb,ttr_ctacli,ttr_ctacod,ttr_ctatcu,ttr_comccv,ttr_comccc from vtr_inform_cli "
                "where ttr_codcas=? and ttr_codcli=? and ttr_ctadef='S'",
                busqueda.casa, busqueda.cliente};
    // With ambosReportos the market in the search is ignored, and a default account of either 'r'
    // or 'R' matches.
    sql +=
        busqueda.ambosReportos ? db::Sql("and ttr_codmer in ('r','R')") : db::Sql("and ttr_codmer=?", busqueda.mercado);
    if (busqueda.soloDirectos) {
        sql += "and ttr_codclb in (select tmv_codcli from tmv_clientes where tmv_clidir='S')";
    }
    return sql;
}

} // namespace

bool ExisteSector(Conexion& conexion, const QString& sector, bool soloDirectos) {
    // Sector '03' is shut out in the query itself, so it is reported as missing even if the table
    // holds it.
    db::Sql sql{"select tmv_nomcli from tmv_clientes Where tmv_codcli=? and tmv_codcli<>'03'", sector};
    if (soloDirectos) {
        sql += "and tmv_clidir='S'";
    }
    return !sector.isEmpty() && conexion.fila(sql);
}

bool ExisteCasa(Conexion& conexion, const QString& casa) {
    return !casa.isEmpty() &&
           conexion.fila(
               {"select tmv_nomcor from tmv_casas Where tmv_codcas=? and tmv_codtin='C' and tmv_estado='S'", casa});
}

bool ExisteCliente(Conexion& conexion, const QString& casa, const QString& cliente) {
    return !cliente.isEmpty() && conexion.fila(SelectCliente(casa, cliente));
}

bool ExisteClienteCuenta(Conexion& conexion, const QString& casa, const Parte& parte) {
    return !parte.cliente.isEmpty() && conexion.fila(SelectCliente(casa, parte.cliente) +
                                                     db::Sql("and ttr_codclb=?", parte.sector) + conLaCuentaDe(parte));
}

std::optional<Parte> BuscarCuentaDefecto(Conexion& conexion, const BusquedaDeCuenta& busqueda) {
    const std::optional<db::Row> encontrada = conexion.fila(SelectCuentaDefecto(busqueda));
    if (!encontrada) {
        return std::nullopt;
    }
    const db::Row& fila = *encontrada;
    // An account lacking its sector, holder, number or type counts as no account, so callers never
    // get half of one. The commission is not tested and may come back null.
    for (const char* columna : {"ttr_codclb", "ttr_ctacli", "ttr_ctacod", "ttr_ctatcu"}) {
        if (fila[columna].isNull()) {
            return std::nullopt;
        }
    }
    // The client code is the one searched for, not one read from the row. A purchase takes its
    // commission from ttr_comccc, a sale from ttr_comccv.
    return Parte{.cliente = busqueda.cliente,
                 .sector = fila["ttr_codclb"].text(),
                 .titular = fila["ttr_ctacli"].text(),
                 .correlativo = fila["ttr_ctacod"].number(),
                 .tipo = fila["ttr_ctatcu"].text(),
                 .comision = fila[busqueda.compra ? "ttr_comccc" : "ttr_comccv"].number()};
}

// Goes the opposite way to BuscarCuentaDefecto, from account to client. Only the holder, number
// and type of the account are compared; its sector plays no part.
QString BuscarClienteDeCuenta(Conexion& conexion, const QString& casa, const QString& mercado, const Parte& cuenta) {
    const db::Sql sql{"select ttr_codcli from vtr_inform_cli where ttr_codmer=? and ttr_codcas=? and ttr_ctadef='S'",
                      mercado, casa};
    const std::optional<db::Row> fila = conexion.fila(sql + conLaCuentaDe(cuenta));
    return fila ? (*fila)["ttr_codcli"].text() : QString();
}

} // namespace kob
