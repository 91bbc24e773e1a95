/*
 * Checks the general list of values, which shows codes and descriptions from a table and returns
 * the chosen pair, or nothing when it is left. Every test opens it with `abrir`, works it by keys
 * and mouse, and reads `elegido` after the window has closed, since only then is the result
 * assigned.
 */
#include "lookups/lista_de_valores.h"

#include <QTest>

#include "lookups/llamador.h"

namespace kob::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class ListaDeValores : public LookupTest {
protected:
    void SetUp() override { signIn("OPER12"); }

    void abrir(const DefinicionDeLista& lista) {
        pedir([this, lista] { elegido = ElegirDeLista(ctx, lista); });
    }
    QStringList codigos() const { return column("itmCod", "GridEX1"); }
    QStringList buscar(const QString& texto) {
        type("txtBuscar", texto);
        press(Qt::Key_Return);
        return codigos();
    }
    // An empty grid has no cell to name, so the click goes to a fixed point of the window.
    void dobleClicEnVacio() {
        QWindow* ventana = window().widget().windowHandle();
        stage.run([=] { QTest::mouseDClick(ventana, Qt::LeftButton, {}, {100, 150}); });
    }

    std::optional<clListaValores> elegido;
};

TEST_F(ListaDeValores, EverySearchKeepsTheConditionAndTheChoiceComesBack) {
    // Row 51 tests a quote inside a description. Row 50, stored in small letters, is listed but
    // not found by "menores", while "d'a" does find the capitals of D'ARCO.
    exchange.execute("insert into tmv_clientes values ('50', 'fondos menores', 'S'), ('51', 'D''ARCO', 'N')");
    abrir(ListaDeSectores());
    EXPECT_EQ(window().caption(), "Lista de Valores de Sectores");
    EXPECT_THAT(codigos(), ElementsAre("01", "02", "04", "05", "06", "07", "30", "31", "32", "40", "41", "50", "51"));
    checkLook("lista_de_valores");

    EXPECT_THAT(buscar("fondos de"), ElementsAre("04", "07", "40"));
    EXPECT_THAT(buscar("menores"), IsEmpty());
    EXPECT_THAT(buscar("d'a"), ElementsAre("51"));
    // `_` and `%` work as wildcards in the text typed.
    EXPECT_THAT(buscar("cu_nta%pia"), ElementsAre("01"));
    EXPECT_THAT(buscar("3"), ElementsAre("30", "31", "32"));
    doubleClickCell(1, "itmDes", "GridEX1");
    ASSERT_TRUE(elegido);
    EXPECT_EQ(elegido->CodIte, "31");
    EXPECT_EQ(elegido->DesIte, "EMPRESAS");

    // The narrower list lacks 32, and a search must not bring it back.
    abrir(ListaDeSectores(true));
    EXPECT_THAT(buscar("3"), ElementsAre("30", "31"));
    press(Qt::Key_Escape);

    abrir(ListaDeCasas("14"));
    EXPECT_THAT(buscar("1"), ElementsAre("12", "16"));
    press(Qt::Key_Tab);
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    ASSERT_TRUE(elegido);
    EXPECT_EQ(elegido->CodIte, "16");

    // The quotes are part of the code to leave out, which matches no house, so all four remain.
    abrir(ListaDeCasas("x' or 'a'='b"));
    EXPECT_THAT(codigos(), ElementsAre("12", "14", "16", "20"));
}

TEST_F(ListaDeValores, LeavingOrChoosingFromNoRowsGivesNothing) {
    const std::function<void()> salidas[] = {
        [&] { press(Qt::Key_Escape); },
        [&] { click("cmdCancelar"); },
        [&] { clickCloseBox(); },
        [&] { buscar("nadie"), press(Qt::Key_Tab), press(Qt::Key_Return); },
        [&] { buscar("nadie"), dobleClicEnVacio(); },
    };
    for (const auto& salir : salidas) {
        // An earlier value is put in first, so that finding none afterwards proves the lookup
        // overwrote it.
        elegido = clListaValores{"anterior"};
        abrir({"tmv_codemi", "tmv_nomemi", "tmv_emisores", {}, "Emisores", ""});
        EXPECT_EQ(grid("GridEX1").columns()[1].caption, "Descripción");
        EXPECT_THAT(buscar("7"), ElementsAre("7"));
        salir();
        EXPECT_FALSE(isLoaded(ventanas::frmListaValores));
        EXPECT_FALSE(elegido);
    }
}

TEST_F(ListaDeValores, AListThatCannotBeShownSaysSoAndLogsNothing) {
    // A failure raises two boxes, the cause first, and both must be taken in that order.
    abrir({"tmv_codemi", "tmv_nomemi", ""});
    EXPECT_EQ(boxes.take().text, "Error en parámetros de lista de valores");
    EXPECT_EQ(boxes.take().text, "Lista de valores no encontrada");

    abrir({"tmv_codemi", "tmv_nomemi", "tmv_ninguna"});
    EXPECT_EQ(boxes.take().title, "Error");
    EXPECT_EQ(boxes.take().text, "Lista de valores no encontrada");
    EXPECT_FALSE(isLoaded(ventanas::frmListaValores));
    EXPECT_THAT(exchange.logRows(), IsEmpty());
}

} // namespace
} // namespace kob::test
