/*
 * Keeps the configuration file as its raw lines and searches them anew for every lookup. Writing
 * changes or adds only the lines concerned, so remarks, order and unknown entries survive. The
 * constructor rejects malformed lines, which lets the later methods rely on every entry having a
 * key before its `=`.
 */
#include "platform/desk/settings.h"

#include <QFile>
#include <QSaveFile>

#include "platform/base/error.h"

namespace kob::desk {
namespace {

bool isHeading(const QString& line) {
    return line.trimmed().startsWith('[') && line.trimmed().endsWith(']');
}

bool isRemark(const QString& line) {
    return line.trimmed().isEmpty() || line.trimmed().startsWith(';');
}

// Only `a` is trimmed, so the text from the file goes first.
bool same(const QString& a, const QString& b) {
    return a.trimmed().compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

Settings::Settings(QString path) : path_(std::move(path)) {
    QFile file(path_);
    if (!file.open(QFile::ReadOnly | QFile::Text)) {
        throw Error(Error::kFileNotFound, "No se puede leer el archivo de configuración " + path_);
    }
    lines_ = QString::fromUtf8(file.readAll()).split('\n');
    // The final line break leaves an empty last item. `write` adds the break again, so keeping the
    // item would lengthen the file each time.
    if (lines_.last().isEmpty()) {
        lines_.removeLast();
    }
    for (qsizetype at = 0; at < lines_.size(); ++at) {
        // Below 1 means no `=` at all, or one with no key in front of it.
        if (!isRemark(lines_[at]) && !isHeading(lines_[at]) && lines_[at].indexOf('=') < 1) {
            throw Error(Error::kFileAccess,
                        QString("La línea %1 del archivo de configuración %2 no es válida").arg(at + 1).arg(path_));
        }
    }
}

// The search runs to the end, so the last of several equal entries counts, even across repeated
// sections.
Settings::Position Settings::find(const QString& section, const QString& key) const {
    Position position;
    bool inSection = false;
    for (qsizetype at = 0; at < lines_.size(); ++at) {
        if (isHeading(lines_[at])) {
            inSection = same(lines_[at], '[' + section + ']');
            position.heading = inSection ? at : position.heading;
        } else if (inSection && !isRemark(lines_[at]) && same(lines_[at].section('=', 0, 0), key)) {
            position.entry = at;
        }
    }
    return position;
}

std::optional<QString> Settings::value(const QString& section, const QString& key) const {
    const qsizetype entry = find(section, key).entry;
    // Splits at the first `=` only and trims nothing: `a=b=c` gives `b=c`.
    return entry < 0 ? std::nullopt : std::optional(lines_[entry].section('=', 1));
}

QString Settings::required(const QString& section, const QString& key) const {
    const QString found = value(section, key).value_or("");
    if (found.isEmpty()) {
        throw Error(Error::kFileAccess,
                    QString("Falta el valor %1 de [%2] en el archivo de configuración %3").arg(key, section, path_));
    }
    return found;
}

bool Settings::write(const QString& section, const QString& key, const QString& value) {
    // Works on a copy, so that after a failure `lines_` still matches the file on disk.
    QStringList lines = lines_;
    const QString line = key + '=' + value;
    if (const Position position = find(section, key); position.entry >= 0) {
        lines[position.entry] = line;
    } else if (position.heading >= 0) {
        // Directly below the heading, the new entry is certain to belong to that section.
        lines.insert(position.heading + 1, line);
    } else {
        lines << '[' + section + ']' << line;
    }
    QSaveFile file(path_);
    // `QSaveFile` replaces the old file only on `commit`, so a failed write leaves it whole. The
    // permissions are narrowed to the owner before any text is written.
    if (!file.open(QFile::WriteOnly) || !file.setPermissions(QFile::ReadOwner | QFile::WriteOwner) ||
        file.write((lines.join('\n') + '\n').toUtf8()) < 0 || !file.commit()) {
        return false;
    }
    lines_ = lines;
    return true;
}

} // namespace kob::desk
