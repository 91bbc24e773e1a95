#pragma once

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QTableView>

#include "platform/ui/grid.h"

/// The Qt side of `Grid`. None of these holds a value: they ask the grid when they paint.
namespace kob::ui {

/// The font of a cell or a heading in that style.
QFont styled(QFont font, const Style& style);
/// The width of the narrowest cell that shows the text whole, its margins included.
int cellWidthFor(const QFontMetricsF& metrics, const QString& text);

class GridModel : public QAbstractTableModel {
public:
    explicit GridModel(Grid& grid) : QAbstractTableModel(&grid.widget()), grid_(grid) {}

    /// Tells the view the grid's new number of lines or of columns.
    void syncLines();
    void syncColumns();

    int rowCount(const QModelIndex& = {}) const override { return lines_; }
    int columnCount(const QModelIndex& = {}) const override { return columns_; }
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    Grid& grid_;
    int lines_ = 0;
    int columns_ = 0;
};

class GridHeader : public QHeaderView {
public:
    explicit GridHeader(Grid& grid);

    /// The column's width, or what its caption needs when that is more.
    int widthFor(const Column& column) const;

protected:
    void paintSection(QPainter* painter, const QRect& area, int section) const override;

private:
    Grid& grid_;
};

class GridCells : public QStyledItemDelegate {
public:
    explicit GridCells(Grid& grid) : QStyledItemDelegate(&grid.widget()), grid_(grid) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void forgetFormat() { format_.reset(); }

private:
    Grid& grid_;
    mutable std::optional<RowFormat> format_; ///< Of the line being painted.
    mutable int formattedLine_ = 0;
};

class GridView : public QTableView {
public:
    GridView(Grid& grid, GridModel& model);

    /// Whether the click now ending began on the rows now shown. Qt also reports one whose press a check refused,
    /// and one across a refill, which has made the first row current.
    bool clickIsWhole() const { return clickIsWhole_; }
    /// The text that painting the cell writes, on a surface of the cell's size, after the painter has cut it.
    QString paintedText(const QModelIndex& index) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void keyboardSearch(const QString&) override {}

private:
    Grid& grid_;
    GridCells* cells_;
    std::optional<int> pressedFilling_;
    bool clickIsWhole_ = false;
};

} // namespace kob::ui
