/*
 * Checks a new client and stores it with its accounts and commissions. RechazoDeCodigo looks at
 * the code alone, while RechazoDeAlta runs RechazoDeCuenta over the accounts; both return the
 * message to show, or nothing. GuardarCliente does not repeat these checks, so its caller has to
 * make them first.
 */
#include "client_admin/cliente_nuevo.h"

#include "lookups/clientes.h"
#include "platform/base/code_page.h"
#include "rules/reglas_de_parte.h"

namespace kob::clientes {
namespace {

const QString kCodigoConEspacios = "El Cliente casa no puede empezar ni terminar con espacios ...Verifique";
const QString kCodigoConCaracteres = "El Cliente casa contiene caracteres no admitidos ...Verifique";

// Writes one client row, a row for each account and one for each entry of kMercados. It must run
// inside a transaction, since a failure midway leaves the earlier inserts to be undone.
void insertar(Conexion& conexion, const QString& casa, const ClienteNuevo& cliente) {
    conexion.ejecutar({"insert into ttr_inform_cli (ttr_codcas,ttr_codcli,ttr_codclb) values (?,?,?)", casa,
                       cliente.codigo, cliente.sector});
    for (std::size_t i = 0; i < cliente.cuentas.size(); ++i) {
        const Cuenta& cuenta = cliente.cuentas[i];
        conexion.ejecutar(
            {"insert into ttr_cuenta_cli (ttr_codcas,ttr_codcli,ttr_ctacli,ttr_ctacod,ttr_ctatcu,ttr_ctadef) "
             "values (?,?,?,?,?,?)",
             casa, cliente.codigo, cuenta.titular, cuenta.correlativo, cuenta.tipo,
             i == cliente.cuentaPorDefecto ? "S" : "N"});
    }
    for (std::size_t i = 0; i < kMercados.size(); ++i) {
        // Commissions are matched to markets by position alone, so both arrays must keep the same
        // order. A commission left blank is stored as 0.
        const Comisiones& comision = cliente.comisiones[i];
        conexion.ejecutar(
            {"insert into ttr_comisi_cli (ttr_codcas,ttr_codcli,ttr_codmer,ttr_comccc,ttr_comccv) values (?,?,?,?,?)",
             casa, cliente.codigo, kMercados[i].codigo, comision.compra.valueOr(0), comision.venta.valueOr(0)});
    }
}

} // namespace

std::optional<QString> RechazoDeCodigo(const QString& codigo) {
    // The test for empty protects front() and back(). An empty code passes this whole check, as
    // there is no character to refuse.
    if (!codigo.isEmpty() && (codigo.front().isSpace() || codigo.back().isSpace())) {
        return kCodigoConEspacios;
    }
    if (!std::ranges::all_of(codigo, [](QChar caracter) { return toCodePage(caracter).has_value(); })) {
        return kCodigoConCaracteres;
    }
    return std::nullopt;
}

// Goes from the cheapest test to the widest: first that code, sector and account are complete,
// then the AFP right for that sector, and last the checks of RechazoDeCliente. The first refusal
// ends it.
std::optional<QString> RechazoDeCuenta(const Contexto& ctx, Conexion& conexion, const ClienteNuevo& cliente,
                                       const Cuenta& cuenta) {
    const ClienteElegido elegido{cliente.codigo, cliente.sector, cuenta};
    if (!elegido.estaCompleto()) {
        return kClienteIncompleto;
    }
    const RevisionDeParte revision{ctx, conexion, {.sector = cliente.sector}, ctx.usuario.gCasa, ctx.usuario.gNegAfp};
    if (const Veredicto sinDerecho = PrimerRechazo(std::array{parte::SinDerechoAFP()}, revision)) {
        return sinDerecho->mensaje;
    }
    return RechazoDeCliente(ctx, conexion, {}, ctx.usuario.gCasa, elegido, {});
}

std::optional<QString> RechazoDeAlta(const Contexto& ctx, Conexion& conexion, const ClienteNuevo& cliente) {
    // Without this test an empty list would pass the loop below, and cuentaPorDefecto would point
    // at no account.
    if (cliente.cuentas.empty()) {
        return kClienteIncompleto;
    }
    for (const Cuenta& cuenta : cliente.cuentas) {
        if (std::optional<QString> rechazo = RechazoDeCuenta(ctx, conexion, cliente, cuenta)) {
            return rechazo;
        }
    }
    return std::nullopt;
}

bool GuardarCliente(Conexion& conexion, const QString& casa, const ClienteNuevo& cliente) {
    try {
        conexion.transaccion([&] { insertar(conexion, casa, cliente); });
        return true;
    } catch (const Error& error) {
        // A duplicate key in any of the three tables ends here, a repeated account included, so
        // the list must hold no account twice. Other errors go on to the caller.
        if (error.number != Error::kDuplicateKey) {
            throw;
        }
        return false;
    }
}

} // namespace kob::clientes
