#pragma once

#include <QString>

#include <vector>

#include "platform/base/value.h"

namespace kob::sheet {

struct Column {
    QString heading;
    QString dateFormat = "dd/mm/yyyy";
};

/// A text is written as a text, whatever it looks like; a number as a plain number; null leaves the cell empty.
struct Table {
    QString name;
    std::vector<Column> columns;
    std::vector<std::vector<Value>> rows;
};

/// Stores the table as the only sheet of a new .xlsx file in the temporary folder, which only the user can read, and
/// returns its path. A failure throws and leaves no file.
QString writeWorkbook(const Table& table);

} // namespace kob::sheet
