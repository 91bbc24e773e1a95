#pragma once

#include <QWidget>

#include "platform/ui/grid.h"

class QLabel;
class QMouseEvent;

namespace kob::ui {

/// The strip above a grouped grid. It follows the mouse itself, since Qt's drag and drop runs an event loop of its own.
class GroupBox : public QWidget {
public:
    GroupBox(Grid& grid, const QString& prompt);

    void setHeadings(std::vector<Column> headings);
    QRect headingRect(int index) const;

    /// Gets the keys that the box would hold after the drag.
    std::function<void(const QStringList& keys)> onDrop;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::optional<Column> headingAt(const QObject* source, QPoint point) const;
    void follow(const QMouseEvent& event);
    void drop(const QMouseEvent& event);

    Grid& grid_;
    QString prompt_;
    std::vector<Column> headings_;
    std::optional<Column> held_;
    QPoint pressedAt_;
    QLabel* ghost_; ///< The held heading, under the pointer.
};

} // namespace kob::ui
