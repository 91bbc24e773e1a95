/*
 * Starts the desktop program: it reads the desk's settings, builds the context around them and
 * runs the login form until the desktop's loop ends, or exits with a failure when the settings
 * cannot be read.
 */
#include <QApplication>

#include "core/contexto.h"
#include "platform/desk/presence.h"
#include "platform/ui/look.h"
#include "startup/ingreso.h"

using namespace kob;

namespace {

/// Without its settings the program has no log either, so it can only say what is wrong.
std::optional<desk::Desk> readDesk(ui::Host& host) {
    try {
        return desk::Desk(desk::Desk::defaultFolder(), QApplication::applicationDirPath());
    } catch (const Error& error) {
        qCritical("%s", error.what());
        ui::Desktop(host).showBox({error.description, "Atención", ui::Icon::Critical});
        return std::nullopt;
    }
}

} // namespace

int main(int argc, char* argv[]) {
    const QApplication application(argc, argv);
    QApplication::setApplicationName("KOB");
    ui::applyLook();

    ui::Host host;
    std::optional<desk::Desk> desk = readDesk(host);
    if (!desk) {
        return EXIT_FAILURE;
    }
    // The desk is moved into the context, so from here on only ctx.desk may be used. The presence
    // below takes its folder and desktop from ctx, and is destroyed before it.
    Contexto ctx(host, std::move(*desk));
    const desk::Presence presence(ctx.desk.folder, ctx.desktop);
    ctx.desktop.run([&] { ctx.desktop.load<frmLogin>(ctx); });
    return EXIT_SUCCESS;
}
