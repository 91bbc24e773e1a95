/*
 * Converts between UTF-16 text and single code-page bytes; both directions share `kHighRow`, where
 * a character's position plus 0x80 is its byte.
 */
#include "platform/base/code_page.h"

#include <algorithm>
#include <string_view>

#include "platform/base/error.h"

namespace kob {
namespace {

// Bytes 0x80 to 0x9F, where the code page departs from Latin-1. Its undefined places keep Latin-1's controls.
constexpr std::u16string_view kHighRow = u"€\u0081‚ƒ„…†‡ˆ‰Š‹Œ\u008DŽ\u008F\u0090‘’“”•–—˜™š›œ\u009DžŸ";
// A missing or extra entry would shift the bytes of those after it.
static_assert(kHighRow.size() == 0x20);

} // namespace

std::optional<char> toCodePage(QChar character) {
    const char16_t code = character.unicode();
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) {
        return static_cast<char>(code);
    }
    // "€" is at 0 and gives 0x80. U+0080 itself is not in the row, so it has no byte.
    const std::size_t at = kHighRow.find(code);
    return at == kHighRow.npos ? std::nullopt : std::optional(static_cast<char>(0x80 + at));
}

QByteArray toCodePage(const QString& text) {
    QByteArray bytes;
    // Goes by UTF-16 unit, so a character stored as a surrogate pair is refused too.
    for (const QChar character : text) {
        const std::optional<char> byte = toCodePage(character);
        if (!byte) {
            throw Error(Error::kInvalidArgument, "El texto contiene caracteres no admitidos");
        }
        bytes += *byte;
    }
    return bytes;
}

QChar fromCodePage(char byte) {
    // Where `char` is signed, 0x80 would be negative and miss the range below.
    const auto code = static_cast<unsigned char>(byte);
    return code >= 0x80 && code < 0xA0 ? QChar(kHighRow[code - 0x80]) : QChar(code);
}

QString fromCodePage(QByteArrayView bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    std::ranges::transform(bytes, text.begin(), [](char byte) { return fromCodePage(byte); });
    return text;
}

} // namespace kob
