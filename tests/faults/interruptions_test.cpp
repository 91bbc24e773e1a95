// The exchange pulls the ground away while windows and questions lie on top of each other.

#include <QCoreApplication>

#include "faults/watched_terminal.h"
#include "startup/ingreso.h"

namespace kob::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct Scene {
    const char* name;
    const char* market;
    // Goes into the stop command, so it must belong to the market beside it: "repo1" with "R",
    // "secondary" with "O".
    const char* session;
    bool question; ///< Else a picker over an entry window.
};

// PrintToStringParamName builds the test names from this text too, so a name must be unique and
// hold nothing but letters, digits and underscores.
void PrintTo(const Scene& scene, std::ostream* out) {
    *out << scene.name;
}

class Interruption : public WatchedTerminal, public testing::WithParamInterface<Scene> {
protected:
    void SetUp() override {
        enterMarket("OPER14", GetParam().market);
        menu("Ofertas");
        GetParam().question ? askToCancel() : pickAClient();
    }

    // Leaves the question unanswered for the test. The window's name is taken before F9, while the
    // administration window is still the current one.
    void askToCancel() {
        press(Qt::Key_F6);
        administration = window().name();
        press(Qt::Key_F9);
        ASSERT_THAT(boxes.peek().text, HasText("Eliminar la oferta"));
    }

    // Leaves the picker open over a sale whose client is still empty, so that a stray Return and
    // F10 could complete it if the interruption did not come first.
    void pickAClient() {
        const bool repo = ctx.mercado.esReportos();
        menu(repo ? "Ingreso" : "Precios_Convenidos_Secundario");
        administration = window().name();
        press(Qt::Key_F2);
        if (repo) {
            fill({{"VALORX", "bono"}, {"PLALIQ", "0"}, {"PLAORD", "7"}, {"RENDIM", "4.5"}, {"VALNOM", "25000"}});
        } else {
            fill({{"CODCCP", "12"}, {"VALORX", "bono"}, {"PLAORD", "2"}, {"PRECIO", "99.5"}, {"VALNOM", "25000"}});
        }
        type("CODCLI", "");
        press(Qt::Key_F9);
        press(Qt::Key_Return);
        ASSERT_EQ(window().name(), ventanas::FrmZANTO620001);
        // Without a row, the later Return would have nothing to choose and the test would prove
        // little.
        ASSERT_GT(grid().rowCount(), 0);
    }

    // The question of a cancellation may already be waiting when the notice comes, so finding a
    // box is not enough: the notice is told apart by its single Ok button.
    ui::Message takeNotice() {
        EXPECT_TRUE(waitUntil([this] { return boxes.any() && boxes.peek().buttons == ui::Buttons::Ok; }));
        return boxes.take();
    }
    QStringList loaded() const {
        QStringList names;
        std::ranges::transform(ctx.desktop.windows(), std::back_inserter(names), &ui::Window::name);
        return names;
    }
    /// The keys of a dealer who has not looked up yet.
    void goOnTyping() {
        press(Qt::Key_Return);
        press(Qt::Key_F10);
    }

    // Plays the next start of the program within the same process. The second context gets the
    // desk folder of the first, which is how it finds what was logged there. Discarding a window
    // must take it off the list, or the loop would not end.
    void startAgain() {
        stage.close();
        while (!ctx.desktop.windows().empty()) {
            ctx.desktop.windows().back()->discard();
        }
        Stage next;
        Contexto again(next, {deskFolder.path(), QCoreApplication::applicationDirPath()});
        User user(next);
        user.sitAt(again.desktop);
        user.call([&] { again.desktop.load<frmLogin>(again); });
        EXPECT_TRUE(user.waitUntil([&] { return user.window(ventanas::frmLogin).visible(); }));
        next.close();
    }

    QString administration;
};

TEST_P(Interruption, AStoppedSessionClosesTheEntryAndLeavesTheQuestion) {
    exchange.command({"session", "stop", GetParam().session});
    EXPECT_THAT(takeNotice().text, HasText("ha sido detenida"));
    // The order counts too: the menu, the board and the administration window remain, and the
    // entry window with its picker is gone.
    EXPECT_THAT(loaded(), ElementsAre(ventanas::FrmZANTOMenu, ventanas::FrmZANTO101000, administration));
    if (GetParam().question) {
        // The stop ended the cancellation, which had begun before it: its "Sí" sends nothing, and a box says so.
        boxes.yes();
        EXPECT_THAT(boxes.take().text, HasText(" se interrumpió.\r\n\r\nNo se envió:\r\nBaja de orden de "));
    }
    EXPECT_EQ(window().name(), administration);
    goOnTyping();
    EXPECT_THAT(exchange.orders(), IsEmpty());
}

TEST_P(Interruption, ABlockedUserLosesEverythingAndSendsNothing) {
    exchange.command({"block", "OPER14"});
    EXPECT_EQ(takeNotice().text, "El Usuario ha sido bloqueado por el Administrador ...");
    goOnTyping();
    EXPECT_THAT(loaded(), IsEmpty());
    EXPECT_FALSE(exitStatus());
    EXPECT_THAT(exchange.orders(), IsEmpty());
}

TEST_P(Interruption, ALostDatabaseIsKeptInTheLocalLogUntilTheNextStart) {
    exchange.command({"database", "down"});
    exchange.notify("1");
    exchange.notify("2");
    const ui::Message notice = takeNotice();
    EXPECT_EQ(notice.title, "Error de Conexión");
    // Under the question of a cancellation, nothing has left yet; under a picker, no record is on its way.
    EXPECT_THAT(notice.text, BeginsWith(GetParam().question ? "El registro no se envió.\r\n\r\nNo hay conexión"
                                                            : "No hay conexión"));
    EXPECT_EQ(exitStatus(), EXIT_FAILURE);
    EXPECT_THAT(exchange.orders(), IsEmpty());

    exchange.command({"database", "up"});
    // The return of the database alone does not bring the error into the central log; that takes
    // the new start below.
    EXPECT_THAT(errorRows(exchange), IsEmpty());
    startAgain();
    // Checks and clears in one statement: a count of 1 means that the new start sent the kept
    // error, and sent it once.
    EXPECT_EQ(exchange.execute({"delete from ttr_log_cliente where ttr_idsuce=? and ttr_codusu='OPER14' and "
                                "ttr_f_tran is not null",
                                Error::kLostConnection}),
              1);
}

INSTANTIATE_TEST_SUITE_P(Under, Interruption,
                         testing::Values(Scene{"SecondaryPicker", "O", "secondary", false},
                                         Scene{"SecondaryQuestion", "O", "secondary", true},
                                         Scene{"RepoPicker", "R", "repo1", false},
                                         Scene{"RepoQuestion", "R", "repo1", true}),
                         testing::PrintToStringParamName());

} // namespace
} // namespace kob::test
