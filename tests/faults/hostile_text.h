#pragma once

#include <QClipboard>
#include <QGuiApplication>

#include "support/user.h"

namespace kob::test {

/// Stands in each hostile text, so that one can be recognised in a statement.
inline const QString kMark = "ZQ";

inline const QStringList kHostileTexts = {
    "'ZQ' or '1'='1",
    "ZQ\"?;drop table ttr_ordenes--",
    "%_\\ZQ$1 :a %1 /*\\",
    "µÿß€ZQ", // In the code page, but not all of their capitals are.
    QString("中\U0001F4B0") + QChar(0) + "\n\tZQ",
    QString("ZQ").repeated(160),
    QString("9").repeated(40),
};

inline void paste(User& user, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    user.press(Qt::Key_V, Qt::ControlModifier);
}

/// Gets as much of the text into the focused field as it takes: pasted whole, and then typed or pasted in pieces.
inline void force(User& user, const QString& text) {
    constexpr int kLongestTyped = 30;
    paste(user, text.repeated(200));
    if (text.size() <= kLongestTyped) {
        return user.type(text);
    }
    for (int size = 256; size > 0; size /= 2) {
        paste(user, text.left(size));
    }
}

} // namespace kob::test
