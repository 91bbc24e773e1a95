/*
 * Shows text in a read-only QPlainTextEdit and answers `text` from its own copy.
 */
#include "platform/ui/text_area.h"

#include <QPlainTextEdit>

namespace kob::ui {

TextArea::TextArea(Parent parent, const QString& name, const Place& place)
    : Control(parent, name, place, new QPlainTextEdit, Keys::NotTaken) {
    static_cast<QPlainTextEdit&>(widget()).setReadOnly(true);
}

void TextArea::setText(const QString& text) {
    // Kept as given, since the widget's own text would come back with its line breaks made alike.
    text_ = text;
    static_cast<QPlainTextEdit&>(widget()).setPlainText(text);
}

void TextArea::setForeColor(Color color) {
    paint(widget(), QPalette::Text, color);
}

void TextArea::setBackColor(Color color) {
    paint(widget(), QPalette::Base, color);
}

} // namespace kob::ui
