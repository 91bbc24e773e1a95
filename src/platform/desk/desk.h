#pragma once

#include <QString>

#include "platform/db/connection.h"
#include "platform/desk/settings.h"

namespace kob::desk {

/// One dealer's installation: a folder with "kob.ini" and the local log.
struct Desk {
    /// Reads the settings. One that is missing or malformed is an error, whose text shows no value.
    Desk(const QString& folder, const QString& programFolder);

    /// `KOB_DESK`, or else the program's own folder.
    static QString defaultFolder();

    QString file(const QString& name) const { return folder + '/' + name; }

    QString folder;
    QString programFolder; ///< Where the dealing library, the connection checker and the help lie.
    Settings settings;
    db::DataSource dataSource;
    QString localAddress;
    QString dealingLibrary; ///< A full path.
    QString localLogPassword;
    QString bootstrapPassword;
    qint64 scrambleOffset = 0;
};

} // namespace kob::desk
