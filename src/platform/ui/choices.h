#pragma once

#include <QStringList>

#include <vector>

#include "platform/ui/control.h"

class QAbstractButton;
class QComboBox;

/// Buttons, boxes, options and drop-down lists. A change made by code runs the handler at once, like the user's.
namespace kob::ui {

/// What buttons, boxes and options share: a caption, for which they get the room they need.
class Captioned : public Control {
public:
    QString caption() const;
    void setCaption(const QString& caption);
    void setForeColor(Color color) override;

protected:
    Captioned(Parent parent, const QString& name, const Place& place, QAbstractButton* button, const QString& caption);
    QAbstractButton& button() const;

private:
    QRect fitted(QRect designed) const override;
};

class Button : public Captioned {
public:
    Button(Parent parent, const QString& name, const Place& place, const QString& caption);

    std::function<void()> onClick;

private:
    bool takeKey(const QKeyEvent& event) override;
};

class CheckBox : public Captioned {
public:
    CheckBox(Parent parent, const QString& name, const Place& place, const QString& caption = {});

    bool checked() const;
    void setChecked(bool checked);

    std::function<void()> onChange;

private:
    bool takeKey(const QKeyEvent& event) override;
};

class Option;

/// Options of which at most one is selected. Declare it before them.
using OptionGroup = std::vector<Option*>;

/// Left and Right select its neighbours; only the selected option of a group is a tab stop.
class Option : public Captioned {
public:
    Option(Parent parent, const QString& name, const Place& place, const QString& caption, OptionGroup& group);

    bool selected() const;
    /// Runs `onSelect` unless it was selected already.
    void select();
    /// Selects it, or leaves it unselected, without running anything.
    void preset(bool selected = true);

    std::function<void()> onSelect;

private:
    bool isTabStop() const override;
    bool takeKey(const QKeyEvent& event) override;

    OptionGroup& group_;
};

class DropDown : public Control {
public:
    DropDown(Parent parent, const QString& name, const Place& place);

    /// Leaves nothing selected.
    void setItems(const QStringList& items);
    /// From 0; -1 for none.
    int index() const { return index_; }
    QString text() const;
    void select(int index);

    std::function<void()> onSelect;

private:
    QComboBox& list() const;

    int index_ = -1;
};

} // namespace kob::ui
