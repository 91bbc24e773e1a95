/*
 * Small helpers that count a program's running processes and test whether a path, perhaps quoted,
 * leads to a readable file.
 */
#include "core/procesos.h"

#include <QFile>

#include "platform/desk/processes.h"

namespace kob {

int OpenProceso(const Contexto& ctx, const QString& programa) {
    return static_cast<int>(desk::processesOf(ctx.desk.folder, programa).size());
}

bool ExisteArchivo(const QString& ruta) {
    QString limpia = QuitarComillas(ruta);
    // Only one trailing separator is removed. A folder still gives false, as QFile cannot open one
    // for reading.
    if (limpia.endsWith('\\') || limpia.endsWith('/')) {
        limpia.chop(1);
    }
    return !limpia.isEmpty() && QFile(limpia).open(QFile::ReadOnly);
}

QString QuitarComillas(const QString& texto) {
    const QString limpio = texto.trimmed();
    // The length check keeps a lone quote, which both starts and ends the text, from passing as a
    // pair. Blanks inside the quotes stay.
    const bool entreComillas = limpio.size() >= 2 && limpio.startsWith('"') && limpio.endsWith('"');
    return entreComillas ? limpio.mid(1).chopped(1) : limpio;
}

} // namespace kob
