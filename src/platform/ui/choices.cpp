/*
 * Wraps Qt's buttons and combo box as controls whose state changes in one place. A click goes
 * through fromUser and then calls the same setter that code uses; the setter updates the widget
 * first and runs the handler after it, and only on a real change. Key presses come in through
 * takeKey, which answers true for a key it uses up. Options share an OptionGroup, kept in reading
 * order, which decides exclusion, the tab stop and the arrow keys.
 */
#include "platform/ui/choices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

namespace kob::ui {
namespace {

/// A box or an option that a click does not change by itself: its control does, inside the trap.
template <class QtButton>
class Steered : public QtButton {
protected:
    // Qt calls this on a click before it emits clicked(). With nothing done here, clicked()
    // arrives with the old state still in place.
    void nextCheckState() override {}
};

/// Qt would move the focus among sibling buttons with these.
bool isArrow(const QKeyEvent& event) {
    // Qt numbers Left, Up, Right and Down consecutively, so the range covers all four.
    return event.key() >= Qt::Key_Left && event.key() <= Qt::Key_Down;
}

// Handlers are optional, and calling an empty std::function would throw.
void run(const std::function<void()>& handler) {
    if (handler) {
        handler();
    }
}

} // namespace

Captioned::Captioned(Parent parent, const QString& name, const Place& place, QAbstractButton* button,
                     const QString& caption)
    : Control(parent, name, place, button, Keys::Taken) {
    setCaption(caption);
}

QAbstractButton& Captioned::button() const {
    return static_cast<QAbstractButton&>(widget());
}

QString Captioned::caption() const {
    return button().text();
}

void Captioned::setCaption(const QString& caption) {
    button().setText(caption);
    setAccessibleName(caption);
    fit();
}

void Captioned::setForeColor(Color color) {
    if (color.isSet()) {
        // The Disabled group is left alone, so a disabled button keeps its usual grey.
        QPalette palette = button().palette();
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            palette.setColor(group, button().foregroundRole(), color.painted());
        }
        button().setPalette(palette);
    }
}

// Grows the designed size to fit the caption and never shrinks it; the top left corner stays.
// Boxes and options need sizeHint, which counts the indicator. For a push button the text plus 8
// by 4 pixels is enough: a 70 by 16 caption on a 60 by 20 button gives 78 by 20.
QRect Captioned::fitted(QRect designed) const {
    const QSize needed = button().isCheckable()
                             ? button().sizeHint()
                             : button().fontMetrics().size(Qt::TextShowMnemonic, caption()) + QSize(8, 4);
    return {designed.topLeft(), designed.size().expandedTo(needed)};
}

Button::Button(Parent parent, const QString& name, const Place& place, const QString& caption)
    : Captioned(parent, name, place, new QPushButton, caption) {
    connect(&button(), &QAbstractButton::clicked, this, [this] { fromUser(onClick); });
}

bool Button::takeKey(const QKeyEvent& event) {
    if (Key(event) == Qt::Key_Return) {
        run(onClick);
        return true;
    }
    return isArrow(event);
}

CheckBox::CheckBox(Parent parent, const QString& name, const Place& place, const QString& caption)
    : Captioned(parent, name, place, new Steered<QCheckBox>, caption) {
    connect(&button(), &QAbstractButton::clicked, this, [this] { fromUser([this] { setChecked(!checked()); }); });
}

bool CheckBox::checked() const {
    return button().isChecked();
}

void CheckBox::setChecked(bool checked) {
    if (checked != this->checked()) {
        button().setChecked(checked);
        run(onChange);
    }
}

bool CheckBox::takeKey(const QKeyEvent& event) {
    return isArrow(event);
}

Option::Option(Parent parent, const QString& name, const Place& place, const QString& caption, OptionGroup& group)
    : Captioned(parent, name, place, new Steered<QRadioButton>, caption), group_(group) {
    // Qt would make all radio buttons of one parent exclusive and refuse to clear the selected
    // one. The group does that work instead.
    button().setAutoExclusive(false);
    // Tops are compared in bands of 120, so options slightly out of line count as one row: 130 and
    // 200 both give 1, and then the left edge decides.
    const auto readingOrder = [](const Option* option) {
        return std::pair(option->place().top / 120, option->place().left);
    };
    group_.insert(std::ranges::upper_bound(group_, readingOrder(this), {}, readingOrder), this);
    connect(&button(), &QAbstractButton::clicked, this, [this] { fromUser([this] { select(); }); });
}

bool Option::selected() const {
    return button().isChecked();
}

void Option::select() {
    if (!selected()) {
        preset();
        run(onSelect);
    }
}

// Selecting walks the whole group to clear the others; unselecting touches this option alone.
void Option::preset(bool selected) {
    for (Option* option : group_) {
        if (selected || option == this) {
            option->button().setChecked(selected && option == this);
        }
    }
}

// The selected option is the stop if it can take the focus, otherwise the first one in reading
// order that can. A group with nothing selected, or with its selected option disabled, thus stays
// within reach of Tab.
bool Option::isTabStop() const {
    const auto reachable = [](const Option* option) { return option->canTakeFocus(); };
    auto stop =
        std::ranges::find_if(group_, [&](const Option* option) { return option->selected() && reachable(option); });
    if (stop == group_.end()) {
        stop = std::ranges::find_if(group_, reachable);
    }
    return stop != group_.end() && *stop == this;
}

bool Option::takeKey(const QKeyEvent& event) {
    if (event.key() == Qt::Key_Left || event.key() == Qt::Key_Right) {
        // A step of size - 1 modulo the size goes one back without a negative index: in a group of
        // 3, Left from 0 gives (0 + 2) % 3 = 2. The loop skips options that cannot take the focus
        // and ends at this one if there is no other.
        const std::size_t stride = event.key() == Qt::Key_Right ? 1 : group_.size() - 1;
        std::size_t at = std::ranges::find(group_, this) - group_.begin();
        do {
            at = (at + stride) % group_.size();
        } while (group_[at] != this && !group_[at]->canTakeFocus());
        group_[at]->focus();
        group_[at]->select();
    }
    return isArrow(event);
}

DropDown::DropDown(Parent parent, const QString& name, const Place& place)
    : Control(parent, name, place, new QComboBox, Keys::Taken) {
    connect(&list(), &QComboBox::activated, this, [this](int index) { fromUser([&] { select(index); }); });
}

QComboBox& DropDown::list() const {
    return static_cast<QComboBox&>(widget());
}

void DropDown::setItems(const QStringList& items) {
    list().clear();
    list().addItems(items);
    // Qt selects the first item added to an empty list, so the selection is cleared after the
    // filling. onSelect does not run.
    list().setCurrentIndex(index_ = -1);
}

QString DropDown::text() const {
    return list().itemText(index_);
}

void DropDown::select(int index) {
    // By the time activated arrives, Qt has already moved its own index, and it also emits it when
    // the same item is picked again. Only index_ can tell whether the choice changed.
    if (std::exchange(index_, index) != index) {
        list().setCurrentIndex(index);
        run(onSelect);
    }
}

} // namespace kob::ui
