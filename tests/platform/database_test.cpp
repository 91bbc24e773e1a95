#include "support/exchange.h"
#include "support/printing.h"

namespace kob::test {
namespace {

TEST(Database, StatementsKeepTheirOracleMeaning) {
    Exchange exchange;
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
    db::Recordset houses;
    {
        Exchange exchange;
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
    EXPECT_EQ(houses.first()["CASA"], "12");
    EXPECT_EQ(houses.first()[2].type(), Value::Type::Number);
    EXPECT_THROW(houses.first()["otra"], Error);
    EXPECT_THROW(houses.row(1)[1], Error);
}

TEST(Database, AFailedTransactionLeavesNoStatementOnTheServer) {
    Exchange exchange;
    db::Connection connection = exchange.connect();
    const auto held = [&] { return connection.query("select count(*) from pg_prepared_statements").first()[1]; };
    const Value before = held();
    EXPECT_THROW(connection.transaction([&] {
        connection.execute({"update tmv_casas set tmv_codcas=? where tmv_codcas=?", "14", "12"});
    }),
                 Error);
    EXPECT_EQ(held(), before);
    EXPECT_THROW(connection.execute({"update tmv_casas set tmv_codcas=? where tmv_codcas=?", "14", "12"}), Error);
    EXPECT_EQ(connection.query({"select tmv_codcas from tmv_casas where tmv_codcas=?", "12"}).first()[1], "12");
    EXPECT_EQ(held(), before);
}

} // namespace
} // namespace kob::test
