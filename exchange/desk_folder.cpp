/*
 * Fills the folder of one desk with a settings file, written anew on each call, and an encrypted
 * local log, created only if there is none. The settings combine the desk's address with the
 * market's login and the secrets of the home. The log is keyed with the same password that the
 * settings carry, so the two must change together.
 */
#include "desk_folder.h"

#include <QDir>

#include <sqlite3.h>

namespace kob::exchange {
namespace {

/// The one that the desks' logs have always had. The terminal reads it from its settings.
constexpr std::string_view kLocalLogPassword = "tazkul5316";

// makeDeskFolder fills %1 to %7 in this order with a single arg call, so a percent sign inside a
// value is not taken for another place.
constexpr char kSettings[] = R"([desk]
local_address=%1
dealing_library=libkoblink.so
local_log_password=%2
[database]
driver=QPSQL
host=%3
port=%4
name=%5
bootstrap_password=%6
scramble_offset=%7
statement_timeout_ms=30000
lock_timeout_ms=10000
[HKEY_CURRENT_USER\Control Panel\International]
sDecimal=.
sThousand=,
sShortDate=dd/MM/yyyy
[HKEY_LOCAL_MACHINE\SOFTWARE\ORACLE]
NLS_DATE_FORMAT=dd/MM/yyyy
)";

// SQLCipher accepts kdf_iter only after the key and before the first use of the database, so it
// leads the script. The count is not stored in the file: whoever opens the log has to set the same
// one.
constexpr char kLocalLogSchema[] = R"(
    PRAGMA kdf_iter=4000;
    PRAGMA synchronous=OFF;
    CREATE TABLE ttr_log_cliente (
        id INTEGER PRIMARY KEY, ttr_tiplog TEXT, ttr_feclog TEXT /* yyyy-MM-dd HH:mm:ss */, ttr_orilog TEXT,
        ttr_idsuce INTEGER, ttr_modulo TEXT, ttr_acceso TEXT, ttr_suceso TEXT, ttr_codusu TEXT, ttr_numipe TEXT,
        ttr_logenv INTEGER, ttr_codcas TEXT, ttr_tipmer TEXT, ttr_numses TEXT))";

void createLocalLog(const QString& path) {
    sqlite3* log = nullptr;
    const bool created = sqlite3_open(QFile::encodeName(path), &log) == SQLITE_OK &&
                         sqlite3_key(log, kLocalLogPassword.data(), kLocalLogPassword.size()) == SQLITE_OK &&
                         sqlite3_exec(log, kLocalLogSchema, nullptr, nullptr, nullptr) == SQLITE_OK;
    // Read before the close, which frees the handle that the message belongs to. SQLite wants the
    // handle closed even after a failed open.
    const QString reason = sqlite3_errmsg(log);
    sqlite3_close(log);
    if (!created) {
        // A half-made file would pass for a log at the next call, since makeDeskFolder only looks
        // whether one exists.
        QFile::remove(path);
        throw Failure("cannot create " + path + ": " + reason);
    }
}

} // namespace

void makeDeskFolder(const QString& folder, const QHostAddress& localAddress, const Login& market,
                    const Secrets& secrets) {
    const QDir desk(folder);
    desk.mkpath(".");
    writePrivateFile(desk.filePath("kob.ini"),
                     QString(kSettings).arg(localAddress.toString(), kLocalLogPassword.data(), market.host,
                                            QString::number(market.port), market.database, secrets.bootstrapPassword,
                                            secrets.scrambleOffset));
    if (!desk.exists("log.kob")) {
        createLocalLog(desk.filePath("log.kob"));
    }
}

} // namespace kob::exchange
