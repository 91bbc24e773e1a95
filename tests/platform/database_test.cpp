/*
 * Runs statements through an Exchange, which supplies a database and opens connections to it, and
 * checks the values, errors and stored rows that come back. The first tests cover Oracle's
 * expressions and recordsets that are read after their server has gone. The next ones make
 * statements fail, through an error within a transaction, a held lock or an ended session, and
 * check what the caller is told and what state is left. The last stores the same rows in three
 * ways and compares the tables.
 */
#include <span>

#include "support/exchange.h"
#include "support/printing.h"

namespace kob::test {
namespace {

TEST(Database, StatementsKeepTheirOracleMeaning) {
    Exchange exchange;
    // Null matches null in decode, and '' counts as null. With 0, decode must return 0 without
    // working out 1/0; decode(1, 2, 3) finds no match and gives null, so nvl takes 2.5 and the sum
    // is 2.5. A question mark inside quotes is text, not a parameter, and a backslash in like is
    // an ordinary character. The double 0.1 + 0.2 must still equal 0.3. Both date cases rest on a
    // sysdate of 5 March 2025: two days later is the 7th, and 5 April is 31 days away.
    const std::pair<db::Sql, Value> cases[] = {
        {{"decode(?, 1, 'uno', 2, 'dos', 'otro')", 2}, "dos"},
        {{"decode(?, null, 'nulo', 'algo')", Number()}, "nulo"},
        {{"DECODE (?, 0, 0, 1/?) + nvl(decode(1, 2, 3), ?)", 0, 0, 2.5}, 2.5},
        {"nvl('', 'vacío') || null || 'decode(''?'')'", "vacíodecode('?')"},
        {{"nvl(?, 'nulo')", ""}, "nulo"},
        {{"?", "O'Higgins\\'); drop table dual; --"}, "O'Higgins\\'); drop table dual; --"},
        {{"case when ? like '%' || ? and 1=1 then 1 end", "a\\", "\\"}, 1},
        {{"case when ? = 0.3 then 1 end", 0.1 + 0.2}, 1},
        {{"trunc(sysdate) + ?", 2}, QDate(2025, 3, 7)},
        {{"? - trunc(sysdate)", QDate(2025, 4, 5)}, 31},
        {{"?", 9876543210LL}, 9876543210LL},
    };
    for (const auto& [expression, expected] : cases) {
        EXPECT_EQ(exchange.value(db::Sql("select") + expression + "from dual"), expected)
            << expression.text.toStdString();
    }
}

TEST(Database, ARecordsetOutlivesItsServer) {
    // Declared outside the block so that it is read after the Exchange is destroyed.
    db::Recordset houses;
    {
        Exchange exchange;
        // The second column is null but typed, which shows below that a null keeps its column's
        // type.
        houses =
            exchange.query({"select tmv_codcas Casa, cast(null as numeric) n from tmv_casas where tmv_codcas=?", "12"});
        exchange.command({"database", "down"});
        try {
            exchange.query("select 1 from dual");
            ADD_FAILURE();
        } catch (const Error& error) {
            EXPECT_EQ(error.number, Error::kLostConnection);
        }
    }
    // Names match whatever their case: the alias is Casa. Columns count from one, rows from zero.
    EXPECT_EQ(houses.first()["CASA"], "12");
    EXPECT_EQ(houses.first()[2].type(), Value::Type::Number);
    EXPECT_THROW(houses.first()["otra"], Error);
    EXPECT_THROW(houses.row(1)[1], Error);
}

TEST(Database, AFailedTransactionLeavesNoStatementOnTheServer) {
    Exchange exchange;
    db::Connection connection = exchange.connect();
    // pg_prepared_statements lists only the session that asks, so the count must go through the
    // same connection as the updates.
    const auto held = [&] { return connection.query("select count(*) from pg_prepared_statements").first()[1]; };
    const Value before = held();
    // After an error PostgreSQL refuses every command until the rollback, freeing a prepared
    // statement included, so the count is compared once the transaction is over. The same update
    // then fails outside a transaction, and the connection must still answer.
    EXPECT_THROW(connection.transaction([&] {
        connection.execute({"update tmv_casas set tmv_codcas=? where tmv_codcas=?", "14", "12"});
    }),
                 Error);
    EXPECT_EQ(held(), before);
    EXPECT_THROW(connection.execute({"update tmv_casas set tmv_codcas=? where tmv_codcas=?", "14", "12"}), Error);
    EXPECT_EQ(connection.query({"select tmv_codcas from tmv_casas where tmv_codcas=?", "12"}).first()[1], "12");
    EXPECT_EQ(held(), before);
}

// With the default limits, a lock that another session holds is told as such, before the statement's own limit cuts.
TEST(Database, TheDefaultLimitsTellAHeldLockAsSuch) {
    Exchange exchange;
    db::Connection holder = exchange.connect();
    db::Connection waiter = exchange.connect();
    holder.transaction([&] {
        // The holder sits idle inside its transaction while the waiter waits, so its idle limit is
        // set to 40 seconds, for this transaction only, lest the server end it and free the lock.
        holder.execute("set local idle_in_transaction_session_timeout = 40000");
        holder.execute("lock table tmv_casas in access exclusive mode");
        // The waiter has to run inside the holder's callback, since the lock lasts until that
        // transaction ends. Access exclusive mode blocks even a plain select.
        try {
            waiter.query("select * from tmv_casas");
            ADD_FAILURE();
        } catch (const Error& error) {
            EXPECT_EQ(error.number, Error::kStatementFailed);
            EXPECT_EQ(error.description,
                      "La instrucción esperó más del tiempo máximo por datos que otra sesión tiene bloqueados");
        }
    });
}

// After the server has ended a connection, the driver gives no words for any statement on it: the error says what
// failed, and its number.
TEST(Database, AStatementOnAConnectionThatTheServerEndedSaysWhatFailed) {
    Exchange exchange;
    db::Connection ended = exchange.connect();
    // The process number is asked on the connection that is to end, and the order to end it goes
    // through the exchange.
    exchange.query({"select pg_terminate_backend(?::integer) from dual",
                    ended.query("select pg_backend_pid() from dual").first()[1]});
    // This must come before the cases: the first statement after the end still receives the
    // server's own message, and the later ones do not.
    EXPECT_THAT(
        [&] { ended.query("select 1 from dual"); },
        testing::ThrowsMessage<Error>(testing::HasSubstr("terminating connection due to administrator command")));
    // The update has a line break before its set, yet the error names just its first word. The
    // empty transaction fails at its start, before any statement of its own.
    const std::pair<std::function<void()>, QString> cases[] = {
        {[&] { ended.query("select 1 from dual"); }, "la instrucción select"},
        {[&] {
             ended.execute({"update tmv_casas\nset tmv_codcas=? where tmv_codcas=?", "12", "12"});
         },
         "la instrucción update"},
        {[&] { ended.transaction([] {}); }, "el comienzo de una transacción"},
    };
    for (const auto& [statement, what] : cases) {
        try {
            statement();
            ADD_FAILURE() << what.toStdString();
        } catch (const Error& error) {
            EXPECT_EQ(error.number, Error::kLostConnection);
            EXPECT_EQ(error.description, "La base de datos no dijo por qué falló " + what + " (error -2147467259)");
        }
    }
}

// The rows that the start forwards go many to a statement: each of them must arrive as it would alone, in its order.
TEST(Database, ManyRowsInOneStatementArriveAsEachWouldAlone) {
    Exchange exchange;
    const auto fila = [](const Value& texto, const Value& numero, const Value& dia, const QString& hora, int marca) {
        return db::Sql("?,?,?,to_timestamp(?,'yyyy-mm-dd hh24:mi:ss.ff3'),CASE WHEN ?=1 THEN SYSTIMESTAMP END", texto,
                       numero, dia, hora, marca);
    };
    // Quotes, backslashes, braces, commas and the word NULL all mean something inside a PostgreSQL
    // array, so these texts must come through it unchanged. Nulls and empty texts are mixed in
    // among the values.
    const std::vector<db::Sql> filas = {
        fila("comillas \" y \\\" barra \\", 2.5, QDate(2025, 3, 4), "2025-03-04 10:00:00.123", 1),
        fila("{llaves, comas}", Number(), QDate(), "2025-03-04 10:00:00.999", 0),
        fila("NULL", 9876543210LL, Value(QDate(2025, 3, 5), QTime(23, 59, 58)), "2025-03-04 10:00:01.000", 0),
        fila("", 0.1 + 0.2, QDate(2025, 3, 4), "", 1),
        fila("Peña del año: 5 €, ‰ y “comillas”", -0.001, QDate(2025, 3, 4), "2025-03-04 10:00:01.001", 0),
        db::Sql("?,?,?,to_date(?,'yyyy-mm-dd hh24:mi:ss'),NULL", "de otra forma", 1, QDate(2025, 3, 4),
                "2025-03-04 10:00:02"),
        // The same text with a value of another type is another form: a number's array would take "007" for 7.
        fila(7, 3, QDate(2025, 3, 4), "2025-03-04 10:00:03.049", 0),
        fila("007", 3, QDate(2025, 3, 4), "2025-03-04 10:00:03.050", 0),
        fila("la primera forma otra vez", 3, QDate(2025, 3, 4), "2025-03-04 10:00:03.051", 0),
    };
    const QString columnas = "(texto, numero, dia, hora, marca)";
    // The id is left out of columnas, so the server numbers the rows as they arrive and ordering
    // by it shows their order.
    for (const char* tabla : {"juntas", "solas", "unidas"}) {
        exchange.execute(QString("create table %1 (texto text, numero numeric, dia timestamp, hora timestamp, "
                                 "marca timestamp, id bigserial)")
                             .arg(tabla));
    }
    EXPECT_EQ(exchange.connect().insertRows("INSERT INTO juntas " + columnas, filas), std::ssize(filas));
    // Stored one at a time, these rows are the reference for the other two tables.
    for (const db::Sql& una : filas) {
        exchange.execute(db::Sql("INSERT INTO solas " + columnas + " VALUES (") + una + ")");
    }
    // The form of the exchange's dialect, a run of alike rows at a time.
    for (const auto& [desde, hasta] : {std::pair{0, 5}, {5, 6}, {6, 7}, {7, 9}}) {
        exchange.execute(
            db::insertOfRows("INSERT INTO unidas " + columnas, std::span(filas).subspan(desde, hasta - desde)));
    }
    // A null joins as nothing, so row 1 reads "{llaves, comas}|||2025-03-04 10:00:00.999|sin". The
    // marca holds the time of its insertion, which differs between tables, so only its presence is
    // read.
    const auto leidas = [&](const char* tabla) {
        QStringList lineas;
        for (const db::Row& leida : exchange.query(
                 QString("select texto || '|' || to_char(numero) || '|' || to_char(dia,'yyyy-mm-dd hh24:mi:ss') || '|' "
                         "|| to_char(hora,'yyyy-mm-dd hh24:mi:ss.ff3') || '|' || decode(marca,null,'sin','con') "
                         "from %1 order by id")
                     .arg(tabla))) {
            lineas << leida[1].text();
        }
        return lineas;
    };
    const QStringList solas = leidas("solas");
    // Literal expectations anchor the reference itself; otherwise three tables with the same
    // mistake would agree. For a missing row, value() gives an empty string and the check fails
    // without reading out of range.
    EXPECT_EQ(solas.value(0), "comillas \" y \\\" barra \\|2.5|2025-03-04 00:00:00|2025-03-04 10:00:00.123|con");
    EXPECT_EQ(solas.value(4),
              "Peña del año: 5 €, ‰ y “comillas”|-.001|2025-03-04 00:00:00|2025-03-04 10:00:01.001|sin");
    EXPECT_EQ(solas.value(7), "007|3|2025-03-04 00:00:00|2025-03-04 10:00:03.050|sin");
    EXPECT_EQ(leidas("juntas"), solas);
    EXPECT_EQ(leidas("unidas"), solas);
    // One statement for each run of alike rows: a statement's rows share the transaction that stored them.
    EXPECT_EQ(exchange.value("select count(distinct xmin::text) from juntas"), 4);
}

} // namespace
} // namespace kob::test
