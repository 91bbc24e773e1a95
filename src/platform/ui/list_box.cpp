/*
 * Wraps a QListWidget, which holds the only copy of the items and the selection.
 */
#include "platform/ui/list_box.h"

#include <QListWidget>

namespace kob::ui {

ListBox::ListBox(Parent parent, const QString& name, const Place& place)
    : Control(parent, name, place, new QListWidget, Keys::Taken) {
    // The viewport is a widget of its own that gets the mouse events, so it is kept from taking
    // the focus and watched separately.
    list().viewport()->setFocusPolicy(Qt::NoFocus);
    watch(*list().viewport());
}

QListWidget& ListBox::list() const {
    return static_cast<QListWidget&>(widget());
}

void ListBox::setItems(const QStringList& items) {
    list().clear();
    list().addItems(items);
    // An empty list has no row 0, and its current row stays -1.
    list().setCurrentRow(0);
}

QStringList ListBox::items() const {
    QStringList items;
    for (int at = 0; at < list().count(); ++at) {
        items += list().item(at)->text();
    }
    return items;
}

int ListBox::index() const {
    return list().currentRow();
}

void ListBox::setBackColor(Color color) {
    paint(widget(), QPalette::Base, color);
}

} // namespace kob::ui
