#pragma once

#include <deque>

#include "platform/ui/control.h"

class QHBoxLayout;
class QToolButton;

namespace kob::ui {

/// A row of commands. A click on one neither moves the focus nor checks a field.
class CommandBar : public Control {
public:
    class Command {
    public:
        const QString& key() const { return key_; }
        const QString& caption() const { return caption_; }
        void setCaption(const QString& caption);
        bool enabled() const { return enabled_; }
        void setEnabled(bool enabled);
        bool visible() const { return visible_; }
        void setVisible(bool visible);
        void setToolTip(const QString& text);
        QWidget& widget() const;

    private:
        friend class CommandBar;

        QString key_;
        QString caption_;
        QString shortcut_;
        std::function<void()> action_;
        QToolButton* button_ = nullptr;
        bool enabled_ = true;
        bool visible_ = true;
    };

    CommandBar(Parent parent, const QString& name, const Place& place);

    /// The button shows `shortcut` before its caption; a key such as "F7" is its own shortcut.
    Command& add(const QString& key, const QString& caption, std::function<void()> action,
                 const QString& shortcut = {});
    /// Pushes what follows to the right end.
    void addSpacer();

    /// Keys ignore case. An unknown one is an error.
    Command& operator[](const QString& key);
    /// Runs the command if it is enabled and visible.
    void press(const QString& key);
    /// Presses the command whose shortcut is that function key. False when there is none.
    bool pressFunctionKey(const Key& key);

    /// The colour of the captions, at rest and under the pointer.
    void setColors(Color normal, Color highlighted);

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void run(const Command& command) const;

    QHBoxLayout* row_;
    std::deque<Command> commands_;
};

} // namespace kob::ui
