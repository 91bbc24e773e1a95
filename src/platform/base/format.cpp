/*
 * Turns numbers, dates and values into text by mask, and reads plain numbers and dates back.
 * `digitsOf` first cuts a finite number into decimal digits; `rounded` then rounds on those
 * digits, and `formatMagnitude` lays them out without a sign, which `formatNumber` adds. Date
 * masks pass through `qtMask`, and `formatValue` chooses the route by the value's type.
 */
#include "platform/base/format.h"

#include <QLocale>

#include <cmath>

namespace kob {
namespace {

/// The decimal digits of a magnitude. Rounding is done on these, so that 1.005 is not seen as 1.00499...
struct Digits {
    QString whole; ///< Without leading zeros; empty below 1.
    QString fraction;
};

Digits digitsOf(double number) {
    if (!std::isfinite(number)) {
        throw Error(Error::kOverflow, "Desbordamiento");
    }
    // Zero would otherwise yield the whole part "0", which must stay empty below 1.
    if (number == 0) {
        return {};
    }
    // For 123.45 this is "1.23450000000000e+02": one digit, the point, 14 digits, "e", and the
    // exponent from position 17. Exponent 2 gives three whole digits, so the parts are "123" and
    // "450000000000".
    const QString scientific = QString::number(std::abs(number), 'e', 14);
    const QString significant = scientific.left(1) + scientific.mid(2, 14);
    const int wholeDigits = scientific.mid(17).toInt() + 1;
    // 0.05 has exponent -2, so `wholeDigits` is -1 and one zero goes before the significant
    // digits: "05000...".
    if (wholeDigits <= 0) {
        return {"", QString(-wholeDigits, '0') + significant};
    }
    return {significant.leftJustified(wholeDigits, '0', true), significant.mid(wholeDigits)};
}

Digits rounded(const Digits& digits, qsizetype decimals) {
    QString all = digits.whole + digits.fraction.leftJustified(decimals, '0', true);
    // Only the first dropped digit decides. 9.995 to two decimals is "999" with a 5 dropped; the
    // carry makes it "000", then "1000", hence "10" and "00".
    if (digits.fraction.size() > decimals && digits.fraction[decimals] >= '5') {
        qsizetype at = all.size() - 1;
        for (; at >= 0 && all[at] == '9'; --at) {
            all[at] = '0';
        }
        if (at < 0) {
            all.prepend('1');
        } else {
            all[at] = QChar(all[at].unicode() + 1);
        }
    }
    return {all.chopped(decimals), all.right(decimals)};
}

QString withoutTrailingZeros(QString fraction, qsizetype keep) {
    while (fraction.size() > keep && fraction.endsWith('0')) {
        fraction.chop(1);
    }
    return fraction;
}

QString formatMagnitude(double number, const QString& mask) {
    const QString wholeMask = mask.section('.', 0, 0).remove(',');
    const QString fractionMask = mask.section('.', 1);
    const Digits digits = rounded(digitsOf(number), fractionMask.size());

    // The first "0" sets the least width of the whole part: "#####0" gives 1 and "0000" gives 4.
    // Without any "0", a number below 1 has nothing before the point.
    const qsizetype firstZero = wholeMask.indexOf('0');
    QString text = digits.whole.rightJustified(firstZero < 0 ? 0 : wholeMask.size() - firstZero, '0');
    if (mask.contains(',')) {
        // Goes from right to left, so that an insertion does not move the places still to come;
        // `at > 0` keeps "123" from becoming ",123".
        for (qsizetype at = text.size() - 3; at > 0; at -= 3) {
            text.insert(at, ',');
        }
    }
    const QString fraction = withoutTrailingZeros(digits.fraction, fractionMask.lastIndexOf('0') + 1);
    return fraction.isEmpty() ? text : text + '.' + fraction;
}

bool isNumberMask(const QString& mask) {
    return mask.contains('#') || mask.contains('0');
}

QString qtMask(const QString& mask) {
    // The order matters: every "mm" becomes the month first, and then the one after "hh:" is
    // turned back into minutes.
    return mask.toLower().replace("mm", "MM").replace("hh:MM", "HH:mm");
}

} // namespace

QString formatNumber(const Number& number, const QString& mask) {
    if (number.isNull()) {
        return {};
    }
    const QStringList masks = mask.split(';');
    if (number == 0 && !masks.value(2).isEmpty()) {
        return formatMagnitude(0, masks[2]);
    }
    const QString text = formatMagnitude(number.value(), number < 0 && !masks.value(1).isEmpty() ? masks[1] : masks[0]);
    // -0.001 by "0.00" has only zeros left, so it is written "0.00", without a minus.
    const bool showsAValue = std::ranges::any_of(text, [](QChar c) { return c >= '1' && c <= '9'; });
    return number < 0 && showsAValue ? '-' + text : text;
}

bool longestAtTheEnds(const QString& mask) {
    const QStringList masks = mask.split(';');
    // With optional decimals, as in "0.##", 1.25 would be written longer than both 1 and 20.
    const bool fixedDecimals =
        std::ranges::none_of(masks, [](const QString& one) { return one.section('.', 1).contains('#'); });
    return isNumberMask(mask) && masks.value(2).isEmpty() && fixedDecimals;
}

QString plainNumber(double number) {
    // A whole number of up to fifteen digits, the commonest, has all its digits exact.
    if (std::abs(number) < 1e15 && number == std::trunc(number)) {
        return QString::number(static_cast<qint64>(number));
    }
    const Digits digits = digitsOf(number);
    const QString fraction = withoutTrailingZeros(digits.fraction, 0);
    return (number < 0 ? "-" : "") + digits.whole.rightJustified(1, '0') + (fraction.isEmpty() ? "" : '.' + fraction);
}

QString recordNumber(double number) {
    QString text = plainNumber(number);
    const int sign = number < 0 ? 1 : 0;
    // "-0.25" becomes "-.25"; "0" has no point and stays.
    return text.mid(sign, 2) == "0." ? text.remove(sign, 1) : text;
}

Number parseNumber(const QString& text) {
    // A sign or none, then digits with one point at most among them or before them: no exponent, no blank inside.
    const QStringView trimmed = QStringView(text).trimmed();
    const qsizetype signs = !trimmed.isEmpty() && (trimmed.front() == '-' || trimmed.front() == '+') ? 1 : 0;
    bool digits = false;
    bool point = false;
    for (const QChar c : trimmed.sliced(signs)) {
        if (c >= '0' && c <= '9') {
            digits = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return {};
        }
    }
    bool inRange = false;
    const double number = digits ? trimmed.toDouble(&inRange) : 0;
    return inRange ? Number(number) : Number();
}

QString formatDate(const Date& date, const QString& mask) {
    // UTC has no clock changes, so midnight exists on every date.
    return date.isNull() ? QString() : formatDateTime(QDateTime(date.value(), QTime(0, 0), Qt::UTC), mask);
}

QString formatTime(QTime time, const QString& mask) {
    return QLocale::c().toString(time, qtMask(mask));
}

QString formatDateTime(const QDateTime& moment, const QString& mask) {
    return QLocale::c().toString(moment, qtMask(mask));
}

Date parseDate(const QString& text, const QString& mask) {
    const QDate date = QDate::fromString(text.trimmed(), qtMask(mask));
    return date.isValid() ? Date(date) : Date();
}

QString formatValue(const Value& value, const QString& mask) {
    if (value.isNull() || mask.isEmpty() || value.type() == Value::Type::Text) {
        return value.text();
    }
    const bool numberMask = isNumberMask(mask);
    if (value.type() == Value::Type::Number) {
        return numberMask ? formatNumber(value.number(), mask) : value.text();
    }
    return numberMask ? value.text() : formatDateTime(value.dateTime(), mask);
}

} // namespace kob
