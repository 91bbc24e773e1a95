/*
 * Gives the lookup tests a window to open lookups from. A test hands `pedir` a handler, which F9
 * then runs inside the caller, so focus and written values can be checked there afterwards.
 */
#pragma once

#include "core/ventana.h"
#include "support/terminal.h"

namespace kob::test {

/// Stands for the window that opens a lookup: F9 runs `alPedir`.
struct Llamador : Ventana {
    explicit Llamador(Contexto& ctx) : Ventana(ctx, {"Llamador", "Llamador", 9000, 6000}) { moveTo(600, 2400); }

    bool onKey(const ui::Key& key) override {
        if (key == Qt::Key_F9) {
            alPedir();
        }
        return key == Qt::Key_F9;
    }

    ui::Handler alPedir;
    ui::TextField VALORX{this, "VALORX", {100, 100, 2000, 345}};
    ui::TextField PLAORD{this, "PLAORD", {100, 500, 2000, 345}};
};

class LookupTest : public TerminalTest {
protected:
    /// Opens a lookup from the caller's first field.
    void pedir(ui::Handler abrir) {
        // The caller is opened on first use, after the test has signed in, and then reused.
        if (!llamador) {
            llamador = open<Llamador>();
        }
        llamador->alPedir = std::move(abrir);
        call([this] { llamador->VALORX.focus(); });
        press(Qt::Key_F9);
    }

    void checkLook(const QString& name) {
        EXPECT_THAT(layoutFaults(), testing::IsEmpty()) << qPrintable(name);
        screenshot(name);
    }

    void TearDown() override {
        // The caller was built on `ctx`, so it is released before the base class tears down.
        llamador.reset();
        TerminalTest::TearDown();
    }

    std::shared_ptr<Llamador> llamador;
};

} // namespace kob::test
