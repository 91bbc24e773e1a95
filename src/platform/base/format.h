#pragma once

#include <QDateTime>
#include <QString>

#include "platform/base/value.h"

/// Numbers and dates as text. Nothing here looks at the desk's locale.
namespace kob {

/// Formats by a mask such as "###,##0.00": "0" is a digit always shown, "#" an optional one, "," asks for thousands.
/// After ";" may follow a mask for negative numbers and one for zero. Halves round away from zero; null gives "".
QString formatNumber(const Number& number, const QString& mask);

/// Whether, by the mask, no number is written longer than the largest and the smallest beside it: so it is when every
/// number keeps the same decimals and zero has no mask of its own.
bool longestAtTheEnds(const QString& mask);

/// "0.25": at most 15 significant digits, no exponent, no separators.
QString plainNumber(double number);

/// ".25": as `plainNumber`, without the zero before the point. Numbers travel in records in this form.
QString recordNumber(double number);

/// Null unless the text is a plain decimal number, blanks around it allowed.
Number parseNumber(const QString& text);

/// Masks are made of "dd", "mm", "yy", "yyyy", "hh" and "ss"; "mm" after "hh:" is the minutes. Null gives "".
QString formatDate(const Date& date, const QString& mask = "dd/mm/yyyy");
QString formatTime(QTime time, const QString& mask = "hh:mm:ss");
QString formatDateTime(const QDateTime& moment, const QString& mask = "dd/mm/yyyy hh:mm:ss");

/// Null unless the text is a real date written by the mask.
Date parseDate(const QString& text, const QString& mask = "dd/mm/yyyy");

/// A number or a date by its mask; a text, or any value without a mask, as it is.
QString formatValue(const Value& value, const QString& mask);

} // namespace kob
