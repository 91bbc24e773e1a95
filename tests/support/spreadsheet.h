#pragma once

#include <QStringList>
#include <QTemporaryDir>

namespace kob::test {

/// While it lives, it is the desktop's opener, and exports go to a temporary folder of its own.
class SpreadsheetProgram {
public:
    SpreadsheetProgram();
    ~SpreadsheetProgram();

    /// The last file that it was asked to open; empty when there was none.
    QString opened() const;
    /// From now on it fails, like a desktop without a program for the file.
    void uninstall() const { install("exit 3"); }

private:
    void install(const QByteArray& script) const;

    QTemporaryDir folder_;
    QByteArray path_ = qgetenv("PATH");
    QByteArray temporaryFolder_ = qgetenv("TMPDIR");
};

struct Sheet {
    QString name;
    /// The cells of each row between "|", up to its last one. A text begins with "'"; a date is its serial number.
    QStringList rows;
};

/// The first sheet of an .xlsx file.
Sheet readSheet(const QString& path);

} // namespace kob::test
