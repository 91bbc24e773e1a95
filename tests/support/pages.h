#pragma once

#include <QString>

namespace kob::test {

/// Whether SQLite reads the encrypted file with that password and pages of that size, as a program that knows no
/// other would open it.
bool readsWithPages(const QString& path, const QString& password, int pageSize);

} // namespace kob::test
