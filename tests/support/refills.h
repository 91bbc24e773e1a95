#pragma once

#include <QLabel>
#include <QTableView>

#include "platform/ui/grid.h"
#include "support/terminal.h"

namespace kob::test {

/// Where the dealer stands in a list, as painted: the key in the tinted line, the key in the first line shown, and
/// the footer "Registro: n de m".
struct SeenLine {
    QString current;
    QString top;
    QString footer;

    bool operator==(const SeenLine&) const = default;
};

inline void PrintTo(const SeenLine& seen, std::ostream* out) {
    *out << "{current " << seen.current.toStdString() << ", top " << seen.top.toStdString() << ", "
         << seen.footer.toStdString() << '}';
}

inline SeenLine seenLine(const ui::Grid& grid, const QString& key) {
    SeenLine seen;
    const QTableView& view = grid.view();
    if (const int line = view.currentIndex().row(); line >= 0) {
        seen.current = grid.paintedText(line, key);
    }
    if (const int top = view.rowAt(0); top >= 0) {
        seen.top = grid.paintedText(top, key);
    }
    for (const QLabel* label : grid.widget().findChildren<QLabel*>()) {
        if (label->isVisibleTo(&grid.widget()) && label->text().startsWith("Registro:")) {
            seen.footer = label->text();
        }
    }
    return seen;
}

/// A stream of datagrams of that kind, each heard and served, by a statement that names `table`, before the next
/// leaves: so no two of them merge, and each is a refill of the window that lists from it.
inline void streamOf(Terminal& terminal, const QString& datagram, const QString& table, int count = 5) {
    const auto reads = std::make_shared<int>();
    terminal.ctx.baseDeDatos.onStatement = [=](const db::Sql& sql) {
        *reads += sql.text.contains(table, Qt::CaseInsensitive);
    };
    for (int sent = 1; sent <= count; ++sent) {
        terminal.exchange.notify(datagram);
        ASSERT_TRUE(terminal.waitUntil([&] { return *reads >= sent; })) << "datagram " << sent;
    }
    terminal.ctx.baseDeDatos.onStatement = {};
}

} // namespace kob::test
