#pragma once

#include <QString>

namespace kob::desk {

/// Hands a file to the program that the desktop has for its kind. False when there is none.
bool openWithDesktop(const QString& path);

} // namespace kob::desk
