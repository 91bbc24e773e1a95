/*
 * Holds a value that may be null and carries the null through comparisons and arithmetic; `Number`
 * and `Date` are built on it. `value` is the strict way out and throws on null, while `valueOr`
 * puts a fallback in its place. Callers must mind negation: for null, `!(a >= 0)` is true but `a <
 * 0` is false, so the two are not interchangeable.
 */
#pragma once

#include <QDate>

#include <concepts>
#include <optional>

#include "platform/base/error.h"

namespace kob {

/// A value that may be null. Every comparison with null is false, `!=` included, and arithmetic with null is null.
template <class T>
class Nullable {
public:
    Nullable() = default;
    Nullable(std::nullopt_t) {}
    // Implicit, so that comparisons such as `b == 0` work with a plain literal.
    template <std::convertible_to<T> U>
    Nullable(const U& value) : value_(static_cast<T>(value)) {}

    bool isNull() const { return !value_; }
    T valueOr(const T& fallback) const { return value_.value_or(fallback); }
    T value() const {
        if (!value_) {
            throw Error(Error::kNullValue, "Uso no válido de Null");
        }
        return *value_;
    }
    /// Unlike `==`, takes two nulls for the same.
    bool sameAs(const Nullable& other) const { return value_ == other.value_; }

    friend bool operator==(const Nullable& a, const Nullable& b) { return both(a, b) && *a.value_ == *b.value_; }
    friend bool operator!=(const Nullable& a, const Nullable& b) { return both(a, b) && *a.value_ != *b.value_; }
    friend bool operator<(const Nullable& a, const Nullable& b) { return both(a, b) && *a.value_ < *b.value_; }
    friend bool operator<=(const Nullable& a, const Nullable& b) { return both(a, b) && *a.value_ <= *b.value_; }
    friend bool operator>(const Nullable& a, const Nullable& b) { return b < a; }
    friend bool operator>=(const Nullable& a, const Nullable& b) { return b <= a; }

private:
    static bool both(const Nullable& a, const Nullable& b) { return a.value_ && b.value_; }

    // An invalid `QDate` stored here is not null, for `isNull` looks only at whether a value is
    // held.
    std::optional<T> value_;
};

using Number = Nullable<double>;
using Date = Nullable<QDate>;

inline Number operator+(const Number& a, const Number& b) {
    return a.isNull() || b.isNull() ? Number() : a.value() + b.value();
}

inline Number operator-(const Number& a, const Number& b) {
    return a.isNull() || b.isNull() ? Number() : a.value() - b.value();
}

inline Number operator*(const Number& a, const Number& b) {
    return a.isNull() || b.isNull() ? Number() : a.value() * b.value();
}

inline Number operator/(const Number& a, const Number& b) {
    // Tested before the nulls, so null / 0 is an error too. A null divisor makes `b == 0` false
    // and gives null.
    if (b == 0) {
        throw Error(Error::kDivisionByZero, "División por cero");
    }
    return a.isNull() || b.isNull() ? Number() : a.value() / b.value();
}

} // namespace kob
