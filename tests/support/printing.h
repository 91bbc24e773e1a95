#pragma once

#include <QString>

#include <ostream>

#include <gmock/gmock.h>

#include "platform/base/value.h"

inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QDate& date, std::ostream* out) {
    *out << date.toString(Qt::ISODate).toStdString();
}

namespace kob {

inline void PrintTo(const Value& value, std::ostream* out) {
    *out << (value.isNull() ? "null" : value.text().toStdString());
}

template <class T>
void PrintTo(const Nullable<T>& value, std::ostream* out) {
    PrintTo(Value(value), out);
}

namespace test {

/// `HasSubstr` for Qt's texts.
MATCHER_P(HasText, part, "contains " + testing::PrintToString(QString(part))) {
    return arg.contains(part);
}

} // namespace test
} // namespace kob
