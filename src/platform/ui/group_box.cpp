/*
 * Shows the grouped columns as a row of headings and lets the user drag headings into, out of and
 * within it. One event filter watches both the strip and the grid's header: a press picks up a
 * copy of a column, moves carry a label under the pointer, and the release works out the new list
 * of keys. The strip does not change its own headings on a drop; it hands the keys to onDrop and
 * waits for setHeadings().
 */
#include "platform/ui/group_box.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTableView>

namespace kob::ui {
namespace {

constexpr int kHeight = 28;
constexpr int kMargin = 4;
constexpr int kPadding = 10;
constexpr int kGap = 16;

} // namespace

GroupBox::GroupBox(Grid& grid, const QString& prompt)
    : QWidget(&grid.widget()), grid_(grid), prompt_(prompt), ghost_(new QLabel(&grid.widget())) {
    setFixedHeight(kHeight);
    setAccessibleName(prompt);
    ghost_->setStyleSheet("background: white; border: 1px solid #5ca0f0; border-radius: 3px; padding: 2px 6px");
    ghost_->setAttribute(Qt::WA_TransparentForMouseEvents);
    ghost_->hide();
    installEventFilter(this);
    grid.view().horizontalHeader()->viewport()->installEventFilter(this);
}

void GroupBox::setHeadings(std::vector<Column> headings) {
    headings_ = std::move(headings);
    update();
}

// Each heading starts from the one before it. With captions 40 and 30 wide, the first spans 4 to
// 63 and the second starts at 63 + 16 = 79. The index must exist, or at() throws.
QRect GroupBox::headingRect(int index) const {
    const int left = index == 0 ? kMargin : headingRect(index - 1).right() + kGap;
    const int width = fontMetrics().horizontalAdvance(headings_.at(index).caption) + 2 * kPadding;
    return {left, kMargin, width, kHeight - 2 * kMargin};
}

void GroupBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0x66757A));
    painter.setPen(Qt::white);
    if (headings_.empty()) {
        painter.drawText(rect().adjusted(kPadding, 0, 0, 0), Qt::AlignVCenter, prompt_);
    }
    for (int at = 0; at < std::ssize(headings_); ++at) {
        const QRect heading = headingRect(at);
        if (at > 0) {
            painter.setPen(Qt::white);
            painter.drawText(QRect(heading.left() - kGap, 0, kGap, kHeight), Qt::AlignCenter, "›");
        }
        painter.fillRect(heading, QColor(0xE4E9E8));
        painter.setPen(Qt::black);
        painter.drawText(heading, Qt::AlignCenter, headings_[at].caption);
    }
}

bool GroupBox::eventFilter(QObject* watched, QEvent* event) {
    const auto mouse = [event]() -> const QMouseEvent& { return static_cast<QMouseEvent&>(*event); };
    if (event->type() == QEvent::MouseButtonPress && mouse().button() == Qt::LeftButton) {
        held_ = headingAt(watched, mouse().position().toPoint());
        pressedAt_ = mouse().globalPosition().toPoint();
        // A press on the strip ends here; one on the header goes on to Qt, so that clicking and
        // resizing there still work.
        return watched == this;
    }
    if (held_ && event->type() == QEvent::MouseMove) {
        follow(mouse());
    } else if (held_ && event->type() == QEvent::MouseButtonRelease) {
        drop(mouse());
    }
    return false;
}

std::optional<Column> GroupBox::headingAt(const QObject* source, QPoint point) const {
    if (source == this) {
        for (int at = 0; at < std::ssize(headings_); ++at) {
            if (headingRect(at).contains(point)) {
                return headings_[at];
            }
        }
        return std::nullopt;
    }
    // At its edges a heading is resized, not dragged.
    const QHeaderView& header = *grid_.view().horizontalHeader();
    const int grip = style()->pixelMetric(QStyle::PM_HeaderGripMargin);
    // Probes on both sides of the pointer must hit the same section. With a grip of 4 and a border
    // at 100, a press at 98 probes 94 and 102 and picks up nothing.
    const int section = header.logicalIndexAt(point.x() - grip);
    if (section < 0 || section != header.logicalIndexAt(point.x() + grip)) {
        return std::nullopt;
    }
    return grid_.columns()[section];
}

void GroupBox::follow(const QMouseEvent& event) {
    const QPoint pointer = event.globalPosition().toPoint();
    // The label being visible is what marks a drag as begun: drop() treats a release before that
    // as a plain click. Once shown, it follows even back to the starting point.
    if (ghost_->isHidden() && (pointer - pressedAt_).manhattanLength() < QApplication::startDragDistance()) {
        return;
    }
    ghost_->setText(held_->caption);
    ghost_->adjustSize();
    ghost_->move(grid_.widget().mapFromGlobal(pointer) - ghost_->rect().center());
    ghost_->show();
    ghost_->raise();
}

void GroupBox::drop(const QMouseEvent& event) {
    // Emptied first, so that nothing stays held whichever way the release ends.
    const QString key = std::exchange(held_, std::nullopt)->key;
    if (ghost_->isHidden()) {
        return;
    }
    ghost_->hide();
    const QPoint point = mapFromGlobal(event.globalPosition().toPoint());
    QStringList keys;
    int before = 0;
    for (int at = 0; at < std::ssize(headings_); ++at) {
        if (headings_[at].key != key) {
            keys += headings_[at].key;
            // The dragged heading is left out of the count. With A, B, C and A released between
            // the centres of B and C, one centre lies to the left, so the result is B, A, C.
            // Outside the strip the key is simply not put back.
            before += headingRect(at).center().x() < point.x() ? 1 : 0;
        }
    }
    if (rect().contains(point)) {
        keys.insert(before, key);
    }
    onDrop(keys);
}

} // namespace kob::ui
