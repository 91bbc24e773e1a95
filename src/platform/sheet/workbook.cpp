/*
 * Turns a Table into a one-sheet .xlsx file through libxlsxwriter. writeWorkbook reserves a
 * temporary file name, a Writer fills the book column by column, and store writes it out under
 * that name. The library reports trouble as codes or null pointers; check and created turn both
 * into a thrown Error. The temporary file stays set to delete itself until the last step, so a
 * throw on the way leaves nothing behind.
 */
#include "platform/sheet/workbook.h"

#include <QDir>
#include <QTemporaryFile>

#include <xlsxwriter.h>

namespace kob::sheet {
namespace {

[[noreturn]] void fail(const QString& reason) {
    throw Error(Error::kFileAccess, "No se pudo crear la hoja de cálculo: " + reason);
}

void check(lxw_error result) {
    if (result != LXW_NO_ERROR) {
        fail(lxw_strerror(result));
    }
}

template <class T>
T* created(T* object) {
    check(object ? LXW_NO_ERROR : LXW_ERROR_MEMORY_MALLOC_FAILED);
    return object;
}

class Writer {
public:
    Writer(const QString& path, const QString& sheetName)
        : book_(created(workbook_new(QFile::encodeName(path).constData())), lxw_workbook_free) {
        // Adding a sheet under a bad name yields just a null pointer, which created would report
        // as a lack of memory. Checking the name first gives the real reason.
        check(workbook_validate_sheet_name(book_.get(), sheetName.toUtf8().constData()));
        sheet_ = created(workbook_add_worksheet(book_.get(), sheetName.toUtf8().constData()));
        plain_ = newFormat();
        bold_ = newFormat();
        format_set_bold(bold_);
    }

    void writeColumn(const Table& table, lxw_col_t at) {
        const Column& column = table.columns[at];
        // The number format belongs to the format object, so each column needs its own for its
        // dates.
        lxw_format* date = newFormat();
        format_set_num_format(date, column.dateFormat.toUtf8().constData());

        write(0, at, column.heading, bold_);
        qsizetype longest = column.heading.size();
        for (lxw_row_t row = 0; row < table.rows.size(); ++row) {
            // A row with fewer values than there are columns throws std::out_of_range here.
            const Value& value = table.rows[row].at(at);
            write(row + 1, at, value, value.type() == Value::Type::Date ? date : plain_);
            // A heading of 5 characters over a longest value of 10 gives a width of 12.
            longest = std::max(longest, value.text().size());
        }
        // A width counts characters. Widths and fonts are only looks, so their failures pass.
        worksheet_set_column(sheet_, at, at, static_cast<double>(longest + 2), plain_);
    }

    void store(lxw_col_t usedColumns) {
        // Gives the columns right of the table the same font: after 3 used columns, indexes 3 to
        // LXW_COL_MAX - 1.
        worksheet_set_column(sheet_, usedColumns, LXW_COL_MAX - 1, LXW_DEF_COL_WIDTH, plain_);
        // workbook_close frees the book even when it fails, so ownership must be released first or
        // the book would be freed twice.
        check(workbook_close(book_.release()));
    }

private:
    lxw_format* newFormat() {
        lxw_format* format = created(workbook_add_format(book_.get()));
        format_set_font_name(format, "MS Sans Serif");
        format_set_font_size(format, 8);
        return format;
    }

    void write(lxw_row_t row, lxw_col_t column, const Value& value, lxw_format* format) {
        if (value.isNull()) {
            return;
        }
        if (value.type() == Value::Type::Text) {
            check(worksheet_write_string(sheet_, row, column, value.text().toUtf8().constData(), format));
        } else if (value.type() == Value::Type::Number) {
            check(worksheet_write_number(sheet_, row, column, value.number().value(), format));
        } else {
            const QDate day = value.date().value();
            // The time fields left out are zero, which makes it midnight.
            lxw_datetime moment{day.year(), day.month(), day.day()};
            check(worksheet_write_datetime(sheet_, row, column, &moment, format));
        }
    }

    // Owns the sheet and the formats too; the raw pointers below are valid as long as it is.
    std::unique_ptr<lxw_workbook, decltype(&lxw_workbook_free)> book_;
    lxw_worksheet* sheet_ = nullptr;
    lxw_format* plain_ = nullptr;
    lxw_format* bold_ = nullptr;
};

} // namespace

QString writeWorkbook(const Table& table) {
    QTemporaryFile file(QDir::temp().filePath(table.name + " XXXXXX.xlsx"));
    // The path of a temporary folder that does not exist comes empty, which would mean the working folder.
    if (QDir::tempPath().isEmpty() || !file.open()) {
        fail("no se puede escribir en la carpeta temporal");
    }
    Writer writer(file.fileName(), table.name);
    const auto columns = static_cast<lxw_col_t>(table.columns.size());
    for (lxw_col_t at = 0; at < columns; ++at) {
        writer.writeColumn(table, at);
    }
    writer.store(columns);
    // From here on the caller has to delete the file.
    file.setAutoRemove(false);
    return file.fileName();
}

} // namespace kob::sheet
