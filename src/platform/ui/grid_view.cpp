/*
 * Paints a table whose values stay in the grid: the model reports counts, captions and accessible
 * text, while the delegate and the header take format, style and value from the grid as they draw.
 * The view fills the stripes first, then lets Qt run the delegate over them, with a row's format
 * kept for one sweep only. A click counts as whole when the grid's filling number is the same at
 * press and release. A cell's text can be read back by running the same delegate on a surface that
 * records.
 */
#include "platform/ui/grid_view.h"

#include <QPaintEngine>
#include <QPainter>

#include "platform/base/format.h"

namespace kob::ui {
namespace {

constexpr int kLineHeight = 19;
constexpr int kTextMargin = 3;
constexpr int kWidestDivider = 4;
constexpr QRgb kRuleColor = 0xD5DBDA;

/// The current row is tinted, not inverted: its own colours say what kind of offer it is.
QColor tinted(const QColor& back) {
    // Three parts of the own colour to two of the tint, in whole numbers: white, 255 in each
    // channel, becomes 189, 217, 249.
    const auto mix = [](int own, int tint) { return (own * 3 + tint * 2) / 5; };
    return {mix(back.red(), 0x5C), mix(back.green(), 0xA0), mix(back.blue(), 0xF0)};
}

// Elides to the same margined width that it draws in. cellWidthFor() and GridHeader::widthFor()
// add the two margins back, so they must change together with this.
void drawText(QPainter& painter, const QRect& cell, Align align, const QString& text) {
    const QRect room = cell.adjusted(kTextMargin, 0, -kTextMargin, 0);
    painter.drawText(room, static_cast<int>(toQt(align)) | Qt::TextSingleLine,
                     painter.fontMetrics().elidedText(text, Qt::ElideRight, room.width()));
}

void drawBox(QPainter& painter, const QStyleOptionViewItem& cell, bool ticked, bool editable) {
    QStyleOptionButton box;
    box.palette = cell.palette;
    box.rect = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, {14, 14}, cell.rect);
    box.state =
        (ticked ? QStyle::State_On : QStyle::State_Off) | (editable ? QStyle::State_Enabled : QStyle::State_None);
    cell.widget->style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, &painter);
}

/// Draws nothing, and keeps the texts written on it in their order: of each, the letters that lie wholly inside the
/// surface and the painter's clip, up to the first that does not.
class TextEngine : public QPaintEngine {
public:
    TextEngine() : QPaintEngine(AllFeatures) {}

    QString text;

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return User; }
    void updateState(const QPaintEngineState&) override {}
    void drawTextItem(const QPointF& at, const QTextItem& item) override {
        QRectF seen(0, 0, paintDevice()->width(), paintDevice()->height());
        if (painter()->hasClipping()) {
            seen &= painter()->clipBoundingRect();
        }
        const QFontMetricsF metrics(item.font(), paintDevice());
        // An item that starts left of the visible part is dropped whole; otherwise letters go from
        // the end until the rest fits. On a surface 60 wide, a text at x 3 may advance 57 at most.
        QString shown = at.x() < seen.left() ? QString() : item.text();
        while (!shown.isEmpty() && at.x() + metrics.horizontalAdvance(shown) > seen.right()) {
            shown.chop(1);
        }
        text += shown;
    }
    void drawRects(const QRect*, int) override {}
    void drawRects(const QRectF*, int) override {}
    void drawLines(const QLine*, int) override {}
    void drawLines(const QLineF*, int) override {}
    void drawEllipse(const QRectF&) override {}
    void drawEllipse(const QRect&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPoints(const QPointF*, int) override {}
    void drawPoints(const QPoint*, int) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
};

/// A surface of the given size with the fonts of the widget's screen, so that its texts are laid out and cut as there.
class TextRecorder : public QPaintDevice {
public:
    TextRecorder(const QWidget& screen, QSize size) : screen_(screen), size_(size) {}

    QPaintEngine* paintEngine() const override { return &engine_; }
    const QString& text() const { return engine_.text; }

protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
            case PdmWidth:
                return size_.width();
            case PdmHeight:
                return size_.height();
            case PdmWidthMM:
                return size_.width() * 254 / (10 * screen_.logicalDpiX());
            case PdmHeightMM:
                return size_.height() * 254 / (10 * screen_.logicalDpiY());
            case PdmNumColors:
                return screen_.colorCount();
            case PdmDepth:
                return screen_.depth();
            case PdmDpiX:
                return screen_.logicalDpiX();
            case PdmDpiY:
                return screen_.logicalDpiY();
            case PdmPhysicalDpiX:
                return screen_.physicalDpiX();
            case PdmPhysicalDpiY:
                return screen_.physicalDpiY();
            case PdmDevicePixelRatio:
                return static_cast<int>(screen_.devicePixelRatio());
            case PdmDevicePixelRatioScaled:
                return static_cast<int>(screen_.devicePixelRatio() * devicePixelRatioFScale());
            default:
                return QPaintDevice::metric(metric);
        }
    }

private:
    const QWidget& screen_;
    QSize size_;
    mutable TextEngine engine_;
};

} // namespace

// Bold adds to what the font already has, while underline and italic are overwritten, even by a
// style that sets neither.
QFont styled(QFont font, const Style& style) {
    font.setBold(font.bold() || style.bold);
    font.setUnderline(style.underline);
    font.setItalic(style.italic);
    return font;
}

// Rounds up before adding the margins: an advance of 41.2 gives 42 + 6 = 48, which leaves
// drawText() 42 pixels.
int cellWidthFor(const QFontMetricsF& metrics, const QString& text) {
    // Eliding keeps a text whose exact advance fits.
    return static_cast<int>(std::ceil(metrics.horizontalAdvance(text))) + 2 * kTextMargin;
}

// Adds or removes lines at the end only, so the indexes of the lines that stay remain valid: from
// 5 lines to 3, rows 3 and 4 go. With an equal count no signal is sent, even if the contents
// differ.
void GridModel::syncLines() {
    const int lines = grid_.rowCount();
    if (lines > lines_) {
        beginInsertRows({}, lines_, lines - 1);
        // The count changes between the begin and end calls, as Qt requires, since rowCount()
        // reports it to the view.
        lines_ = lines;
        endInsertRows();
    } else if (lines < lines_) {
        beginRemoveRows({}, lines, lines_ - 1);
        lines_ = lines;
        endRemoveRows();
    }
}

void GridModel::syncColumns() {
    beginResetModel();
    columns_ = static_cast<int>(grid_.columns().size());
    endResetModel();
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
    // No display text is offered, as the delegate draws from the grid itself. The grid may already
    // have fewer lines than the view was told of, hence the check on the row.
    if (role != Qt::AccessibleTextRole || index.row() >= grid_.rowCount()) {
        return {};
    }
    const QString& key = grid_.columns()[index.column()].key;
    return grid_.recordset().has(key) ? grid_.cellText(index.row(), key) : QString();
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    const bool caption =
        role == Qt::DisplayRole && orientation == Qt::Horizontal && section < std::ssize(grid_.columns());
    return caption ? grid_.columns()[section].caption : QVariant();
}

GridHeader::GridHeader(Grid& grid) : QHeaderView(Qt::Horizontal), grid_(grid) {
    setSectionsClickable(true);
    setMinimumSectionSize(1);
    setFixedHeight(kLineHeight + 3);
}

// Measures the caption in the font that paintSection() uses. A caption of 50 pixels needs 50 + 6 +
// 2 = 58, so a column of 40 becomes 58 and one of 80 stays at 80.
int GridHeader::widthFor(const Column& column) const {
    const QFontMetrics metrics(styled(grid_.widget().font(), grid_.styles_.value(column.headerStyle)));
    const int caption =
        column.caption.isEmpty() ? 0 : metrics.horizontalAdvance(column.caption.trimmed()) + 2 * kTextMargin + 2;
    return std::max(toPixels(column.width), caption);
}

void GridHeader::paintSection(QPainter* painter, const QRect& area, int section) const {
    const Column& column = grid_.columns()[section];
    const Style style = grid_.styles_.value(column.headerStyle);
    painter->fillRect(area, style.back.isSet() ? style.back.painted() : QColor(0xE4E9E8));
    painter->setPen(QColor(0x9AA5A3));
    painter->drawLine(area.bottomLeft(), area.bottomRight());
    if (area.width() > kWidestDivider) {
        painter->drawLine(area.topRight(), area.bottomRight());
    }
    painter->setPen(style.fore.isSet() ? style.fore.painted() : Qt::black);
    painter->setFont(styled(grid_.widget().font(), style));
    drawText(*painter, area, column.align, column.caption.trimmed());
}

void GridCells::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const Column& column = grid_.columns()[index.column()];
    // A line can outlast its row in the grid until syncLines() runs, and a column may name a key
    // that the recordset lacks; such cells show the stripe beneath them.
    if (index.row() >= grid_.rowCount() || !grid_.recordset().has(column.key)) {
        return;
    }
    // The cells of a line share one format, worked out at the first of them. The line number is
    // the whole test, so after a change of data only forgetFormat() makes the same line ask the
    // grid again.
    if (!format_ || formattedLine_ != index.row()) {
        formattedLine_ = index.row();
        format_ = grid_.formatOf(formattedLine_);
    }
    const Style style = grid_.styleOf(*format_, column);
    const QColor back = (style.back.isSet() ? style.back : grid_.stripeOf(index.row())).painted();
    painter->fillRect(option.rect, index.row() == grid_.currentLine() ? tinted(back) : back);
    if (option.rect.width() > kWidestDivider) {
        painter->setPen(QColor(kRuleColor));
        painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
    }
    const Value value = format_->row[column.key];
    if (column.kind == CellKind::Text) {
        painter->setPen(style.fore.isSet() ? style.fore.painted() : Qt::black);
        painter->setFont(styled(grid_.widget().font(), style));
        drawText(*painter, option.rect, column.align, formatValue(value, column.format));
    } else {
        drawBox(*painter, option, value != 0, column.kind == CellKind::EditableBox);
    }
    if (option.state & QStyle::State_HasFocus) {
        painter->setPen(QPen(option.palette.highlight(), 1, Qt::DotLine));
        painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
    }
}

// The view does not own its delegate; GridCells belongs to the grid's widget. cells_ stays in use
// even under another delegate, because paintEvent() and paintedText() clear the kept format
// through it.
GridView::GridView(Grid& grid, GridModel& model)
    : QTableView(&grid.widget()), grid_(grid), cells_(new GridCells(grid)) {
    setHorizontalHeader(new GridHeader(grid));
    setModel(&model);
    setItemDelegate(cells_);
    setFocusPolicy(Qt::TabFocus);
    viewport()->setFocusPolicy(Qt::NoFocus);
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    setEditTriggers(NoEditTriggers);
    setHorizontalScrollMode(ScrollPerPixel);
    setShowGrid(false);
    verticalHeader()->hide();
    // The style's own minimum may exceed 19 pixels, so it is lowered too. paintEvent() reckons its
    // stripes by this height and relies on the rows being fixed at it.
    verticalHeader()->setMinimumSectionSize(kLineHeight);
    verticalHeader()->setDefaultSectionSize(kLineHeight);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
}

QString GridView::paintedText(const QModelIndex& index) const {
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    // Only the cell's size is taken, so a cell scrolled out of sight can be read too.
    option.rect = QRect({}, visualRect(index).size());
    TextRecorder surface(*viewport(), option.rect.size());
    QPainter painter(&surface);
    painter.setFont(viewport()->font());
    // Dropped before, so that the text reflects the grid as it is now, and again after, so that
    // the next sweep does not reuse it.
    cells_->forgetFormat();
    itemDelegateForIndex(index)->paint(&painter, option, index);
    cells_->forgetFormat();
    painter.end();
    return surface.text();
}

void GridView::mousePressEvent(QMouseEvent* event) {
    // Noted before Qt acts on the press, since what runs during it may refill the grid.
    pressedFilling_ = grid_.fillings_;
    QTableView::mousePressEvent(event);
}

void GridView::mouseReleaseEvent(QMouseEvent* event) {
    // Set before Qt handles the release, as that is when clicked is emitted and its handlers may
    // ask clickIsWhole(). A press at filling 7 and a release at 8 give false, and so does a
    // release without a press, since an empty optional equals no number.
    clickIsWhole_ = std::exchange(pressedFilling_, std::nullopt) == grid_.fillings_;
    QTableView::mouseReleaseEvent(event);
}

void GridView::mouseDoubleClickEvent(QMouseEvent* event) {
    // Qt reports a double click only on a row, and an empty list has its own answer to one.
    if (grid_.rowCount() == 0) {
        grid_.fromUser(grid_.onDoubleClick);
    } else {
        QTableView::mouseDoubleClickEvent(event);
    }
}

void GridView::focusInEvent(QFocusEvent* event) {
    // Qt makes a line current when the list takes the focus without one; a line is chosen by the user alone.
    if (!currentIndex().isValid()) {
        // Goes past the table view's own handler to the scroll area's, which chooses no line. The
        // skipped handler would also have repainted the viewport, so that is asked for here.
        QAbstractScrollArea::focusInEvent(event);
        viewport()->update();
        return;
    }
    QTableView::focusInEvent(event);
}

void GridView::paintEvent(QPaintEvent* event) {
    // The stripes go on below the last line, so that a short list still looks like a sheet.
    QPainter painter(viewport());
    const int firstLine = std::max(0, rowAt(0));
    for (int top = 0; top < viewport()->height(); top += kLineHeight) {
        painter.fillRect(0, top, viewport()->width(), kLineHeight,
                         grid_.stripeOf(firstLine + top / kLineHeight).painted());
    }
    // Must end here, because QTableView opens a painter of its own on the same viewport.
    painter.end();
    cells_->forgetFormat();
    QTableView::paintEvent(event);
    cells_->forgetFormat();
}

} // namespace kob::ui
