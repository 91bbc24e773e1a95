#pragma once

#include <QGuiApplication>

#include "platform/desk/processes.h"
#include "startup/ingreso.h"
#include "support/terminal.h"

namespace kob::test {

/// A terminal that is started as the program starts it.
class DesdeElArranque : public TerminalTest {
protected:
    ~DesdeElArranque() override { std::ranges::for_each(chequeadores(), desk::endProcess); }

    void arrancar() {
        call([this] { ctx.desktop.load<frmLogin>(ctx); });
    }
    /// Shown, and holding the keyboard, which the desktop may hand over a little later.
    bool aparece(const QString& ventana) {
        return waitUntil([&] {
            return isLoaded(ventana) && window(ventana).visible() &&
                   QGuiApplication::focusWindow() == window(ventana).widget().windowHandle();
        });
    }
    void llegarAlIngreso() {
        arrancar();
        ASSERT_TRUE(aparece(ventanas::frmLogin));
    }
    void identificarse(const QString& usuario, const QString& clave = "practica1") {
        type("txtUserName", usuario);
        press(Qt::Key_Return);
        type("txtPassword", clave);
        press(Qt::Key_Return);
    }
    bool termina() {
        return waitUntil([&] { return ctx.desktop.windows().empty(); });
    }

    /// Each session record's operation, and its market when it has one.
    QString registros() {
        QStringList enviados;
        for (const SentRecord& registro : exchange.records(wire::Kind::Session)) {
            enviados += QString::number(registro.operation) + registro.fields()["TIPMER"];
        }
        return enviados.join(' ');
    }

    /// The codes of the central log, oldest first.
    std::vector<qint64> eventos() {
        std::vector<qint64> codigos;
        std::ranges::transform(exchange.logRows(), std::back_inserter(codigos), &LogRow::code);
        return codigos;
    }
    std::vector<int> chequeadores() const { return desk::processesOf(ctx.desk.folder, "Ckob"); }
};

} // namespace kob::test
