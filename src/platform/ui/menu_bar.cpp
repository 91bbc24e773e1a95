/*
 * Builds the menus in the order of the calls: `addEntry` appends to the menu that `addMenu` made
 * last, so a menu has to come first. Both file their QAction under its key in one hash, through
 * which it is later shown, hidden or listed.
 */
#include "platform/ui/menu_bar.h"

#include <QMenuBar>

#include "platform/ui/window.h"

namespace kob::ui {

MenuBar::MenuBar(Parent parent, const QString& name, const Place& place)
    : Control(parent, name, place, new QMenuBar, Keys::NotTaken) {
    // Keeps the bar inside the window, also on desktops that would move it to a menu bar of their
    // own.
    bar().setNativeMenuBar(false);
    setAccessibleName("Menú");
    // These numbers are 0xBBGGRR: 0x9C5A2A is painted as #2A5A9C, the blue of the palette's
    // highlight.
    setColors(0xF0F0F0, 0x9C5A2A);
}

QMenuBar& MenuBar::bar() const {
    return static_cast<QMenuBar&>(widget());
}

void MenuBar::addMenu(const QString& key, const QString& caption) {
    lastMenu_ = bar().addMenu(caption);
    // The key stands for the menu's own action, so hiding it takes the whole menu off the bar.
    actions_[key] = lastMenu_->menuAction();
}

// `onChoose` is read when the posted call runs, so it may be set after the entries are added, but
// has to be set before one is chosen.
void MenuBar::addEntry(const QString& key, const QString& caption) {
    QAction* entry = caption.isEmpty() ? lastMenu_->addSeparator() : lastMenu_->addAction(caption);
    actions_[key] = entry;
    // Posted, so that the menu has let go of the keyboard before the command opens anything.
    connect(entry, &QAction::triggered, this, [this, key] { window().post([this, key] { onChoose(key); }); });
}

QAction& MenuBar::action(const QString& key) const {
    // For an unknown key the hash would give a null pointer, which cannot be returned as a
    // reference.
    if (!actions_.contains(key)) {
        throw Error(Error::kInternal, name() + " no tiene la opción " + key);
    }
    return *actions_[key];
}

void MenuBar::setShown(const QString& key, bool shown) {
    action(key).setVisible(shown);
}

QStringList MenuBar::shownKeys() const {
    QStringList keys;
    for (QAction* title : bar().actions()) {
        // The menu's own key comes before those of its entries. Separators count too, and an entry
        // under a hidden menu does not.
        for (QAction* entry : QList{title} + title->menu()->actions()) {
            if (title->isVisible() && entry->isVisible()) {
                keys += actions_.key(entry);
            }
        }
    }
    return keys;
}

void MenuBar::setColors(Color back, Color highlight) {
    bar().setStyleSheet(QString("QMenuBar, QMenu { background: %1; color: black; }"
                                "QMenuBar::item { padding: 2px 9px; background: transparent; }"
                                "QMenu { border: 1px solid rgba(0, 0, 0, 110); padding: 3px; }"
                                "QMenu::item { padding: 4px 22px; }"
                                "QMenu::separator { height: 1px; margin: 3px 6px; background: rgba(0, 0, 0, 60); }"
                                "QMenuBar::item:selected, QMenu::item:selected { background: %2; color: %3; }")
                            .arg(back.painted().name(), highlight.painted().name(),
                                 highlight.painted().lightness() > 150 ? "black" : "white"));
}

} // namespace kob::ui
