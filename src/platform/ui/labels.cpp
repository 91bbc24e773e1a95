/*
 * Builds the passive controls by handing a plain Qt widget to the `Control` constructor. A label
 * calls `fit` after each change of text, wrap or frame, because `fitted` works from the widget's
 * current size hint and alignment. A picture keeps no image, only the drawing that its canvas
 * runs.
 */
#include "platform/ui/labels.h"

#include <QGroupBox>
#include <QLabel>
#include <QPainter>

namespace kob::ui {
namespace {

QLabel& labelOf(const Control& control) {
    return static_cast<QLabel&>(control.widget());
}

// Runs the drawing anew at each paint, so whatever the drawing refers to has to outlive the
// widget.
class Canvas : public QWidget {
public:
    explicit Canvas(Picture::Drawing drawing) : drawing_(std::move(drawing)) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        drawing_(painter, rect());
    }

private:
    Picture::Drawing drawing_;
};

} // namespace

Label::Label(Parent parent, const QString& name, const Place& place, const QString& text, const Font& font, Align align)
    : Control(parent, name, place, new QLabel, Keys::NotTaken) {
    labelOf(*this).setTextFormat(Qt::PlainText);
    labelOf(*this).setAlignment(toQt(align));
    labelOf(*this).setText(text);
    widget().setAttribute(Qt::WA_TransparentForMouseEvents);
    setFont(font);
}

QString Label::text() const {
    return labelOf(*this).text();
}

void Label::setText(const QString& text) {
    labelOf(*this).setText(text);
    fit();
}

void Label::setWrapped() {
    labelOf(*this).setWordWrap(true);
    fit();
}

void Label::setBoxed() {
    labelOf(*this).setFrameStyle(int{QFrame::StyledPanel} | QFrame::Sunken);
    labelOf(*this).setIndent(2);
    fit();
}

QRect Label::fitted(QRect designed) const {
    const QLabel& label = labelOf(*this);
    if (label.wordWrap()) {
        return designed;
    }
    const QSize size = designed.size().expandedTo(label.sizeHint());
    // A designed width of 0 gives only a starting point, so nothing shifts. Otherwise the text
    // keeps its aligned edge: designed 100 wide with a hint of 130, the left edge moves 30 for
    // right alignment, 15 for centred and 0 for left.
    const int growth = designed.width() > 0 ? size.width() - designed.width() : 0;
    const int shift = label.alignment() & Qt::AlignRight     ? growth
                      : label.alignment() & Qt::AlignHCenter ? growth / 2
                                                             : 0;
    return {designed.topLeft() - QPoint(shift, 0), size};
}

Panel::Panel(Parent parent, const QString& name, const Place& place)
    : Control(parent, name, place, new QWidget, Keys::NotTaken) {}

Panel::Panel(Parent parent, const QString& name, const Place& place, const QString& title)
    : Control(parent, name, place, new QGroupBox(title), Keys::NotTaken) {}

QString Panel::title() const {
    // Read by property name because the widget may be a QGroupBox or a plain QWidget. On the plain
    // one `setTitle` only stores the text and nothing draws it.
    return widget().property("title").toString();
}

void Panel::setTitle(const QString& title) {
    widget().setProperty("title", title);
}

Picture::Picture(Parent parent, const QString& name, const Place& place, Drawing drawing)
    : Control(parent, name, place, new Canvas(std::move(drawing)), Keys::NotTaken) {}

Picture::Picture(Parent parent, const QString& name, const Place& place, Color fill)
    : Picture(parent, name, place, [fill](QPainter& painter, const QRect& area) {
          painter.setPen(Qt::darkGray);
          painter.setBrush(fill.painted());
          // The outline falls one pixel beyond the right and bottom of the rectangle given, so
          // that is made smaller to stay within `area`.
          painter.drawRect(area.adjusted(0, 0, -1, -1));
      }) {}

Relay::Relay(Parent parent, const QString& name) : Control(parent, name, {}, new QWidget, Keys::Taken) {}

} // namespace kob::ui
