#include <QApplication>
#include <QTemporaryFile>

#include <gmock/gmock.h>

#include "platform/ui/look.h"

// Fontconfig keeps its configuration until the process ends.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\n";
}

extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}

int main(int argc, char* argv[]) {
    testing::InitGoogleMock(&argc, argv);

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

    const QApplication application(argc, argv);
    kob::ui::applyLook();
    return RUN_ALL_TESTS();
}
