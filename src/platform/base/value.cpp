/*
 * Converts a `Value` to text, number or date on request, and compares values of different types. A
 * stored text is parsed anew at each request; one that does not parse, or a date asked for as a
 * number, raises the type-mismatch error. `compare` relies on its callers to have dealt with
 * nulls.
 */
#include "platform/base/value.h"

#include <cmath>

#include "platform/base/format.h"

namespace kob {
namespace {

Error typeMismatch() {
    return {Error::kTypeMismatch, "No coinciden los tipos"};
}

} // namespace

QString Value::text() const {
    if (null_ || type_ == Type::Text) {
        return text_;
    }
    if (type_ == Type::Number) {
        return plainNumber(number_);
    }
    return formatDateTime(dateTime(), time_ == QTime(0, 0) ? "dd/mm/yyyy" : "dd/mm/yyyy hh:mm:ss");
}

Number Value::number() const {
    if (null_) {
        return {};
    }
    const Number number = type_ == Type::Number ? Number(number_) : parseNumber(text_);
    if (number.isNull()) {
        throw typeMismatch();
    }
    return number;
}

qint64 Value::integer() const {
    const double whole = std::nearbyint(number().value());
    // 9e18 is just below the limit of `qint64`, so the cast stays defined.
    if (std::abs(whole) > 9e18) {
        throw Error(Error::kOverflow, "Desbordamiento");
    }
    return static_cast<qint64>(whole);
}

Date Value::date() const {
    if (null_) {
        return {};
    }
    const Date date = type_ == Type::Date ? Date(date_) : parseDate(text_);
    if (date.isNull()) {
        throw typeMismatch();
    }
    return date;
}

QDateTime Value::dateTime() const {
    return {date().value(), type_ == Type::Date ? time_ : QTime(0, 0), Qt::UTC};
}

bool Value::sortsBefore(const Value& other) const {
    // A null comes before a value; of two nulls, neither comes first.
    return null_ || other.null_ ? !other.null_ : compare(*this, other) < 0;
}

std::partial_ordering Value::compare(const Value& a, const Value& b) {
    if (a.type_ == Type::Date || b.type_ == Type::Date) {
        // A text beside a date must itself be a date, or `dateTime` throws.
        return b.dateTime().msecsTo(a.dateTime()) <=> 0;
    }
    if (a.type_ == Type::Text && b.type_ == Type::Text) {
        return a.text_.compare(b.text_) <=> 0;
    }
    const auto numeric = [](const Value& value) {
        // NAN makes the result unordered: for "abc" and 5, `==` is false and `!=` is true.
        return value.type_ == Type::Number ? value.number_ : parseNumber(value.text_).valueOr(NAN);
    };
    return numeric(a) <=> numeric(b);
}

} // namespace kob
