#pragma once

#include "support/terminal.h"

namespace kob::test {

/// The captions of a grid's columns, left to right, each followed by "|".
inline QString captionsOf(const ui::Grid& grid) {
    QString captions;
    for (const ui::Column& column : grid.columns()) {
        captions += column.caption + '|';
    }
    return captions;
}

/// What a grid shows in one line, in the same form.
inline QString lineOf(const ui::Grid& grid, int line) {
    QString cells;
    for (const ui::Column& column : grid.columns()) {
        cells += grid.cellText(line, column.key) + '|';
    }
    return cells;
}

} // namespace kob::test
