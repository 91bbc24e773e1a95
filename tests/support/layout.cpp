/*
 * Measures the controls of a window as laid out and reports in words those that are clipped, those
 * that overlap a sibling and the numbers that a grid cuts. layoutFaultsOf() goes through the
 * controls once and compares each with those before it; an empty list means that no fault was
 * found.
 */
#include "support/layout.h"

#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QStyle>

#include "platform/ui/grouped_grid.h"
#include "platform/ui/labels.h"

namespace kob::test {
namespace {

/// What the control really covers: of a plain label, only its text.
QRect inkOf(const QWidget& widget) {
    const auto* label = qobject_cast<const QLabel*>(&widget);
    if (!label || label->wordWrap() || label->frameWidth() > 0) {
        return widget.geometry();
    }
    // An unframed label on one line paints only its text, so the empty rest of it may lie under
    // another control.
    return QStyle::alignedRect(Qt::LeftToRight, label->alignment(), label->fontMetrics().size(0, label->text()),
                               label->geometry());
}

bool isTooSmall(const QWidget& widget) {
    if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
        // A label on one line passes here; its text is held against the parent's rectangle
        // instead, through inkOf().
        return label->wordWrap() && label->heightForWidth(label->width()) > label->height();
    }
    if (const auto* field = qobject_cast<const QLineEdit*>(&widget)) {
        return field->fontMetrics().horizontalAdvance(field->displayText()) + 6 > field->width();
    }
    const QLayout* row = widget.layout();
    return row && row->minimumSize().width() > widget.width();
}

/// A grid may cut its texts, but not its numbers.
QStringList cutNumbersOf(const ui::Grid& grid) {
    const auto* grouped = dynamic_cast<const ui::GroupedGrid*>(&grid);
    QStringList faults;
    for (int line = 0; line < grid.rowCount(); ++line) {
        for (const ui::Column& column : grid.columns()) {
            const bool number = column.kind == ui::CellKind::Text && grid.recordset().has(column.key) &&
                                grid.row(line)[column.key].type() == Value::Type::Number;
            if (!number || (grouped && grouped->groupAt(line))) {
                continue;
            }
            // What the painter wrote, after it cut the text to the cell, against the whole text.
            const QString whole = grid.cellText(line, column.key);
            if (const QString painted = grid.paintedText(line, column.key); painted != whole) {
                faults += grid.name() + " cuts " + whole + " to " + painted;
            }
        }
    }
    return faults;
}

} // namespace

QStringList layoutFaultsOf(const ui::Window& window) {
    QStringList faults;
    std::vector<const ui::Control*> seen;
    for (const ui::Control* control : window.controls()) {
        const QWidget& widget = control->widget();
        // One pixel less on each side forgives borders that touch: after a control over x 0 to 99,
        // one that starts at 99 shrinks to start at 100 and passes, while one at 98 shrinks to 99
        // and overlaps.
        const QRect ink = inkOf(widget).adjusted(1, 1, -1, -1);
        if (!widget.isVisible() || ink.isEmpty() || dynamic_cast<const ui::Picture*>(control)) {
            continue;
        }
        if (!widget.parentWidget()->rect().contains(ink) || isTooSmall(widget)) {
            faults += control->name() + " is clipped";
        }
        for (const ui::Control* other : seen) {
            // Geometry is relative to the parent, so only siblings can be compared.
            if (other->widget().parentWidget() == widget.parentWidget() && inkOf(other->widget()).intersects(ink)) {
                faults += control->name() + " overlaps " + other->name();
            }
        }
        if (const auto* grid = dynamic_cast<const ui::Grid*>(control)) {
            faults += cutNumbersOf(*grid);
        }
        // Added after its own comparison, so that no control meets itself and a pair is reported
        // once.
        seen.push_back(control);
    }
    return faults;
}

} // namespace kob::test
