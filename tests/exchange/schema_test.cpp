/*
 * Checks the database below the exchange: functions and operators that must act as on Oracle, the
 * session chosen for each market, the boards, and the way from a desk's settings to its account
 * and local log. Most checks run SQL through the fixture's connection, while the desk test logs in
 * by itself with what it reads from kob.ini. Expected values rest on the scratch exchange's day, 5
 * March 2025, and on the orders it starts with.
 */
#include <QTemporaryDir>

#include <sqlite3.h>

#include "record_sessions.h"
#include "running_exchange.h"

namespace kob::exchange::test {
namespace {

using testing::ElementsAre;
using Schema = RunningExchange;

/// As the terminal reads a stored password back.
QString unscrambled(const QString& dateColumn, const QString& offset) {
    QStringList characters;
    for (int position = 1; position <= 20; ++position) {
        // Each of the 20 columns holds a character code plus the date read as a number plus the
        // offset, and 0 stands for a blank. With 05/03/2025 and an offset of 10, "p" (112) is
        // stored as 5032025 + 10 + 112 = 5032147. The outer rtrim removes the blanks that fill up
        // the rest.
        characters << QString("case %1 when 0 then chr(32) else chr(%1-(to_number(to_char(%2,'ddmmyyyy'))+%3)) end")
                          .arg(QString::asprintf("seg_clv%03d", position), dateColumn, offset);
    }
    return "rtrim(" + characters.join("||") + ")";
}

bool onLocalLog(const QString& path, const QByteArray& password, const char* sql) {
    sqlite3* log = nullptr;
    // Opened without the create flag, so a missing log is a failure and not a new empty database.
    sqlite3_open_v2(path.toUtf8(), &log, SQLITE_OPEN_READWRITE, nullptr);
    // The key has to be set before any statement touches the file. A wrong one shows only when the
    // statement reads the database, which is why the result comes from sqlite3_exec.
    sqlite3_key(log, password, static_cast<int>(password.size()));
    const bool done =
        sqlite3_exec(log, QByteArray("PRAGMA kdf_iter=4000;") + sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(log);
    return done;
}

TEST_F(Schema, ExpressionsMeanWhatTheyDoOnOracle) {
    // Several expressions in a case come back as one line, joined by blanks. In the day counts, 14
    // March 2025 is a Friday: one working day on is Monday the 17th, 3 days later, and three
    // working days on, past the weekend and the holiday, is the 20th, 6 days later. The two 360
    // and 365 results count the same year by months of 30 days and by the calendar.
    const std::pair<const char*, const char*> cases[] = {
        {"'a' || null || 0.25", "a.25"},
        {"rtrim('  ') is null", "t"},
        {"trunc(sysdate() + 1), trunc(2.7)", "2025-03-06 00:00:00 2"},
        {"to_date('04/03/2025', 'dd/mm/yyyy') - trunc(sysdate())", "-1"},
        {"to_date('04/03/2025 17:01:02', 'dd/mm/yyyy HH24:mi:ss ') - 0.5", "2025-03-04 05:01:02"},
        {"trunc(sysdate()) = '05/03/2025', 'Z' < 'a'", "t t"},
        {"chr(128::numeric) || chr(241::numeric)", "€ñ"},
        {"'06'::text = 6", "t"},
        // 19 March is a holiday.
        {"ftr_dias_real('14/03/2025', 0), ftr_dias_real('14/03/2025', 1), ftr_dias_real('14/03/2025', 3)", "0 3 6"},
        {"ftr_calculos_f('14/03/2025', '20/03/2025'), ftr_calculos_f('14/03/2025', '14/03/2025')", "3 0"},
        {"ftr_calculos_v('21/03/2025', 2)", "2025-03-17 00:00:00"},
        {"dif_fecha('05/03/2025', '05/03/2026', 0, 1), dif_fecha('05/03/2025', '05/03/2026', 0, 2)", "360 365"},
        {"ftr_precio_primario('PUERTOA'), ftr_precio_primario('TESORO5A'), ftr_cuenta_primario('PUERTOA')", "100 0 1"},
        {"ftr_tipo_ope('s', 'TESORO5A', 100.75), ftr_tipo_ope('s', 'TESORO5A', 100.25)", "R L"},
    };
    for (const auto& [expression, value] : cases) {
        EXPECT_THAT(rows(expression, "dual"), ElementsAre(value)) << expression;
    }
}

TEST_F(Schema, AnOrderIsDealtInTheSessionThatTheDeskNamesForItsMarket) {
    for (const kob::test::RecordSession& c : kob::test::kRecordSessions) {
        // The table of sessions also serves other kinds of record, which are passed over here. The
        // quotes in the message make a blank market visible.
        if (QString(c.kind) == "order") {
            EXPECT_THAT(rows(QString("practice.session_of('%1')").arg(c.market), "dual"), ElementsAre(c.session))
                << "'" << c.market << "'";
        }
    }
}

TEST_F(Schema, BoardsPairTheBestPricesAndLeaveAnEmptyHalfNull) {
    // The "|" is selected as a value of its own because rows() drops nulls: "| 100.75 100000 1"
    // then shows that the purchase half is empty and not the sale half.
    const QString halves = "ttr_canorc, ttr_montoc, ttr_precic, '|', ttr_preciv, ttr_montov, ttr_canorv";
    EXPECT_THAT(rows(halves, "vtr_ordenes_cv where ttr_valorx = 'TESORO5A' order by ttr_preciv"),
                ElementsAre("1 40000 99.5 | 100.25 80000 2", "| 100.75 100000 1"));
    EXPECT_THAT(rows("ttr_codacc, '|', ttr_codacv", "vtr_orden_adm where ttr_valorx = 'TESORO5A' order by ttr_numorv"),
                ElementsAre("| 141", "| 161", "| 201", "161 |"));

    execute(R"(select practice.offer('OPER12', 'V', 'LITORALB', 2, 101, 20000, 's', 'R');
               select practice.offer('OPER12', 'V', 'TESORO5A', 7, 4.3, 5000, 'r'))");
    // Both sales ask 101, yet the new one, entered with "R", gets its own row and is not added up
    // to 95000.
    EXPECT_THAT(rows(halves, "vtr_ordenes_cv where ttr_valorx = 'LITORALB' order by ttr_numorv"),
                ElementsAre("| 101 75000 1", "| 101 20000 1"));
    // The purchase at 4.6 stands beside the new sale at 4.3, and the 4.25 keeps an empty half.
    EXPECT_THAT(rows("ttr_rendic, '|', ttr_rendiv", "vtr_orden_covt where ttr_valorx = 'TESORO5A' order by ttr_rendiv"),
                ElementsAre("| 4.25", "4.6 | 4.3"));
}

TEST_F(Schema, ADesksSettingsLeadToTheAccountAndItsLogSurvivesRenewal) {
    const QTemporaryDir folder;
    command("desk " + folder.path() + " 127.0.0.7");
    const auto settings = readSettings(folder.filePath("kob.ini"));
    EXPECT_EQ(settings["local_address"], "127.0.0.7");
    // A held lock is cut, and told, before the statement's own limit.
    EXPECT_EQ(settings["lock_timeout_ms"], "10000");
    EXPECT_EQ(settings["statement_timeout_ms"], "30000");
    EXPECT_FALSE(QFile::permissions(folder.filePath("kob.ini")) & (QFile::ReadGroup | QFile::ReadOther));

    Login login{settings["host"], settings["port"].toInt(), settings["name"], "login", settings["bootstrap_password"]};
    Connection bootstrap(login);
    // The bootstrap account may sign in but not read the users.
    EXPECT_THROW(bootstrap.run("select * from seg_usuario"), SqlFailure);
    login.user = "nunckchbuj";
    // The user is changed while the password is still the bootstrap one, which must not open the
    // other account. The right password is then read and unscrambled through the bootstrap
    // connection.
    EXPECT_THROW(Connection(login).run("select 1"), SqlFailure);
    login.password =
        bootstrap.run("select " + unscrambled("seg_fecdbu", settings["scramble_offset"]) + " from seg_clavedbu")
            .value(0);
    // "distinct" folds the users' passwords into one row, so a single differing or wrongly
    // unscrambled one would add a second.
    EXPECT_EQ(Connection(login).run("select distinct " + unscrambled("seg_fecreg", settings["scramble_offset"]) +
                                    " from seg_usuario"),
              QStringList{"practica1"});

    const QString log = folder.filePath("log.kob");
    const QByteArray password = settings["local_log_password"].toUtf8();
    EXPECT_FALSE(onLocalLog(log, "other", "SELECT * FROM ttr_log_cliente"));
    // Renaming the table leaves a mark in the log. If running "desk" again replaced the file, the
    // mark would be gone and the final select would fail.
    EXPECT_TRUE(onLocalLog(log, password, "ALTER TABLE ttr_log_cliente RENAME TO kept"));
    command("desk " + folder.path() + " 127.0.0.8");
    EXPECT_TRUE(onLocalLog(log, password, "SELECT ttr_logenv FROM kept"));
}

} // namespace
} // namespace kob::exchange::test
