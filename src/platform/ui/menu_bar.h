#pragma once

#include <QHash>

#include "platform/ui/control.h"

class QAction;
class QMenu;
class QMenuBar;

namespace kob::ui {

/// A window's menus. Menus, items and separators are known by key; "&" in a caption marks its access letter.
class MenuBar : public Control {
public:
    MenuBar(Parent parent, const QString& name, const Place& place);

    void addMenu(const QString& key, const QString& caption);
    /// Appends to the last menu. An entry without a caption is a separator.
    void addEntry(const QString& key, const QString& caption);

    void setShown(const QString& key, bool shown);
    /// The keys of what the user can reach, in order.
    QStringList shownKeys() const;
    /// An unknown key is an error.
    QAction& action(const QString& key) const;
    QMenuBar& bar() const;
    void setColors(Color back, Color highlight);

    std::function<void(const QString& key)> onChoose;

private:
    QHash<QString, QAction*> actions_;
    QMenu* lastMenu_ = nullptr;
};

} // namespace kob::ui
