// Whatever is typed or pasted is ordinary text, or is refused with the window's own message.

#include "faults/entries.h"
#include "faults/hostile_text.h"
#include "startup/ingreso.h"

namespace kob::test {
namespace {

using testing::Not;

void watchStatements(Contexto& ctx) {
    ctx.baseDeDatos.onStatement = [](const db::Sql& sent) { EXPECT_THAT(sent.text.toUpper(), Not(HasText(kMark))); };
}

/// Presses the key, and gives what the boxes that it brings say.
QStringList answersTo(User& user, Qt::Key key) {
    QStringList texts;
    for (user.press(key); user.boxes.any();) {
        const ui::Message box = user.boxes.take();
        EXPECT_NE(box.title, "Error de sistema") << box.text.toStdString();
        texts += box.text;
    }
    return texts;
}

void forceInto(User& user, const QString& field, const QString& text) {
    user.type(field, "");
    force(user, text);
}

/// Each open field with each text. A number or a date only drops what is no digit, so all of them go in at once.
std::vector<std::pair<QString, QString>> trialsFor(const ui::Window& window) {
    std::vector<std::pair<QString, QString>> trials;
    for (const ui::Control* control : window.controls()) {
        if (dynamic_cast<const ui::Field*>(control) && control->canTakeFocus()) {
            const bool takesText = dynamic_cast<const ui::TextField*>(control);
            for (const QString& text : takesText ? kHostileTexts : QStringList{"'中ZQ-999999999999999.999999"}) {
                trials.emplace_back(control->name(), text);
            }
        }
    }
    return trials;
}

using TextInEntry = InEachEntry;

TEST_P(TextInEntry, NoFieldBringsASystemErrorOrChangesAStatement) {
    watchStatements(ctx);
    writeSale();
    for (const auto& [field, text] : trialsFor(window())) {
        SCOPED_TRACE((field + " <- " + text.left(20)).toStdString());
        if (!entryIsOpen()) {
            writeSale();
        }
        // F10 runs no field's check, so the text reaches the accept rules and the record as it is.
        forceInto(*this, field, text);
        answersTo(*this, Qt::Key_F10);
        if (entryIsOpen()) {
            call([&] { control(field).focus(); });
            answersTo(*this, Qt::Key_Tab);
            press(Qt::Key_F12);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Entry, TextInEntry, testing::ValuesIn(kEntries), testing::PrintToStringParamName());

class Text : public WatchedTerminal {
protected:
    Text() { watchStatements(ctx); }

    /// In the list that is open, which does find rows for a text of its own.
    void expectNothingFound(const QString& known) {
        const ui::Grid& list = grid(window().name() == ventanas::frmListaValores ? "GridEX1" : "GEXConsulta");
        for (const QString& text : kHostileTexts) {
            forceInto(*this, "txtBuscar", text);
            answersTo(*this, Qt::Key_Return);
            EXPECT_EQ(list.rowCount(), 0) << text.toStdString();
        }
        type("txtBuscar", known);
        press(Qt::Key_Return);
        EXPECT_GT(list.rowCount(), 0) << known.toStdString();
    }
};

TEST_F(Text, TheSearchesFindNothingForIt) {
    enterMarket("OPER12");
    menu("Ofertas");
    press(Qt::Key_F2);
    type("VALORX", "");
    press(Qt::Key_F9);
    expectNothingFound("BONO");
    for (const QString& text : kHostileTexts) {
        clickCommand("Filtro");
        forceInto(*this, "TxtParametro", text);
        answersTo(*this, Qt::Key_Return);
        EXPECT_EQ(grid().rowCount(), 0) << text.toStdString();
    }
    press(Qt::Key_Escape);

    fill({{"VALORX", "bono"}});
    for (const auto& [field, known] : {std::pair("CODCLI", "120001"), std::pair("CODSEC", "30")}) {
        type(field, "");
        press(Qt::Key_F9);
        expectNothingFound(known);
        press(Qt::Key_Escape);
    }
}

class TextInSignIn : public Text, public testing::WithParamInterface<int> {};

TEST_P(TextInSignIn, AdmitsNobody) {
    const QString& text = kHostileTexts[GetParam()];
    call([this] { ctx.desktop.load<frmLogin>(ctx); });
    ASSERT_TRUE(waitUntil([this] { return window(ventanas::frmLogin).visible(); }));

    forceInto(*this, "txtUserName", text);
    type("txtPassword", "practica1");
    EXPECT_EQ(answersTo(*this, Qt::Key_Return), QStringList{"Usuario No Existe ...Verifique"});
    type("txtUserName", "OPER12");
    forceInto(*this, "txtPassword", text);
    EXPECT_EQ(answersTo(*this, Qt::Key_Return), QStringList{"Clave Incorrecta ...Verifique"});
    EXPECT_TRUE(exchange.records(wire::Kind::Session).empty());
}

INSTANTIATE_TEST_SUITE_P(Hostile, TextInSignIn, testing::Range(0, static_cast<int>(kHostileTexts.size())));

} // namespace
} // namespace kob::test
