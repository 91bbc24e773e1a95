/*
 * Drives windows by keys, clicks and typing, and compares a log of what happened with the order
 * expected. The forms of a test write to one shared list, so the order across windows shows too,
 * and taking the list empties it for the next step. Later fixtures build on the first and add
 * datagrams sent over loopback addresses, to a form's own socket and then to a port that windows
 * hold in turn. There the window's thread is often held on purpose, so that datagrams pile up
 * before they can be served.
 */
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QThread>
#include <QUdpSocket>

#include <atomic>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include "loopback/loopback.h"
#include "platform/link/datagram_socket.h"
#include "platform/link/listener.h"
#include "platform/ui/timer.h"
#include "support/refills.h"
#include "support/user.h"

namespace kob::test {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::EndsWith;
using testing::IsEmpty;
using testing::Not;
using testing::StartsWith;

/// A window with one control of each kind, which notes what happens to it.
struct Form : ui::Window {
    // The body runs once the controls below are built, so it can take their addresses. Only code,
    // amount and date get a check; leaving the box or an option logs nothing. F10 calls `command`
    // through a lambda, so a test may replace the handler after the form is built.
    Form(ui::Desktop& desktop, const QString& name, QStringList& events)
        : Window(desktop, {name, "Ventana " + name, 6000, 5000}), events(events) {
        for (ui::Control* field : std::initializer_list<ui::Control*>{&code, &amount, &date}) {
            field->onValidate = [this, field] {
                // Noted before the check runs, so a refused or failing check still shows in the
                // log. With no `check` set the field accepts.
                note("check " + field->name());
                return !check || check();
            };
        }
        bar.add("F10", "Aceptar", [this] { command(); });
    }

    // The window's name goes first, as in "A check code", which tells apart forms that run the
    // same handlers.
    void note(const QString& event) { events += name() + ' ' + event; }
    void onActivate() override { note("activate"); }
    bool onUnload() override {
        note("unload");
        return !stubborn;
    }
    // Return is turned into a Tab and counts as handled, so it leaves a field just as Tab does,
    // check included. Other keys are handled only if the command bar knows them.
    bool onKey(const ui::Key& key) override {
        if (key == Qt::Key_Return) {
            sendTab();
        }
        return key == Qt::Key_Return || bar.pressFunctionKey(key);
    }

    // A reference to the fixture's list, which must outlive the form.
    QStringList& events;
    std::function<bool()> check;
    ui::Handler command = [this] { note("command"); };
    // While set, the window refuses to unload.
    bool stubborn = false;

    ui::Label label{this, "label", {100, 150}, "Código"};
    ui::TextField code{this, "code", {1000, 100, 1500, 345}, {.maxLength = 6, .upperCase = true}};
    // Stands between code and amount in the tab order; the relay tests count on that place.
    ui::Relay relay{this, "Text1"};
    ui::NumberField amount{this, "amount", {1000, 500, 1500, 345}, {"###,##0.00"}};
    ui::DateField date{this, "date", {1000, 900, 1500, 345}};
    ui::CheckBox box{this, "box", {1000, 1300}, "Remate"};
    // Must be declared before the two options, which are handed it as they are built.
    ui::OptionGroup sides;
    ui::Option sale{this, "sale", {2500, 1700}, "Venta", sides};
    ui::Option purchase{this, "purchase", {1000, 1700}, "Compra", sides};
    ui::Grid list{this, "GEXConsulta", {0, 2100, 6000, 2300}};
    ui::CommandBar bar{this, "SUIComandos", {0, 4400, 6000, 600}};
    ui::Timer timer{this};
    link::DatagramSocket socket{this};
};

class Windows : public testing::Test, public User {
protected:
    // User is a base and so is built before the member `stage`; it may keep what it is handed but
    // not use it until the members exist.
    Windows() : User(stage) {
        sitAt(desktop);
        // An error that no test expected lands in the log as well, and so fails the next exact
        // comparison.
        desktop.onError = [this](const Error& error) { events += error.origin + ": " + error.description; };
        call([this] { (form = load("A"))->show(); });
        // Drops the "A activate" of the first showing, so tests start from an empty log.
        events.clear();
    }
    // Runs before the members are destroyed, so the form, the desktop and the log are still there
    // while the stage closes.
    ~Windows() override { stage.close(); }

    std::shared_ptr<Form> load(const QString& name) { return desktop.load<Form>(desktop, name, events); }
    // Hands over the log and leaves it empty, so that each comparison covers just what came since
    // the one before.
    QStringList taken() { return std::exchange(events, {}); }

    // The order of the members matters: the desktop is built on the stage, and the form, declared
    // last, is let go first.
    Stage stage;
    QStringList events;
    ui::Desktop desktop{stage};
    std::shared_ptr<Form> form;
};

// Tab leaves code, Return leaves amount and the first click on code leaves date, which makes three
// checks. The second click finds the focus already in code, so nothing is left and no check runs.
TEST_F(Windows, ACheckRunsOncePerLeaveByTheUser) {
    press(Qt::Key_Tab);
    press(Qt::Key_Return);
    click("code");
    click("code");
    EXPECT_THAT(taken(), ElementsAre("A check code", "A check amount", "A check date"));
    EXPECT_EQ(focused(), "code");
    EXPECT_TRUE(form->code.widget().hasFocus());
    EXPECT_EQ(form->code.widget().accessibleName(), "Código");
    EXPECT_THAT(layoutFaults(), IsEmpty());
    screenshot("controls");
}

TEST_F(Windows, NothingElseRunsACheck) {
    // The handler moves the focus by every way that is not the user's: a box, a modal window, code
    // that sets the focus, and a field disabled while it has it. Disabling amount hands the focus
    // on to date, and still no check is noted.
    form->command = [this] {
        form->tell("Aviso");
        load("B")->showModal();
        form->amount.focus();
        form->amount.setEnabled(false);
    };
    press(Qt::Key_F10);
    // The key press returns while the handler still waits in its box. Answering the box lets it go
    // on to open B, and closing B lets it finish.
    EXPECT_EQ(boxes.take().text, "Aviso");
    clickCloseBox();
    EXPECT_EQ(focused(), "date");
    form->command = [] {};
    // Clicking a command does not take the focus from the field, so it stays in date and its check
    // does not run.
    clickCommand("F10");
    EXPECT_EQ(focused(), "date");
    clickCloseBox();
    EXPECT_THAT(taken(), ElementsAre("B activate", "B unload", "A activate", "A unload"));
}

TEST_F(Windows, ARefusalCancelsTheMoveAndTheClick) {
    // The Tab that the check itself sends is dropped along with the refused move; otherwise the
    // focus would leave code or a second check would run for one key.
    form->check = [this] {
        form->tell("No vale");
        form->sendTab();
        return false;
    };
    press(Qt::Key_Return);
    boxes.take();
    click("box");
    boxes.take();
    EXPECT_EQ(focused(), "code");
    // The click is cancelled whole: the box neither gets the focus nor is ticked.
    EXPECT_FALSE(form->box.checked());
    EXPECT_THAT(taken(), ElementsAre("A check code", "A check code"));
}

TEST_F(Windows, TheNextFieldIsChosenAfterTheCheck) {
    // The cases share one form, so their order matters. The fourth disables amount for good; in
    // the fifth, focusing it therefore does nothing and the Tab goes on to date, as it does in the
    // sixth. The first shows that a Tab sent from within the check adds no second step, since the
    // focus stops at amount instead of date.
    const std::pair<ui::Handler, const char*> cases[] = {
        {[this] { form->sendTab(); }, "amount"},
        {[this] { form->box.focus(); }, "box"},
        {[this] { form->relay.focus(); }, "amount"},
        {[this] { form->amount.setEnabled(false); }, "date"},
        {[this] { form->amount.focus(); }, "date"},
        {[this] { form->code.setEnabled(false), form->sendTab(); }, "date"},
    };
    for (const auto& [action, expected] : cases) {
        // The comma runs the action and then accepts, whatever the action did.
        form->check = [&] { return action(), true; };
        call([this] { form->code.focus(); });
        press(Qt::Key_Tab);
        EXPECT_EQ(focused(), expected);
        EXPECT_THAT(taken(), ElementsAre("A check code"));
    }
}

// Tab from code reaches the relay, which passes on to amount. Going back from amount meets the
// relay again and is sent forward to where it came from, so the focus seems not to move, yet
// amount was left and its check is noted both times.
TEST_F(Windows, TheRelayIsATabStopThatPassesTheFocusForward) {
    press(Qt::Key_Tab);
    EXPECT_EQ(focused(), "amount");
    press(Qt::Key_Backtab);
    EXPECT_EQ(focused(), "amount");
    call([this] { form->sendTab(ui::Direction::Backward); });
    EXPECT_EQ(focused(), "amount");
    EXPECT_THAT(taken(), ElementsAre("A check code", "A check amount", "A check amount"));

    // A refusal stops the move before it reaches the relay, so amount is checked once and keeps
    // the focus.
    form->check = [] { return false; };
    press(Qt::Key_Backtab);
    EXPECT_EQ(focused(), "amount");
    EXPECT_THAT(taken(), ElementsAre("A check amount"));

    // The later call wins: the relay's passing on must not take the focus back from date.
    call([this] { form->relay.focus(), form->date.focus(); });
    EXPECT_EQ(focused(), "date");
    // Given the focus by code, it passes it on only when the handler has ended: to a field that it opened after.
    form->amount.setEnabled(false);
    call([this] { form->relay.focus(), form->amount.setEnabled(true); });
    EXPECT_EQ(focused(), "amount");
}

// With amount disabled nothing after the relay can take the focus, so the round starts again and
// ends at code. It must stop there, having run the check of code once, and not go round for ever.
TEST_F(Windows, ARelayWithNothingAfterItEndsItsRound) {
    form->setTabOrder({&form->code, &form->relay, &form->amount});
    form->amount.setEnabled(false);
    press(Qt::Key_Tab);
    EXPECT_EQ(focused(), "code");
    EXPECT_THAT(taken(), ElementsAre("A check code"));

    // Now no field is left to take the focus. Tab and the relay must then do nothing, while
    // function keys still reach the window.
    call([this] { form->code.setEnabled(false); });
    EXPECT_EQ(focused(), "");
    press(Qt::Key_Tab);
    call([this] { form->relay.focus(); });
    EXPECT_EQ(focused(), "");
    press(Qt::Key_F10);
    EXPECT_THAT(taken(), ElementsAre("A command"));
}

// A is left with a relay that has no field to pass to. The Tab sent in B must still be carried
// out, so what A could not finish may not block work that other windows have waiting.
TEST_F(Windows, AWindowWhoseRelayHasNothingToPassToHoldsUpNoOther) {
    form->setTabOrder({&form->code, &form->relay});
    call([this] { form->code.setEnabled(false); });
    EXPECT_EQ(focused(), "");
    const auto other = load("B");
    call([&] { other->show(), other->sendTab(); });
    EXPECT_EQ(focused(), "amount");
    EXPECT_THAT(taken(), ElementsAre("B activate", "B check code"));
}

// Without a window manager Qt asks for the keyboard for a clicked window only when it holds another to be active, and
// it may not have heard yet that the keyboard went to another. The offscreen platform never asks on a click, so here
// only the desktop can give it.
TEST_F(Windows, AClickGivesTheKeyboardToTheWindowThatItLandsOn) {
    const auto other = load("B");
    call([&] { other->show(); });
    click(form->label.widget());
    // Both forms log their command alike, so the "A" in front proves which window got the key.
    press(Qt::Key_F10);
    EXPECT_THAT(taken(), ElementsAre("B activate", "A activate", "A command"));
}

// Three handlers wait inside one another: A in the modal entry, entry in the modal picker that its
// box opened, and picker in its message. Unloading entry must take down picker first and abandon
// both of their handlers, so "sent" and the two notes of resuming inside them never appear. A's
// own handler does resume, since its window stays.
TEST_F(Windows, UnloadingFromOutsideCancelsWhatIsAboveAndResumesNothing) {
    form->command = [this] {
        const auto entry = load("entry");
        // Captures a plain reference: a shared pointer kept in the window's own handler would keep
        // that window alive for good.
        entry->box.onChange = [&, &entry = *entry] {
            const auto picker = load("picker");
            picker->command = [&picker = *picker] { picker.tell("Espere"), picker.note("resumed"); };
            picker->showModal();
            entry.note("handler resumed");
        };
        entry->command = [&entry = *entry] { entry.box.setChecked(true), entry.note("sent"); };
        entry->showModal();
        form->note("resumed");
    };
    // Each press goes to the window on top and opens the next level: entry, then picker, then the
    // message.
    for (int level = 0; level < 3; ++level) {
        press(Qt::Key_F10);
    }
    ASSERT_TRUE(boxes.any());
    events.clear();

    form->timer.onTick = [this] {
        // Stopped first, so that no second tick comes while this one waits in its box.
        form->timer.stop();
        desktop.unload("entry");
        form->tell("Sesión detenida");
    };
    form->timer.start(1);
    ASSERT_TRUE(waitUntil([this] { return !isLoaded("entry"); }));
    // This is the first box found, so the picker's "Espere" went without being answered.
    EXPECT_EQ(boxes.take().text, "Sesión detenida");
    EXPECT_THAT(taken(), ElementsAre("picker unload", "entry unload", "A resumed", "A activate"));
    EXPECT_FALSE(boxes.any());
    EXPECT_EQ(&window(), form.get());
}

// Here the box tells the outcome of a record, and that must be seen by the user. The unloading
// waits for its answer, then takes the window, and the entry's handler is still cut off: "resumed"
// is not in the log.
TEST_F(Windows, UnloadingFromOutsideLeavesTheBoxOfWhatARecordGotUntilItIsAnswered) {
    std::shared_ptr<Form> entry;
    call([&] { (entry = load("entry"))->show(); });
    entry->command = [&entry = *entry] {
        entry.tellOutcome("Rechazado");
        entry.note("resumed");
    };
    press(Qt::Key_F10);
    ASSERT_EQ(boxes.peek().text, "Rechazado");
    events.clear();

    form->timer.onTick = [this] {
        form->timer.stop();
        form->note("stop");
        desktop.unload("entry");
        form->tell("Sesión detenida");
    };
    form->timer.start(1);
    // "A stop" is noted just before the unloading starts, so once it shows, the tick is known to
    // have reached that call. Then 200 ms without a change show that it really waits.
    ASSERT_TRUE(waitUntil([this] { return events.contains("A stop"); }));
    EXPECT_FALSE(waitUntil([this] { return !isLoaded("entry"); }, 200));
    EXPECT_EQ(boxes.take().text, "Rechazado");
    EXPECT_EQ(boxes.take().text, "Sesión detenida");
    EXPECT_FALSE(isLoaded("entry"));
    EXPECT_THAT(taken(), ElementsAre("A stop", "entry unload", "A activate"));
    EXPECT_FALSE(boxes.any());
}

// The handler that unloads a window from outside waits for the box of what a record got, and goes no further when its
// own window went meanwhile.
TEST_F(Windows, AnUnloadingWhoseWindowWentUnderTheBoxOfWhatARecordGotDoesNotResume) {
    std::shared_ptr<Form> other;
    std::shared_ptr<Form> entry;
    call([&] {
        (other = load("C"))->show();
        (entry = load("entry"))->show();
    });
    entry->command = [&entry = *entry] { entry.tellOutcome("Rechazado"); };
    press(Qt::Key_F10);
    ASSERT_EQ(boxes.peek().text, "Rechazado");
    events.clear();

    form->timer.onTick = [this] {
        form->timer.stop();
        form->note("stop");
        desktop.unload("entry");
        form->note("resumed");
        form->tell("Sesión detenida");
    };
    form->timer.start(1);
    ASSERT_TRUE(waitUntil([this] { return events.contains("A stop"); }));
    // A second timer, in a third window, unloads A while A's own handler is still waiting for the
    // entry's box.
    other->timer.onTick = [this, &other = *other] {
        other.timer.stop();
        desktop.unload("A");
    };
    other->timer.start(1);
    ASSERT_TRUE(waitUntil([this] { return !isLoaded("A"); }));
    // Once this box is answered the wait is over, but A is gone, so its handler may neither note
    // "resumed" nor open its own box.
    EXPECT_EQ(boxes.take().text, "Rechazado");
    EXPECT_FALSE(boxes.any());
    EXPECT_THAT(taken(), AllOf(Contains("A unload"), Not(Contains("A resumed"))));
}

TEST_F(Windows, AQuestionCanBeAnsweredOrDismissed) {
    // The text holds markup and must come back just as written, tags included.
    form->command = [this] { form->note(form->ask("<b>¿Seguro?</b>") ? "yes" : "no"); };
    press(Qt::Key_F10);
    EXPECT_EQ(boxes.yes().text, "<b>¿Seguro?</b>");
    press(Qt::Key_F10);
    // Return on the question answers no, and so does dismissing it from code; yes takes a
    // deliberate choice.
    press(Qt::Key_Return);
    press(Qt::Key_F10);
    call([this] { form->dismissQuestions(); });
    EXPECT_THAT(taken(), ElementsAre("A yes", "A no", "A no"));
}

TEST_F(Windows, AnUnloadCanBeRefusedAndAnUnownedWindowIsDeleted) {
    form->stubborn = true;
    clickCloseBox();
    EXPECT_EQ(desktop.IsLoaded("A"), 1);
    form->stubborn = false;
    // From here the test holds only a weak pointer, which leaves the desktop to keep the window
    // alive. The lock on the next line works because A is still loaded, its first unloading having
    // been refused.
    const std::weak_ptr<Form> watched = std::exchange(form, nullptr);
    const QPointer<QWidget> widget = &watched.lock()->widget();
    clickCloseBox();
    EXPECT_EQ(desktop.IsLoaded("A"), 0);
    // The pointer turns null when the widget is destroyed, which proves that the window was
    // deleted and not merely hidden.
    EXPECT_TRUE(widget.isNull());
}

TEST_F(Windows, AnErrorEndsTheHandlerAndKeepsTheFocus) {
    // Reading the value of a null number raises an error in the middle of the check. It is
    // reported with the window's caption as its origin, and then counts as a refusal, so the focus
    // stays in code.
    form->check = [] { return Number().value() > 0; };
    press(Qt::Key_Tab);
    EXPECT_THAT(taken(), ElementsAre("A check code", "Ventana A: Uso no válido de Null"));
    EXPECT_EQ(focused(), "code");
}

TEST_F(Windows, AHeldKeyRunsItsCommandOnce) {
    press(Qt::Key_F10);
    repeat(Qt::Key_F10);
    // Commands are found whatever the case of their key. The last press meets a disabled command,
    // so the log keeps the one entry of the first press.
    form->bar["f10"].setEnabled(false);
    press(Qt::Key_F10);
    EXPECT_THAT(taken(), ElementsAre("A command"));
}

TEST_F(Windows, FieldsTakeOnlyWhatFitsAndGiveTheirValueAtOnce) {
    // The Chinese character is dropped and the rest is put in capitals. A, Ñ, the quote, B, C and
    // D make six characters, the field's limit, so e, f and g find no room.
    type("code", "añ中'bcdefg");
    EXPECT_EQ(form->code.text(), "AÑ'BCD");
    // The mask has no room for a minus and takes six whole digits and two decimals. So "-" and "x"
    // are dropped, then the 7 as a seventh digit, then the last 9 as a third decimal, which leaves
    // 123456.89.
    type("amount", "-12x34567.899");
    EXPECT_EQ(form->amount.value(), 123456.89);
    // An unfinished date reads as null and raises no error.
    type("date", "3102202");
    EXPECT_TRUE(form->date.value().isNull());
    // The thousands separators show now that the focus has gone on to the date.
    EXPECT_EQ(text("amount"), "123,456.89");
    for (const char* typed : {"05032025", "5/3/2025", "05/03/2025"}) {
        type("date", typed);
        EXPECT_EQ(form->date.value(), QDate(2025, 3, 5)) << typed;
    }
    type("amount", "");
    EXPECT_TRUE(form->amount.value().isNull());

    // A value set by code is shown to the mask's two decimals but kept whole: passing through the
    // field without an edit must not cut it down to 0.12.
    form->amount.setValue(0.123456);
    press(Qt::Key_Tab);
    EXPECT_EQ(text("amount"), "0.12");
    EXPECT_EQ(form->amount.value(), 0.123456);
}

// Neither setting the same text again nor moving the cursor undoes an acceptance. An edit does,
// and so does a different text.
TEST_F(Windows, AnAcceptedFieldResetsOnAnEditOrAnotherText) {
    form->code.onReset = [this] { form->note("reset"), form->code.clear(); };
    form->code.setText("BONO");
    form->code.setAccepted(true);
    form->code.setText("BONO");
    press(Qt::Key_Left);
    EXPECT_THAT(taken(), IsEmpty());
    type("x");
    // The reset cleared the field, and the "x" that brought it about does not land after it.
    EXPECT_EQ(form->code.text(), "");
    form->code.setAccepted(true);
    form->code.setText("OTRO");
    EXPECT_THAT(taken(), ElementsAre("A reset", "A reset"));
    EXPECT_FALSE(form->code.accepted());
}

TEST_F(Windows, ChoicesRunTheirHandlerOnRealChangesOnly) {
    form->box.onChange = [this] { form->note("box"); };
    form->sale.onSelect = [this] { form->note("sale"); };
    form->purchase.onSelect = [this] { form->note("purchase"); };
    // The box starts unticked and so this changes nothing, just like the second select() of sale
    // below. Neither is logged.
    form->box.setChecked(false);
    form->box.setChecked(true);
    form->sale.select();
    form->sale.select();
    call([this] { form->box.focus(); });
    press(Qt::Key_Space);
    press(Qt::Key_Tab);
    // Down moves neither the focus nor the choice to the other option; the later click does. Sale
    // is deselected by that click without its handler running, as onSelect tells only of being
    // chosen.
    press(Qt::Key_Down);
    EXPECT_EQ(focused(), "sale");
    press(Qt::Key_Left);
    click("purchase");
    EXPECT_THAT(taken(), ElementsAre("A box", "A sale", "A box", "A purchase"));
    EXPECT_FALSE(form->sale.selected());
}

TEST_F(Windows, TheGridShowsSortsMarksAndFindsItsRows) {
    ui::Grid& list = form->list;
    // The keys differ in case from those of the columns and the identity, on purpose: they must
    // match all the same.
    const QStringList keys = {"NUM", "Monto", "marca"};
    list.setColumns({{"monto", "Monto", 1500, ui::Align::Right, "#,##0.00"},
                     {.key = "marca", .caption = "Marca", .kind = ui::CellKind::EditableBox}});
    list.setIdentity({"num"});
    list.addStyle("Grande", {.fore = 255});
    list.showNavigator();
    // Rows count their fields from 1: row[2] is the amount and, below, row[1] is the number. So
    // the row of 2500 gets the style, and a double click on it notes "monto1".
    list.onFormatRow = [](ui::RowFormat& format) { format.style = format.row[2].number() > 1000 ? "Grande" : ""; };
    list.onHeaderClick = [&](const QString& key) { list.sortBy(key, true); };
    list.onBeforeEdit = [&](const QString&) { return (*list.currentRow())["num"] != 2; };
    list.onDoubleClick = [&] { form->note(list.currentKey() + (*list.currentRow())[1].text()); };
    list.bind({keys, {{1, 2500, 0}, {2, Number(), 0}, {3, 30, Number()}}});

    clickHeader("monto");
    EXPECT_THAT(column("monto"), ElementsAre("", "30.00", "2,500.00"));
    EXPECT_EQ(list.cellStyle(2, "monto").fore, ui::Color(255));
    clickCell(0, "marca");
    press(Qt::Key_Down);
    press(Qt::Key_Space);
    EXPECT_THAT(column("marca"), ElementsAre("0", "1", "0"));
    screenshot("grid");
    doubleClickCell(2, "monto");
    EXPECT_EQ(taken().last(), "A monto1");

    // A copy of the row numbered 1, used below to show that it keeps its 2500 after the grid is
    // filled anew.
    const db::Row earlier = *list.currentRow();
    list.bind({keys, {{7, 1, 0}, {1, 5, 0}}});
    EXPECT_EQ(list.currentLine(), 1);
    EXPECT_EQ(earlier["monto"], 2500);
    list.setCurrentLine(0);
    // moveTo compares the identity alone; the copy's old amount no longer matches and does not
    // matter.
    EXPECT_TRUE(list.moveTo(earlier));
    EXPECT_EQ(list.currentLine(), 1);

    // A refill while the button is down must not hand the tick to the first row.
    const QPoint cell = list.view().viewport()->mapTo(
        &form->widget(), list.view().visualRect(list.view().model()->index(1, 1)).center());
    // Pressing and releasing are sent apart, so that the grid can be filled between them.
    stage.run([&] { QTest::mousePress(form->widget().windowHandle(), Qt::LeftButton, {}, cell); });
    list.bind({keys, {{7, 1, 0}, {1, 5, 0}}});
    stage.run([&] { QTest::mouseRelease(form->widget().windowHandle(), Qt::LeftButton, {}, cell); });
    EXPECT_THAT(column("marca"), ElementsAre("0", "0"));
    // Nor does a click tick anything when a check refuses to let the focus go.
    form->check = [] { return false; };
    call([this] { form->code.focus(); });
    clickCell(1, "marca");
    EXPECT_THAT(column("marca"), ElementsAre("0", "0"));
    form->check = {};
    clickCell(1, "marca");
    EXPECT_THAT(column("marca"), ElementsAre("0", "1"));

    list.bind({});
    EXPECT_FALSE(list.currentRow());
}

TEST_F(Windows, ARefillKeepsTheRowByItsIdentityAndWhereItStoodInTheView) {
    ui::Grid& list = form->list;
    list.setColumns({{"num", "No", 900, ui::Align::Right}, {"nombre", "Nombre", 3000}});
    list.showNavigator();
    // `without` leaves one number out. Its default lies outside the ranges used here, so by
    // default none is missing.
    const auto rows = [](int from, int to, int without = -1000) {
        std::vector<std::vector<Value>> filas;
        for (int num = from; num <= to; ++num) {
            if (num != without) {
                filas.push_back({num, "Fila " + QString::number(num)});
            }
        }
        return db::Recordset({"num", "nombre"}, std::move(filas));
    };
    struct Case {
        const char* what;
        QStringList identity;
        db::Recordset refill;
        std::optional<QString> current; ///< None where the line stays where it was in the view.
        QString footer;
    };
    // In the second case -1 and 0 come in front, so the row numbered 18 is the 20th of 42. In the
    // third that row is gone, and no other is made current in its place. Without an identity there
    // is nothing to find the row by, and the grid starts again at the first.
    const Case cases[] = {
        {"the same rows", {"num"}, rows(1, 40), {}, "Registro: 18 de 40"},
        {"two rows before it", {"num"}, rows(-1, 40), {}, "Registro: 20 de 42"},
        {"its row gone", {"num"}, rows(1, 40, 18), "", "Registro: 0 de 39"},
        {"no identity", {}, rows(1, 40), "1", "Registro: 1 de 40"},
    };
    for (const Case& c : cases) {
        list.setIdentity(c.identity);
        list.bind(rows(1, 40));
        clickCell(0, "num");
        // Twenty steps down from row 1 reach row 21, and three up bring it back to 18.
        for (int down = 0; down < 20; ++down) {
            press(Qt::Key_Down);
        }
        // Back up into the middle of the view, where no scrolling to the line would leave it.
        for (int up = 0; up < 3; ++up) {
            press(Qt::Key_Up);
        }
        const SeenLine before = seenLine(list, "num");
        ASSERT_EQ(before.current, "18") << c.what;
        // Unless the view has scrolled, a refill that threw it back to the top would pass
        // unnoticed.
        ASSERT_NE(before.top, "1") << c.what;
        call([&] { list.bind(c.refill); });
        // With no line current, the view stays as it was.
        const SeenLine kept{c.current.value_or(before.current),
                            c.current && !c.current->isEmpty() ? *c.current : before.top, c.footer};
        EXPECT_EQ(seenLine(list, "num"), kept) << c.what;
    }

    // With no line current, neither new columns, nor the focus, nor another refill make one so; a key does.
    list.setIdentity({"num"});
    list.bind(rows(1, 40));
    clickCell(5, "num");
    call([&] { list.bind(rows(1, 40, 6)); });
    const SeenLine none = seenLine(list, "num");
    ASSERT_EQ(std::pair(none.current, none.footer), std::pair(QString(), QString("Registro: 0 de 39")));
    call([&] { list.setColumns({{"num", "No", 1200, ui::Align::Right}, {"nombre", "Nombre", 3000}}); });
    call([this] { form->code.focus(); });
    call([&] { list.focus(); });
    call([&] { list.bind(rows(1, 40, 6)); });
    EXPECT_EQ(seenLine(list, "num"), none);
    press(Qt::Key_Down);
    // The key starts from the first row, as there is no current line to step down from.
    EXPECT_EQ(seenLine(list, "num").current, "1");
}

// Columns of numbers grow past their design width when a number would not fit, since a number cut
// short reads as another one. Columns of text do not grow and are cut with an ellipsis.
TEST_F(Windows, AColumnWidensToItsWidestNumberAndNoFurther) {
    ui::Grid& list = form->list;
    QHeaderView& header = *list.view().horizontalHeader();
    const auto width = [&](const char* key) { return list.view().columnWidth(list.displayIndex(key)); };
    const QStringList keys = {"nombre", "monto", "tasa", "num"};
    list.addStyle("Negrita", {.bold = true});
    // The negative amount is bold, so it has to be measured in bold, minus sign included, for the
    // column to be wide enough.
    list.onFormatRow = [](ui::RowFormat& format) { format.style = format.row["monto"].number() < 0 ? "Negrita" : ""; };
    list.setColumns({{"nombre", "Nombre", 3000},
                     {"monto", "Monto", 750, ui::Align::Right, "###,###,##0.00"},
                     {"tasa", "Tasa", 900, ui::Align::Right, "##0.00"},
                     {"num", "No", 450, ui::Align::Right}});
    list.bind({keys,
               {{"Banco Central de Reserva, Sociedad Anónima", 98765432000.0, 1.5, 7},
                {"Caja", -98765432000.0, Number(), 0.123456789},
                {"Fondo", 5, 2.25, 12}}});

    EXPECT_THAT(layoutFaults(), IsEmpty());
    for (int line = 0; line < list.rowCount(); ++line) {
        EXPECT_TRUE(list.showsWhole(line, "monto") && list.showsWhole(line, "num")) << line;
        EXPECT_LT(QFontMetrics(list.widget().font()).horizontalAdvance(list.cellText(line, "monto")), width("monto"));
    }
    EXPECT_FALSE(list.showsWhole(0, "nombre"));
    EXPECT_THAT(list.paintedText(0, "nombre").toStdString(), AllOf(StartsWith("Banco Central"), EndsWith("…")));
    EXPECT_EQ(width("nombre"), ui::toPixels(3000));
    EXPECT_EQ(width("tasa"), ui::toPixels(900));
    EXPECT_GT(list.view().horizontalScrollBar()->maximum(), 0) << "the columns now pass the grid's width";
    screenshot("grid-numbers");

    // The user may widen a column and narrow it, but not below its numbers.
    const auto dragEdge = [&](const char* key, int by) {
        const int section = list.displayIndex(key);
        const QPoint edge(header.sectionViewportPosition(section) + header.sectionSize(section) - 1, 8);
        drag(*header.viewport(), edge, *header.viewport(), edge + QPoint(by, 0));
    };
    const int fitting = width("monto");
    // The column refuses to go below its widest number, but the width that the user asked for is
    // remembered, and shows once the numbers are smaller.
    dragEdge("monto", -30);
    EXPECT_EQ(width("monto"), fitting);
    dragEdge("tasa", 25);
    EXPECT_EQ(width("tasa"), ui::toPixels(900) + 25);

    // Smaller numbers give the design's width back, or the user's.
    list.bind({keys, {{"Caja", 5, 2.25, 12}}});
    EXPECT_EQ(width("num"), ui::toPixels(450));
    // The 30 pixels that the drag could not take off before come off now.
    EXPECT_EQ(width("monto"), fitting - 30);
    EXPECT_EQ(width("tasa"), ui::toPixels(900) + 25);
    EXPECT_EQ(list.view().horizontalScrollBar()->maximum(), 0);
}

TEST_F(Windows, WithoutFixedDecimalsANumberBetweenTheLargestAndTheSmallestMayBeTheWidest) {
    // Each column's second number is neither its largest nor its smallest, and has the longest text.
    const std::tuple<const char*, const char*, std::array<double, 3>> cases[] = {
        {"plano", "", {100, 2.123456789, 1}},
        {"decimales", "##0.######", {100, 2.123456, 1}},
        {"negativos", "##0.00;-##0.####", {5, -2.1234, -100}},
        {"cero", "##0.00;;0.0000", {1, 0, -1}},
    };
    std::vector<ui::Column> columns;
    QStringList keys;
    std::vector<std::vector<Value>> rows(3);
    for (const auto& [key, mask, numbers] : cases) {
        columns.push_back({key, "", 300, ui::Align::Right, mask});
        keys += key;
        // The table lists numbers by column, while the grid wants rows, so each number goes to the
        // row of its index.
        for (int row = 0; row < 3; ++row) {
            rows[row].push_back(numbers[row]);
        }
    }
    form->list.setColumns(columns);
    form->list.bind({keys, rows});
    for (const auto& [key, mask, numbers] : cases) {
        // The painted text equals the full text only when nothing was cut off.
        EXPECT_EQ(form->list.paintedText(1, key), form->list.cellText(1, key)) << key;
    }
    EXPECT_THAT(layoutFaults(), IsEmpty());
}

// The widths must be worked out when the columns are set as well, not just when rows arrive.
TEST_F(Windows, ColumnsLaidOutOverRowsAlreadyShownFitTheirNumbers) {
    form->list.bind({{"monto"}, {{98765432000.0}, {5}}});
    form->list.setColumns({{"monto", "Monto", 750, ui::Align::Right, "###,###,##0.00"}});
    EXPECT_EQ(form->list.paintedText(0, "monto"), "98,765,432,000.00");
    EXPECT_THAT(layoutFaults(), IsEmpty());
}

TEST_F(Windows, TheWidestNumberShowsWholeInARowOfBoldItalics) {
    // The house's font writes figures as wide in bold as in plain; the one that stands in for it where it is missing
    // does not.
    ui::Grid& list = form->list;
    QFont font("DejaVu Sans");
    font.setPixelSize(list.widget().font().pixelSize());
    list.widget().setFont(font);
    QFont bold = font;
    bold.setBold(true);
    // Without a font whose bold figures are wider, the test would pass even if the grid measured
    // in plain, so it stops here.
    ASSERT_GT(QFontMetricsF(bold).horizontalAdvance("98,765,432,000.00"),
              QFontMetricsF(font).horizontalAdvance("98,765,432,000.00"));

    list.addStyle("Reporto", {.fore = 0xC00000, .bold = true, .italic = true});
    list.onFormatRow = [](ui::RowFormat& format) { format.style = format.row["num"] == 2 ? "Reporto" : ""; };
    list.setColumns({{"num", "No", 450, ui::Align::Right}, {"monto", "Monto", 750, ui::Align::Right, "###,##0.00"}});
    list.bind({{"num", "monto"}, {{1, 5}, {2, 98765432000.0}}});
    ASSERT_TRUE(list.cellStyle(1, "monto").bold);
    EXPECT_EQ(list.paintedText(1, "monto"), "98,765,432,000.00");
    EXPECT_THAT(layoutFaults(), IsEmpty());
}

/// The form hears the server at host 1 on host 2, and notes each datagram as it is served.
class Datagrams : public Windows {
protected:
    // The bind takes the address and port to hear on, and then the address of the one server whose
    // datagrams count.
    Datagrams() {
        form->socket.onDatagram = [this](const QString& datagram) {
            events += datagram;
            if (onServed) {
                onServed(datagram);
            }
        };
        form->socket.bind(address(2), kPort, address(1));
    }

    static QString address(int host) { return LoopbackBlock::ofThisProgram().address(host); }
    /// Returns once the datagram waits at the form's socket.
    static void send(const QByteArray& datagram, int host = 1) {
        QUdpSocket sender;
        // Binding the sender fixes its source address, by which the form tells the server from a
        // stranger.
        sender.bind(QHostAddress(address(host)));
        sender.writeDatagram(datagram, QHostAddress(address(2)), kPort);
    }
    /// Serves events until so many datagrams have been, and takes them.
    QStringList served(int count) {
        // Stops as soon as enough have come, or after three seconds. Extra entries are taken too,
        // so a datagram served in excess fails the comparison just as a missing one does.
        waitUntil([&] { return events.size() >= count; }, 3000);
        return taken();
    }

    static constexpr quint16 kPort = 52121;
    std::function<void(const QString& datagram)> onServed;
};

TEST_F(Datagrams, UnderAServingsBoxOnlyRefreshesAreServedAndOnlyThoseFromTheServer) {
    form->socket.refreshKind = [](const QString& datagram) {
        return datagram == "1" ? std::optional(1) : std::nullopt;
    };
    // Binds again now that refreshKind is set, as the fixture had bound without it.
    form->socket.bind(address(2), kPort, address(1));
    onServed = [this](const QString& datagram) {
        if (datagram == "12") {
            form->tell("Sesión");
        }
    };
    send("12");
    boxes.peek();
    call([] {
        // Host 3 is not the server, so this one must never show in the log.
        send("9", 3);
        for (const char* datagram : {"1", "1", "1", "5", "5", "1"}) {
            send(datagram);
        }
        // The window's thread is held while they are read, so the first "1" still waits as the others land.
        QThread::msleep(300);
    });
    // A refresh that waits stands for the later ones of its kind, wherever they come; the rest wait for the box.
    EXPECT_THAT(served(2), ElementsAre("12", "1"));
    EXPECT_FALSE(waitUntil([&] { return !events.empty(); }, 300));
    boxes.take();
    EXPECT_THAT(served(2), ElementsAre("5", "5"));

    // A second window asks for the address and port that A still holds, and is refused with an
    // error.
    call([&] { load("B")->socket.bind(address(2), kPort, address(1)); });
    EXPECT_THAT(taken(), ElementsAre(HasText("ya está en uso")));
}

TEST_F(Datagrams, OneThatLandsWhileTheOneBeforeWaitsForItsTurnLeavesTheSocketHearing) {
    send("27");
    call([] {
        // The socket notifies the first, and its turn is posted; the second lands before that turn comes.
        QCoreApplication::processEvents();
        send("32");
    });
    EXPECT_THAT(served(2), ElementsAre("27", "32"));
    // Datagrams sent later must arrive too, which shows that the socket went on notifying and did
    // not just empty itself once.
    send("34");
    send("1");
    EXPECT_THAT(served(2), ElementsAre("34", "1"));
}

// No refreshKind is set here, so "1" is an ordinary datagram and waits its turn like the rest.
TEST_F(Datagrams, ABurstThatLandsWhileAServingWaitsIsServedInOrderOnceItEnds) {
    QStringList burst;
    onServed = [&](const QString& datagram) {
        if (datagram == "121") {
            // Busy with the first, while the second waits its turn, and then waiting on a box.
            for (int number = 0; number < 50; ++number) {
                burst += QString::number(1000 + number);
                send(burst.back().toLatin1());
            }
            form->tell("Sesión");
        }
    };
    send("121");
    send("1");
    boxes.peek();
    EXPECT_FALSE(waitUntil([&] { return events.size() > 1; }, 300));
    boxes.take();
    // The 52 are "121", "1" and the fifty from 1000 to 1049, in the order sent. None may be lost
    // or overtake another while the box is open.
    EXPECT_THAT(served(52), ElementsAreArray(QStringList{"121", "1"} + burst));
    send("17");
    EXPECT_THAT(served(1), ElementsAre("17"));
}

TEST_F(Datagrams, AreReadInTheCodePageOfRecords) {
    // Byte 80 is the euro sign in Windows-1252, while in Latin-1 it is a control character, so the
    // expected text tells the two apart.
    send("\xD1\x80\xE1");
    EXPECT_THAT(served(1), ElementsAre("Ñ€á"));
}

/// One port that windows take over in turn, and the form that holds it notes what it is served.
class Listeners : public Windows {
protected:
    Listeners() {
        // These two overtake whatever else waits.
        port.goesFirst = [](const QString& datagram) { return datagram == "8" || datagram == "9"; };
        bindReading();
    }
    // The port is a member of this class and is destroyed before the base's destructor runs, so
    // the stage has to be closed here already.
    ~Listeners() override { stage.close(); }

    /// Binds the port again, its reading taking `pause` over each datagram, as on a loaded machine, and counting them.
    void bindReading(std::chrono::microseconds pause = {}) {
        // Called for each datagram read, which makes it the place to slow the reading down and to
        // count. "1" stands for a refresh of one kind; the others must be served one by one.
        port.refreshKind = [this, pause](const QString& datagram) {
            std::this_thread::sleep_for(pause);
            ++reads;
            return datagram == "1" ? std::optional(1) : std::nullopt;
        };
        port.bind(address(2), kPort, address(1));
    }

    static QString address(int host) { return LoopbackBlock::ofThisProgram().address(host); }
    static void send(const QByteArray& datagram) {
        QUdpSocket sender;
        sender.bind(QHostAddress(address(1)));
        sender.writeDatagram(datagram, QHostAddress(address(2)), kPort);
    }
    /// Sends them all from one socket, as fast as it can.
    static void send(const std::vector<QByteArray>& datagrams) {
        QUdpSocket sender;
        sender.bind(QHostAddress(address(1)));
        for (const QByteArray& datagram : datagrams) {
            sender.writeDatagram(datagram, QHostAddress(address(2)), kPort);
        }
    }
    /// Holds the window's thread while the datagrams land, and a while after, as a long query would.
    void sendWhileBusy(const std::vector<QByteArray>& datagrams) {
        call([&] {
            send(datagrams);
            QThread::msleep(300);
        });
    }
    /// Serving "9" unloads the window, and serving one of `withABox` waits in a box.
    void take(Form& window) {
        port.take(window, [this, &window](const QString& datagram) {
            window.note(datagram);
            if (datagram == "9") {
                window.unload();
            } else if (withABox.contains(datagram)) {
                window.tell(datagram);
            }
        });
    }
    // The window is loaded but not shown: holding the port does not depend on being visible.
    std::shared_ptr<Form> takenBy(const QString& name) {
        std::shared_ptr<Form> window;
        call([&] { take(*(window = load(name))); });
        return window;
    }
    QStringList served(int count) {
        waitUntil([&] { return events.size() >= count; }, 3000);
        return taken();
    }

    static constexpr quint16 kPort = 52122;
    QStringList withABox;
    /// The datagrams from the server that the reading has begun to queue.
    std::atomic<int> reads = 0;
    // Declared last and so destroyed first, before the counter that its reading adds to.
    link::Listener port;
};

/// The server sends the port `first`, and then "1" after "1", four times as fast as a reading that takes a millisecond
/// over each, until it is stopped, or for ten seconds.
class Flood {
public:
    // The thread starts while the object is being built, so `sender_` must stay the last member:
    // the flags, the mutex and the list have to exist before it runs.
    explicit Flood(std::vector<QByteArray> first)
        : sender_([this, first = std::move(first)] {
              QUdpSocket server;
              server.bind(QHostAddress(LoopbackBlock::ofThisProgram().address(1)));
              const auto send = [&](const QByteArray& datagram) {
                  server.writeDatagram(datagram, QHostAddress(LoopbackBlock::ofThisProgram().address(2)), kPort);
              };
              std::ranges::for_each(first, send);
              began_ = true;
              for (const QDeadlineTimer end(10'000); going_ && !end.hasExpired();) {
                  std::vector<QByteArray> interjected;
                  {
                      // The list is swapped out under the lock and sent after letting it go, so
                      // interject() never waits for the network.
                      const std::scoped_lock lock(mutex_);
                      interjected.swap(interjected_);
                  }
                  std::ranges::for_each(interjected, send);
                  // Four in each millisecond, against a reading that manages one at most, keep the
                  // socket from ever running empty.
                  for (int sent = 0; sent < 4; ++sent) {
                      send("1");
                  }
                  std::this_thread::sleep_for(std::chrono::milliseconds(1));
              }
              // Cleared at the deadline too, so going() being true proves that the flood was still
              // on.
              going_ = false;
          }) {}
    ~Flood() { stop(); }

    /// Once `first` has been sent.
    bool began() const { return began_; }
    bool going() const { return going_; }
    /// Sent in the midst of the flood, before its next "1".
    void interject(const QByteArray& datagram) {
        const std::scoped_lock lock(mutex_);
        interjected_.push_back(datagram);
    }
    void stop() {
        going_ = false;
        // May be called twice, by a test and by the destructor; the second time there is no thread
        // left to join. A thread that was not joined would end the program on being destroyed.
        if (sender_.joinable()) {
            sender_.join();
        }
    }

    // Must be the port of Listeners, where the flood is aimed.
    static constexpr quint16 kPort = 52122;

private:
    std::atomic<bool> began_ = false;
    std::atomic<bool> going_ = true;
    std::mutex mutex_;
    std::vector<QByteArray> interjected_;
    std::thread sender_;
};

TEST_F(Listeners, WhatLandsWhileNoWindowHoldsThePortWaitsForTheNextInOrder) {
    for (const char* datagram : {"12", "1", "1", "5", "1", "17"}) {
        send(datagram);
    }
    // The port reads them, and nobody serves them. The last has begun to be read once all before it are queued.
    ASSERT_TRUE(waitUntil([&] { return reads == 6; }));
    EXPECT_THAT(taken(), IsEmpty());
    call([&] { take(*form); });
    // Six were sent and four are served: the later two "1" are covered by the first, which keeps
    // its place between "12" and "5".
    EXPECT_THAT(served(4), ElementsAre("A 12", "A 1", "A 5", "A 17"));
}

// Holders form a line: B took the port after A, so it goes back to A when B is unloaded, and so
// does the "5" that B had not served. C, which gives it back without being unloaded, has the same
// effect.
TEST_F(Listeners, GoBackToTheWindowThatHeldThePortBeforeWithWhatTheLastOneLeft) {
    call([&] { take(*form); });
    const std::shared_ptr<Form> b = takenBy("B");
    send("7");
    EXPECT_THAT(served(1), ElementsAre("B 7"));
    send("5");
    call([&] {
        // The port reads it and offers it to B, which goes before its turn comes.
        QCoreApplication::processEvents();
        b->unload();
    });
    EXPECT_THAT(served(2), ElementsAre("B unload", "A 5"));
    const std::shared_ptr<Form> c = takenBy("C");
    call([&] { port.giveBack(*c); });
    send("17");
    EXPECT_THAT(served(1), ElementsAre("A 17"));
}

TEST_F(Listeners, ATakingInTheSameTurnAsADatagramsNotificationLeavesThePortHearing) {
    call([&] { take(*form); });
    std::shared_ptr<Form> b;
    call([&] {
        send("5");
        // The next turn of the loop finds this taking posted and the port readable, and does the taking first.
        form->post([&] { take(*(b = load("B"))); });
    });
    EXPECT_THAT(served(1), ElementsAre("B 5"));
    // Sent one at a time, so that the port must notice each anew.
    for (const char* datagram : {"7", "12"}) {
        send(datagram);
        EXPECT_THAT(served(1), ElementsAre(QString("B ") + datagram));
    }
}

TEST_F(Listeners, OneThatGivesThePortBackWithoutHoldingItLeavesItWithTheHolder) {
    call([&] { take(*form); });
    const std::shared_ptr<Form> b = takenBy("B");
    // A does not hold the port, so B keeps it, but A gives up its place in the line. That is why
    // "12" is not served by A once B has gone, and waits until C takes the port.
    call([&] { port.giveBack(*form); });
    send("7");
    EXPECT_THAT(served(1), ElementsAre("B 7"));
    call([&] { b->unload(); });
    send("12");
    // An empty run on the window's thread, which gives "12" a chance to be served by the wrong
    // window.
    call([] {});
    EXPECT_THAT(taken(), ElementsAre("B unload"));
    takenBy("C");
    EXPECT_THAT(served(1), ElementsAre("C 12"));
}

TEST_F(Listeners, AStepForTheHolderWaitsUntilWhatReachedThePortIsServed) {
    call([&] { take(*form); });
    const std::shared_ptr<Form> b = takenBy("B");
    send("5");
    // As B goes, the port returns to A with "5" still unserved, so the step that A asks for has to
    // come after it.
    call([&] {
        b->unload();
        port.whenServed(*form, [this] { form->note("step"); });
    });
    EXPECT_THAT(served(3), ElementsAre("B unload", "A 5", "A step"));

    // Serving "9" unloads A itself, and a step asked for a window that is gone must be dropped,
    // not run later.
    send("9");
    call([&] { port.whenServed(*form, [this] { form->note("step"); }); });
    EXPECT_THAT(served(2), ElementsAre("A 9", "A unload"));
    EXPECT_FALSE(waitUntil([&] { return !events.empty(); }, 300));
}

TEST_F(Listeners, WhatLandsWhileTheWindowsThreadIsHeldIsAllReadAndItsNoticesServed) {
    call([&] { take(*form); });
    for (int round = 0; round < 2; ++round) {
        // Far more than the kernel's buffer holds, the refreshes standing for each other and two notices among them.
        std::vector<QByteArray> datagrams(12000, "1");
        datagrams[5000] = "14";
        datagrams[10000] = "8";
        sendWhileBusy(datagrams);
        EXPECT_TRUE(waitUntil([&] { return events.contains("A 14") && events.contains("A 8"); }, 5000));
        call([] { QThread::msleep(100); });
        // "8" goes first by rule. The first "1" landed before "14" and keeps that place, standing
        // for the thousands that follow. The second round shows that the port still hears after
        // being swamped.
        EXPECT_THAT(served(1), ElementsAre("A 8", "A 1", "A 14"));
    }
}

TEST_F(Listeners, TheCloseAndTheBlockGoBeforeAllThatWaits) {
    call([&] { take(*form); });
    sendWhileBusy({"13", "17", "8", "1", "9"});
    // Serving "9" unloads the holder, so "13", "17" and "1" are left with nobody to serve them.
    EXPECT_THAT(served(3), ElementsAre("A 8", "A 9", "A unload"));
}

TEST_F(Listeners, EachTurnServesOneDatagram) {
    call([&] { take(*form); });
    const std::shared_ptr<Form> b = takenBy("B");
    // Taking again with another function replaces the one given by takenBy.
    port.take(*b, [&](const QString& datagram) {
        b->note(datagram);
        if (datagram == "13") {
            b->post([&] { b->note("posted"); });
        }
    });
    sendWhileBusy({"13", "17", "18"});
    // "posted" comes straight after "13", so the thread got a turn for other work between two
    // datagrams. Served in one loop, "17" and "18" would have come before it.
    EXPECT_THAT(served(4), ElementsAre("B 13", "B posted", "B 17", "B 18"));
}

TEST_F(Listeners, AServingThatWaitsInABoxHoldsBackTheOthersButRefreshesAndTheClose) {
    withABox = {"12", "13"};
    call([&] { take(*form); });
    send("12");
    EXPECT_EQ(boxes.peek().text, "12");
    // Under the box of "12", the "8" and the refresh are served, while "13" and "17" wait. Once
    // the box is answered, "13" opens a box of its own and holds "17" back once more.
    sendWhileBusy({"13", "1", "17", "8"});
    EXPECT_THAT(served(3), ElementsAre("A 12", "A 8", "A 1"));
    EXPECT_FALSE(waitUntil([&] { return !events.empty(); }, 300));
    boxes.take();
    EXPECT_EQ(boxes.peek().text, "13");
    EXPECT_THAT(taken(), ElementsAre("A 13"));
    boxes.take();
    EXPECT_THAT(served(1), ElementsAre("A 17"));
}

TEST_F(Listeners, AStepForTheHolderWaitsForAServingUnderABoxAndNotForWhatLandedAfterIt) {
    withABox = {"12"};
    call([&] { take(*form); });
    send("12");
    boxes.peek();
    call([&] { port.whenServed(*form, [this] { form->note("step"); }); });
    sendWhileBusy({"13"});
    EXPECT_FALSE(waitUntil([&] { return events.contains("A step"); }, 300));
    boxes.take();
    // The step was asked after "12" and before "13" landed, and it is served in that place
    // although the box delayed it.
    EXPECT_THAT(served(3), ElementsAre("A 12", "A step", "A 13"));
}

TEST_F(Listeners, AStepGoesBeforeTheBoxOfANoticeThatLandedAfterIt) {
    withABox = {"17"};
    call([&] { take(*form); });
    call([&] {
        send("12");
        QThread::msleep(100);
        port.whenServed(*form, [this] { form->note("step"); });
        // The turn of the refresh is posted as "12" is served, before the step is due; the notice waits ahead of it.
        send("17");
        send("1");
        QThread::msleep(300);
    });
    // Read while the box of "17" is still open: the "1" behind it is a refresh and is served under
    // that box.
    EXPECT_THAT(served(4), ElementsAre("A 12", "A step", "A 17", "A 1"));
    EXPECT_EQ(boxes.take().text, "17");
}

TEST_F(Listeners, AStepAskedWhileTheReadingIsHeldBackIsServedBeforeTheProgramWaitsAgain) {
    // A reading that the machine holds back, as under load, still in the first datagram as the step is asked.
    bindReading(std::chrono::milliseconds(150));
    call([&] { take(*form); });
    call([&] {
        send("12");
        // Shorter than the 150 ms that the reading spends on a datagram, so the step is asked
        // before "12" has been queued, and still has to wait for it.
        QThread::msleep(30);
        port.whenServed(*form, [this] { form->note("step"); });
    });
    // No more than the user's next look, as the next line of a test is: the step came, after what had landed before it.
    EXPECT_THAT(events, ElementsAre("A 12", "A step"));
}

TEST_F(Listeners, UnderTheBoxOfARefreshOnlyTheCloseIsServedAndTheNoticesThatCameMeanwhileGoFirst) {
    // A refresh's serving waits in a box only when it failed, and another would fail alike.
    withABox = {"1", "14"};
    call([&] { take(*form); });
    send("1");
    EXPECT_EQ(boxes.peek().text, "1");
    sendWhileBusy({"1", "14", "8", "1", "17"});
    // Of the five that landed, "8" alone may pass under the box of a refresh; the two "1" merge
    // into one that waits.
    EXPECT_THAT(served(2), ElementsAre("A 1", "A 8"));
    EXPECT_FALSE(waitUntil([&] { return !events.empty(); }, 300));
    // Under the notice's box, refreshes are served again.
    boxes.take();
    EXPECT_THAT(served(2), ElementsAre("A 14", "A 1"));
    // The box of the refresh opened over that of the notice, so it is answered first, and "17"
    // comes after both.
    EXPECT_EQ(boxes.take().text, "1");
    EXPECT_EQ(boxes.take().text, "14");
    EXPECT_THAT(served(1), ElementsAre("A 17"));
    EXPECT_FALSE(waitUntil([&] { return !events.empty() || boxes.any(); }, 300));
}

TEST_F(Listeners, TheCloseComesAtOnceWhateverTheSocketHolds) {
    // A reading far slower than the datagrams came, which would take two seconds over them.
    bindReading(std::chrono::milliseconds(2));
    send(std::vector<QByteArray>(1000, "1"));
    ASSERT_TRUE(waitUntil([&] { return reads > 0; }));
    QElapsedTimer clock;
    clock.start();
    port.close();
    EXPECT_LT(clock.elapsed(), 200);
    // Far fewer than the thousand sent: closing leaves what is still in the socket unread.
    EXPECT_LT(reads, 500);
}

TEST_F(Listeners, WhatAFloodBringsIsServedWhileItLasts) {
    bindReading(std::chrono::milliseconds(1));
    call([&] { take(*form); });
    Flood flood({"14"});
    EXPECT_TRUE(waitUntil([&] { return events.contains("A 14"); }, 5000));
    // If the flood had ended by now, "14" might have been served just because the socket ran
    // empty.
    EXPECT_TRUE(flood.going());
}

TEST_F(Listeners, AStepInAFloodWaitsForWhatHadLandedAndNeitherItNorTheCloseWaitsForTheRest) {
    withABox = {"17"};
    bindReading(std::chrono::milliseconds(1));
    call([&] { take(*form); });
    // Still in the socket when the step is asked, most of them, and read a millisecond each.
    std::vector<QByteArray> landed(300, "1");
    // Last of what is sent before the step, so that "A 14" ahead of "A step" proves the 300 in
    // front of it were read as well.
    landed.push_back("14");
    Flood flood(landed);
    ASSERT_TRUE(waitUntil([&] { return flood.began(); }));
    bool flooding = false;
    call([&] {
        port.whenServed(*form, [&] {
            form->note("step");
            // Taken inside the step, as the flood could end before the test looks at it.
            flooding = flood.going();
        });
    });
    flood.interject("17");
    EXPECT_TRUE(waitUntil([&] { return events.contains("A step"); }, 5000));
    EXPECT_TRUE(flooding);
    EXPECT_TRUE(waitUntil([&] { return events.contains("A 17"); }, 5000));
    // The flood's refreshes are served in unknown numbers, so they are left out and just the three
    // that matter are compared.
    EXPECT_THAT(events.filter(QRegularExpression("^A (14|17|step)$")), ElementsAre("A 14", "A step", "A 17"));

    QElapsedTimer clock;
    clock.start();
    port.close();
    EXPECT_LT(clock.elapsed(), 200);
    EXPECT_TRUE(flood.going());
}

TEST_F(Listeners, APortThatCannotHaveItsWakeUpIsNotBound) {
    std::optional<std::pair<int, QString>> refused;
    const auto bindAt = [&](const QString& localAddress) {
        // Emptied first, so that a bind that succeeds leaves no refusal from the call before.
        refused.reset();
        try {
            port.bind(localAddress, kPort, address(1));
        } catch (const Error& error) {
            refused.emplace(error.number, error.description);
        }
    };
    const auto unavailable = [](const QString& localAddress) {
        return std::pair(Error::kAddressUnavailable,
                         "La dirección " + localAddress + ":52122 no está disponible en este equipo");
    };
    // An address that this machine does not have is refused alike. Its error also comes and goes before the
    // descriptors run short, as the sanitizers' checks of one need some of their own.
    bindAt("192.0.2.1");
    EXPECT_EQ(refused, unavailable("192.0.2.1"));

    // Every descriptor but one is taken, which the socket gets, and its wake-up none.
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &before), 0);
    // The system gives out the lowest free descriptor, so opening and closing one tells where the
    // free ones begin.
    const int lowestFree = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(lowestFree, 0);
    ::close(lowestFree);
    rlimit fewer = before;
    // Lowers just the soft limit. The hard one stays as it was, which lets the test raise the soft
    // one back without privileges.
    fewer.rlim_cur = lowestFree + 16;
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &fewer), 0);
    std::vector<int> filling;
    for (int descriptor; (descriptor = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;) {
        filling.push_back(descriptor);
    }
    ::close(filling.back());
    // Its descriptor was just closed, so it must leave the list, or closing the rest would close
    // that number a second time.
    filling.pop_back();
    bindAt(address(2));
    // Given back, and the limit restored, before the result is compared, so that the checks and
    // what follows have descriptors to work with.
    std::ranges::for_each(filling, ::close);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &before), 0);
    EXPECT_EQ(refused, unavailable(address(2)));

    // Nothing of it stays open: the port binds again, and is read.
    port.bind(address(2), kPort, address(1));
    call([&] { take(*form); });
    send("17");
    EXPECT_THAT(served(1), ElementsAre("A 17"));
}

TEST(Desktop, ItsEndRunsOnceWhicheverWayTheProgramEnds) {
    // Its exit throws instead of ending the test program, so the test can go on and look at the
    // count.
    struct Ending : ui::Host {
        void waitUntil(const std::function<bool()>& done) override { ASSERT_TRUE(done()); }
        [[noreturn]] void exit(int status) override { throw status; }
    } host;
    ui::Desktop desktop(host);
    int ends = 0;
    desktop.onEnd = [&] { ++ends; };
    desktop.run([] {});
    EXPECT_EQ(ends, 1);
    // The end ran when run() returned, so ending at once afterwards must not run it again. The
    // second desktop never ran, so there endAtOnce is what brings its end, and the count goes to
    // 2.
    EXPECT_THROW(desktop.endAtOnce(EXIT_FAILURE), int);
    EXPECT_EQ(ends, 1);

    ui::Desktop ended(host);
    ended.onEnd = [&] { ++ends; };
    EXPECT_THROW(ended.endAtOnce(EXIT_FAILURE), int);
    EXPECT_EQ(ends, 2);
}

} // namespace
} // namespace kob::test
