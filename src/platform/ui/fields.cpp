/*
 * Turns what the user types into text, number and date values, and values back into text. A
 * keystroke reaches `Field::edited`, which asks the subclass's `admit` what may stand, falls back
 * to `shown_` when the text is refused, and calls `typed` if the result is new. `typed` stores a
 * new value and calls `changed`, which runs `onChange`, or `reset` while the field is accepted.
 * Values set by code go through `display`, which also updates `shown_`, so that the next keystroke
 * is compared with what is on screen.
 */
#include "platform/ui/fields.h"

#include <QAction>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStyle>

#include "platform/base/code_page.h"
#include "platform/base/format.h"

namespace kob::ui {
namespace {

bool isEditingKey(const QKeyEvent& event) {
    // Enter and Tab carry text too, but not printable text, so they do not count as editing.
    const bool types = !event.text().isEmpty() && event.text()[0].isPrint();
    return types || event.key() == Qt::Key_Backspace || event.key() == Qt::Key_Delete ||
           event.matches(QKeySequence::Paste) || event.matches(QKeySequence::Cut);
}

bool isDigit(QChar character) {
    // Compares with the ASCII digits, because `QChar::isDigit` would also admit those of other
    // scripts.
    return character >= '0' && character <= '9';
}

qsizetype placeholders(const QString& mask) {
    // The mask "#,##0" gives 4: three "#" and one "0", while the comma is not counted.
    return mask.count('#') + mask.count('0');
}

/// The units of the printable character that begins there, two for one beyond the basic plane; 0 when none does.
qsizetype printableAt(const QString& text, qsizetype at) {
    if (text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate()) {
        return QChar::isPrint(QChar::surrogateToUcs4(text[at], text[at + 1])) ? 2 : 0;
    }
    return text[at].isPrint() ? 1 : 0;
}

} // namespace

Field::Field(Parent parent, const QString& name, const Place& place)
    : Control(parent, name, place, new QLineEdit, Keys::Taken) {
    edit().setAcceptDrops(false);
    // `textEdited` is not sent for `setText`, so neither `display` nor the correction in `edited`
    // comes back here.
    connect(&edit(), &QLineEdit::textEdited, this, [this](const QString& text) { fromUser([&] { edited(text); }); });
}

QLineEdit& Field::edit() const {
    return static_cast<QLineEdit&>(widget());
}

void Field::setAccepted(bool accepted) {
    accepted_ = accepted;
    // Either flag locks the widget: taking `readOnly_` off an accepted field leaves it locked
    // until `reset`.
    edit().setReadOnly(accepted_ || readOnly_);
}

void Field::setReadOnly(bool readOnly) {
    readOnly_ = readOnly;
    edit().setReadOnly(accepted_ || readOnly_);
}

QString Field::displayedText() const {
    return edit().displayText();
}

void Field::setAlignment(Align align) {
    edit().setAlignment(toQt(align));
}

void Field::setPrompt(const QString& text) {
    edit().setPlaceholderText(text);
}

void Field::setForeColor(Color color) {
    paint(edit(), QPalette::Text, color);
}

void Field::setBackColor(Color color) {
    paint(edit(), QPalette::Base, color);
}

void Field::display(const QString& text) {
    shown_ = text;
    edit().setText(text);
    // With the focus, the whole text is selected so that typing replaces it; without it, a long
    // text shows its beginning.
    hasFocus() ? edit().selectAll() : edit().setCursorPosition(0);
}

void Field::edited(const QString& text) {
    const std::optional<QString> admitted = admit(text);
    const QString kept = admitted.value_or(shown_);
    if (kept != text) {
        // The cursor keeps its distance from the end. If "x" is typed into "123" after the 2, the
        // text is "12x3" with the cursor at 3, so the distance is 1; "123" is put back with the
        // cursor at 2, where it was.
        const qsizetype fromEnd = text.size() - edit().cursorPosition();
        edit().setText(kept);
        edit().setCursorPosition(static_cast<int>(std::max<qsizetype>(0, kept.size() - fromEnd)));
    }
    if (std::exchange(shown_, kept) != kept) {
        typed(kept);
    }
}

void Field::changed() {
    if (accepted_) {
        reset();
    } else if (onChange) {
        onChange();
    }
}

void Field::reset() {
    setAccepted(false);
    if (onReset) {
        onReset();
    }
}

bool Field::takeKey(const QKeyEvent& event) {
    // The widget is read-only while accepted and would ignore the key, so it is caught here. The
    // key unlocks the field but is not typed into it, since true keeps it from the widget.
    if (!accepted_ || readOnly_ || !isEditingKey(event)) {
        return false;
    }
    reset();
    return true;
}

TextField::TextField(Parent parent, const QString& name, const Place& place, const TextDesign& design)
    : Field(parent, name, place), design_(design) {
    edit().setEchoMode(design.secret ? QLineEdit::Password : QLineEdit::Normal);
}

void TextField::setText(const QString& text) {
    if (text != text_) {
        text_ = text;
        display(text_);
        changed();
    }
}

std::optional<QString> TextField::admit(const QString& typed) const {
    QString text = typed;
    for (qsizetype at = 0, units = 0; at < text.size(); at += units) {
        units = printableAt(text, at);
        QChar& character = text[at];
        if (units == 0 || (!design_.anyPrintable && !toCodePage(character)) ||
            (design_.digitsOnly && !isDigit(character))) {
            // One character that is not admitted refuses the whole edit, so a paste is taken
            // entirely or not at all.
            return std::nullopt;
        }
        if (design_.upperCase && toCodePage(character.toUpper())) {
            character = character.toUpper();
        }
    }
    // Code can set a text beyond the limit, as `setText` does not ask `admit`. With a limit of 10
    // and 15 characters shown, deleting one is still admitted, because 14 is less than 15.
    const bool fits = text.size() <= design_.maxLength || text.size() < shown().size();
    return fits ? std::optional(text) : std::nullopt;
}

void TextField::typed(const QString& text) {
    text_ = text;
    changed();
}

void TextField::focusChanged() {
    // The text is the same, but `display` also sets the selection and the cursor to suit the
    // focus.
    display(text_);
}

NumberField::NumberField(Parent parent, const QString& name, const Place& place, const NumberDesign& design)
    : Field(parent, name, place), design_(design) {
    setAlignment(Align::Right);
}

void NumberField::setValue(const Number& value) {
    const bool same = value.sameAs(value_);
    value_ = value;
    focusChanged();
    if (!same) {
        changed();
    }
}

void NumberField::setDesign(const NumberDesign& design) {
    design_ = design;
    focusChanged();
}

std::optional<QString> NumberField::admit(const QString& typed) const {
    // Each part may be empty, so that unfinished entries such as "-" can stand while the user
    // types.
    static const QRegularExpression number(R"(\A(-?)([0-9]*)(\.[0-9]*)?\z)");
    const QRegularExpressionMatch parts = number.match(typed);
    if (!parts.hasMatch() || (parts.capturedLength(1) > 0 && !design_.negative)) {
        return std::nullopt;
    }
    // The first section of the format sets the limits unless the design gives its own digits.
    // "#,##0.00" allows 4 digits and 2 decimals, so "1234.56" fits: its third part, ".56", has 3
    // characters, and the limit is 2 plus one for the point.
    const QString mask = design_.format.section(';', 0, 0);
    const qsizetype digits = design_.digits > 0 ? design_.digits : placeholders(mask.section('.', 0, 0));
    const qsizetype decimals = placeholders(mask.section('.', 1));
    const bool wholeFits = parts.capturedLength(2) <= digits;
    const bool fractionFits = parts.capturedLength(3) <= (decimals > 0 ? decimals + 1 : 0);
    // Code may have put in more decimals than can be typed; they can still be deleted one by one.
    const bool deletes = shown().startsWith(typed);
    return (wholeFits && fractionFits) || deletes ? std::optional(typed) : std::nullopt;
}

void NumberField::typed(const QString& text) {
    if (const Number value = parseNumber(text); !value.sameAs(value_)) {
        value_ = value;
        changed();
    }
}

void NumberField::focusChanged() {
    // The plain form is shown for editing because `admit` takes no thousands separators.
    const bool editing = hasFocus() && !readOnly() && !value_.isNull();
    display(editing ? plainNumber(value_.value()) : formatNumber(value_, design_.format));
}

DateField::DateField(Parent parent, const QString& name, const Place& place, const QString& format)
    : Field(parent, name, place), format_(format) {
    // During the base constructor a call of `fitted` would not reach this class, so the width is
    // fitted here.
    fit();
}

void DateField::setValue(const Date& value) {
    const bool same = value.sameAs(value_);
    value_ = value;
    focusChanged();
    if (!same) {
        changed();
    }
}

std::optional<QString> DateField::admit(const QString& typed) const {
    static const QRegularExpression slashed(R"(\A[0-9]{0,2}(/[0-9]{0,2}(/[0-9]{0,4})?)?\z)");
    static const QRegularExpression oneDigitPart(R"((\A|/)([0-9]/)\z)");
    if (slashed.match(typed).hasMatch()) {
        const QRegularExpressionMatch part = oneDigitPart.match(typed);
        // A slash after a single digit pads it: "1/" becomes "01/", and "01/2/" becomes "01/02/".
        // Nothing is padded when the text got shorter, or deleting would put characters back.
        const bool pads = part.hasMatch() && typed.size() > shown().size();
        return pads ? QString(typed).insert(part.capturedStart(2), '0') : typed;
    }
    QString digits = QString(typed).remove('/');
    if (digits.size() > 8 || !std::ranges::all_of(digits, isDigit)) {
        return std::nullopt;
    }
    // Position 5 counts the slash already put in at 2: "01022024" becomes "01/022024" and then
    // "01/02/2024".
    for (const int slash : {2, 5}) {
        if (digits.size() > slash) {
            digits.insert(slash, '/');
        }
    }
    return digits;
}

void DateField::typed(const QString& text) {
    // Anything but ten characters counts as an empty `Date()`, so deleting one character of a
    // complete date is already a change.
    if (const Date value = text.size() == 10 ? parseDate(text, format_) : Date(); !value.sameAs(value_)) {
        value_ = value;
        changed();
    }
}

void DateField::focusChanged() {
    display(formatDate(value_, format_));
}

QRect DateField::fitted(QRect designed) const {
    const int button = dropDown_ && dropDown_->isVisible() ? 28 : 0;
    designed.setWidth(std::max(designed.width(), edit().fontMetrics().horizontalAdvance("00/00/0000") + 12 + button));
    return designed;
}

void DateField::setDropDown(bool shown) {
    if (!dropDown_) {
        dropDown_ = edit().addAction(edit().style()->standardIcon(QStyle::SP_TitleBarUnshadeButton),
                                     QLineEdit::TrailingPosition);
        connect(dropDown_, &QAction::triggered, this, [this] { fromUser([this] { dropCalendar(); }); });
    }
    dropDown_->setVisible(shown);
    // The button's visibility enters into `fitted`, so the width is worked out after it is set.
    fit();
}

void DateField::dropCalendar() {
    // `clickFocus` first has the field left checked; if that holds the focus back, no calendar
    // opens.
    if (readOnly() || !clickFocus()) {
        return;
    }
    auto* calendar = new QCalendarWidget(&edit());
    calendar->setWindowFlags(Qt::Popup);
    calendar->setAttribute(Qt::WA_DeleteOnClose);
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar->setSelectedDate(value_.valueOr(QDate::currentDate()));
    const auto choose = [this, calendar](QDate date) {
        // Closed before the value is set, so that the popup is not in the way of anything
        // `onChange` shows.
        calendar->close();
        fromUser([&] { setValue(date); });
    };
    connect(calendar, &QCalendarWidget::clicked, this, choose);
    connect(calendar, &QCalendarWidget::activated, this, choose);
    calendar->move(edit().mapToGlobal(edit().rect().bottomLeft()));
    calendar->show();
}

} // namespace kob::ui
