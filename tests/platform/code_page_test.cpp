/*
 * Checks fromCodePage and toCodePage against Qt's windows-1252 converter for each of the 256 byte
 * values, singly and as one array, then pins the five undefined bytes and some of the printable
 * characters by hand.
 */
#include "platform/base/code_page.h"

#include <QStringDecoder>

#include "support/printing.h"

namespace kob::test {
namespace {

// Each byte's position equals its value, so read[code] below is the character for byte code.
QByteArray everyByte() {
    QByteArray bytes;
    for (int code = 0; code < 256; ++code) {
        bytes += static_cast<char>(code);
    }
    return bytes;
}

TEST(CodePage, EveryByteReadsAsTheSystemsCodePageReadsItAndWritesBackToItself) {
    // Qt's own converter, which is the system's library of code pages, and none of ours.
    QStringDecoder system("windows-1252");
    ASSERT_TRUE(system.isValid());
    const QByteArray bytes = everyByte();
    const QString read = fromCodePage(bytes);
    ASSERT_EQ(read.size(), 256);
    for (int code = 0; code < 256; ++code) {
        const char byte = bytes[code];
        const QString expected = system.decode(QByteArrayView(&byte, 1));
        EXPECT_EQ(QString(fromCodePage(byte)), expected) << "byte " << code;
        EXPECT_EQ(read[code], fromCodePage(byte)) << "byte " << code;
        EXPECT_EQ(toCodePage(read[code]), byte) << "byte " << code;
    }
    EXPECT_EQ(toCodePage(read), bytes);
}

TEST(CodePage, TheBytesThatItLeavesUndefinedReadAsControlsThatNoFieldTakes) {
    // The cast through unsigned char matters where char is signed: '\x81' would otherwise compare
    // as -127 and not as 129.
    for (const char byte : {'\x81', '\x8D', '\x8F', '\x90', '\x9D'}) {
        const QChar character = fromCodePage(byte);
        EXPECT_EQ(character.unicode(), static_cast<unsigned char>(byte));
        EXPECT_FALSE(character.isPrint()) << int(character.unicode());
    }
    EXPECT_EQ(fromCodePage(QByteArrayView("12\x80\x8B\x9B\x9C\x99")), u"12€‹›œ™");
}

} // namespace
} // namespace kob::test
