#pragma once

#include <QStringList>

#include <optional>

namespace kob::desk {

/// A file of "[section]" and "key=value" lines. Names ignore case; values are taken as they stand.
class Settings {
public:
    /// A missing or malformed file is an error, whose text quotes nothing of the file.
    explicit Settings(QString path);

    std::optional<QString> value(const QString& section, const QString& key) const;
    /// As `value`, but a missing or empty one is an error.
    QString required(const QString& section, const QString& key) const;
    /// Rewrites the file in one step, keeping its other lines. False, and no change, when that fails.
    bool write(const QString& section, const QString& key, const QString& value);

private:
    struct Position {
        qsizetype heading = -1;
        qsizetype entry = -1;
    };
    Position find(const QString& section, const QString& key) const;

    QString path_;
    QStringList lines_;
};

} // namespace kob::desk
