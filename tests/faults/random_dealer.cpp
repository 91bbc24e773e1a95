/*
 * Plays a dealer who acts at random. A step first decides whether to disturb the terminal from
 * outside, through the operator, another house or a datagram; otherwise it draws an action that
 * suits what is in front, be it a popup, a box, the menu or another window. The actions take their
 * keys, values and commands from the tables at the top and work the terminal by keys and clicks.
 * They hand onStep a text before they act, so the last text tells what was under way when
 * something fails. Once the steps are done, leave() closes the windows.
 */
#include "faults/random_dealer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeySequence>
#include <QMenu>

#include "faults/hostile_text.h"
#include "platform/ui/menu_bar.h"

namespace kob::test {
namespace {

// Alternatives are separated by bars. A field draws from the unusual ones about once in eight
// times and otherwise from the usual ones, so most forms get far enough to be accepted.
struct Values {
    QString fields;
    QString usual;
    QString unusual;
};

/// "HH" stands for the user's house.
const Values kValues[] = {
    {"VALORX", "bono|tesoro5a|letra|litoral|accion",
     "certi|pagare|cdn|amort|externo|fisica|bloqueada|deposito|tesoro|cemento|nuevoHH|saldoHH|nada"},
    {"NUMTIT", "5001|6001|7001|901", "5002|5003|5101|7002|7003|7004|902|903|905|1"},
    {"PLAORD", "2|3", "0|1|7|14|45|999"},
    {"PLALIQ", "0|1", "2|9"},
    {"PRECIO", "99.5|100|100.25|101", "20|48.5|0|.000001|999999.999999"},
    {"POSAPE|POSPUJ", "99.5|101|4.25|5", "100|4.5|0|.000001|999999.999999"},
    {"RENDIM", "4.25|4.5|5", "0|.01|99|999.99"},
    {"VALNOM|MONPAR", "25000|10000|50000", "100|7500|12345.67|0|999999999999"},
    {"CODCLI|CODCLC", "HH0001|HH0006|HH0003", "HH0002|HH0004|HH0005|HH0007|HH0008|HH0009|HH0100|1|"},
    {"CODSEC|CODSE1|TDBSector", "30|31", "01|02|03|04|07|40|99"},
    {"CTACLI|CTACLC", "HH", "2101|1304|99"},
    {"CTACOD|CTACOC", "1001", "1|2001|4001|0|999999"},
    {"CTATCU|CTATCC", "03", "01|02|9"},
    {"COMCCB|COMCCC", ".25|.5", "0|100|999.999999"},
    {"CODCCP", "14|16|12", "18|20|99|7"},
    {"FECVEN|F_VENT", "05032025|06032025", "03092025|08032025|19032025|01011900|31129999|3102"},
    {"txtBuscar|TxtParametro", "|o|1", "%|tesoro|zzz"},
};
// Serves the fields that no row above names. It stands outside the table, so its empty list of
// fields is never searched.
const Values kAnyOtherField = {{}, "1|2|5", "0|30|4.5|practica1|05032025|"};
// Takes the place of the usual values for VALORX in FrmZANTO110100; the unusual ones are still
// drawn there.
const QString kPrimaryIssues = "nuevoHH|remateHH|pactoHH|cruceHH|estrenoHH|saldoHH|saldoremHH";

// A key listed more than once is drawn more often: Return and F9 each have three of the 35 places,
// Tab and Down two.
constexpr Qt::Key kKeys[] = {
    Qt::Key_Tab,   Qt::Key_Tab,      Qt::Key_Backtab, Qt::Key_Return, Qt::Key_Return, Qt::Key_Return, Qt::Key_Up,
    Qt::Key_Down,  Qt::Key_Down,     Qt::Key_Left,    Qt::Key_Right,  Qt::Key_Home,   Qt::Key_End,    Qt::Key_PageUp,
    Qt::Key_Space, Qt::Key_PageDown, Qt::Key_Delete,  Qt::Key_Plus,   Qt::Key_Escape, Qt::Key_F1,     Qt::Key_F2,
    Qt::Key_F3,    Qt::Key_F4,       Qt::Key_F5,      Qt::Key_F6,     Qt::Key_F7,     Qt::Key_F8,     Qt::Key_F9,
    Qt::Key_F9,    Qt::Key_F9,       Qt::Key_F10,     Qt::Key_F11,    Qt::Key_F12,    Qt::Key_1,      Qt::Key_Backspace,
};

/// Each word may have alternatives. "USER" stands for the user, and "AUCTION" for the newest auction.
const QStringList kOperatorCommands = {
    "session stop|finish|start|resume primary|secondary|repo1",
    "session start|finish repo2",
    "session resize primary|secondary|repo1 1|480",
    "parameter O VM|PC|PP|SC|SP|SR|TN|HT S|S|S|N",
    "parameter R VM|PA S|S|N",
    "auction step AUCTION 1|2|3|4|5|6",
    "auction step AUCTION 2|6 up|down",
    "auction close AUCTION",
    "reply-next 0|5|19|20|31|35|45|79|999|drop",
};
// Drawn once in forty commands, because they end much more than a single session or auction does.
const QStringList kRareCommands = {"close-day", "block USER", "close-desks"};

/// No datagram tells of these, so the terminal's lists go stale.
const QStringList kOtherHouses = {
    "select practice.offer('OPER16', 'V', 'BONO---', 2, 100, 50000)",
    "select practice.offer('OPER12', 'C', 'LETRAA', 2, 99.5, 25000)",
    "select practice.offer('OPER12', 'V', 'ACCIONUN', 3, 20, 300)",
    "select practice.offer('OPER14', 'C', 'BONO---', 7, 4.5, 25000, 'r')",
    "select practice.offer('OPER12', 'V', 'BONO---', 7, 4.25, 25000, 'r')",
    "select practice.attach_title(practice.offer('OPER12', 'V', 'CERTI---', 1, 100, 50000), 5001)",
    "select practice.offer('OPER16', 'C', 'BONO---', 7, 4.6, 25000, 'r')",
    "update ttr_ordenes set ttr_valnop = ttr_valnop / 2 where ttr_valnop = 50000",
    "delete from ttr_ordenes where ttr_numord = (select min(ttr_numord) from ttr_ordenes where ttr_estado = 'P')",
};

} // namespace

void RandomDealer::step() {
    using Action = void (RandomDealer::*)();
    // Puts an action into the draw as many times as its weight. With weights 3, 1, 1 and 2 there
    // are seven lots, and the first action wins three times in seven. A weight of 0 leaves an
    // action out.
    const auto weighted = [this](std::initializer_list<std::pair<int, Action>> actions) {
        std::vector<Action> lots;
        for (const auto& [weight, action] : actions) {
            lots.insert(lots.end(), weight, action);
        }
        (this->*pick(lots))();
    };
    using R = RandomDealer;
    // Comes before the look at popups and boxes, so that a disturbance can also strike while one
    // of them is open.
    if (oneIn(12)) {
        weighted({{3, &R::playOperator}, {1, &R::startAuction}, {1, &R::playOtherHouse}, {2, &R::sendDatagram}});
    } else if (QApplication::activePopupWidget()) {
        // What lies on top is dealt with first: a popup holds the keyboard, and an open box keeps
        // the windows below from being worked.
        workPopup();
    } else if (terminal_.boxes.any()) {
        answerBox();
    } else if (isAt(ventanas::FrmZANTOMenu)) {
        weighted({{8, &R::chooseFromMenu}, {3, &R::switchWindow}, {1, &R::pressKey}});
    } else {
        // Two weights depend on the window. With a single field and away from the board they add
        // up to 61, and completeForm has one lot; with two or more fields it has 25 of 85.
        weighted({{18, &R::pressKey},
                  {8, &R::pressCommand},
                  {8, &R::clickControl},
                  {12, &R::clickGrid},
                  {8, &R::typeValue},
                  {reachable<ui::Field>().size() > 1 ? 25 : 1, &R::completeForm},
                  {isAt(ventanas::FrmZANTO101000) ? 15 : 0, &R::takeAnOffer},
                  {3, &R::chooseFromMenu},
                  {2, &R::switchWindow},
                  {1, &R::closeWindow}});
    }
}

// One try may not close a window, since a box can ask first and the random answer can be no. The
// limit of 100 keeps a window that will not close from holding up the run; the result is then
// false.
bool RandomDealer::leave() {
    for (int tries = 0; tries < 100 && !terminal_.ctx.desktop.windows().empty(); ++tries) {
        if (QApplication::activePopupWidget()) {
            workPopup();
        } else if (terminal_.boxes.any()) {
            answerBox();
        } else {
            onStep("close " + terminal_.window().name());
            terminal_.clickCloseBox();
        }
    }
    return terminal_.ctx.desktop.windows().empty();
}

// Looks through the current window alone and skips hidden or disabled controls. The pointers
// belong to the window, so gather them anew for an action and do not keep them past a key that may
// close it.
template <class C>
std::vector<C*> RandomDealer::reachable() const {
    std::vector<C*> found;
    for (ui::Control* control : terminal_.window().controls()) {
        if (auto* wanted = dynamic_cast<C*>(control); wanted && control->widget().isVisible() && control->enabled()) {
            found.push_back(wanted);
        }
    }
    return found;
}

void RandomDealer::answerBox() {
    const ui::Message box = terminal_.boxes.peek();
    // Yes is drawn two times in three. A box with just an Ok button is taken whatever was drawn,
    // though the draw still shows in the step's text.
    const bool yes = !oneIn(3);
    onStep((yes ? "yes to " : "no to ") + box.text);
    if (box.buttons == ui::Buttons::Ok) {
        terminal_.boxes.take();
    } else {
        yes ? terminal_.boxes.yes() : terminal_.boxes.no();
    }
}

void RandomDealer::workPopup() {
    const Qt::Key key = pick(std::array{Qt::Key_Down, Qt::Key_Up, Qt::Key_Return, Qt::Key_Escape});
    onStep("popup " + QKeySequence(key).toString());
    // Found before the key is pressed, as the key may close the popup and even its window. The
    // QPointer turns null if the window is destroyed, and the keyboard is then not handed back.
    const QPointer<QWidget> owner = QApplication::activePopupWidget()->parentWidget()->window();
    terminal_.press(key);
    if (owner && owner->isVisible()) {
        terminal_.takeKeyboardBack(*owner);
    }
}

void RandomDealer::pressKey() {
    const Qt::Key key = pick(kKeys);
    onStep("press " + QKeySequence(key).toString());
    terminal_.press(key, key == Qt::Key_Plus ? Qt::KeypadModifier : Qt::NoModifier);
}

void RandomDealer::pressCommand() {
    if (const auto bars = reachable<ui::CommandBar>(); !bars.empty()) {
        if (const auto buttons = pick(bars)->widget().findChildren<QAbstractButton*>(); !buttons.empty()) {
            QAbstractButton* button = pick(buttons);
            onStep("command " + button->text());
            // The search for child buttons also finds hidden ones. Drawing such a button uses up
            // the step without a click.
            if (button->isVisible()) {
                terminal_.click(*button);
            }
        }
    }
}

void RandomDealer::clickControl() {
    std::vector<ui::Control*> controls = reachable<ui::Control>();
    std::erase_if(controls, [](const ui::Control* control) { return !control->canTakeFocus(); });
    if (!controls.empty()) {
        ui::Control* control = pick(controls);
        // A widget 120 wide and 20 high is clicked at (110, 10) once in four times, and otherwise
        // at (8, 10).
        QWidget& widget = control->widget();
        onStep("click " + control->name());
        // Marks are at the left end, and drop-down buttons at the right.
        terminal_.click(widget, QPoint(oneIn(4) ? widget.width() - 10 : 8, widget.height() / 2));
    }
}

void RandomDealer::clickGrid() {
    const auto grids = reachable<ui::Grid>();
    if (grids.empty()) {
        return;
    }
    const ui::Grid& grid = *pick(grids);
    // Half of the time a tick is tried first, and markALine has then done the step's click. If it
    // finds nothing to tick, the step goes on to an ordinary click.
    if (grid.columns().empty() || (oneIn(2) && markALine(grid))) {
        return;
    }
    const QString key = pick(grid.columns()).key;
    // An empty grid has no line to draw, so its heading is clicked instead.
    if (grid.rowCount() == 0 || oneIn(3)) {
        onStep("click heading " + key);
        return terminal_.clickHeader(key, grid.name());
    }
    // The upper limit is left out: five rows give a line from 0 to 4.
    const int line = random_.bounded(grid.rowCount());
    const bool twice = oneIn(2);
    onStep(QString("%1 %2 of line %3").arg(twice ? "double-click" : "click", key).arg(line));
    twice ? terminal_.doubleClickCell(line, key, grid.name()) : terminal_.clickCell(line, key, grid.name());
}

/// False when the grid has no box to tick.
bool RandomDealer::markALine(const ui::Grid& grid) {
    // A copy, so that dropping the columns without a box leaves the grid as it is.
    std::vector<ui::Column> boxes = grid.columns();
    std::erase_if(boxes, [](const ui::Column& column) { return column.kind != ui::CellKind::EditableBox; });
    if (boxes.empty() || grid.rowCount() == 0) {
        return false;
    }
    const int line = random_.bounded(grid.rowCount());
    onStep(QString("mark line %1").arg(line));
    terminal_.clickCell(line, pick(boxes).key, grid.name());
    return true;
}

/// Opens the offers behind a line of the board, and answers one.
void RandomDealer::takeAnOffer() {
    const ui::Grid& board = terminal_.grid();
    if (board.rowCount() == 0) {
        // Most of those statements add an offer, so an empty board tends to fill up again.
        return playOtherHouse();
    }
    const int line = random_.bounded(board.rowCount());
    const QString key = pick(board.columns()).key;
    onStep(QString("open %1 of line %2").arg(key).arg(line));
    terminal_.clickCell(line, key);
    terminal_.clickHeader(key);
    // The window is checked again after the tick, which may itself have raised a box or closed the
    // window.
    if (isAt(ventanas::FrmZanto120000) && markALine(terminal_.grid()) && isAt(ventanas::FrmZanto120000)) {
        completeForm();
    }
}

// Being loaded is not enough: the window must also be the current one, with no box open.
bool RandomDealer::isAt(const QString& window) const {
    return !terminal_.boxes.any() && terminal_.isLoaded(window) && terminal_.window().name() == window;
}

void RandomDealer::typePlausible(const ui::Field& field) {
    // Compares whole names between the bars, so a field whose name is merely part of a listed one
    // does not match.
    const auto known = std::ranges::find_if(
        kValues, [&](const Values& values) { return values.fields.split('|').contains(field.name()); });
    const Values& values = known == std::end(kValues) ? kAnyOtherField : *known;
    const bool primaryIssue = field.name() == "VALORX" && field.window().name() == ventanas::FrmZANTO110100;
    // The house is put in after the draw: for house 12, "HH0001" becomes "120001" and "nuevoHH"
    // becomes "nuevo12".
    const QString text = pickOf(oneIn(8)       ? values.unusual
                                : primaryIssue ? kPrimaryIssues
                                               : values.usual)
                             .replace("HH", terminal_.ctx.usuario.gCasa);
    onStep("type \"" + text + "\" in " + field.name());
    // Selects and deletes the old text first, since the new text would otherwise be added to it.
    if (!field.isEmpty()) {
        terminal_.press(Qt::Key_A, Qt::ControlModifier);
        terminal_.press(Qt::Key_Delete);
    }
    terminal_.type(text);
}

void RandomDealer::typeValue() {
    // Null when the focus is on another kind of control or on none, and then nothing is typed.
    const auto* field = dynamic_cast<ui::Field*>(terminal_.window().focusedControl());
    if (field && oneIn(10)) {
        const QString text = pick(kHostileTexts);
        // Cut to 20 characters because the longest of these texts has 320.
        onStep("force \"" + text.left(20) + "\" into " + field->name());
        force(terminal_, text);
    } else if (field) {
        typePlausible(*field);
    }
}

/// Goes once round the window, fills what is empty, and accepts. A box stops it.
void RandomDealer::completeForm() {
    // Holds the window object while the keys below may close it, so that loaded() can still be
    // asked afterwards.
    const std::shared_ptr<ui::Window> form = terminal_.window().shared_from_this();
    const auto undisturbed = [&] { return form->loaded() && isAt(form->name()); };
    const std::vector<ui::Field*> fields = reachable<ui::Field>();
    // From within a grid, Return would not start the round through the fields, so the first field
    // is clicked.
    if (!fields.empty() && dynamic_cast<ui::Grid*>(form->focusedControl())) {
        onStep("click " + fields.front()->name());
        terminal_.click(fields.front()->widget());
    }
    // Presses Return at most once for each field counted at the start: five fields give five at
    // most, even if the focus comes back to the first one sooner.
    for (std::size_t left = fields.size(); left > 0 && undisturbed(); --left) {
        const auto* field = dynamic_cast<ui::Field*>(form->focusedControl());
        // A displayed "0" counts as empty, so number fields that start at zero are filled too.
        if (field && (field->isEmpty() || field->displayedText() == "0")) {
            typePlausible(*field);
        }
        onStep("press Return");
        terminal_.press(Qt::Key_Return);
    }
    if (undisturbed()) {
        onStep("press F10");
        terminal_.press(Qt::Key_F10);
    }
}

void RandomDealer::chooseFromMenu() {
    // A modal window shuts the menu off from the user, so the step ends without doing anything.
    if (QApplication::activeModalWidget()) {
        return;
    }
    const auto& menus = terminal_.window(ventanas::FrmZANTOMenu).control<ui::MenuBar>("SmartMenuBar");
    QStringList keys = menus.shownKeys();
    // Entries that open a submenu and separators choose nothing by themselves, so just the final
    // commands stay in the draw.
    keys.removeIf([&](const QString& key) { return menus.action(key).menu() || menus.action(key).isSeparator(); });
    // Half of the draws favour three places, two of which are "Ofertas", so at least one choice in
    // three leads to the board.
    const QString key = oneIn(2) ? pickOf("Ofertas|Ofertas|Particiones_Pujas") : pick(keys);
    onStep("menu " + key);
    terminal_.menu(key);
}

void RandomDealer::switchWindow() {
    const QString name = pick(terminal_.ctx.desktop.windows())->name();
    if (!QApplication::activeModalWidget()) {
        onStep("switch to " + name);
        terminal_.switchTo(name);
    }
}

void RandomDealer::closeWindow() {
    onStep("close " + terminal_.window().name());
    terminal_.clickCloseBox();
}

void RandomDealer::playOperator() {
    Exchange& exchange = terminal_.exchange;
    const QString& user = terminal_.ctx.usuario.gUsuario;
    const auto run = [&](const QStringList& words) {
        onStep("operator: " + words.join(' '));
        // A refusal is to be expected from random commands, for instance a step that an auction
        // cannot take. It is noted as a step and the run goes on.
        try {
            exchange.command(words);
        } catch (const std::runtime_error& refusal) {
            onStep(refusal.what());
        }
    };
    // Little can be done while a session is closed, so none stays so for long.
    if (const Mercado& market = terminal_.ctx.mercado; market.gEstadoSesionP != "A") {
        // Sends one command per call. If both sessions of the other market are closed, the primary
        // one is started now and the secondary one waits for a later call.
        return run({"session", "start", market.esReportos() ? "repo1" : "primary"});
    } else if (!market.esReportos() && market.gEstadoSesionS != "A") {
        return run({"session", "resume", "secondary"});
    }
    QStringList words = pick(oneIn(40) ? kRareCommands : kOperatorCommands).split(' ');
    // Settles the words one by one when the command is played: "session resize
    // primary|secondary|repo1 1|480" may become "session resize repo1 480", and AUCTION becomes
    // the highest number at that moment.
    for (QString& word : words) {
        word = word == "USER"      ? user
               : word == "AUCTION" ? exchange.value("select max(ttr_numsub) from ttr_subastas").text()
                                   : pickOf(word);
    }
    run(words);
    // Lifts the block at once, so that the user does not stay blocked for the steps that follow.
    if (words[0] == "block") {
        run({"unblock", user});
    }
}

void RandomDealer::startAuction() {
    Exchange& exchange = terminal_.exchange;
    const bool repo = terminal_.ctx.mercado.esReportos();
    // Two of the seven places are "0", which leaves the auction as it was opened; the others move
    // it on to the drawn state.
    const QString state = pickOf("0|0|2|3|4|5|6");
    onStep("auction in state " + state);
    // Closes the auctions still in state 'P' first, so that the new one does not run beside them.
    exchange.execute("select practice.close_auction(ttr_numsub) from ttr_subastas where ttr_situac = 'P'");
    // The three values go with the market: 7, 4.5 and "r" for repos, and 2, 100 and "s" otherwise.
    const QString number =
        exchange
            .value({"select practice.add_auction(practice.deal('OPER14', 'OPER16', 'BONO---', ?, ?, 50000, ?))",
                    repo ? 7 : 2, repo ? 4.5 : 100, repo ? "r" : "s"})
            .text();
    exchange.command({"auction", "open", number});
    if (state != "0") {
        exchange.command({"auction", "step", number, state});
    }
}

void RandomDealer::playOtherHouse() {
    const QString statement = pick(kOtherHouses);
    onStep(statement);
    terminal_.exchange.execute(statement);
}

void RandomDealer::sendDatagram() {
    // Half are one of four single digits, and the rest are numbers from 10 to 299, as the upper
    // limit is left out.
    const QString datagram = oneIn(2) ? pickOf("1|2|5|7") : QString::number(random_.bounded(10, 300));
    // The length tells the two kinds apart: a single digit goes to port 1, and a longer number to
    // port 0, 1 or 2.
    const int port = datagram.size() == 1 ? 1 : random_.bounded(3);
    onStep(QString("datagram %1 to port %2").arg(datagram).arg(port));
    terminal_.exchange.notify(datagram, port);
}

} // namespace kob::test
