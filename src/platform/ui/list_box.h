#pragma once

#include <QStringList>

#include "platform/ui/control.h"

class QListWidget;

namespace kob::ui {

/// A short list that is always open, with one item selected.
class ListBox : public Control {
public:
    ListBox(Parent parent, const QString& name, const Place& place);

    /// Selects the first.
    void setItems(const QStringList& items);
    QStringList items() const;
    /// From 0; -1 when there are no items.
    int index() const;

    void setBackColor(Color color) override;

private:
    QListWidget& list() const;
};

} // namespace kob::ui
