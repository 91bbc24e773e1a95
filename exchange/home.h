#pragma once

#include <QFile>
#include <QHostAddress>
#include <QStringList>

#include <memory>

namespace kob::exchange {

/// Drawn once for each home.
struct Secrets {
    QString superuserPassword;
    QString accountPassword;
    QString bootstrapPassword;
    QString scrambleOffset;
};

/// The folder in which one practice exchange keeps its cluster and its secrets.
class Home {
public:
    explicit Home(const QString& path);

    static QString defaultPath();

    QString file(const QString& name) const { return m_path + '/' + name; }

    /// Makes the folder if need be, and keeps other processes out until the result is dropped.
    [[nodiscard]] std::unique_ptr<QFile> lock() const;

    /// Call it under the lock: the first call draws them.
    Secrets secrets() const;

    /// Claims the kept market for the one server that may serve it, at that address, until the result is dropped or
    /// the process ends however it ends. Call it under the lock. Throws, naming the address, while a live server has
    /// it: the market holds one address for its desks, which a second server would take from the first.
    [[nodiscard]] std::unique_ptr<QFile> claimMarket(const QHostAddress& address) const;

    /// Lies outside the home, whose path may be too long for a socket.
    QString controlSocket(const QHostAddress& address) const;
    QStringList controlSockets() const;

private:
    QString socketPrefix() const;

    QString m_path;
};

/// Replaces a file by one that only its owner can read.
void writePrivateFile(const QString& path, const QString& text);

} // namespace kob::exchange
