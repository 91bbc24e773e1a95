/*
 * Serves query results by layering changed cells over a shared, read-only source of rows. A read
 * first checks the row, then turns the field into a column, and asks the source only if no
 * covering value is stored. Positions count from 1 towards callers, but from 0 in the source and
 * in the covered cells.
 */
#include "platform/db/recordset.h"

namespace kob::db {
namespace {

class StoredRows : public RowSource {
public:
    explicit StoredRows(std::vector<std::vector<Value>> rows) : rows_(std::move(rows)) {}
    int rowCount() const override { return static_cast<int>(rows_.size()); }
    Value value(int row, int column) const override { return rows_[row].at(column); }

private:
    std::vector<std::vector<Value>> rows_;
};

} // namespace

Recordset::Recordset(const QStringList& keys, std::shared_ptr<const RowSource> rows) : rows_(std::move(rows)) {
    for (const QString& key : keys) {
        keys_ += key.toLower();
        // Of keys that differ only in case the first keeps the name: with `ID`, `Name`, `id`, the
        // key `id` means 1, and the third column is reached by position only.
        if (!has(key)) {
            columns_[keys_.last()] = static_cast<int>(keys_.size());
        }
    }
}

Recordset::Recordset(const QStringList& keys, std::vector<std::vector<Value>> rows)
    : Recordset(keys, std::make_shared<StoredRows>(std::move(rows))) {}

int Recordset::position(const Field& field) const {
    // Most keys are written in lower case already, and lowering one costs a copy.
    const auto exact = field.key.isEmpty() ? columns_.cend() : columns_.constFind(field.key);
    // An unknown key yields 0, which the range check below rejects.
    const int position = field.key.isEmpty()        ? field.position
                         : exact != columns_.cend() ? *exact
                                                    : columns_.value(field.key.toLower());
    if (position < 1 || position > keys_.size()) {
        const QString name = field.key.isEmpty() ? QString::number(field.position) : field.key;
        throw Error(Error::kNoSuchColumn, "La consulta no tiene la columna " + name);
    }
    return position;
}

Value Recordset::value(int row, const Field& field) const {
    // A default-made recordset has size 0, so this also keeps `rows_` from being used while null.
    if (row < 0 || row >= size()) {
        throw Error(Error::kNoCurrentRow, "No hay ningún registro activo");
    }
    const int column = position(field) - 1;
    const auto covered = covered_.constFind({row, column});
    return covered == covered_.cend() ? rows_->value(row, column) : *covered;
}

void Recordset::setValue(int row, const Field& field, const Value& value) {
    covered_[{row, position(field) - 1}] = value;
}

// The index is not checked until a value is read.
Row Recordset::row(int index) const {
    return {*this, index};
}

Row Recordset::first() const {
    return row(0);
}

Row Recordset::Iterator::operator*() const {
    return recordset->row(index);
}

} // namespace kob::db
