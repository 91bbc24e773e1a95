/*
 * Checks the core rules on parameters, colours, business days, regional settings, record sessions
 * and multiples. The tests on the fixture share its exchange, context and message boxes, and
 * change the tables before the call that reads them. The last two call plain functions and need no
 * terminal.
 */
#include "core/calendario.h"
#include "core/importes.h"
#include "core/regional.h"
#include "core/sesion_del_registro.h"
#include "record_sessions.h"
#include "support/terminal.h"

namespace kob::test {
namespace {

using Nucleo = TerminalTest;

TEST_F(Nucleo, ParametersAreRoundedToEvenAndOutliveTheOtherMarket) {
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4, where rounding up would give 3
    // and 4.
    exchange.execute("update vtr_parametros set ttr_parnu1=2.5, ttr_parnu2=3.5 where ttr_tippar='T2'");
    // Nulls must load as usable values: 0 for CF and "N" for SC.
    exchange.execute("update vtr_parametros set ttr_parca1=null, ttr_parnu1=null where ttr_tippar in ('SC','CF')");
    signIn("OPER12");
    call([this] { LoadParametros(ctx, "R"); });
    const Parametros& p = ctx.parametros;
    EXPECT_EQ(std::tuple(p.gParT2Min, p.gParT2Max, p.gParCF, p.gParRF), std::tuple(2, 4, 0, 20000));
    EXPECT_EQ(std::tuple(p.gParSC, p.gParPC, p.gParRAMin, p.gParRAMax), std::tuple("N", "S", 2, 45));
}

TEST_F(Nucleo, ColoursAreTheMarketsDefaultsUnderTheTable) {
    exchange.execute("delete from ttr_para_color");
    exchange.execute(
        "insert into ttr_para_color (ttr_parmer,ttr_tippar,ttr_vb_rgb) values ('T','B1','HC0C1C2'), ('T','E2','HFF')");
    signIn("OPER12");
    // The table's hex runs blue, green, red, so HC0C1C2 has red C2 and HFF is pure red.
    EXPECT_EQ(ctx.colores.gColorB1.painted(), QColor(0xC2C1C0));
    EXPECT_EQ(ctx.colores.gColorE2.painted(), QColor(Qt::red));
    EXPECT_EQ(ctx.colores.gColorF6.painted(), QColor(0x008000));
    EXPECT_EQ(ctx.colores.gColorR1.painted(), QColor(Qt::white));
    call([this] { LoadColores(ctx, "R"); });
    // The rows above are for market T only, so loading R must drop the red left by the sign-in.
    EXPECT_FALSE(ctx.colores.gColorE2.isSet());
    EXPECT_EQ(ctx.colores.gColorFijo5, ui::Color(128));
}

TEST_F(Nucleo, NonBusinessDaysAreWeekendsAndHolidays) {
    signIn("OPER12");
    EXPECT_EQ(DiasNoHabiles(ctx, {2025, 3, 7}, 0), 0);
    // 7 March 2025 is a Friday, so the next business day lies beyond two weekend days.
    EXPECT_EQ(DiasNoHabiles(ctx, {2025, 3, 7}, 1), 2);
    // From Tuesday the 18th, one holiday pushes the third business day past the weekend: 1 + 2 =
    // 3.
    EXPECT_EQ(DiasNoHabiles(ctx, {2025, 3, 18}, 3), 3);

    exchange.execute("alter table tmv_d_feriados rename to gone");
    call([this] {
        DiasNoHabiles(ctx, {2025, 3, 5}, 1);
        // Reached only if an unreadable holiday table still gave a count; the failure has to
        // abandon the caller's work.
        ADD_FAILURE() << "The caller went on";
    });
    EXPECT_EQ(boxes.take().title, "KOB");
}

TEST_F(Nucleo, ARegionalSettingIsRewrittenOrTheFailureIsTold) {
    EXPECT_EQ(RegionSetting(ctx, kSeparadorDeMiles), ",");
    EXPECT_EQ(RegionSetting(ctx, 40, "d"), "d");
    EXPECT_TRUE(WriteStringToRegistry(ctx, kClaveOracle, "NLS_DATE_FORMAT", "DD-MON-RR"));
    // A second Desk on the same folder sees only what was really stored.
    const desk::Desk reread(ctx.desk.folder, {});
    EXPECT_EQ(reread.settings.value(kClaveOracle, "nls_date_format"), "DD-MON-RR");
    EXPECT_EQ(reread.localLogPassword, ctx.desk.localLogPassword);

    // Without its folder the write fails, and the decimal symbol in use must stay as it was.
    deskFolder.remove();
    EXPECT_FALSE(WriteStringToRegistry(ctx, kClaveInternacional, "sDecimal", ","));
    EXPECT_EQ(RegionSetting(ctx, kSimboloDecimal), ".");
}

TEST(SesionDelRegistro, IsTheExchangesForEachKindAndMarketCode) {
    for (const RecordSession& c : kRecordSessions) {
        const ClaseDeEnvio clase = QString(c.kind) == "order" ? ClaseDeEnvio::Orden : ClaseDeEnvio::Subasta;
        EXPECT_EQ(SesionDelRegistro(clase, c.market), c.session) << c.kind << " '" << c.market << "'";
    }
}

TEST(Importes, MultiplesAreJudgedInCents) {
    // Twice 333.333333 is 666.666666, which is 666.67 to the cent, so it counts as a multiple. A
    // zero or negative step gives false, not an error.
    const std::tuple<double, double, bool> cases[] = {{1000, 100, true}, {1050, 100, false},         {0.3, 0.1, true},
                                                      {100, 0, false},   {666.67, 333.333333, true}, {100, -5, false}};
    for (const auto& [amount, step, expected] : cases) {
        EXPECT_EQ(Es_multiplo(amount, step), expected) << amount << " by " << step;
    }
    EXPECT_THROW(Es_multiplo(1, 0.0000001), Error);
}

} // namespace
} // namespace kob::test
