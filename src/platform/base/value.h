#pragma once

#include <QDateTime>
#include <QString>

#include <concepts>

#include "platform/base/nullable.h"

namespace kob {

/// A value read from the database or bound to a statement. It keeps its type even when null, and the empty text is
/// null, as it is to the exchange's database.
class Value {
public:
    enum class Type { Text, Number, Date };

    Value() = default;
    Value(const QString& text) : null_(text.isEmpty()), text_(text) {}
    Value(const char* text) : Value(QString(text)) {}
    Value(const Number& number) : type_(Type::Number), null_(number.isNull()), number_(number.valueOr(0)) {}
    template <class T>
    requires std::is_arithmetic_v<T> Value(T number) : Value(Number(number)) {}
    Value(QDate date, QTime time = QTime(0, 0)) : type_(Type::Date), null_(!date.isValid()), date_(date), time_(time) {}
    Value(const Date& date) : Value(date.valueOr(QDate())) {}
    Value(const QDateTime& moment) : Value(moment.date(), moment.time()) {}

    Type type() const { return type_; }
    bool isNull() const { return null_; }

    /// Empty for null. A number comes as "0.25", a date as "dd/mm/yyyy", with its time when it has one.
    QString text() const;
    /// A text is converted; one that is no number is an error.
    Number number() const;
    /// Rounded, halves to the even neighbour. Null is an error.
    qint64 integer() const;
    /// A text is read as "dd/mm/yyyy"; one that is no date is an error.
    Date date() const;
    /// The wall-clock date and time, free of any time zone. Null is an error.
    QDateTime dateTime() const;

    /// Unlike `==`, takes two nulls for the same.
    bool sameAs(const Value& other) const { return null_ || other.null_ ? null_ == other.null_ : *this == other; }
    /// The order of a sorted list, nulls first.
    bool sortsBefore(const Value& other) const;

    /// False with a null on either side, and so is `!=`. A text is compared with a number as a number.
    friend bool operator==(const Value& a, const Value& b) { return !a.null_ && !b.null_ && compare(a, b) == 0; }
    friend bool operator!=(const Value& a, const Value& b) { return !a.null_ && !b.null_ && compare(a, b) != 0; }

private:
    static std::partial_ordering compare(const Value& a, const Value& b);

    Type type_ = Type::Text;
    bool null_ = true;
    double number_ = 0;
    QString text_;
    QDate date_;
    QTime time_;
};

inline Value Nvl(const Value& value, const Value& fallback) {
    return value.isNull() ? fallback : value;
}

} // namespace kob
