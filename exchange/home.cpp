/*
 * Keeps the folder of one exchange: locks it against other processes, draws its secrets once and
 * rereads them later, and names the control sockets that belong to it. A caller holds lock() while
 * it calls secrets() and claimMarket(); the claim is a second lock on a file of its own, and it
 * lasts after the first is dropped. Sockets lie in a folder of the user under /tmp, where a prefix
 * hashed from the home's path tells the homes apart.
 */
#include "home.h"

#include <QCryptographicHash>
#include <QDir>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QStandardPaths>

#include <cerrno>

#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "failure.h"

namespace kob::exchange {
namespace {

QString randomPassword(int length) {
    // Leaves out characters that are easily confused, such as l, I, O, 0 and 1, and has none that
    // would need quoting.
    constexpr std::string_view kAlphabet = "abcdefghijkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    QString password;
    while (password.size() < length) {
        password += kAlphabet[QRandomGenerator::system()->bounded(static_cast<int>(kAlphabet.size()))];
    }
    return password;
}

/// Small enough for the twenty numbers of a password to add up within 32 bits.
QString randomOffset() {
    // The upper end is excluded, so twenty of the largest make 20 x 69,999,999 = 1,399,999,980,
    // below the signed limit of 2,147,483,647.
    return QString::number(QRandomGenerator::system()->bounded(40'000'000, 70'000'000));
}

QDir socketFolder() {
    const QByteArray path = "/tmp/kob-exchange-sockets-" + QByteArray::number(geteuid());
    // The result is ignored because the folder may exist already; the checks below decide.
    mkdir(path, 0700);
    struct stat status {};
    // Any user can create names in /tmp, so the folder must be a real directory of this user,
    // closed to others. lstat does not follow a symbolic link, which therefore fails as no
    // directory. Mode 0700 & 077 is 0 and passes; 0755 & 077 is 055 and is refused.
    if (lstat(path, &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != geteuid() ||
        (status.st_mode & 077) != 0) {
        throw Failure(path + " is not a private folder of this user");
    }
    return QDir(path);
}

} // namespace

// Made absolute and tidy, so that different spellings of a path give the same socket prefix.
// Symbolic links are not resolved.
Home::Home(const QString& path) : m_path(QDir::cleanPath(QDir(path).absolutePath())) {}

QString Home::defaultPath() {
    // Root's cluster runs as the postgres user, who cannot enter root's own folders.
    const QString data =
        geteuid() == 0 ? "/var/lib" : QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return qEnvironmentVariable("KOB_EXCHANGE_HOME", data + "/kob-exchange");
}

std::unique_ptr<QFile> Home::lock() const {
    QDir().mkpath(m_path);
    auto lock = std::make_unique<QFile>(file("lock"));
    // Waits until another holder is done. The lock belongs to the open file, so destroying the
    // returned QFile releases it.
    if (!lock->open(QIODevice::WriteOnly) || flock(lock->handle(), LOCK_EX) != 0) {
        throw Failure("cannot use " + m_path + ": " + lock->errorString());
    }
    return lock;
}

Secrets Home::secrets() const {
    QFile stored(file("secrets"));
    // Only a missing file leads to a new draw; one with the wrong number of lines is reported and
    // left as it is.
    if (!stored.exists()) {
        writePrivateFile(
            stored.fileName(),
            QStringList{randomPassword(24), randomPassword(20), randomPassword(1), randomOffset()}.join('\n'));
    }
    // The four lines follow the order of the fields in Secrets. A file that cannot be opened gives
    // an empty list and fails the same count.
    const QStringList lines = stored.open(QIODevice::ReadOnly) ? QString(stored.readAll()).split('\n') : QStringList();
    if (lines.size() != 4) {
        throw Failure("cannot read " + stored.fileName());
    }
    return {lines[0], lines[1], lines[2], lines[3]};
}

std::unique_ptr<QFile> Home::claimMarket(const QHostAddress& address) const {
    // A lock rather than the control socket: it is taken under the home's lock, before the market is touched, and the
    // system drops it with a killed server.
    auto claim = std::make_unique<QFile>(file("served"));
    // Opened without truncation, because the file may hold the address of a live server, which the
    // message below quotes.
    if (!claim->open(QIODevice::ReadWrite)) {
        throw Failure("cannot use " + claim->fileName() + ": " + claim->errorString());
    }
    if (flock(claim->handle(), LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK) {
            throw Failure("cannot lock " + claim->fileName() + ": " + qt_error_string(errno));
        }
        throw Failure(QString("the exchange of %1 is served already at %2; its commands take --address %2, and "
                              "another exchange needs a home of its own")
                          .arg(m_path, QString(claim->readAll()).trimmed()));
    }
    // Only the winner of the lock replaces the old address. The flush matters: text left in the
    // buffer could not be read by a second server that is turned away.
    if (!claim->resize(0) || claim->write(address.toString().toUtf8()) < 0 || !claim->flush()) {
        throw Failure("cannot write " + claim->fileName() + ": " + claim->errorString());
    }
    return claim;
}

QString Home::socketPrefix() const {
    // Twelve hexadecimal digits keep the name short however long the home's path is, as a Unix
    // socket's path is limited to about a hundred bytes.
    return QCryptographicHash::hash(m_path.toUtf8(), QCryptographicHash::Sha256).toHex().left(12) + '-';
}

QString Home::controlSocket(const QHostAddress& address) const {
    return socketFolder().filePath(socketPrefix() + address.toString());
}

QStringList Home::controlSockets() const {
    QStringList paths;
    // Qt lists sockets only under the System filter. The list may include files whose server has
    // ended; isServed tells.
    for (const QFileInfo& socket : socketFolder().entryInfoList({socketPrefix() + '*'}, QDir::System)) {
        paths << socket.filePath();
    }
    return paths;
}

void writePrivateFile(const QString& path, const QString& text) {
    // The text goes to a temporary file that commit renames into place, so a failure leaves the
    // old file whole. Permissions are narrowed before any text is written.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(QFile::ReadOwner | QFile::WriteOwner) ||
        file.write(text.toUtf8()) < 0 || !file.commit()) {
        throw Failure("cannot write " + path + ": " + file.errorString());
    }
}

} // namespace kob::exchange
