/*
 * Drives the client editor as a dealer would, with menu, keys and clicks, and checks the outcome
 * in the message boxes, the database and the orders sent afterwards. The fixture opens the editor
 * and adds accounts with F7; F10 saves the client with its accounts and commissions. Refusals are
 * tested at F7, on leaving the code field and at F10, and a refused or failed save must leave no
 * client behind.
 */
#include <QClipboard>

#include "support/terminal.h"

namespace kob::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Clientes : public TerminalTest {
protected:
    void abrirEditor(const QString& usuario = "OPER12") {
        enterMarket(usuario, "O");
        menu("Informacion_Cliente");
        press(Qt::Key_F2);
    }
    void agregarCuenta(const QString& correlativo, const QString& tipo = "03") {
        fill({{"CTACOD", correlativo}, {"CTATCU", tipo}});
        press(Qt::Key_F7);
    }
    // Ctrl+V goes to whatever has the focus, so the caller must put it in the right field first.
    // The clipboard's former content is lost.
    void paste(const QString& text) {
        QGuiApplication::clipboard()->setText(text);
        press(Qt::Key_V, Qt::ControlModifier);
    }
    QStringList clientesGuardados() {
        QStringList codigos;
        // House and code are joined into one text because only the first field is read; fields of
        // a row count from 1.
        for (const db::Row& fila :
             exchange.query("select ttr_codcas||' '||ttr_codcli from ttr_inform_cli order by 1")) {
            codigos += fila[1].text();
        }
        return codigos;
    }
    // The argument is spliced into the SQL and must be a single expression, with several columns
    // joined by ||, since only the first field is read. The rows come sorted by that joined text,
    // not in the order of entry.
    QStringList guardado(const QString& columnas) {
        QStringList filas;
        for (const db::Row& fila :
             exchange.query("select " + columnas +
                            " from vtr_inform_cli where ttr_codcli='120077' and ttr_codmer='s' order by 1")) {
            filas += fila[1].text();
        }
        return filas;
    }
};

TEST_F(Clientes, ASavedClientIsListedAndItsAccountAndCommissionReachAnOrder) {
    abrirEditor();
    fill({{"CODCLI", "120077"}, {"TDBSector", "31"}});
    EXPECT_EQ(text("lblNomSec"), "EMPRESAS");
    for (const char* correlativo : {"7701", "7702", "7703"}) {
        agregarCuenta(correlativo);
    }
    // Row 2 is 7703, which becomes the default account; row 0 is 7701, which F8 then removes. That
    // leaves 7702 with N and 7703 with S.
    clickCell(2, "defecto", "GEXCuentas");
    clickCell(0, "titular", "GEXCuentas");
    press(Qt::Key_F8);
    fill({{"COMCCC_s", "0.125"}, {"COMCCV_s", "0.75"}});
    EXPECT_THAT(layoutFaults(), IsEmpty());
    screenshot("cliente-nuevo");
    press(Qt::Key_F10);

    EXPECT_THAT(guardado("ttr_ctacod||' '||ttr_ctadef||' '||ttr_comccc||' '||ttr_comccv"),
                ElementsAre("7702 N .125 .75", "7703 S .125 .75"));
    EXPECT_EQ((*grid().currentRow())["ttr_codcli"], "120077");
    EXPECT_EQ(column("ttr_codcli").count("120077"), 10);
    EXPECT_FALSE(column("ttr_codcli").contains("140001"));
    EXPECT_THAT(layoutFaults(), IsEmpty());
    screenshot("clientes-de-la-casa");

    menu("Ofertas");
    press(Qt::Key_F2);
    fill({{"VALORX", "bono"}, {"PLAORD", "2"}, {"PRECIO", "99.5"}, {"VALNOM", "25000"}});
    // The order is given 7702 through the picker although 7703 is the default, so the account sent
    // can only come from the row picked. The commission expected is the .75 of COMCCV, not the
    // .125 of COMCCC.
    type("CODCLI", "");
    press(Qt::Key_F9);
    type("7702");
    press(Qt::Key_Return);
    doubleClickCell(0, "ttr_codcli");
    press(Qt::Key_F10);
    const SentRecord venta = exchange.lastOrder();
    EXPECT_EQ(std::tuple(venta["CODCLI"], venta["CODSEC"], venta["CTACOD"], venta["COMCCB"]),
              std::tuple("120077", "31", "7702", ".75"));
}

TEST_F(Clientes, WhatThePickerWouldRefuseIsRefused) {
    abrirEditor("LIMITADO12");
    // Each case expects one message. The second differs from a good entry by the prefix 14 alone;
    // the last three keep the good code 120077 and vary the sector.
    const std::tuple<const char*, const char*, const char*> casos[] = {
        {"", "31", "La información del cliente está incompleta ... Verifique "},
        {"140077", "31", "El Cliente casa debe de iniciar con 12 ...Verifique"},
        {"120077", "03", "Sector Económico no encontrado ... Verifique"},
        {"120077", "01", "El Sector Economico no corresponde al tipo de cuenta declarada ...Verifique"},
        {"120077", "04", "La Casa corredora no esta autorizada a operar con AFP's ... Verifique "},
    };
    for (const auto& [codigo, sector, mensaje] : casos) {
        fill({{"CODCLI", codigo}, {"TDBSector", sector}});
        agregarCuenta("7701");
        EXPECT_EQ(boxes.take().text, mensaje);
    }
    type("TDBSector", "");
    press(Qt::Key_F9);
    EXPECT_THAT(window().caption(), HasText("Sectores de Mercado"));
    press(Qt::Key_Return);
    EXPECT_TRUE(column(grid("GridEX1").columns()[0].key, "GridEX1").contains("05"));
    // Sector 04, refused above when typed, must not be on offer in the picker either.
    EXPECT_FALSE(column(grid("GridEX1").columns()[0].key, "GridEX1").contains("04"));
}

TEST_F(Clientes, ACodeThatTheRecordCannotCarryIsRefusedAsTypedOnLeavingAndAtAccept) {
    abrirEditor();
    // Taken before anything is typed and compared after the last case, so a single row stored by
    // any of the refused attempts shows up.
    const QStringList antes = clientesGuardados();
    fill({{"CODCLI", "120077"}, {"TDBSector", "31"}});
    agregarCuenta("7701");
    const char* const kEspacios = "El Cliente casa no puede empezar ni terminar con espacios ...Verifique";
    const char* const kCaracteres = "El Cliente casa contiene caracteres no admitidos ...Verifique";
    // A non-breaking space is a blank of the code page, and as hard to see at either end as any other.
    const std::pair<QString, const char*> casos[] = {
        {"12nbl ", kEspacios},      {" 12nbl", kEspacios},         {"12    ", kEspacios}, {"12nbl\u00A0", kEspacios},
        {"\u00A012nbl", kEspacios}, {"12\U0001F600", kCaracteres}, {"12中", kCaracteres},
    };
    // Each code is tried twice: typed and left with Tab, then pasted and accepted with F10. Both
    // times the box must give the same reason, the focus must return to the field, and the text
    // must stay as entered, blanks included.
    for (const auto& [codigo, mensaje] : casos) {
        SCOPED_TRACE(codigo.toStdString());
        type("CODCLI", codigo);
        EXPECT_EQ(text("CODCLI"), codigo);
        press(Qt::Key_Tab);
        EXPECT_EQ(boxes.take().text, mensaje);
        EXPECT_EQ(focused(), "CODCLI");

        type("CODCLI", "");
        paste(codigo);
        // Another field is edited after the paste, so the focus check below proves that the
        // refusal at F10 leads back to the code.
        type("COMCCC_s", "0.5");
        press(Qt::Key_F10);
        EXPECT_EQ(boxes.take().text, mensaje);
        EXPECT_EQ(focused(), "CODCLI");
        EXPECT_EQ(text("CODCLI"), codigo);
    }
    EXPECT_EQ(clientesGuardados(), antes);
}

TEST_F(Clientes, ACodeOfTheCodePageIsStoredAsTypedAndTravelsInItsBytes) {
    abrirEditor();
    fill({{"CODCLI", "12a€‹œ"}, {"TDBSector", "31"}});
    agregarCuenta("7701");
    press(Qt::Key_F10);
    EXPECT_EQ(exchange.value({"select count(*) from ttr_inform_cli where ttr_codcas='12' and ttr_codcli=?", "12a€‹œ"}),
              1);

    menu("Ofertas");
    press(Qt::Key_F2);
    fill({{"VALORX", "bono"}, {"PLAORD", "2"}, {"PRECIO", "99.5"}, {"VALNOM", "25000"}, {"CODCLI", "12a€‹œ"}});
    press(Qt::Key_F10);
    const SentRecord venta = exchange.lastOrder();
    // The three last characters are single bytes in Windows-1252: 80, 8B and 9C. The record holds
    // one character per byte, so toLatin1 gives back the bytes sent; a decoded euro sign would not
    // survive it.
    EXPECT_EQ(venta["CODCLI"].toLatin1(), QByteArray("12a\x80\x8B\x9C"));
    // No account was entered in the order: 7701 is the client's only one and is filled in from
    // there.
    EXPECT_EQ(venta["CTACOD"], "7701");
    EXPECT_EQ(
        exchange.value("select ttr_codclc from ttr_ordenes where ttr_numord=(select max(ttr_numord) from ttr_ordenes)"),
        "12a€‹œ");
}

TEST_F(Clientes, AFailedSaveStoresNothingAndKeepsWhatWasTyped) {
    abrirEditor();
    fill({{"CODCLI", "120001"}, {"TDBSector", "31"}});
    agregarCuenta("7701");
    press(Qt::Key_F10);
    EXPECT_EQ(boxes.take().text, "El cliente 120001 ya existe ...Verifique");

    // "Not valid" spares the rows already stored, so the constraint can be added, while new rows
    // for market r are still checked. The save thus breaks on the commissions table, and the count
    // below shows that the client's own row did not stay behind either.
    exchange.execute("alter table ttr_comisi_cli add check (ttr_codmer <> 'r') not valid");
    // Only the code is replaced; sector and account are still those typed before the first
    // refusal.
    type("CODCLI", "120077");
    press(Qt::Key_F10);
    EXPECT_EQ(boxes.take().title, "Error de sistema");
    EXPECT_EQ(exchange.value("select count(*) from ttr_inform_cli where ttr_codcli='120077'"), 0);

    // Escape asks before discarding. "No" must leave the account in the grid, and only the "Yes"
    // after the close box unloads the window.
    press(Qt::Key_Escape);
    EXPECT_EQ(boxes.no().text, "¿Seguro que desea cancelar este proceso, perderá la información digitada?");
    EXPECT_THAT(column("correlativo", "GEXCuentas"), ElementsAre("7701"));
    clickCloseBox();
    boxes.yes();
    EXPECT_FALSE(isLoaded(ventanas::frmZANTO610001b));
}

} // namespace
} // namespace kob::test
