/*
 * Opens the file read-only, sets the key and then the cipher's page size, and counts the schema's
 * rows; a wrong key or page size shows only there, in the first statement that must read a page.
 */
#include "support/pages.h"

#include <QFile>

#define SQLITE_HAS_CODEC 1
#include <sqlite3.h>

namespace kob::test {

bool readsWithPages(const QString& path, const QString& password, int pageSize) {
    sqlite3* file = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &file, SQLITE_OPEN_READONLY, nullptr);
    const QByteArray key = password.toUtf8();
    sqlite3_key(file, key.constData(), static_cast<int>(key.size()));
    const QByteArray statements =
        QString("PRAGMA kdf_iter=4000; PRAGMA cipher_page_size=%1; SELECT count(*) FROM sqlite_master")
            .arg(pageSize)
            .toUtf8();
    const bool read = sqlite3_exec(file, statements.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(file);
    return read;
}

} // namespace kob::test
