#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

/// Windows-1252, the code page of records and stored passwords.
namespace kob {

std::optional<char> toCodePage(QChar character);

/// A character outside the code page is an error.
QByteArray toCodePage(const QString& text);

} // namespace kob
