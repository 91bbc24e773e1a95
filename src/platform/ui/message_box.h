#pragma once

#include <QString>

#include <memory>

class QMessageBox;

namespace kob::ui {

enum class Icon { None, Information, Warning, Question, Critical };
enum class Buttons { Ok, YesNo, YesNoDefaultNo };

struct Message {
    QString text;
    QString title; ///< When empty, the program's name.
    Icon icon = Icon::None;
    Buttons buttons = Buttons::Ok;
    /// Tells the dealer what a record got. Unloading its window from outside does not take it away: the window goes
    /// once it is answered.
    bool tellsOutcome = false;
};

/// The box for a message, not yet shown. Its text is plain, whatever it looks like.
std::unique_ptr<QMessageBox> makeBox(const Message& message);

} // namespace kob::ui
