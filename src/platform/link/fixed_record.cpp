/*
 * Keeps a record's bytes, lengths and unpadded texts in step by sending each write through
 * `writeText`; a number is first shortened to fit, then written as text.
 */
#include "platform/link/fixed_record.h"

#include <numeric>

#include "platform/base/code_page.h"
#include "platform/base/format.h"

namespace kob::link {
namespace {

int widthOf(std::span<const FieldLayout> fields) {
    return std::accumulate(fields.begin(), fields.end(), 0,
                           [](int sum, const FieldLayout& field) { return sum + field.width; });
}

} // namespace

FixedRecord::FixedRecord(std::span<const FieldLayout> layout)
    : layout_(layout), image_(widthOf(layout), '\0'), lengths_(layout.size()), texts_(layout.size()) {}

void FixedRecord::writeText(int field, const QString& text) {
    const FieldLayout& layout = layout_[field];
    if (text.size() > layout.width) {
        throw Error(Error::kOverflow, QString("El valor %1 no cabe en el campo %2").arg(text, layout.name));
    }
    // A field starts where the widths before it end: after widths 4 and 2, field 2 starts at byte
    // 6.
    image_.replace(widthOf(layout_.first(field)), layout.width, toCodePage(text).leftJustified(layout.width, ' '));
    lengths_[field] = layout.width > 1 || layout.alwaysMeasured ? static_cast<std::int32_t>(text.size()) : 0;
    texts_[field] = text;
}

void FixedRecord::writeNumber(int field, double number, const QString& prefix) {
    const qsizetype room = layout_[field].width - prefix.size();
    QString text = recordNumber(number);
    const qsizetype point = text.indexOf('.');
    // Cut, not rounded: with room for 5, "12.3456" becomes "12.34" and is formatted anew. A whole
    // part that is itself too long stays as it is, and `writeText` throws.
    if (text.size() > room && point >= 0 && point <= room) {
        text = recordNumber(parseNumber(text.left(room)).valueOr(0));
    }
    writeText(field, prefix + text);
}

} // namespace kob::link
