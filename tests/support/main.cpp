#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QThread>

#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/file.h>

#include "platform/ui/look.h"
#include "support/datagram_stream.h"

// Fontconfig keeps its configuration until the process ends.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\n";
}

extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}

// The address sanitizer of our compiler guesses the bounds of a library's thread-local block, when that library came
// with a plugin (GnuTLS, with the database driver), by reading a header before the block. The C library of today puts
// no header there, so the guess is wrong whenever the block happens to start 16 bytes into a page, and the leak check
// at the end then reads outside any mapping and dies ("Tracer caught signal 11"). Such blocks are left out of the
// leak check's roots instead; nothing of ours keeps memory there.
constexpr char kAddressSanitizerOptions[] = "intercept_tls_get_addr=0";

extern "C" const char* __asan_default_options() {
    return kAddressSanitizerOptions;
}

namespace {

/// Qt's raster engine paints large areas on threads of a pool of its own, which the application joins as it goes. Each
/// pooled thread tells its joiner that it has finished before it lets go of its thread-local data, so the leak check at
/// the exit would find that data unreferenced whenever such a thread is still on its way out. This waits until they are
/// all gone.
void awaitThePooledThreads() {
    const auto pooled = [] {
        return std::ranges::count_if(
            QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot), [](const QString& task) {
                QFile name("/proc/self/task/" + task + "/comm");
                return name.open(QFile::ReadOnly) && name.readAll().startsWith("Thread (pooled");
            });
    };
    for (const QDeadlineTimer deadline(10'000); pooled() > 0 && !deadline.hasExpired();) {
        QThread::msleep(1);
    }
}

/// The tests' exchange is shared by the test programs of the build folder, and the end of a ctest run stops it only
/// when no program holds this lock: one run by hand meanwhile keeps its database. Held until the program ends, and by
/// no program that it starts.
void holdTheTestsExchange() {
    const QString home = QFileInfo(QFile::symLinkTarget("/proc/self/exe")).absolutePath() + "/test-exchange-home";
    QFile named(home);
    if (!named.open(QFile::ReadOnly)) {
        return;
    }
    const QByteArray lock = QFile::encodeName(QString::fromUtf8(named.readAll().trimmed()) + ".lock");
    const int held = open(lock.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (held >= 0) {
        flock(held, LOCK_SH);
    }
}

} // namespace

int main(int argc, char* argv[]) {
    if (const std::optional<int> status = kob::test::streamDatagrams(argc, argv)) {
        return *status;
    }
    testing::InitGoogleMock(&argc, argv);
    holdTheTestsExchange();
    // For the sanitized programs that the tests start, such as the practice exchange. Options set by hand come later,
    // and so win.
    qputenv("ASAN_OPTIONS", kAddressSanitizerOptions + (':' + qgetenv("ASAN_OPTIONS")));

    QTemporaryFile screen;
    screen.open();
    screen.write(R"({"screens": [{"name": "desk", "x": 0, "y": 0, "width": 1920, "height": 1080,
                                  "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    screen.flush();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screen.fileName().toUtf8());
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& message) {
        if (!message.startsWith("This plugin does not support") && !message.startsWith("QStandardPaths")) {
            std::cerr << message.toStdString() << '\n';
        }
    });

    int status = 0;
    {
        const QApplication application(argc, argv);
        kob::ui::applyLook();
        status = RUN_ALL_TESTS();
    }
    awaitThePooledThreads();
    return status;
}
