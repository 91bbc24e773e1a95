/*
 * Loads a desk's configuration once, at construction, and checks it on the way, so that a bad
 * entry stops the program's part that needs a desk with an error naming the key. Optional entries
 * fall back to defaults, while required ones throw from `Settings`.
 */
#include "platform/desk/desk.h"

#include <QCoreApplication>
#include <QDir>
#include <QHostAddress>

#include <limits>

namespace kob::desk {
namespace {

Error malformed(const QString& key) {
    return {Error::kFileAccess, "El valor " + key + " del archivo de configuración kob.ini no es válido"};
}

qint64 wholeNumber(const QString& text, const QString& key) {
    bool valid = false;
    const qint64 number = text.toLongLong(&valid);
    if (!valid) {
        throw malformed(key);
    }
    return number;
}

/// A limit of the database's in milliseconds, or `fallback` when the file has none.
int milliseconds(const Settings& settings, const QString& key, int fallback) {
    // Only an absent entry gives the fallback. One that is present but empty fails in
    // `wholeNumber`.
    const std::optional<QString> limit = settings.value("database", key);
    if (!limit) {
        return fallback;
    }
    const qint64 number = wholeNumber(*limit, key);
    // Checked while still 64 bits wide, since the cast below would otherwise change a larger
    // number silently.
    if (number < 0 || number > std::numeric_limits<int>::max()) {
        throw malformed(key);
    }
    return static_cast<int>(number);
}

} // namespace

// `settings` is built from `file`, which reads `folder`, so `folder` must stay declared before
// `settings` in the struct.
Desk::Desk(const QString& folder, const QString& programFolder)
    : folder(QDir(folder).absolutePath()), programFolder(programFolder), settings(file("kob.ini")) {
    dataSource.driver = settings.required("database", "driver");
    dataSource.host = settings.value("database", "host").value_or("");
    dataSource.port = static_cast<int>(wholeNumber(settings.value("database", "port").value_or("0"), "port"));
    dataSource.name = settings.value("database", "name").value_or("");
    dataSource.statementTimeoutMs = milliseconds(settings, "statement_timeout_ms", dataSource.statementTimeoutMs);
    dataSource.lockTimeoutMs = milliseconds(settings, "lock_timeout_ms", dataSource.lockTimeoutMs);
    bootstrapPassword = settings.required("database", "bootstrap_password");
    scrambleOffset = wholeNumber(settings.required("database", "scramble_offset"), "scramble_offset");

    localAddress = settings.required("desk", "local_address").trimmed();
    // A host name, an IPv6 address or unreadable text is refused here. The trimming above matters
    // because `Settings` hands out values with their blanks.
    if (QHostAddress(localAddress).protocol() != QHostAddress::IPv4Protocol) {
        throw malformed("local_address");
    }
    // A relative entry is resolved against the program's folder; an absolute one stays as it is.
    dealingLibrary = QDir(programFolder).absoluteFilePath(settings.required("desk", "dealing_library"));
    localLogPassword = settings.required("desk", "local_log_password");
}

QString Desk::defaultFolder() {
    const QString named = qEnvironmentVariable("KOB_DESK");
    // A variable that is set but empty counts as unset.
    return named.isEmpty() ? QCoreApplication::applicationDirPath() : named;
}

} // namespace kob::desk
