#pragma once

#include "platform/base/nullable.h"
#include "platform/ui/control.h"

class QAction;
class QLineEdit;

/// The fields that the user types into. They take only what fits them; what code puts in is kept as it is.
namespace kob::ui {

class Field : public Control {
public:
    /// The mark of a value that its check has accepted. An editing key in a marked field is dropped, lifts the mark
    /// and runs `onReset`; so does a write of another value by code. Code lifts the mark, writes, and marks last.
    bool accepted() const { return accepted_; }
    void setAccepted(bool accepted);
    /// Takes the focus but no typing.
    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool readOnly);

    virtual bool isEmpty() const = 0;
    virtual void clear() = 0;
    QString displayedText() const;
    void setAlignment(Align align);
    void setPrompt(const QString& text);
    void setForeColor(Color color) override;
    void setBackColor(Color color) override;

    /// Runs at once on every real change of the value, by the user or by code.
    std::function<void()> onChange;
    std::function<void()> onReset;

protected:
    Field(Parent parent, const QString& name, const Place& place);

    QLineEdit& edit() const;
    void display(const QString& text);
    /// To be called after the value really changed.
    void changed();

    /// What the user's edit turns into, or nothing when it is refused.
    virtual std::optional<QString> admit(const QString& typed) const = 0;
    /// Takes the admitted text as the value.
    virtual void typed(const QString& text) = 0;
    const QString& shown() const { return shown_; }

private:
    bool takeKey(const QKeyEvent& event) override;
    void edited(const QString& text);
    void reset();

    QString shown_;
    bool accepted_ = false;
    bool readOnly_ = false;
};

struct TextDesign {
    int maxLength = 255;
    bool upperCase = false;
    bool digitsOnly = false;
    bool secret = false;
    /// Takes printable characters outside the records' code page too, for a window that refuses them with a word.
    bool anyPrintable = false;
};

/// Takes printable characters of the records' code page, unless its design says otherwise.
class TextField : public Field {
public:
    TextField(Parent parent, const QString& name, const Place& place, const TextDesign& design = {});

    const QString& text() const { return text_; }
    void setText(const QString& text);
    bool isEmpty() const override { return text_.isEmpty(); }
    void clear() override { setText({}); }

private:
    std::optional<QString> admit(const QString& typed) const override;
    void typed(const QString& text) override;
    void focusChanged() override;

    TextDesign design_;
    QString text_;
};

struct NumberDesign {
    QString format = "####0"; ///< How it shows without the focus. It also says how many decimals can be typed.
    int digits = 0;           ///< Before the point; 0 for as many as the format has.
    bool negative = false;
};

class NumberField : public Field {
public:
    NumberField(Parent parent, const QString& name, const Place& place, const NumberDesign& design = {});

    /// What has been typed so far, or what code put in, never rounded by the format.
    const Number& value() const { return value_; }
    void setValue(const Number& value);
    void setDesign(const NumberDesign& design);
    bool isEmpty() const override { return value_.isNull(); }
    void clear() override { setValue({}); }

private:
    std::optional<QString> admit(const QString& typed) const override;
    void typed(const QString& text) override;
    void focusChanged() override;

    NumberDesign design_;
    Number value_;
};

/// Typed as eight digits, with or without the slashes. Null while that is no real date.
class DateField : public Field {
public:
    DateField(Parent parent, const QString& name, const Place& place, const QString& format = "dd/mm/yyyy");

    const Date& value() const { return value_; }
    void setValue(const Date& value);
    /// Shows the button that drops a calendar down.
    void setDropDown(bool shown);
    bool isEmpty() const override { return value_.isNull(); }
    void clear() override { setValue({}); }

private:
    std::optional<QString> admit(const QString& typed) const override;
    void typed(const QString& text) override;
    void focusChanged() override;
    QRect fitted(QRect designed) const override;
    void dropCalendar();

    QString format_;
    Date value_;
    QAction* dropDown_ = nullptr;
};

} // namespace kob::ui
