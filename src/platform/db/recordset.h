#pragma once

#include <QHash>
#include <QStringList>

#include <memory>
#include <vector>

#include "platform/base/value.h"

namespace kob::db {

/// Names a column: by its key in any case, or by its position in the query, from 1.
struct Field {
    Field(int position) : position(position) {}
    Field(const char* key) : key(key) {}
    Field(const QString& key) : key(key) {}

    int position = 0;
    QString key;
};

/// Where a recordset's values lie. Rows and columns count from 0.
class RowSource {
public:
    virtual ~RowSource() = default;
    virtual int rowCount() const = 0;
    virtual Value value(int row, int column) const = 0;
};

class Row;

/// The result of a query. It outlives its connection, and copies are cheap: they share the rows.
class Recordset {
public:
    Recordset() = default;
    Recordset(const QStringList& keys, std::shared_ptr<const RowSource> rows);
    Recordset(const QStringList& keys, std::vector<std::vector<Value>> rows);

    int size() const { return rows_ ? rows_->rowCount() : 0; }
    bool empty() const { return size() == 0; }
    /// In lower case, in the query's order.
    const QStringList& keys() const { return keys_; }
    bool has(const QString& key) const { return columns_.contains(key.toLower()); }
    /// The column's position in the query, from 1. An unknown column is an error.
    int position(const Field& field) const;

    Value value(int row, const Field& field) const;
    /// Covers one cell with another value, in this copy alone.
    void setValue(int row, const Field& field, const Value& value);

    /// Rows count from 0. Reading a row that does not exist is an error.
    Row row(int index) const;
    Row first() const;

    struct Iterator {
        Row operator*() const;
        void operator++() { ++index; }
        bool operator==(const Iterator&) const = default;

        const Recordset* recordset;
        int index;
    };
    Iterator begin() const { return {this, 0}; }
    Iterator end() const { return {this, size()}; }

private:
    QStringList keys_;
    QHash<QString, int> columns_;
    std::shared_ptr<const RowSource> rows_;
    QHash<std::pair<int, int>, Value> covered_;
};

/// One row. It stays as it is whatever becomes of the recordset or the grid that it came from.
class Row {
public:
    Row(Recordset recordset, int index) : recordset_(std::move(recordset)), index_(index) {}

    Value operator[](const Field& field) const { return recordset_.value(index_, field); }
    bool has(const QString& key) const { return recordset_.has(key); }
    int position(const Field& field) const { return recordset_.position(field); }
    /// Its place in the recordset.
    int index() const { return index_; }

private:
    Recordset recordset_;
    int index_;
};

} // namespace kob::db
