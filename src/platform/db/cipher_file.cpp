#include "platform/db/cipher_file.h"

#include <QFile>
#include <QHash>
#include <QMutex>

#include <string>

#include <openssl/evp.h>
#include <sys/stat.h>

#define SQLITE_HAS_CODEC 1
#include <sqlite3.h>

#include "platform/base/format.h"

namespace kob::db {
namespace {

// The file is opened for every row, often while the user waits for an error box: its password is stretched little, and
// only once in the program's life for each file (`derivedKey`).
constexpr int kKeyIterations = 4000;
constexpr const char* kKeyStretching = "kdf_iter=4000"; // kKeyIterations, for SQLite

// How the files derive their key from the password: PBKDF2 with HMAC-SHA1 over the salt that opens each file, into a
// key for AES-256.
constexpr int kSaltSize = 16;
constexpr int kKeySize = 32;
// Every page is encrypted and signed on its own, and goes to the write-ahead log and the disk on its own, so what a
// row costs goes mostly by the pages that it touches: a copy writes pages of 4 KiB.
constexpr const char* kPageSize = "cipher_page_size=4096";
// The page of the files written before, until the start's compaction copies them into pages of the other size.
constexpr const char* kOlderPageSize = "cipher_page_size=1024";

int bind(sqlite3_stmt* statement, int index, const Value& value) {
    if (value.isNull()) {
        return sqlite3_bind_null(statement, index);
    }
    const bool isDate = value.type() == Value::Type::Date;
    const QString text = isDate ? formatDateTime(value.dateTime(), "yyyy-mm-dd hh:mm:ss") : value.text();
    return sqlite3_bind_text(statement, index, text.toUtf8().constData(), -1, SQLITE_TRANSIENT);
}

/// Reads a column's values row after row. A text like the one above it in the column is that one again, shared: the
/// rows of a log have the same user, desk and window over and over.
class ColumnReader {
public:
    Value read(sqlite3_stmt* statement, int column) {
        const int type = sqlite3_column_type(statement, column);
        if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) {
            return sqlite3_column_double(statement, column);
        }
        if (type == SQLITE_NULL) {
            return {};
        }
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        const std::string_view bytes(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
        if (bytes != last_) {
            last_.assign(bytes);
            value_ = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
        }
        return value_;
    }

private:
    std::string last_;
    Value value_;
};

/// The key that SQLite would derive from the password for a file of that salt, as the text of a key already derived,
/// "x'…'", followed by the salt for a new file that is to take the same one. Each is derived once in the program's
/// life: stretching a password takes longer than all the rest of opening the file, which is opened for every row.
QByteArray derivedKey(const QString& password, const QByteArray& salt) {
    static QMutex guard;
    static QHash<QByteArray, QByteArray> derived;
    const QByteArray secret = password.toUtf8();
    // The salt has one length, so that the two together name one password for one salt.
    const QByteArray known = salt + secret;
    const QMutexLocker locked(&guard);
    if (const auto found = derived.constFind(known); found != derived.cend()) {
        return *found;
    }
    QByteArray key(kKeySize, Qt::Uninitialized);
    if (PKCS5_PBKDF2_HMAC_SHA1(secret.constData(), static_cast<int>(secret.size()),
                               reinterpret_cast<const unsigned char*>(salt.constData()), kSaltSize, kKeyIterations,
                               kKeySize, reinterpret_cast<unsigned char*>(key.data())) != 1) {
        throw Error(Error::kFileAccess, "No se puede usar la base de datos local: no se pudo derivar su clave");
    }
    const QByteArray text = "x'" + key.toHex() + salt.toHex() + "'";
    derived.insert(known, text);
    return text;
}

/// The first bytes of the file, which are its salt, or nothing when it is too short to have one.
QByteArray saltOf(const QString& path) {
    QFile file(path);
    QByteArray salt = file.open(QFile::ReadOnly) ? file.read(kSaltSize) : QByteArray();
    return salt.size() == kSaltSize ? salt : QByteArray();
}

/// The text of a derived key alone, without the salt that the file already has.
QByteArray withoutSalt(const QByteArray& key) {
    return key.left(2 + 2 * kKeySize) + "'";
}

/// The device and number of the file that the path names, or nothing when it names none.
std::optional<std::pair<quint64, quint64>> identityOf(const QString& path) {
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0) {
        return std::nullopt;
    }
    return std::pair<quint64, quint64>(status.st_dev, status.st_ino);
}

/// What the user is told about the file, by the kind of failure.
QString whatIsWrong(int result) {
    switch (result & 0xff) {
        case SQLITE_READONLY:
            return "el archivo es de solo lectura";
        case SQLITE_FULL:
            return "el disco está lleno";
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            // A wrong key makes every page look like noise, just as damage does.
            return "el archivo está dañado o su clave no es la de este puesto";
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
            return "no se puede abrir el archivo";
        case SQLITE_IOERR:
            return "no se puede leer o escribir el archivo";
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return "el archivo está en uso";
        default:
            return "la operación no se pudo completar";
    }
}

} // namespace

CipherFile::CipherFile(const QString& path, const QString& password) : path_(path), password_(password) {
    // A file of the older pages reads as noise with the newer, as one with another password does, and is opened again
    // with them. The first try writes nothing: SQLite leaves the write-ahead log of pages of another size as it is.
    if (const int read = open(kPageSize); read == SQLITE_NOTADB) {
        check(open(kOlderPageSize));
    } else {
        check(read);
    }
}

int CipherFile::open(const char* pageSize) {
    sqlite3* handle = nullptr;
    // A connection is used by one thread at a time, so SQLite need not lock it around every call.
    const int opened = sqlite3_open_v2(QFile::encodeName(path_).constData(), &handle,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    handle_.reset(handle, sqlite3_close);
    check(opened);
    identity_ = identityOf(path_).value_or(std::pair<quint64, quint64>());
    // The salt is read while nothing writes the file but this program, whose writers lock it for each write: a file
    // too short for one is new, and derives its key from the password as it is created.
    if (const QByteArray salt = saltOf(path_); !salt.isEmpty()) {
        key_ = derivedKey(password_, salt);
    }
    const QByteArray key = key_.isEmpty() ? password_.toUtf8() : withoutSalt(key_);
    check(sqlite3_key(handle, key.constData(), static_cast<int>(key.size())));
    sqlite3_busy_timeout(handle, 1000);
    run(QString("PRAGMA ") + kKeyStretching);
    run(QString("PRAGMA ") + pageSize);
    // A wrong password, or page, shows only on the first read.
    return sqlite3_exec(handle, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
}

Recordset CipherFile::run(const Sql& statement) {
    sqlite3_stmt* prepared = nullptr;
    check(sqlite3_prepare_v2(handle_.get(), statement.text.toUtf8().constData(), -1, &prepared, nullptr));
    const std::shared_ptr<sqlite3_stmt> owner(prepared, sqlite3_finalize);
    int index = 0;
    for (const Value& value : statement.values) {
        check(bind(prepared, ++index, value));
    }
    QStringList keys;
    for (int column = 0; column < sqlite3_column_count(prepared); ++column) {
        keys += sqlite3_column_name(prepared, column);
    }
    std::vector<std::vector<Value>> rows;
    std::vector<ColumnReader> columns(static_cast<std::size_t>(keys.size()));
    int result = SQLITE_OK;
    while ((result = sqlite3_step(prepared)) == SQLITE_ROW) {
        std::vector<Value>& row = rows.emplace_back();
        row.reserve(columns.size());
        for (std::size_t column = 0; column < columns.size(); ++column) {
            row.push_back(columns[column].read(prepared, static_cast<int>(column)));
        }
    }
    check(result);
    return {keys, std::move(rows)};
}

void CipherFile::transaction(const std::function<void()>& work) {
    within("BEGIN IMMEDIATE", work);
}

void CipherFile::within(const char* begin, const std::function<void()>& work) {
    run(begin);
    try {
        work();
        run("COMMIT");
    } catch (const Error&) {
        // A full disk or a failed write may have rolled it back already.
        if (!sqlite3_get_autocommit(handle_.get())) {
            sqlite3_exec(handle_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        }
        throw;
    }
}

bool CipherFile::inTransaction() const {
    return !sqlite3_get_autocommit(handle_.get());
}

void CipherFile::compactInto(const QString& path, const std::function<void()>& alsoInTheCopy) {
    if (QFile copy(path); !copy.open(QFile::WriteOnly | QFile::NewOnly, QFile::ReadOwner | QFile::WriteOwner)) {
        throw Error(Error::kFileAccess, "No se puede crear el archivo " + path);
    }
    bool attached = false;
    try {
        // What a write-ahead log still holds goes into the file first, and the log is emptied, so that none of it is
        // left beside the copy that replaces the file.
        checkpoint();
        // The copy takes the file's salt, and with it the key already derived, which the password gives it again.
        run({"ATTACH DATABASE ? AS compact KEY ?", path, key_.isEmpty() ? password_ : QString::fromLatin1(key_)});
        attached = true;
        run(QString("PRAGMA compact.") + kKeyStretching);
        run(QString("PRAGMA compact.") + kPageSize);
        // The copy is written in one transaction, and reaches the disk once, at its commit, before it can replace the
        // file. It needs no journal: a copy cut short is removed at once, or by the next compaction.
        run("PRAGMA compact.journal_mode=OFF");
        run("PRAGMA compact.synchronous=FULL");
        // The file itself is only read, from the one state that the transaction's first read fixes: the copy writes
        // nothing but itself, and takes no lock that the file's writers wait for. In a write-ahead log they go on
        // while it reads, exports, commits and syncs; whoever wants the copy asks whether they wrote meanwhile.
        within("BEGIN", [&] {
            run("SELECT count(*) FROM main.sqlite_master");
            run("SELECT sqlcipher_export('compact')");
            if (alsoInTheCopy) {
                alsoInTheCopy();
            }
        });
        run("DETACH DATABASE compact");
    } catch (const Error&) {
        // Nothing of a copy that failed stays on the disk, which a full one needs most.
        if (attached) {
            sqlite3_exec(handle_.get(), "DETACH DATABASE compact", nullptr, nullptr, nullptr);
        }
        QFile::remove(path);
        throw;
    }
}

void CipherFile::checkpoint() {
    // A checkpoint that cannot finish is no failure to SQLite: it says so only in the first column.
    if (run("PRAGMA wal_checkpoint(TRUNCATE)").first()[1].integer() != 0) {
        check(SQLITE_BUSY);
    }
}

bool CipherFile::isStillAtItsPath() const {
    return identityOf(path_) == identity_;
}

void CipherFile::check(int result) const {
    if (result != SQLITE_OK && result != SQLITE_DONE) {
        // The user is told what is wrong with the file, and whoever mends it gets SQLite's own words. The
        // connection's last message may be about another call, such as a checkpoint that SQLite did not fail.
        sqlite3* handle = handle_.get();
        qWarning("%s: %s", qPrintable(path_),
                 sqlite3_errcode(handle) == result ? sqlite3_errmsg(handle) : sqlite3_errstr(result));
        throw Error(Error::kFileAccess, "No se puede usar la base de datos local: " + whatIsWrong(result));
    }
}

CopyAside::CopyAside(const QString& file, const QString& password, const QString& copy,
                     std::function<void(CipherFile&)> alsoInTheCopy)
    : copy_(copy) {
    thread_ = std::thread([this, file, password, alsoInTheCopy = std::move(alsoInTheCopy)] {
        bool moved = false;
        try {
            CipherFile& source = source_.emplace(file, password);
            source.checkpoint();
            moved = true;
            logMoved_.set_value(true);
            std::optional<qint64> version;
            source.compactInto(copy_, [&] {
                // Read in the copy's transaction, which reads the file as it stood when the transaction began.
                version = source.run("PRAGMA main.data_version").first()[1].integer();
                alsoInTheCopy(source);
            });
            version_ = version;
        } catch (...) {
            // The copy is not there; the caller makes one of its own, which says what fails.
            if (!moved) {
                logMoved_.set_value(false);
            }
        }
    });
}

bool CopyAside::movedTheLog() {
    return logMovedFuture_.get();
}

CopyAside::~CopyAside() {
    if (thread_.joinable()) {
        finish(false);
    }
}

bool CopyAside::finish(bool wanted) {
    if (thread_.joinable()) {
        thread_.join();
    }
    bool taken = false;
    if (wanted && version_ && source_) {
        try {
            // Another connection's commit since the copy read the file changes the count that this one reads.
            taken = source_->run("PRAGMA main.data_version").first()[1].integer() == *version_;
        } catch (const Error&) {
        }
    }
    source_.reset();
    if (!taken) {
        QFile::remove(copy_);
    }
    return taken;
}

} // namespace kob::db
