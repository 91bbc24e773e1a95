#pragma once

#include <QLocalServer>
#include <QStringList>

#include "platform/ui/desktop.h"

namespace kob::desk {

/// Lets the other programs of a desk find this one's windows. The captions are kept in a file, so that a copy that is
/// merely busy is not taken for hung; a local socket takes the requests to raise one.
class Presence {
public:
    Presence(const QString& deskFolder, ui::Desktop& desktop);
    ~Presence();

    /// The captions that another process of the desk has published.
    static QStringList captionsOf(const QString& deskFolder, int pid);
    /// Asks that process to bring a window to the front. Failures are ignored.
    static void raise(int pid, const QString& caption);

private:
    void publish() const;
    void serve();

    QString path_;
    ui::Desktop& desktop_;
    QLocalServer server_;
};

} // namespace kob::desk
