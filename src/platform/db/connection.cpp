#include "platform/db/connection.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>

#include "platform/db/postgres_adapter.h"

namespace kob::db {
namespace {

constexpr std::size_t kMostIdleLinks = 4;
/// Rows in one statement of the exchange's dialect, whose union of a SELECT for each row takes longer to parse the
/// longer it is.
constexpr std::ptrdiff_t kRowsInAUnion = 50;

/// Only the first line: the following ones echo the statement with its values. The limits that the desk sets on a
/// statement's wait are told in the desk's own words, should the server give its own in English. When the driver gives
/// no text, as for every statement on a connection that the server has dropped, it names what failed and the number.
QString describe(const QSqlError& error, const QString& operation, int number) {
    const QString text = error.databaseText().isEmpty() ? error.driverText() : error.databaseText();
    const QString code = error.nativeErrorCode();
    if (code == "57014" && text.contains("statement timeout")) {
        return "La base de datos no terminó la instrucción dentro del tiempo máximo de espera";
    }
    if (code == "55P03" && text.contains("lock timeout")) {
        return "La instrucción esperó más del tiempo máximo por datos que otra sesión tiene bloqueados";
    }
    const QString first = text.section('\n', 0, 0).remove("ERROR:").trimmed();
    return first.isEmpty() ? QString("La base de datos no dijo por qué falló %1 (error %2)").arg(operation).arg(number)
                           : first;
}

/// What a statement does, by its first word, which carries none of its values.
QString operationOf(const QString& statement) {
    return "la instrucción " + statement.simplified().section(' ', 0, 0).section('(', 0, 0).toLower();
}

bool isOracleNetworkError(const QString& code) {
    const int number = code.toInt();
    return number == 1033 || number == 1034 || number == 3113 || number == 3114 || number == 3135 ||
           (number >= 12150 && number < 12700);
}

/// A PostgreSQL server that answers "FATAL" was reached, and refuses the account unless it is closed to everyone.
bool isPostgresRefusal(const QString& text) {
    const bool closed = text.contains("accepting connections") || text.contains("the database system is");
    return text.contains("fe_sendauth") || (text.contains("FATAL") && !closed);
}

Value::Type typeOf(const QMetaType& type) {
    switch (type.id()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Double:
            return Value::Type::Number;
        case QMetaType::QDate:
        case QMetaType::QDateTime:
            return Value::Type::Date;
        default:
            return Value::Type::Text;
    }
}

Value readValue(const QSqlQuery& query, int column) {
    const QVariant value = query.value(column);
    switch (typeOf(value.metaType())) {
        case Value::Type::Number:
            return value.isNull() ? Number() : Number(value.toDouble());
        case Value::Type::Date:
            return value.toDateTime();
        default:
            return value.toString();
    }
}

QVariant asText(const Value& value) {
    return value.isNull() ? QVariant(QMetaType::fromType<QString>()) : postgresText(value);
}

QVariant asTyped(const Value& value) {
    switch (value.type()) {
        case Value::Type::Number:
            return value.isNull() ? QVariant(QMetaType::fromType<double>()) : value.number().value();
        case Value::Type::Date:
            return value.isNull() ? QVariant(QMetaType::fromType<QDateTime>()) : value.dateTime();
        default:
            return asText(value);
    }
}

} // namespace

/// One of Qt's named connections. Recordsets share it, because their rows go when it is removed.
class Link {
public:
    Link(const DataSource& source, const Account& account)
        : account_(account),
          name_(QString::number(reinterpret_cast<quintptr>(this))),
          postgres_(source.driver == "QPSQL"),
          handle_(QSqlDatabase::addDatabase(source.driver, name_)) {
        handle_.setHostName(source.host);
        handle_.setPort(source.port > 0 ? source.port : -1);
        handle_.setDatabaseName(source.name);
        handle_.setConnectOptions(
            postgres_ ? QString("connect_timeout=10;tcp_user_timeout=30000;options='-c lock_timeout=%1 -c "
                                "statement_timeout=%2'")
                            .arg(source.lockTimeoutMs)
                            .arg(source.statementTimeoutMs)
                      : QString());
        handle_.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    }

    ~Link() {
        failed_.reset();
        handle_ = {};
        QSqlDatabase::removeDatabase(name_);
    }

    const Account& account() const { return account_; }
    bool isPostgres() const { return postgres_; }
    QSqlDatabase& handle() { return handle_; }

    void open() {
        if (!handle_.isValid()) {
            throw Error(Error::kLoginRefused, "El controlador de la base de datos no está instalado");
        }
        if (!handle_.open(account_.user, account_.password)) {
            const QSqlError error = handle_.lastError();
            if (postgres_ ? isPostgresRefusal(error.databaseText()) : !isOracleNetworkError(error.nativeErrorCode())) {
                throw Error(Error::kLoginRefused, "La base de datos rechazó la conexión: " +
                                                      describe(error, "la conexión", Error::kLoginRefused));
            }
            throw Error(Error::kLostConnection, describe(error, "la conexión", Error::kLostConnection));
        }
    }

    bool answers() { return handle_.isOpen() && QSqlQuery(handle_).exec("select 1 from dual"); }

    QSqlQuery run(const Sql& statement) {
        failed_.reset();
        QSqlQuery query(handle_);
        if (statement.values.empty() ? !query.exec(statement.text) : !runPrepared(query, statement)) {
            const Error error = failure(query.lastError(), operationOf(statement.text));
            failed_.emplace(std::move(query));
            throw error;
        }
        return query;
    }
    /// A failed transaction refuses even to free its prepared statements, so the last failed one is freed only
    /// after the rollback (or before the next statement), and does not stay on the server for as long as the link.
    void forgetFailure() { failed_.reset(); }

    /// `operation` names what failed, for a driver that gives no text.
    Error failure(const QSqlError& error, const QString& operation) const {
        const QString code = error.nativeErrorCode();
        const bool dropped = postgres_ ? code.startsWith("57P") : isOracleNetworkError(code);
        const int number = dropped || code.startsWith("08") || !handle_.isOpen() ? Error::kLostConnection
                           : code == (postgres_ ? "23505" : "1")                 ? Error::kDuplicateKey
                                                                                 : Error::kStatementFailed;
        return {number, describe(error, operation, number)};
    }

private:
    bool runPrepared(QSqlQuery& query, const Sql& statement) const {
        if (!query.prepare(statement.text)) {
            return false;
        }
        for (const Value& value : statement.values) {
            query.addBindValue(postgres_ ? asText(value) : asTyped(value));
        }
        return query.exec();
    }

    Account account_;
    QString name_;
    bool postgres_;
    QSqlDatabase handle_;
    std::optional<QSqlQuery> failed_;
};

namespace {

/// PostgreSQL's driver already holds the whole result, so a value is converted only when somebody reads it.
class HeldRows : public RowSource {
public:
    HeldRows(std::shared_ptr<Link> link, QSqlQuery query)
        : link_(std::move(link)), query_(std::move(query)), rowCount_(std::max(0, query_.size())) {}

    int rowCount() const override { return rowCount_; }
    Value value(int row, int column) const override {
        if (query_.at() != row) {
            query_.seek(row);
        }
        return readValue(query_, column);
    }

private:
    std::shared_ptr<Link> link_;
    mutable QSqlQuery query_;
    int rowCount_;
};

QSqlQuery run(Link& link, const Database& database, const Sql& statement) {
    const Sql sent = link.isPostgres() ? adaptToPostgres(statement) : statement;
    if (database.onStatement) {
        database.onStatement(sent);
    }
    return link.run(sent);
}

} // namespace

Connection::~Connection() {
    if (link_ && database_.idle_.size() < kMostIdleLinks) {
        database_.idle_.push_back(std::move(link_));
    }
}

Recordset Connection::query(const Sql& statement) {
    QSqlQuery query = run(*link_, database_, statement);
    const QSqlRecord record = query.record();
    QStringList keys;
    for (int column = 0; column < record.count(); ++column) {
        keys += record.fieldName(column);
    }
    if (link_->isPostgres()) {
        return {keys, std::make_shared<HeldRows>(link_, std::move(query))};
    }
    std::vector<std::vector<Value>> rows;
    while (query.next()) {
        std::vector<Value>& row = rows.emplace_back();
        for (int column = 0; column < keys.size(); ++column) {
            row.push_back(readValue(query, column));
        }
    }
    if (query.lastError().isValid()) {
        throw link_->failure(query.lastError(), operationOf(statement.text));
    }
    return {keys, std::move(rows)};
}

int Connection::execute(const Sql& statement) {
    return run(*link_, database_, statement).numRowsAffected();
}

int Connection::insertRows(const QString& into, const std::vector<Sql>& rows) {
    const std::ptrdiff_t most = link_->isPostgres() ? std::ssize(rows) : kRowsInAUnion;
    int inserted = 0;
    for (auto run = rows.begin(); run != rows.end();) {
        const auto alike = std::find_if(run, rows.end(), [&](const Sql& row) { return !sameForm(row, *run); });
        const auto end = run + std::min(most, alike - run);
        const std::span<const Sql> part(run, end);
        inserted += execute(link_->isPostgres() ? insertOfRowsFromArrays(into, part) : insertOfRows(into, part));
        run = end;
    }
    return inserted;
}

void Connection::transaction(const std::function<void()>& work) {
    QSqlDatabase& handle = link_->handle();
    if (!handle.transaction()) {
        throw link_->failure(handle.lastError(), "el comienzo de una transacción");
    }
    try {
        work();
        if (!handle.commit()) {
            throw link_->failure(handle.lastError(), "la confirmación de una transacción");
        }
    } catch (...) {
        handle.rollback();
        link_->forgetFailure();
        throw;
    }
}

Connection Database::connect(const Account& account) {
    while (!idle_.empty()) {
        std::shared_ptr<Link> link = std::move(idle_.back());
        idle_.pop_back();
        if (link->account() == account && link->answers()) {
            return {*this, std::move(link)};
        }
    }
    auto link = std::make_shared<Link>(source_, account);
    link->open();
    return {*this, std::move(link)};
}

} // namespace kob::db
