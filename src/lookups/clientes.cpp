/*
 * Lets the user pick a client account from a searchable list and passes it to the window that
 * asked. The text searched becomes a pattern for the query, a double click turns the current row
 * into a ClienteElegido, and that is checked first for missing data and then against the rules for
 * the calling window. Only a client that passes both is delivered and closes the list; after a
 * refusal the list stays open for another choice.
 */
#include "lookups/clientes.h"

#include "lookups/colocacion.h"
#include "lookups/selector.h"

namespace kob {
namespace {

using ui::Align;

const std::vector<ui::Column> kColumnasDeCliente = {
    {"ttr_codcli", "Código", 700, Align::Right},   {"ttr_cuenta", "Cuenta", 1200, Align::Right},
    {"ttr_ctadef", "Def.", 400, Align::Center},    {"ttr_cliente", "Sector Económico", 3450},
    {"ttr_comccb", "Comisión", 800, Align::Right},
};

/// One row for each account. The side's commission comes as `ttr_comccb`.
db::Sql SelectClientes(const Seleccion& lista, int sesion, const QString& patron) {
    const QString cuenta = "ttr_ctacli||' '||ttr_ctacod||' '||ttr_ctatcu";
    const QString sector = "ttr_codclb||' '||tmv_nomcli";
    // Only "C" takes ttr_comccc; any other side takes ttr_comccv. Both come back under one alias,
    // so the grid and clienteDe need not know the side.
    const QString comision = lista.gLstTipOrd == "C" ? "ttr_comccc" : "ttr_comccv";
    db::Sql sql(QString("select ttr_codcli, %1 ttr_cuenta, ttr_ctadef, %2 ttr_cliente, %3 ttr_comccb,"
                        " ttr_ctacli, ttr_ctacod, ttr_ctatcu, ttr_codclb from vtr_inform_cli, tmv_clientes")
                    .arg(cuenta, sector, comision));
    sql += {"where ttr_codclb = tmv_codcli and ttr_codcas = ? and ttr_codmer = ?", lista.gLstCodCcm, lista.gLstCodMer};
    if (sesion > 1) {
        sql += "and tmv_clidir = 'S'";
    }
    if (lista.gLstCaopaf == "N") {
        sql += "and ttr_codclb <> '04'";
    }
    // The expressions are repeated in full because a where clause cannot use the aliases of its
    // own select list. The one pattern is bound four times, once for each like.
    const QString buscado = "and (ttr_codcli like ? or %1 like ? or %2 like ? or to_char(%3) like ?)";
    sql += {buscado.arg(cuenta, sector, comision), patron, patron, patron, patron};
    return sql + "order by ttr_codcli";
}

ClienteElegido clienteDe(const db::Row& fila) {
    // A null ttr_ctacod becomes 0, which estaCompleto refuses because it wants a number above
    // zero.
    const Cuenta cuenta{fila["ttr_ctacli"].text(), Nvl(fila["ttr_ctacod"], 0).integer(), fila["ttr_ctatcu"].text()};
    return ClienteElegido{fila["ttr_codcli"].text(), fila["ttr_codclb"].text(), cuenta, fila["ttr_comccb"].number()};
}

class FrmZANTO620001 : public lookups::Selector {
public:
    FrmZANTO620001(Contexto& ctx, DestinoDeCliente& destino)
        : Selector(ctx, {ventanas::FrmZANTO620001, "KOB - Informacion Auxiliar de Clientes", 7110, 1000,
                         "Texto de busqueda ó <ENTER> Lista completa ",
                         "Presione <ENTER> en buscar para ver Lista de Clientes"}),
          destino_(destino) {
        GEXConsulta.setColumns(kColumnasDeCliente);
        GEXConsulta.setToolTip("Click Selecciona Cliente");
        SUIComandos.addSpacer();
        SUIComandos.add("Salir", "Salir", [this] { unload(); });
    }

private:
    void RefrescarLista() override {
        GEXConsulta.bind(conexion.gOpenRS(SelectClientes(lista_, ctx.mercado.gNumSesion, patronBuscado())));
        quitarAviso();
    }

    void GEXConsulta_DobleClick() override {
        const std::optional<db::Row> fila = GEXConsulta.currentRow();
        if (!fila) {
            if (!ListaNoCargada()) {
                tell("Lista de valores se encuentra vacía", "Atención   ", ui::Icon::Warning);
            }
        } else if (const ClienteElegido cliente = clienteDe(*fila); cliente.estaCompleto()) {
            elegir(cliente);
        } else {
            tell(kClienteIncompleto);
        }
    }

    void elegir(const ClienteElegido& cliente) {
        const QStringList conocidas{"110000", "120000", "110100", "110200"};
        // The list stays open, without a message, when the caller is not one of these or already
        // has an accepted client.
        if (!conocidas.contains(lista_.gPizara) || destino_.clienteAceptado()) {
            return;
        }
        const std::optional<QString> rechazo =
            RechazoDeCliente(ctx, conexion, lista_.gPizara, lista_.gLstCodCcm, cliente, destino_.ofertaDelCliente());
        if (rechazo) {
            tell(*rechazo);
            return;
        }
        destino_.recibirCliente(cliente);
        unload();
    }

    // A copy taken when the window is built, so the query and the rules work with the same
    // selection even if the shared one changes meanwhile. The caller must therefore fill
    // ctx.seleccion before the list is loaded.
    const Seleccion lista_ = ctx.seleccion;
    DestinoDeCliente& destino_;
};

} // namespace

void ElegirCliente(Ventana& dueno, DestinoDeCliente& destino) {
    const auto lista = dueno.ctx.desktop.load<FrmZANTO620001>(dueno.ctx, destino);
    lookups::centrarSobre(dueno, *lista);
    lista->showModal();
}

} // namespace kob
