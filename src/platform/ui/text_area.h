#pragma once

#include "platform/ui/control.h"

namespace kob::ui {

/// Several lines of plain text, to be read and scrolled but not changed.
class TextArea : public Control {
public:
    TextArea(Parent parent, const QString& name, const Place& place);

    const QString& text() const { return text_; }
    void setText(const QString& text);
    void setForeColor(Color color) override;
    void setBackColor(Color color) override;

private:
    QString text_;
};

} // namespace kob::ui
