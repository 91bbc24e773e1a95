#pragma once

#include <QLocalSocket>
#include <QProcess>

#include <map>
#include <ostream>

#include "platform/db/connection.h"
#include "platform/link/wire.h"

namespace kob::test {

using Fields = std::map<QString, QString>;

/// A record as the exchange received it.
struct SentRecord : wire::Request {
    /// The fields that are not zero bytes, by name and without their padding. Comparing this with what is expected
    /// pins every byte; a length that does not go with its field fails the test.
    Fields fields() const;
    /// One of them; "<zero>" for a field that was not written.
    QString operator[](const QString& name) const;
};

struct LogRow {
    QString type;
    qint64 code = 0;
    QString origin;
    QString text;
};

inline void PrintTo(const LogRow& row, std::ostream* out) {
    *out << (row.type + ' ' + QString::number(row.code) + ' ' + row.origin + ": " + row.text).toStdString();
}

/// A practice exchange of the test's own: its database, its loopback addresses and its clock.
class Exchange {
public:
    Exchange();
    ~Exchange();

    /// The server's is number 1; the others are for desks.
    QString address(int number = 1) const;

    /// An operator's command, such as {"session", "stop", "secondary"}. Throws when it is refused.
    QStringList command(const QStringList& words);
    void replyNext(int code) { command({"reply-next", QString::number(code)}); }
    /// Sends a datagram to the signed-in desks, on port 0, 1 or 2.
    void notify(const QString& datagram, int port = 1) { command({"notify", datagram, QString::number(port)}); }
    /// Ends the dealing server and leaves its database running.
    void kill();

    std::vector<SentRecord> records(wire::Kind kind);
    std::vector<SentRecord> orders() { return records(wire::Kind::Order); }
    /// Throws when there is none.
    SentRecord lastOrder();

    /// Statements, in the terminal's dialect, with full rights on the exchange's database.
    db::Recordset query(const db::Sql& sql) { return connect().query(sql); }
    Value value(const db::Sql& sql) { return query(sql).first()[1]; }
    int execute(const db::Sql& sql) { return connect().execute(sql); }
    const db::Account& account() const { return account_; }
    db::Connection connect() { return database_->connect(account_); }

    /// The central log, oldest first.
    std::vector<LogRow> logRows();
    LogRow lastLogRow();

private:
    QProcess process_;
    QLocalSocket control_;
    db::Account account_;
    std::optional<db::Database> database_;
};

} // namespace kob::test
