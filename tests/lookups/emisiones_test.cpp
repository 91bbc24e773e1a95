/*
 * Follows an issue from the list's grid into the caller's code field, and checks the search window
 * that refills that list. Other tests skip the windows and run the two underlying queries on the
 * exchange for different users, markets and offers. Both ways depend on `ctx.seleccion`, which
 * describes the offer being entered and is set before a list is opened or a query is built.
 */
#include "lookups/emisiones.h"

#include "lookups/consultas_de_emisiones.h"
#include "lookups/llamador.h"
#include "platform/ui/list_box.h"

namespace kob::test {
namespace {

using lookups::CampoDeBusqueda;
using testing::ElementsAre;
using testing::IsEmpty;

class Emisiones : public LookupTest {
protected:
    void abrir() {
        ctx.seleccion.gLstCodMer = "s";
        pedir([this] { ElegirEmision(*llamador, llamador->VALORX); });
    }
    void buscar(const QString& texto) {
        type("txtBuscar", texto);
        press(Qt::Key_Return);
    }
    // The codes keep the query's own order, so comparing them checks the sorting too.
    QStringList emisionesDe(const db::Sql& sql) {
        QStringList codigos;
        for (const db::Row& fila : exchange.query(sql)) {
            codigos += fila["emision"].text();
        }
        return codigos;
    }
};

TEST_F(Emisiones, TheListFillsOnRequestAndWritesTheChoiceIntoTheCaller) {
    signIn("OPER12");
    // A multiple of 0 is expected below as a blank cell, not as 0.000000.
    exchange.execute("update ttr_emisiones set ttr_mulkob = 0 where ttr_valorx = 'TESORO5A'");
    abrir();
    EXPECT_EQ(window().place().top, llamador->place().top + 795);
    EXPECT_EQ(ctx.seleccion.gLeftEmisiones, llamador->place().width + 5300);
    EXPECT_TRUE(control("Label2").visible());
    checkLook("emisiones_vacia");
    // While the list has no rows, neither Return nor the detail command may do anything, so the
    // list must still be the front window.
    press(Qt::Key_Tab);
    press(Qt::Key_Return);
    clickCommand("Detalle");
    EXPECT_EQ(window().name(), ventanas::FrmZANTOEmisiones);

    buscar("tesoro");
    EXPECT_EQ(text("txtBuscar"), "tesoro");
    EXPECT_FALSE(control("Label2").visible());
    EXPECT_THAT(column("emision"), ElementsAre("TESORO10A", "TESORO5A"));
    EXPECT_THAT(column("ttr_f_vent"), ElementsAre("21/02/2035", "27/02/2030"));
    EXPECT_THAT(column("ttr_mulkob"), ElementsAre("1,000.000000", ""));
    checkLook("emisiones");

    // The direction alternates whatever the column.
    clickHeader("ttr_f_vent");
    // Upwards by date, 27/02/2030 comes before 21/02/2035; compared as text, 21 would come first.
    EXPECT_THAT(column("emision"), ElementsAre("TESORO5A", "TESORO10A"));
    clickHeader("ttr_mulkob");
    // The second click sorts downwards although the column is new, so 1,000 comes before the 0
    // that is shown blank.
    EXPECT_THAT(column("emision"), ElementsAre("TESORO10A", "TESORO5A"));

    press(Qt::Key_Down);
    // The row reached with Down stays chosen while its detail is open and closed again. The first
    // VALORX read below is the detail panel's, the second the caller's.
    clickCommand("Detalle");
    EXPECT_EQ(text("VALORX"), "TESORO5A");
    press(Qt::Key_Escape);
    press(Qt::Key_Return);
    EXPECT_EQ(text("VALORX"), "TESORO5A");
    EXPECT_EQ(focused(), "PLAORD");

    call([this] { llamador->VALORX.clear(); });
    abrir();
    // The list is full this time, so leaving with Escape shows that rows alone write nothing and
    // that the focus stays on the code.
    press(Qt::Key_F5);
    press(Qt::Key_Escape);
    EXPECT_EQ(text("VALORX"), "");
    EXPECT_EQ(focused(), "VALORX");
}

TEST_F(Emisiones, TheSearchRefillsTheListUntilItRefillsItself) {
    signIn("OPER12");
    abrir();
    clickCommand("Filtro");
    checkLook("busqueda_de_emisiones");
    // Escape does not close the search, which is why its own button is clicked next. Leaving it
    // hides the label even though no rows were loaded.
    press(Qt::Key_Escape);
    click("CmdSalir");
    EXPECT_FALSE(control("Label2").visible());
    EXPECT_EQ(grid().rowCount(), 0);

    buscar("bono");
    clickCommand("Filtro");
    // None of the codes found is typed here as such: the first criterion is the issuer. Rows from
    // the search show the multiple with two decimals, while the list's own show six.
    type("volcan");
    press(Qt::Key_Return);
    EXPECT_THAT(column("emision"), ElementsAre("AMORTA", "PAGARE---", "VOLCAN3"));
    EXPECT_EQ(grid().cellText(0, "ttr_mulkob"), "1,000.00");
    EXPECT_EQ(text("txtBuscar"), "");

    clickCommand("Filtro");
    fill({{"TxtParametro", "te"}});
    // Two steps down leave the issuer criterion, and "te" then matches inside PREFERENTEUN as well
    // as at the start of TELESURUN.
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    click("CmdEjecutar");
    EXPECT_THAT(column("emision"), ElementsAre("PREFERENTEUN", "TELESURUN"));

    press(Qt::Key_F5);
    EXPECT_EQ(grid().cellText(0, "emision"), "ACCIONUN");
    EXPECT_EQ(grid().cellText(0, "ttr_mulkob"), "1.000000");

    ctx.mercado.gMercado = "R";
    // The failed search must be reported and logged while the list keeps the rows it had.
    exchange.execute("alter table tmv_emisores rename to tmv_otros");
    clickCommand("Filtro");
    EXPECT_THAT(control<ui::ListBox>("LstParametro").items(), ElementsAre("Emisor"));
    press(Qt::Key_Return);
    EXPECT_EQ(boxes.take().title, "Error de sistema");
    EXPECT_EQ(exchange.lastLogRow().origin, "KOB Parametros de Busqueda");
    EXPECT_EQ(grid().cellText(0, "emision"), "ACCIONUN");
}

TEST_F(Emisiones, OnlyWhatTheOfferAndItsUserMayNameIsListed) {
    // Case 0 relies on these dates: an issue without an issue date is still listed, but one issued
    // today is not, so only TESORO5A remains.
    exchange.execute("update ttr_emisiones set ttr_f_emis = null where ttr_valorx = 'TESORO5A'");
    exchange.execute("update ttr_emisiones set ttr_f_emis = trunc(sysdate) where ttr_valorx = 'TESORO10A'");
    exchange.execute("update ttr_emisiones set ttr_coloca = 'I' where ttr_valorx in ('SALDO14', 'ESTRENO12')");
    const struct {
        const char* usuario;
        const char* mercado;
        Seleccion oferta;
        const char* patron;
        QStringList esperadas;
    } casos[] = {
        {"OPER12", "O", {.gLstCodMer = "s"}, "TESORO%", {"TESORO5A"}},
        {"OPER12", "O", {.gLstCodMer = "s"}, "%ADA---", {}},
        {"OPER12", "O", {.gLstCodMer = "2"}, "EXTERNO%", {"EXTERNO---"}},
        {"LIMITADO12", "O", {.gLstCodMer = "s"}, "EXTERNO%", {}},
        {"OPER12", "O", {.gLstCodMer = "p", .gLstModNeg = "n"}, "%", {"ESTRENO12", "NUEVO12"}},
        {"LIMITADO12", "O", {.gLstCodMer = "1", .gLstModNeg = "N"}, "%", {"NUEVO12"}},
        {"OPER14", "O", {.gLstCodMer = "p", .gLstCodCcm = "12", .gLstModNeg = "R"}, "%", {"REMATE14"}},
        {"ADMIN", "O", {.gLstCodMer = "p", .gLstCodCcm = "14", .gLstModNeg = "n"}, "%", {"SALDO14"}},
        {"ADMIN", "O", {.gLstCodMer = "p", .gLstCodCcm = "14", .gLstModNeg = "n", .gLstCotiex = "N"}, "%", {}},
        {"ADMIN", "O", {.gLstCodMer = "p", .gLstCodCcm = "16", .gLstModNeg = "r"}, "%", {"SALDOREM16"}},
        {"OPER12", "R", {.gLstCodMer = "p"}, "%UN", {"ACCIONUN", "CEMENTOUN", "FISICAUN", "TELESURUN"}},
        {"OPER12", "R", {}, "%ADA---", {}},
        {"LIMITADO12", "R", {}, "%UN", {}},
        {"LIMITADO12", "R", {}, "%NO---", {"BONO---"}},
    };
    for (const auto& caso : casos) {
        signIn(caso.usuario, caso.mercado);
        // The whole selection is replaced after signing in, so no field set for one case reaches
        // the next.
        ctx.seleccion = caso.oferta;
        EXPECT_EQ(emisionesDe(lookups::SelectEmisiones(ctx, caso.patron)), caso.esperadas) << "case " << &caso - casos;
        // Every practice issue has an issuer, so the search must allow the same ones.
        EXPECT_EQ(emisionesDe(lookups::SelectBusquedaEmisiones(ctx, CampoDeBusqueda::Emisor, "")),
                  emisionesDe(lookups::SelectEmisiones(ctx, "%")))
            << "case " << &caso - casos;
    }

    signIn("OPER12");
    ctx.seleccion = {.gLstCodMer = "s"};
    EXPECT_THAT(emisionesDe(lookups::SelectBusquedaEmisiones(ctx, CampoDeBusqueda::Emisor, "3")),
                ElementsAre("CEMENTOUN", "FISICAUN"));
    EXPECT_THAT(emisionesDe(lookups::SelectBusquedaEmisiones(ctx, CampoDeBusqueda::RentaFija, "TE")),
                ElementsAre("EXTERNO---", "TESORO5A"));
    // The quote is taken as part of the text searched for, so the condition cannot be widened and
    // nothing matches.
    EXPECT_THAT(emisionesDe(lookups::SelectBusquedaEmisiones(ctx, CampoDeBusqueda::Emisor, "' OR 1=1 --")), IsEmpty());
}

TEST_F(Emisiones, ClosingTheCallerFromOutsideWritesNothing) {
    signIn("OPER12");
    abrir();
    buscar("bono");
    clickCommand("Filtro");
    // The caller goes away with the list and its search still open above it, and both must close
    // too. `llamador` still owns the object, so its field can be read afterwards.
    call([this] { llamador->unload(); });
    EXPECT_TRUE(waitUntil([this] { return ctx.desktop.windows().empty(); }));
    EXPECT_TRUE(llamador->VALORX.isEmpty());
}

} // namespace
} // namespace kob::test
