#pragma once

#include <QSet>

#include "platform/ui/grid.h"

namespace kob::ui {

class GroupBox;

/// What the line of a group says about one column of its rows.
struct Total {
    enum class Kind { Count, Sum };

    QString key;
    Kind kind = Kind::Sum;
    QString format;
};

/// A grid with a box above it, onto which the user drags the headings to group by. A grouped column leaves the body.
/// Each group has a line of its own, which a click or the space bar folds; to `row` it is the group's first row.
class GroupedGrid : public Grid {
public:
    /// The line of a group.
    struct Group {
        int level = 0;
        QString path;    ///< Tells it from the others, also after a refill.
        QString caption; ///< "TITULO: BONO  (3)"
        std::vector<std::pair<Column, QString>> sums;
        bool folded = false;
    };

    GroupedGrid(Parent parent, const QString& name, const Place& place, const QString& prompt);

    /// In place of `setColumns`: all the columns, grouped or not.
    void setLayout(std::vector<Column> columns, std::vector<Total> totals);
    /// The keys of the grouped columns, outermost first. They outlast a refill.
    const QStringList& groups() const { return groups_; }
    void setGroups(const QStringList& keys);
    /// Null for the line of a row.
    const Group* groupAt(int line) const;
    GroupBox& box() const { return *box_; }

    /// Every row, folded or not, with the grouped columns too.
    GridContents contents() const override;
    /// The line of a group has its caption in the first column, and its sums in theirs.
    QString cellText(int line, const QString& key) const override;

    /// When the user has dragged a heading into, within or out of the box.
    std::function<void()> onGroupsChange;

private:
    std::vector<int> arrange() override;
    bool showsRow(int line) const override { return !groupAt(line); }
    bool takeKey(const QKeyEvent& event) override;

    void sortByGroups();
    void addLines(std::span<const int> rows, int level, const QString& path, std::vector<int>& lines);
    Group describe(std::span<const int> rows, int level, const QString& path) const;
    const Column& column(const QString& key) const;
    void showUngroupedColumns();
    bool toggleFold(int line);

    std::vector<Column> layout_;
    std::vector<Total> totals_;
    QStringList groups_;
    QSet<QString> folded_;
    std::vector<int> sorted_; ///< All the rows, group after group.
    QHash<int, Group> groupLines_;
    GroupBox* box_;
};

} // namespace kob::ui
