#pragma once

#include "entry_repo/ventana.h"
#include "support/terminal.h"

namespace kob::test {

/// `changes` laid over `fields`.
inline Fields with(const Fields& fields, Fields changes) {
    changes.insert(fields.begin(), fields.end());
    return changes;
}

/// The repo entry, as its openers open it. The exchange's day is Wednesday 5 March 2025.
class Reporto : public TerminalTest {
protected:
    void SetUp() override { signIn("OPER12", "R"); }

    void openFrom(const QString& opener, const QString& mode, const OfertaEntregada& handed) {
        ctx.apertura = {.gModoIngreso = mode, .gPantallaOrigen = opener};
        ctx.oferta = handed;
        openModal<FrmZanto110000>();
    }
    void openNew(const QString& side, const QString& opener = "1010002") { openFrom(opener, "I", {.gTipOrd = side}); }
    void fillTerms(const QString& issue = "bono") {
        fill({{"VALORX", issue}, {"PLALIQ", "0"}, {"PLAORD", "7"}, {"RENDIM", "4.5"}, {"VALNOM", "25000"}});
    }
    bool isOpen() const { return isLoaded(ventanas::FrmZanto110000); }

    /// What the fields hold, with "#" after those that are disabled and "!" after those that are accepted.
    QString state(const QStringList& names) const {
        QStringList states;
        for (const QString& name : names) {
            const auto& field = control<ui::Field>(name);
            states += field.displayedText() + (field.enabled() ? "" : "#") + (field.accepted() ? "!" : "");
        }
        return states.join('|');
    }
    QString firstBlock() const { return state({"CODCLI", "CODSEC", "CTACLI", "CTACOD", "CTATCU", "COMCCB"}); }
    QString buyerBlock() const { return state({"CODCLC", "CODSE1", "CTACLC", "CTACOC", "CTATCC", "COMCCC"}); }
    /// The fields and options that the user can reach.
    QString reachable() const {
        QStringList names;
        for (const ui::Control* control : window().controls()) {
            const bool input = dynamic_cast<const ui::Field*>(control) || dynamic_cast<const ui::Option*>(control);
            if (input && control->canTakeFocus()) {
                names += control->name();
            }
        }
        return names.join(' ');
    }

    void expectLogged(const QString& text, const QString& type = "1") {
        const LogRow row = exchange.lastLogRow();
        EXPECT_EQ(row.text, text);
        EXPECT_EQ(row.type, type);
    }
    void expectTidy(const QString& picture) {
        EXPECT_THAT(layoutFaults(), testing::IsEmpty());
        screenshot(picture);
    }
};

} // namespace kob::test
