/*
 * Turns a Qt key event into a value that compares directly with `Qt::Key`, with the keypad flag
 * moved out of the modifiers so that tests on them need not allow for it.
 */
#pragma once

#include <QKeyEvent>

namespace kob::ui {

/// A key pressed. Both Enter keys come as `Qt::Key_Return`.
struct Key {
    explicit Key(const QKeyEvent& event)
        : code(event.key() == Qt::Key_Enter ? Qt::Key_Return : static_cast<Qt::Key>(event.key())),
          keypad(event.modifiers() & Qt::KeypadModifier),
          modifiers(event.modifiers() & ~Qt::KeypadModifier) {}

    bool operator==(Qt::Key other) const { return code == other; }
    bool isFunctionKey() const { return code >= Qt::Key_F1 && code <= Qt::Key_F12; }

    Qt::Key code;
    bool keypad;
    Qt::KeyboardModifiers modifiers;
};

} // namespace kob::ui
