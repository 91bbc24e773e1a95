/*
 * Lays the panels out from left to right in the order of the `addPanel` and `addSpacer` calls.
 * Each panel is a box with an image label, hidden at first, and a caption label, found later by
 * key. `addImage` draws an image once into a pixmap, and has to come before the `setImage` that
 * names it.
 */
#include "platform/ui/status_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

#include "platform/base/error.h"

namespace kob::ui {
namespace {

constexpr int kImageSide = 16;

class Bar : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QColor(0, 0, 0, 50));
        painter.setBrush(QColor(255, 255, 255, 110));
        // The half pixels put the one-pixel outline on pixel centres, which keeps its straight
        // sides sharp.
        painter.drawRoundedRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5), 3, 3);
    }
};

} // namespace

StatusBar::StatusBar(Parent parent, const QString& name, const Place& place)
    : Control(parent, name, place, new Bar, Keys::NotTaken), row_(new QHBoxLayout(&widget())) {
    row_->setContentsMargins(7, 0, 7, 0);
    row_->setSpacing(8);
}

void StatusBar::addPanel(const QString& key, const QString& caption, int pixels, const Font& font) {
    // Made without a parent. The layouts give them one, and so an owner: the labels go to the box,
    // and the box to the bar.
    const Entry entry{new QWidget, new QLabel, new QLabel};
    entry.caption->setTextFormat(Qt::PlainText);
    entry.caption->setText(caption);
    entry.caption->setFont(font.toQt());

    auto* inside = new QHBoxLayout(entry.box);
    inside->setContentsMargins(0, 0, 0, 0);
    inside->setSpacing(4);
    inside->addWidget(entry.image);
    inside->addWidget(entry.caption, 1);
    entry.image->hide();
    entry.box->setObjectName(key);
    entry.box->setMinimumWidth(pixels);
    row_->addWidget(entry.box);
    panels_.emplace(key, entry);
}

void StatusBar::addSpacer() {
    row_->addStretch(1);
}

void StatusBar::addImage(const QString& key, const Picture::Drawing& drawing) {
    const qreal ratio = widget().devicePixelRatio();
    // At a ratio of 2 the pixmap has 32 x 32 real pixels, while the drawing still works in 16 x
    // 16. The ratio has to be set before the painter starts, which takes its scale from it.
    QPixmap image(QSize(kImageSide, kImageSide) * ratio);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    drawing(painter, {0, 0, kImageSide, kImageSide});
    painter.end();
    images_[key] = image;
}

const StatusBar::Entry& StatusBar::at(const QString& panel) const {
    // Gives an error that names the bar and the panel, where the map's own `at` would throw a bare
    // `std::out_of_range`.
    if (!panels_.contains(panel)) {
        throw Error(Error::kInternal, name() + " no tiene el panel " + panel);
    }
    return panels_.at(panel);
}

QString StatusBar::caption(const QString& panel) const {
    return at(panel).caption->text();
}

void StatusBar::setCaption(const QString& panel, const QString& caption) {
    at(panel).caption->setText(caption);
}

void StatusBar::setImage(const QString& panel, const QString& image) {
    at(panel).image->setPixmap(images_.at(image));
    at(panel).image->show();
    // The const entry from `at` lets its labels be changed through their pointers but not its key,
    // so this goes to the map itself. The panel is known to exist by now.
    panels_.at(panel).imageKey = image;
}

void StatusBar::hidePanel(const QString& panel) {
    // The entry stays, so the caption and image can still be read and set.
    at(panel).box->hide();
}

} // namespace kob::ui
