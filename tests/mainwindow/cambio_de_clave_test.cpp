/*
 * Drives the password change that a user starts from the menu, in its two steps. probar gets past
 * the panel that asks for the current password, and proponer then offers a new one and returns the
 * text of the answering box, so proponer needs a correct probar before it. The tests cover the
 * order of the rules, the history of used passwords, and a failed or cancelled change.
 */
#include "support/terminal.h"

namespace kob::test {
namespace {

using testing::IsEmpty;

const QString kCambiada = "Clave de Acceso ha sido cambiada satisfactoriamente";
const QString kUsada = "La nueva clave ingresada ya ha sido utilizada anteriormente";

class CambioVoluntario : public TerminalTest {
protected:
    void SetUp() override { enterMarket("OPER12"); }

    // Opens the window if it is not there and otherwise types into the one already open, so a
    // wrong password can be followed by another try.
    void probar(const QString& actual) {
        if (!isLoaded(ventanas::FrmZANTO632000)) {
            menu("Cambio_Clave");
        }
        type("TDBClave", actual);
        press(Qt::Key_Return);
    }
    // Without a confirmation the new password is typed twice. The optional keeps that apart from
    // an empty confirmation, which is a case of its own.
    QString proponer(const QString& nueva, std::optional<QString> confirmacion = {}) {
        type("TDBClave1", nueva);
        type("TDBClave2", confirmacion.value_or(nueva));
        press(Qt::Key_Return);
        return boxes.take().text;
    }
    Value historial() { return exchange.value("select count(*) from seg_histoclave"); }
};

TEST_F(CambioVoluntario, TheRulesRunInOrder) {
    exchange.execute("delete from ttr_habil_tiex");
    // Case and a trailing blank both count when the current password is checked.
    for (const char* mala : {"", "PRACTICA1", "practica1 "}) {
        probar(mala);
        EXPECT_EQ(boxes.take().text, "Clave de acceso incorrecta");
    }
    // The main window is 2340 high, so this one opens right below it.
    EXPECT_EQ(window().place().top, 2340);
    EXPECT_THAT(layoutFaults(), IsEmpty());
    screenshot("clave_actual");
    probar("practica1");
    EXPECT_THAT(layoutFaults(), IsEmpty());

    const char* corta = "La longitud de la clave de acceso debe de ser mayor o igual a 8 caracteres.";
    const char* simple = "La clave de acceso debe de incluir números y letras";
    const char* igual = "La nueva clave ingresada es igual a la clave actual, debe ingresar una clave diferente";
    // Each row passes the rules above it and fails the next. "x" against "X" is also too short,
    // yet the mismatch is reported first. "abc1" with four blanks fills eight places but counts as
    // short, and the ñ in "12345ñ_[" does not count as a letter.
    const std::array<const char*, 4> casos[] = {
        {"", "x", "No ha definido la clave de acceso", "TDBClave1"},
        {"x", "", "No ha definido la confirmación de la clave de acceso", "TDBClave2"},
        {"x", "X", "La clave de acceso y la confirmación de la clave no son iguales", "TDBClave1"},
        {"abcdef1", "abcdef1", corta, "TDBClave1"},
        {"abc1    ", "abc1    ", corta, "TDBClave1"},
        {"abcdefgh", "abcdefgh", simple, "TDBClave1"},
        {"12345ñ_[", "12345ñ_[", simple, "TDBClave1"},
        {"practica1 ", "practica1 ", igual, "TDBClave2"},
    };
    for (const auto& [nueva, confirmacion, mensaje, foco] : casos) {
        EXPECT_EQ(proponer(nueva, confirmacion), mensaje) << nueva;
        EXPECT_EQ(focused(), foco) << nueva;
    }
    EXPECT_EQ(exchange.lastLogRow().code, 1520);
    EXPECT_EQ(historial(), 0);
}

TEST_F(CambioVoluntario, TheLastThreePasswordsAreRemembered) {
    exchange.execute("update seg_usuario set seg_camclv='S',seg_vigclv=30");
    QString actual = "practica1";
    int hora = 10;
    for (const char* nueva : {"año 2 €'x", "tercera33", "veinte4caracteres444", "quinta55"}) {
        exchange.command({"clock", "2025-03-05", QString("%1:00:00").arg(++hora)});
        probar(actual);
        // The assignment keeps the accepted password for the next turn's probar.
        EXPECT_EQ(proponer(actual = nueva), kCambiada);
    }
    EXPECT_EQ(exchange.lastLogRow().code, 1480);
    EXPECT_EQ(historial(), 3);
    const db::Row usuario = exchange.query("select * from seg_usuario where seg_codusu='OPER12'").first();
    // The day of the change plus the 30 of seg_vigclv: 5 March and 30 days give 4 April.
    EXPECT_EQ(usuario["seg_feccam"], QDate(2025, 4, 4));
    EXPECT_EQ(usuario["seg_camclv"], "S");

    probar(actual);
    EXPECT_EQ(proponer("año 2 €'x"), kUsada);
    // "tercera33" was used, and the same characters in another order are refused as well.
    EXPECT_EQ(proponer("33tercera"), kUsada);
    EXPECT_EQ(exchange.lastLogRow().code, 1521);
    // Four changes have pushed the first password out of the three that are kept.
    EXPECT_EQ(proponer("practica1"), kCambiada);
}

TEST_F(CambioVoluntario, AFailedChangeLeavesTheHistoryAndEachPanelCancelsItsOwnWay) {
    // Without a value here the change fails, and the checks below show that nothing was added to
    // the history.
    exchange.execute("update seg_usuario set seg_vigclv=null");
    probar("practica1");
    EXPECT_THAT(proponer("segunda22"), HasText("94 "));
    EXPECT_EQ(historial(), 0);
    press(Qt::Key_Escape);
    EXPECT_FALSE(isLoaded(ventanas::FrmZANTO632000));

    probar("practica1");
    click("cmdCancelar2");
    EXPECT_FALSE(isLoaded(ventanas::FrmZANTO632000));
    EXPECT_EQ(boxes.take().text, "Proceso de cambio de clave se ha cancelado");
    EXPECT_NE(exchange.lastLogRow().code, 1481);

    menu("Cambio_Clave");
    // On the first panel Escape does not close the window: the button clicked next is still there.
    press(Qt::Key_Escape);
    click("cmdCancelar1");
    boxes.take();
    EXPECT_EQ(exchange.lastLogRow().code, 1481);
    EXPECT_EQ(window().name(), ventanas::FrmZANTOMenu);
}

} // namespace
} // namespace kob::test
