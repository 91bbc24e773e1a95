/*
 * Shows a recordset as nested groups that can be folded, within the one flat list of lines that
 * the base grid displays. Rows are sorted by the group keys, then cut into runs of equal values,
 * each run getting a line of its own above its members. groupLines_ tells which lines those are,
 * for painting, folding and cell text alike. Grouped columns leave the table and appear in the box
 * above it, while layout_ keeps the full set.
 */
#include "platform/ui/grouped_grid.h"

#include <QBoxLayout>
#include <QPainter>
#include <QScrollBar>

#include <numeric>

#include "platform/base/format.h"
#include "platform/ui/grid_view.h"
#include "platform/ui/group_box.h"

namespace kob::ui {
namespace {

/// Paints the lines of the groups, and leaves the others to the grid's own painter.
class GroupLines : public QStyledItemDelegate {
public:
    // Takes the delegate that the view has at this moment, so it must be built before it is set on
    // the view; otherwise it would refer to itself and paint() would never end.
    explicit GroupLines(GroupedGrid& grid)
        : QStyledItemDelegate(&grid.widget()), grid_(grid), cells_(*grid.view().itemDelegate()) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const GroupedGrid::Group* group = grid_.groupAt(index.row());
        if (!group) {
            return cells_.paint(painter, option, index);
        }
        const QHeaderView& header = *grid_.view().horizontalHeader();
        // Qt calls this once per cell. Each call lays out the whole line, shifted by the scroll
        // offset, and the clip lets through only the part in this cell, so that the caption can
        // run across column borders.
        const QRect line(-header.offset(), option.rect.top(), header.length(), option.rect.height());
        painter->save();
        painter->setClipRect(option.rect);
        painter->fillRect(line, index.row() == grid_.currentLine() ? QColor(0xA9C9EE)
                                                                   : QColor(0xD3DCDA).lighter(100 + 3 * group->level));
        painter->setPen(QColor(0x9AA5A3));
        painter->drawLine(line.bottomLeft(), line.bottomRight());
        paintGroup(*painter, line.adjusted(kIndent * group->level, 0, 0, 0), *group);
        painter->restore();
    }

private:
    static constexpr int kIndent = 16;
    static constexpr int kMargin = 3;

    void paintGroup(QPainter& painter, const QRect& line, const GroupedGrid::Group& group) const {
        QStyleOption arrow;
        arrow.initFrom(&grid_.view());
        arrow.rect = {line.left(), line.top(), kIndent, line.height()};
        grid_.view().style()->drawPrimitive(
            group.folded ? QStyle::PE_IndicatorArrowRight : QStyle::PE_IndicatorArrowDown, &arrow, &painter);

        QFont font = grid_.widget().font();
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(Qt::black);
        // The left end of the room still unused; each text moves it past its own end plus kIndent.
        int free = line.left() + kIndent;
        const auto write = [&](int left, const QString& text) {
            painter.drawText(QRect(left, line.top(), line.width(), line.height()), Qt::AlignVCenter, text);
            free = left + painter.fontMetrics().horizontalAdvance(text) + kIndent;
        };
        write(free, group.caption);
        // A sum 40 wide in a column ending at 300 would start at 300 - 3 - 40 = 257. If the room
        // begins at 200 it stands there; if at 280, it is written at 280 after its column's
        // caption.
        for (const auto& [column, sum] : group.sums) {
            // A sum that cannot stand under its column says which it is.
            const int left = rightEdgeOf(column) - kMargin - painter.fontMetrics().horizontalAdvance(sum);
            left >= free ? write(left, sum) : write(free, column.caption + ": " + sum);
        }
    }

    int rightEdgeOf(const Column& column) const {
        const int section = grid_.displayIndex(column.key);
        return section < 0 ? 0 : grid_.view().columnViewportPosition(section) + grid_.view().columnWidth(section);
    }

    GroupedGrid& grid_;
    const QAbstractItemDelegate& cells_;
};

} // namespace

GroupedGrid::GroupedGrid(Parent parent, const QString& name, const Place& place, const QString& prompt)
    : Grid(parent, name, place), box_(new GroupBox(*this, prompt)) {
    static_cast<QBoxLayout*>(widget().layout())->insertWidget(0, box_);
    view().setItemDelegate(new GroupLines(*this));
    box_->onDrop = [this](const QStringList& keys) {
        // The lines of the groups need a column to lie in.
        if (keys != groups_ && keys.size() < std::ssize(layout_)) {
            // The groups change first, so that onGroupsChange finds the new ones in place. A drop
            // that leaves the list as it was does neither.
            fromUser([&] { setGroups(keys); });
            fromUser(onGroupsChange);
        }
    };
    connect(&view(), &QTableView::clicked, this,
            [this](const QModelIndex& index) { fromUser([&] { toggleFold(index.row()); }); });
}

// Keeps the present groups, so the new columns must include their keys, or column() throws.
void GroupedGrid::setLayout(std::vector<Column> columns, std::vector<Total> totals) {
    layout_ = std::move(columns);
    totals_ = std::move(totals);
    showUngroupedColumns();
}

void GroupedGrid::setGroups(const QStringList& keys) {
    if (keys == groups_) {
        return;
    }
    groups_ = keys;
    // Folds are remembered by paths of group values, which mean nothing under other keys.
    folded_.clear();
    showUngroupedColumns();
    rearrange();
}

void GroupedGrid::showUngroupedColumns() {
    std::vector<Column> shown = layout_;
    std::erase_if(shown, [&](const Column& column) { return groups_.contains(column.key); });
    setColumns(std::move(shown));

    std::vector<Column> grouped;
    for (const QString& key : groups_) {
        grouped.push_back(column(key));
    }
    box_->setHeadings(std::move(grouped));
}

const Column& GroupedGrid::column(const QString& key) const {
    const auto found = std::ranges::find(layout_, key, &Column::key);
    if (found == layout_.end()) {
        throw Error(Error::kNoSuchColumn, name() + " no tiene la columna " + key);
    }
    return *found;
}

std::vector<int> GroupedGrid::arrange() {
    // addLines() only adds entries, so those of the last arrangement must go first.
    groupLines_.clear();
    sortByGroups();
    std::vector<int> lines;
    addLines(sorted_, 0, {}, lines);
    return lines;
}

// Stable sorts from the last key to the first leave the first key in command, with full ties in
// recordset order. For rows (2,1), (1,2), (1,1), the second key gives 0, 2, 1 and then the first
// gives 2, 1, 0.
void GroupedGrid::sortByGroups() {
    sorted_.resize(recordset().size());
    std::iota(sorted_.begin(), sorted_.end(), 0);
    for (auto key = groups_.crbegin(); key != groups_.crend(); ++key) {
        std::vector<Value> values;
        for (const db::Row& row : recordset()) {
            values.push_back(row[*key]);
        }
        std::ranges::stable_sort(sorted_, [&](int a, int b) { return values[a].sortsBefore(values[b]); });
    }
}

void GroupedGrid::addLines(std::span<const int> rows, int level, const QString& path, std::vector<int>& lines) {
    if (level == groups_.size()) {
        lines.insert(lines.end(), rows.begin(), rows.end());
        return;
    }
    const auto valueOf = [&](int row) { return recordset().value(row, groups_[level]); };
    while (!rows.empty()) {
        const Value value = valueOf(rows.front());
        const auto end = std::ranges::find_if(rows, [&](int row) { return !valueOf(row).sameAs(value); });
        const std::span<const int> members(rows.begin(), end);
        // The path includes the values of the outer groups, so equal values under different
        // parents fold separately. The group is described from all its members, so its sums stay
        // the same when folded.
        const Group group = describe(members, level, path + '\n' + value.text());
        groupLines_[static_cast<int>(lines.size())] = group;
        lines.push_back(members.front());
        if (!group.folded) {
            addLines(members, level + 1, group.path, lines);
        }
        rows = rows.subspan(members.size());
    }
}

// The rows must not be empty, as the first one supplies the group's value. A count joins the
// caption; a value without a number adds 0 to a sum, and a sum whose text comes out empty is left
// out.
GroupedGrid::Group GroupedGrid::describe(std::span<const int> rows, int level, const QString& path) const {
    const Column& grouped = column(groups_[level]);
    const QString value = formatValue(recordset().value(rows.front(), grouped.key), grouped.format);
    Group group{level, path, grouped.caption.toUpper() + ": " + value, {}, folded_.contains(path)};
    for (const Total& total : totals_) {
        if (total.kind == Total::Kind::Count) {
            group.caption += "  (" + formatNumber(rows.size(), total.format) + ')';
            continue;
        }
        long double sum = 0;
        for (const int row : rows) {
            sum += recordset().value(row, total.key).number().valueOr(0);
        }
        if (const QString text = formatNumber(sum, total.format); !text.isEmpty()) {
            group.sums.emplace_back(column(total.key), text);
        }
    }
    return group;
}

// The pointer leads into groupLines_ and must not be kept across arrange(), which clears it.
const GroupedGrid::Group* GroupedGrid::groupAt(int line) const {
    const auto found = groupLines_.constFind(line);
    return found == groupLines_.cend() ? nullptr : &*found;
}

bool GroupedGrid::toggleFold(int line) {
    const Group* group = groupAt(line);
    if (!group) {
        return false;
    }
    if (!folded_.remove(group->path)) {
        folded_.insert(group->path);
    }
    // Folding changes only the lines below this one, so its number still holds afterwards and can
    // be made current again. The scroll position is put back first.
    const int scrolled = view().verticalScrollBar()->value();
    rearrange();
    view().verticalScrollBar()->setValue(scrolled);
    setCurrentLine(line);
    return true;
}

bool GroupedGrid::takeKey(const QKeyEvent& event) {
    // Space is used up only on a group's line; on any other, toggleFold() returns false and the
    // base grid gets the key.
    return (event.key() == Qt::Key_Space && toggleFold(currentLine())) || Grid::takeKey(event);
}

// Built from sorted_ and layout_, so folded rows and grouped columns are included, in group order
// and without the group lines.
GridContents GroupedGrid::contents() const {
    GridContents contents{layout_};
    for (const int row : sorted_) {
        contents.rows.push_back(recordset().row(row));
    }
    return contents;
}

QString GroupedGrid::cellText(int line, const QString& key) const {
    const Group* group = groupAt(line);
    if (!group) {
        return Grid::cellText(line, key);
    }
    // The caption goes to the first shown column and takes precedence over a sum of that same
    // column.
    if (displayIndex(key) == 0) {
        return group->caption;
    }
    const auto sum = std::ranges::find_if(group->sums, [&](const auto& one) { return one.first.key == key; });
    return sum == group->sums.end() ? QString() : sum->second;
}

} // namespace kob::ui
