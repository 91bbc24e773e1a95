/*
 * Checks how a desk reads its settings file and how running processes are told apart by desk. The
 * first test writes a faulty kob.ini for nearly every case and expects the constructor's error to
 * name the line or key at fault. The second starts two real child processes whose environments
 * name different desks, ends one and looks for both again.
 */
#include "platform/desk/desk.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "platform/desk/processes.h"
#include "support/printing.h"

namespace kob::test {
namespace {

using testing::ElementsAre;

TEST(Desk, BadSettingsAreNamedWithoutTheirValues) {
    const QByteArray database = "[database]\ndriver=QPSQL\nbootstrap_password=secreto\n";
    const std::pair<QByteArray, const char*> cases[] = {
        {"", "No se puede leer"},
        {database + "secreto\n", "La línea 4"},
        {database, "Falta el valor scramble_offset"},
        {database + "scramble_offset=secreto\n", "El valor scramble_offset"},
        {database + "statement_timeout_ms=secreto\n", "El valor statement_timeout_ms"},
        {database + "statement_timeout_ms=-1\n", "El valor statement_timeout_ms"},
        {database + "lock_timeout_ms=secreto\n", "El valor lock_timeout_ms"},
        {database + "lock_timeout_ms=3000000000\n", "El valor lock_timeout_ms"},
        {database + "scramble_offset=1\n[desk]\nlocal_address=aquí\n", "El valor local_address"},
    };
    for (const auto& [contents, expected] : cases) {
        const QTemporaryDir folder;
        // Empty contents leave the file uncreated, which is how the unreadable case comes about.
        if (QFile file(folder.filePath("kob.ini")); !contents.isEmpty() && file.open(QFile::WriteOnly)) {
            file.write(contents);
        }
        EXPECT_THAT([&] { desk::Desk(folder.path(), {}); },
                    testing::ThrowsMessage<Error>(
                        testing::AllOf(testing::HasSubstr(expected), testing::Not(testing::HasSubstr("secreto")))));
    }
}

TEST(Desk, ProcessesAreCountedAndEndedWithinOneDeskOnly) {
    const QTemporaryDir desks[2];
    QProcess sleepers[2];
    for (int at = 0; at < 2; ++at) {
        // The list replaces the whole environment, so KOB_DESK is all that the child is given.
        sleepers[at].setEnvironment({"KOB_DESK=" + desks[at].path()});
        sleepers[at].start(QStandardPaths::findExecutable("sleep"), {"60"});
        ASSERT_TRUE(sleepers[at].waitForStarted());
    }
    const int pid = static_cast<int>(sleepers[0].processId());
    // The name is matched whatever its case, and with or without ".exe".
    EXPECT_THAT(desk::processesOf(desks[0].path(), "SLEEP.exe"), ElementsAre(pid));
    EXPECT_TRUE(desk::endProcess(pid));
    EXPECT_THAT(desk::processesOf(desks[0].path(), "sleep"), ElementsAre());
    EXPECT_EQ(desk::processesOf(desks[1].path(), "sleep").size(), 1);
    // The test's own process is refused, or the run would end here.
    EXPECT_FALSE(desk::endProcess(static_cast<int>(QCoreApplication::applicationPid())));
    for (QProcess& sleeper : sleepers) {
        sleeper.kill();
        sleeper.waitForFinished();
    }
}

} // namespace
} // namespace kob::test
