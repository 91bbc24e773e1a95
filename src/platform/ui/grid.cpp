/*
 * Lists a recordset in a Qt table and keeps the user's place in it through refills. `order_` maps
 * each line to a row, or is empty when line and row are the same number. `bind` swaps the rows,
 * measures the numbers, arranges the lines with the first one current, and only then looks for the
 * row that was current before. Two flags tell the grid's own acts from the user's in the signals
 * that come back from Qt: `movingByCode_` for the current cell and `sizing_` for the column
 * widths. Styles are worked out anew from `onFormatRow` for each request.
 */
#include "platform/ui/grid.h"

#include <QLabel>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QVBoxLayout>

#include <limits>
#include <numeric>

#include "platform/base/format.h"
#include "platform/ui/grid_view.h"

namespace kob::ui {
namespace {

// Colours of `over` win where they are set, but the font flags add up: a style laid on top can
// make a cell bold, and cannot take away the bold of the one below.
Style overlaid(Style under, const Style& over) {
    return {over.fore.isSet() ? over.fore : under.fore, over.back.isSet() ? over.back : under.back,
            under.bold || over.bold, under.underline || over.underline, under.italic || over.italic};
}

} // namespace

Grid::Grid(Parent parent, const QString& name, const Place& place)
    : Control(parent, name, place, new QWidget, Keys::Taken),
      model_(new GridModel(*this)),
      view_(new GridView(*this, *model_)),
      navigator_(new QLabel(&widget())) {
    auto* layout = new QVBoxLayout(&widget());
    layout->setContentsMargins({});
    layout->setSpacing(0);
    layout->addWidget(view_);
    layout->addWidget(navigator_);
    navigator_->setContentsMargins(6, 2, 6, 2);
    navigator_->hide();
    view_->setAccessibleName("Lista");
    watch(*view_);
    watch(*view_->viewport());

    connect(view_, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        // A refill between the two clicks has made the first row current.
        view_->setCurrentIndex(index);
        fromUser(onDoubleClick);
    });
    // Qt moves the current cell on the press and sends `clicked` on the release, so the cell to
    // toggle is already the current one.
    connect(view_, &QTableView::clicked, this, [this] {
        if (static_cast<GridView*>(view_)->clickIsWhole()) {
            fromUser([this] { toggleCurrentCell(); });
        }
    });
    connect(view_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        if (onHeaderClick) {
            fromUser([&] { onHeaderClick(columns_[section].key.toLower()); });
        }
    });
    connect(view_->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int section, int, int size) {
        // The user's width stands for the design's, but cuts no number.
        if (!sizing_ && section < std::ssize(widths_)) {
            // The width asked for is kept even when it is too narrow to show. Dragged to 50 where
            // the numbers need 80, the column goes back to 80, and a later filling that needs 40
            // shows it at 50. `showWidths` resizes with `sizing_` on, so the signal it causes does
            // not come in here again.
            widths_[section].chosen = size;
            if (size < widths_[section].numbers) {
                showWidths();
            }
        }
        columnsMoved();
    });
    connect(view_->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { columnsMoved(); });
    connect(view_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        updateNavigator();
        view_->viewport()->update();
        // The footer and the repaint above are due after any move, but the handler is for the
        // user's moves alone.
        if (!movingByCode_) {
            fromUser(onRowChange);
        }
    });
    connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        if (!movingByCode_) {
            fromUser(onCellChange);
        }
    });
}

Grid::~Grid() {
    // The view reads the members below until it is gone.
    view_->selectionModel()->disconnect(this);
    // Disconnected first, so that no selection signal reaches the handlers while the view is torn
    // down. A deleted widget leaves its parent's list of children, so the parent does not delete
    // it again.
    delete view_;
}

void Grid::setColumns(std::vector<Column> columns) {
    if (columns == columns_) {
        return;
    }
    // The model's reset leaves no line current, and where the user had none, none is.
    const bool chosenNone = !columns_.empty() && rowCount() > 0 && currentLine() < 0;
    const int line = chosenNone ? -1 : std::max(0, currentLine());
    const QScopedValueRollback sizing(sizing_, true);
    columns_ = std::move(columns);
    model_->syncColumns();
    const auto& header = *static_cast<GridHeader*>(view_->horizontalHeader());
    widths_.clear();
    for (const Column& column : columns_) {
        widths_.push_back({header.widthFor(column)});
    }
    // Needs an entry in `widths_` for each column, so it comes after the loop.
    measureNumbers();
    setCurrentLine(line);
}

void Grid::measureNumbers() {
    // Rows take their styles while painting. Measured in all of them at once, a number is as wide as in any row.
    Style widest;
    // The hash gives the styles in no fixed order, which does no harm: only the font flags affect
    // the width, and they add up the same in any order.
    for (const Style& style : std::as_const(styles_)) {
        widest = overlaid(widest, style);
    }
    const QFontMetricsF metrics(styled(widget().font(), widest), view_->viewport());
    for (int at = 0; at < std::ssize(columns_); ++at) {
        widths_[at].numbers = numbersWidth(columns_[at], metrics);
    }
    showWidths();
}

// Gives the width that the column's widest number needs, or 0 when it has none to protect, which
// lets the chosen width stand in `showWidths`.
int Grid::numbersWidth(const Column& column, const QFontMetricsF& metrics) const {
    // A query's column has one type, which even its nulls keep.
    if (column.kind != CellKind::Text || rows_.empty() || !rows_.has(column.key) ||
        rows_.value(0, column.key).type() != Value::Type::Number) {
        return 0;
    }
    const int position = rows_.position(column.key);
    int widest = 0;
    const auto measure = [&](const Value& value) {
        widest = std::max(widest, cellWidthFor(metrics, formatValue(value, column.format)));
    };
    // Where a number between the two ends may come out longer than both, each row has to be
    // formatted and measured.
    if (!longestAtTheEnds(column.format)) {
        for (int row = 0; row < rows_.size(); ++row) {
            measure(rows_.value(row, position));
        }
        return widest;
    }
    // Digits are all as wide as each other in the grid's fonts, so no other number is wider than these two.
    double least = std::numeric_limits<double>::infinity();
    double most = -least;
    for (int row = 0; row < rows_.size(); ++row) {
        if (const Value value = rows_.value(row, position); !value.isNull()) {
            least = std::min(least, value.number().value());
            most = std::max(most, value.number().value());
        }
    }
    // With nothing but nulls the infinities are still in place, the test fails and the width stays
    // 0. Otherwise both ends are measured, since a minus sign can make the least the wider: of
    // -1200 and 7 it is -1200.
    if (least <= most) {
        measure(least);
        measure(most);
    }
    return widest;
}

// Shows each column at the larger of its two widths: 60 chosen and 75 needed gives 75. With
// `sizing_` on, the resize handler does not take that 75 for the user's choice.
void Grid::showWidths() {
    const QScopedValueRollback sizing(sizing_, true);
    for (int at = 0; at < std::ssize(widths_); ++at) {
        view_->setColumnWidth(at, std::max(widths_[at].chosen, widths_[at].numbers));
    }
}

void Grid::columnsMoved() const {
    if (onColumnsMove) {
        onColumnsMove();
    }
}

void Grid::setRowColors(Color first, Color second) {
    // A colour that is not set keeps the stripe's present one.
    firstStripe_ = first.isSet() ? first : firstStripe_;
    secondStripe_ = second.isSet() ? second : secondStripe_;
    view_->viewport()->update();
}

void Grid::setBackColor(Color color) {
    widget().setAutoFillBackground(color.isSet());
    paint(widget(), QPalette::Window, color);
}

void Grid::showNavigator() {
    navigator_->show();
    updateNavigator();
}

void Grid::updateNavigator() {
    // Lines count from 0 and the footer from 1, so without a current line it reads 0, as in
    // "Registro: 0 de 40".
    navigator_->setText(QString("Registro: %1 de %2").arg(currentLine() + 1).arg(rowCount()));
}

void Grid::bind(db::Recordset rows) {
    // The dealer's line, to be found again by its identity, and how far the view was scrolled.
    const int line = currentLine();
    // All of this is read before `rows_` is replaced, while lines still mean the old rows.
    const bool keeps = !identity_.isEmpty() && !columns_.empty() && rowCount() > 0;
    const std::optional<db::Row> earlier = keeps && line >= 0 ? std::optional(row(line)) : std::nullopt;
    const bool onARow = earlier && showsRow(line);
    const int scrolled = view_->verticalScrollBar()->value();
    rows_ = std::move(rows);
    ++fillings_;
    measureNumbers();
    // This makes the first line current. That stands when the grid has no identity or had no rows;
    // otherwise one of the branches below replaces it.
    rearrange();
    if (earlier) {
        keepLine(*earlier, onARow, line, scrolled);
    } else if (keeps) {
        chooseNone(scrolled);
    }
}

void Grid::keepLine(const db::Row& earlier, bool onARow, int was, int scrolled) {
    int line = lineOf(earlier, onARow, was);
    // A part of the row is held by one line at most, so its first is that line.
    for (auto part = parts_.begin(); line < 0 && part != parts_.end(); ++part) {
        const bool hadIt =
            std::ranges::all_of(*part, [&](const QString& key) { return earlier.has(key) && !earlier[key].isNull(); });
        // No line is preferred for a part, hence the -1: the search runs from the top.
        line = hadIt ? lineOf(earlier, *part, onARow, -1) : -1;
    }
    if (line < 0) {
        chooseNone(scrolled);
        return;
    }
    const QScopedValueRollback byCode(movingByCode_, true);
    view_->setCurrentIndex(model_->index(line, std::max(0, view_->currentIndex().column())));
    // As far below the top of the view as the dealer's line was. The view scrolls by whole lines, so its scroll bar
    // counts the lines above the first one shown.
    view_->doItemsLayout();
    view_->verticalScrollBar()->setValue(line - (was - scrolled));
}

void Grid::chooseNone(int scrolled) {
    const QScopedValueRollback byCode(movingByCode_, true);
    view_->setCurrentIndex({});
    view_->doItemsLayout();
    view_->verticalScrollBar()->setValue(scrolled);
}

void Grid::rearrange() {
    order_ = arrange();
    refresh();
}

void Grid::refresh() {
    const QScopedValueRollback byCode(movingByCode_, true);
    model_->syncLines();
    setCurrentLine(0);
    updateNavigator();
    view_->viewport()->update();
}

void Grid::setValue(const db::Row& row, const db::Field& field, const Value& value) {
    // The index is the row's place in the recordset, not its line. The lines are not sorted again,
    // so the row stays where it is shown.
    rows_.setValue(row.index(), field, value);
    view_->viewport()->update();
}

void Grid::sortBy(const QString& key, bool ascending) {
    std::vector<Value> values;
    for (int row = 0; row < rows_.size(); ++row) {
        values.push_back(rows_.value(row, key));
    }
    order_.resize(values.size());
    std::iota(order_.begin(), order_.end(), 0);
    // Starts from the recordset's order, not from an earlier sort, and is stable. Descending swaps
    // the operands, so equal values keep their order either way: for 5, 3, 5 the rows are 1, 0, 2
    // ascending and 0, 2, 1 descending.
    std::ranges::stable_sort(order_, [&](int a, int b) {
        return ascending ? values[a].sortsBefore(values[b]) : values[b].sortsBefore(values[a]);
    });
    refresh();
}

int Grid::currentLine() const {
    const QModelIndex current = view_->currentIndex();
    // The view may still hold an index from a longer list: row 7 of what are now 3 rows gives 2,
    // and with no rows at all the result is -1.
    return current.isValid() ? std::min(current.row(), rowCount() - 1) : -1;
}

std::optional<db::Row> Grid::currentRow() const {
    return currentLine() < 0 ? std::nullopt : std::optional(row(currentLine()));
}

QString Grid::currentKey() const {
    const int column = view_->currentIndex().column();
    return column < 0 ? QString() : columns_[column].key.toLower();
}

void Grid::setCurrentLine(int line) {
    const QScopedValueRollback byCode(movingByCode_, true);
    // Keeps the current column, or takes the first when there is none. A line without a valid
    // index leaves everything as it was.
    const QModelIndex index = model_->index(line, std::max(0, view_->currentIndex().column()));
    if (index.isValid()) {
        view_->setCurrentIndex(index);
        view_->scrollTo(index);
    }
}

bool Grid::moveTo(const db::Row& earlier) {
    const int line = lineOf(earlier, true, currentLine());
    if (line >= 0) {
        setCurrentLine(line);
    }
    return line >= 0;
}

// Compares by value, and gives -1 for an empty list of keys or a key that either row lacks.
// Positions are looked up in the present recordset, as the earlier row may come from a query with
// another order of columns. A group's line is matched only by a group's line, and a row's by a
// row's.
int Grid::lineOf(const db::Row& earlier, const QStringList& keys, bool onARow, int near) const {
    // Another query may list other columns.
    std::vector<std::pair<int, Value>> wanted;
    for (const QString& key : keys) {
        if (!rows_.has(key) || !earlier.has(key)) {
            return -1;
        }
        wanted.emplace_back(rows_.position(key), earlier[key]);
    }
    const auto matches = [&](int line) {
        const db::Row candidate = row(line);
        return showsRow(line) == onARow && std::ranges::all_of(wanted, [&](const auto& value) {
                   return candidate[value.first].sameAs(value.second);
               });
    };
    // Where it was first: a refill seldom moves it, and of two alike the dealer meant that one.
    if (!wanted.empty() && near >= 0 && near < rowCount() && matches(near)) {
        return near;
    }
    for (int line = 0; line < rowCount() && !wanted.empty(); ++line) {
        if (matches(line)) {
            return line;
        }
    }
    return -1;
}

int Grid::displayIndex(const QString& key) const {
    const auto found = std::ranges::find_if(
        columns_, [&](const Column& column) { return column.key.compare(key, Qt::CaseInsensitive) == 0; });
    return found == columns_.end() ? -1 : static_cast<int>(found - columns_.begin());
}

GridContents Grid::contents() const {
    GridContents contents{columns_};
    for (int line = 0; line < rowCount(); ++line) {
        contents.rows.push_back(row(line));
    }
    return contents;
}

QString Grid::cellText(int line, const QString& key) const {
    // The key must be that of a column shown: for any other, `displayIndex` gives -1 and `at`
    // throws.
    return formatValue(row(line)[key], columns_.at(displayIndex(key)).format);
}

Style Grid::cellStyle(int line, const QString& key) const {
    return styleOf(formatOf(line), columns_.at(displayIndex(key)));
}

QString Grid::paintedText(int line, const QString& key) const {
    return static_cast<const GridView*>(view_)->paintedText(model_->index(line, displayIndex(key)));
}

RowFormat Grid::formatOf(int line) const {
    RowFormat format{row(line)};
    try {
        if (onFormatRow) {
            onFormatRow(format);
        }
    } catch (const Error& error) {
        // No box can open while painting; the row keeps the plain look.
        qWarning("%s: %s", qPrintable(name()), error.what());
    }
    return format;
}

// Lays the row's style first, the column's over it and the cell's on top: a red row, a bold column
// and a blue cell give bold blue. A name that was not added yields a default `Style`, which
// changes nothing.
Style Grid::styleOf(const RowFormat& format, const Column& column) const {
    const Style ofColumn = overlaid(styles_.value(format.style), styles_.value(column.cellStyle));
    return overlaid(ofColumn, styles_.value(format.cellStyles.value(format.row.position(column.key))));
}

void Grid::toggleCurrentCell() {
    const int column = view_->currentIndex().column();
    const std::optional<db::Row> edited = currentRow();
    if (!edited || column < 0 || columns_[column].kind != CellKind::EditableBox) {
        return;
    }
    const QString key = currentKey();
    // The copied row knows its place by index, and after another `bind` the same index would write
    // into a different row.
    const int filling = fillings_;
    // A refill under one of the check's boxes has put other rows in the grid.
    if ((onBeforeEdit && !onBeforeEdit(key)) || filling != fillings_) {
        return;
    }
    // Any number other than 0 counts as ticked and becomes 0; 0 becomes 1.
    setValue(*edited, key, (*edited)[key] != 0 ? 0 : 1);
    if (onAfterEdit) {
        onAfterEdit(key);
    }
}

QWidget& Grid::focusWidget() const {
    // The control's own widget is just the frame around table and footer; the keys have to reach
    // the table.
    return *view_;
}

bool Grid::ownsKey(const Key& key) const {
    // Qt numbers these keys in one run: Home, End, the four arrows, Page Up and Page Down.
    return key.code >= Qt::Key_Home && key.code <= Qt::Key_PageDown;
}

bool Grid::takeKey(const QKeyEvent& event) {
    if (event.key() != Qt::Key_Space) {
        return false;
    }
    // From any other cell the space bar means the row's box, when there is just one.
    const auto editable = [](const Column& column) { return column.kind == CellKind::EditableBox; };
    if (std::ranges::count_if(columns_, editable) == 1) {
        const auto box = std::ranges::find_if(columns_, editable) - columns_.begin();
        // Counts as the user's move, so `onCellChange` may run before the box is toggled.
        view_->setCurrentIndex(model_->index(currentLine(), static_cast<int>(box)));
    }
    toggleCurrentCell();
    // The space bar is used up here even when no box was toggled.
    return true;
}

} // namespace kob::ui
