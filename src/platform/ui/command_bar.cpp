/*
 * Shows a row of tool buttons and runs the action tied to each. A click, press with a key name and
 * pressFunctionKey all end in run, the one place that decides whether a command may act. The
 * buttons take no focus themselves: the bar does, and draws a dotted frame to show it. Each
 * Command keeps its own enabled and visible flags beside its button's state.
 */
#include "platform/ui/command_bar.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QRegularExpression>
#include <QToolButton>

#include "platform/base/error.h"

namespace kob::ui {
namespace {

class Bar : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        if (hasFocus()) {
            QPainter painter(this);
            painter.setPen(QPen(palette().highlight(), 1, Qt::DotLine));
            // A one-pixel pen draws the right and bottom edges just outside the rectangle, so it
            // is made one pixel smaller to keep them in view.
            painter.drawRect(rect().adjusted(0, 0, -1, -1));
        }
    }
};

QString styleSheet(const QColor& normal, const QColor& highlighted) {
    return QString("QToolButton { color: %1; font-weight: bold; padding: 3px 5px; background: rgba(255, 255, 255, 190);"
                   "  border: 1px solid rgba(0, 0, 0, 70); border-radius: 4px; }"
                   "QToolButton:hover { color: %2; background: white; }"
                   "QToolButton:pressed { background: #dde6f2; }"
                   "QToolButton:disabled { color: #8c9492; font-weight: normal; background: transparent;"
                   "  border-color: rgba(0, 0, 0, 30); }")
        .arg(normal.name(), highlighted.name());
}

} // namespace

void CommandBar::Command::setCaption(const QString& caption) {
    caption_ = caption;
    // Shortcut "F7" and caption " Salir " show as "F7  Salir". The outer trim removes the two
    // spaces when there is no shortcut. caption_ keeps the text as given.
    button_->setText((shortcut_ + "  " + caption.trimmed()).trimmed());
}

void CommandBar::Command::setEnabled(bool enabled) {
    enabled_ = enabled;
    button_->setEnabled(enabled);
}

// The flag holds what was asked for. Qt's isVisible would also be false while the window itself is
// hidden.
void CommandBar::Command::setVisible(bool visible) {
    visible_ = visible;
    button_->setVisible(visible);
}

void CommandBar::Command::setToolTip(const QString& text) {
    button_->setToolTip(text);
}

QWidget& CommandBar::Command::widget() const {
    return *button_;
}

CommandBar::CommandBar(Parent parent, const QString& name, const Place& place)
    : Control(parent, name, place, new Bar, Keys::Taken), row_(new QHBoxLayout(&widget())) {
    row_->setContentsMargins(4, 2, 4, 2);
    row_->setSpacing(5);
    row_->setAlignment(Qt::AlignLeft);
    setAccessibleName("Comandos");
    setColors(0, 0);
}

CommandBar::Command& CommandBar::add(const QString& key, const QString& caption, std::function<void()> action,
                                     const QString& shortcut) {
    static const QRegularExpression functionKey("^[Ff][0-9]+$");
    // A deque keeps references valid as it grows at the end. Both the returned reference and the
    // one held by the click handler below depend on that.
    Command& command = commands_.emplace_back();
    command.key_ = key;
    // Key "f7" gets shortcut "F7", the form pressFunctionKey looks for; a shortcut passed along
    // with such a key is ignored.
    command.shortcut_ = functionKey.match(key).hasMatch() ? key.toUpper() : shortcut;
    command.action_ = std::move(action);
    command.button_ = new QToolButton(&widget());
    command.button_->setObjectName(key);
    command.button_->setFocusPolicy(Qt::NoFocus);
    // Needs shortcut_ and button_, so it comes after both are set.
    command.setCaption(caption);
    row_->addWidget(command.button_);
    connect(command.button_, &QToolButton::clicked, this, [this, &command] { fromUser([&] { run(command); }); });
    return command;
}

void CommandBar::addSpacer() {
    // An aligned layout shrinks to the size its items ask for, which would leave the stretch
    // nothing to fill.
    row_->setAlignment({});
    row_->addStretch();
}

CommandBar::Command& CommandBar::operator[](const QString& key) {
    for (Command& command : commands_) {
        if (command.key_.compare(key, Qt::CaseInsensitive) == 0) {
            return command;
        }
    }
    throw Error(Error::kInternal, name() + " no tiene el comando " + key);
}

void CommandBar::run(const Command& command) const {
    // Checked here because press and pressFunctionKey do not go through the Qt button, which would
    // refuse a click when disabled.
    if (enabled() && command.enabled_ && command.visible_) {
        command.action_();
    }
}

void CommandBar::press(const QString& key) {
    run((*this)[key]);
}

bool CommandBar::pressFunctionKey(const Key& key) {
    const auto command =
        std::ranges::find(commands_, QString("F%1").arg(key.code - Qt::Key_F1 + 1), &Command::shortcut_);
    if (!key.isFunctionKey() || command == commands_.end()) {
        return false;
    }
    // The key counts as used even if the command is disabled or hidden and nothing runs.
    run(*command);
    return true;
}

void CommandBar::setColors(Color normal, Color highlighted) {
    // The scheme's usual grey would make an available command look disabled.
    const QColor text = normal.painted();
    // A new style sheet takes the palette back to what it was under the first one.
    const QPalette palette = widget().palette();
    // darker(220) divides the brightness by 2.2: a grey of 128 has lightness 128, above 100, and
    // becomes about 58. The colour under the pointer is used as given.
    widget().setStyleSheet(styleSheet(text.lightness() > 100 ? text.darker(220) : text, highlighted.painted()));
    widget().setPalette(palette);
}

bool CommandBar::eventFilter(QObject* watched, QEvent* event) {
    const bool click = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    // Mouse presses skip the base filter, which would first try to move the focus to the bar.
    // Everything else, keys included, is handled there.
    return !click && Control::eventFilter(watched, event);
}

} // namespace kob::ui
