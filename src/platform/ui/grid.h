#pragma once

#include <QHash>

#include <optional>
#include <vector>

#include "platform/db/recordset.h"
#include "platform/ui/control.h"

class QFontMetricsF;
class QLabel;
class QTableView;

namespace kob::ui {

/// What is not set is left as it is.
struct Style {
    Color fore;
    Color back;
    bool bold = false;
    bool underline = false;
    bool italic = false;
};

enum class CellKind { Text, Box, EditableBox };

struct Column {
    QString key; ///< The query's name for it, in any case.
    QString caption;
    int width = 1000;
    Align align = Align::Left;
    QString format;
    QString headerStyle;
    QString cellStyle;
    CellKind kind = CellKind::Text;

    bool operator==(const Column&) const = default;
};

/// The styles, by name, that one row is painted with.
struct RowFormat {
    void setCellStyle(const db::Field& field, const QString& style) { cellStyles[row.position(field)] = style; }

    db::Row row;
    QString style;
    QHash<int, QString> cellStyles;
};

/// A copy of what a grid lists, in its order.
struct GridContents {
    std::vector<Column> columns;
    std::vector<db::Row> rows;
};

/// The list of every window. It shares the recordset, and reads, formats and styles a cell only to paint it, but for
/// the numbers that it measures on a filling, so as to widen a column that would cut one.
/// Lines count from 0 in the order shown; values are read by the query's key or position, shown or not.
class Grid : public Control {
public:
    Grid(Parent parent, const QString& name, const Place& place);
    ~Grid() override;

    /// The columns shown, left to right. The same layout again costs nothing and keeps the user's widths.
    /// A column of numbers is as wide as its widest number needs, when that is more than it was given.
    void setColumns(std::vector<Column> columns);
    const std::vector<Column>& columns() const { return columns_; }
    void addStyle(const QString& name, const Style& style) { styles_[name] = style; }
    void setRowColors(Color first, Color second);
    /// Adds the footer "Registro: 3 de 40".
    void showNavigator();

    /// Shows other rows. Where the grid knows its rows' identity, the row that was current stays current, as far below
    /// the top of the view as it was, while it is still there; when it has gone, the line that holds one of its parts
    /// does, and when none does, no line is current until the user chooses one. Without an identity, and in a list
    /// that had no rows, the first row is current.
    void bind(db::Recordset rows);
    const db::Recordset& recordset() const { return rows_; }
    int rowCount() const { return order_.empty() ? rows_.size() : static_cast<int>(order_.size()); }
    db::Row row(int line) const { return rows_.row(order_.empty() ? line : order_.at(line)); }
    /// Changes a cell in the grid alone, until the next `bind`.
    void setValue(const db::Row& row, const db::Field& field, const Value& value);
    void sortBy(const QString& key, bool ascending);

    /// -1, and nothing, when there are no rows or no line is current. The row is a copy, which a refill leaves as it
    /// is.
    int currentLine() const;
    std::optional<db::Row> currentRow() const;
    /// The key, in lower case, of the column that was clicked or walked to.
    QString currentKey() const;
    void setCurrentLine(int line);

    /// The columns that tell a row from the others, such as an order's number and date. A refill keeps the dealer's
    /// row by them.
    void setIdentity(const QStringList& keys) { identity_ = keys; }
    /// Where a refill may part a row, as a better offer moves a board line's halves to other lines: the columns that
    /// tell each part, in the order in which the line that now holds one is looked for, once the row itself has gone.
    /// A part that the row did not have, with a null among its columns, is not looked for.
    void setParts(std::vector<QStringList> parts) { parts_ = std::move(parts); }
    /// Makes current the row with the same identity as one of an earlier filling. False when it has gone.
    bool moveTo(const db::Row& earlier);

    virtual GridContents contents() const;
    virtual QString cellText(int line, const QString& key) const;
    Style cellStyle(int line, const QString& key) const;
    /// The text that the cell is painted with, cut as on the screen.
    QString paintedText(int line, const QString& key) const;
    /// Whether the cell is painted with its whole text, and not cut at the end.
    bool showsWhole(int line, const QString& key) const { return paintedText(line, key) == cellText(line, key); }
    /// The column's place among those shown, from 0; -1 when it is not shown.
    int displayIndex(const QString& key) const;
    QTableView& view() const { return *view_; }

    void setBackColor(Color color) override;

    /// Runs while painting: it may only read the row.
    std::function<void(RowFormat&)> onFormatRow;
    /// Runs as the columns move sideways, when one is widened or narrowed or all are scrolled: it may only place
    /// controls.
    std::function<void()> onColumnsMove;
    std::function<void()> onDoubleClick;
    std::function<void()> onRowChange;  ///< When the user moves to another row.
    std::function<void()> onCellChange; ///< When the user moves to another cell, of the same row or not.
    std::function<void(const QString& key)> onHeaderClick;
    /// Around the ticking or unticking of a box in the current row, which then holds 1 or 0. False cancels it.
    std::function<bool(const QString& key)> onBeforeEdit;
    std::function<void(const QString& key)> onAfterEdit;

protected:
    /// The row of each line for a new filling; empty for the recordset's own order.
    virtual std::vector<int> arrange() { return {}; }
    /// Asks `arrange` again, and makes the first line current.
    void rearrange();
    /// False for a line that stands for something else than its row, such as a group's.
    virtual bool showsRow(int) const { return true; }
    bool takeKey(const QKeyEvent& event) override;

private:
    friend class GridModel;
    friend class GridView;
    friend class GridHeader;
    friend class GridCells;

    QWidget& focusWidget() const override;
    bool ownsKey(const Key& key) const override;

    /// The width of each column shown: that which the design or the user gave it, and what its widest number needs.
    struct Width {
        int chosen;
        int numbers = 0;
    };

    void keepLine(const db::Row& earlier, bool onARow, int was, int scrolled);
    /// Makes no line current, and leaves the view scrolled as it was.
    void chooseNone(int scrolled);
    /// The line of the row's identity, or of one of those keys, of a row or not: `near` when it is one, else the
    /// first; -1 when there is none.
    int lineOf(const db::Row& earlier, bool onARow, int near) const { return lineOf(earlier, identity_, onARow, near); }
    int lineOf(const db::Row& earlier, const QStringList& keys, bool onARow, int near) const;
    void measureNumbers();
    int numbersWidth(const Column& column, const QFontMetricsF& metrics) const;
    void showWidths();
    void columnsMoved() const;
    void refresh();
    void updateNavigator();
    void toggleCurrentCell();
    RowFormat formatOf(int line) const;
    Style styleOf(const RowFormat& format, const Column& column) const;
    Color stripeOf(int line) const { return line % 2 == 0 ? firstStripe_ : secondStripe_; }

    db::Recordset rows_;
    std::vector<int> order_; ///< The row of each line; empty while unsorted.
    std::vector<Column> columns_;
    std::vector<Width> widths_;
    bool sizing_ = false; ///< While the grid itself sets the widths.
    QHash<QString, Style> styles_;
    QStringList identity_;
    std::vector<QStringList> parts_;
    Color firstStripe_ = 0xFFFFFF;
    Color secondStripe_ = 0xFFFFFF;
    int fillings_ = 0;
    bool movingByCode_ = false;
    class GridModel* model_;
    QTableView* view_ = nullptr;
    QLabel* navigator_;
};

} // namespace kob::ui
