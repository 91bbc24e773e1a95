#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

/// Windows-1252, the code page of records, datagrams and stored passwords.
namespace kob {

std::optional<char> toCodePage(QChar character);

/// A character outside the code page is an error.
QByteArray toCodePage(const QString& text);

/// Every byte reads as a character. The five that the code page leaves undefined, 0x81, 0x8D, 0x8F, 0x90 and 0x9D,
/// read as the control characters of the same number, as Windows reads them; so any bytes read back to themselves,
/// and no field takes one of those, since none is printable.
QChar fromCodePage(char byte);
QString fromCodePage(QByteArrayView bytes);

} // namespace kob
