#pragma once

#include <map>

#include "platform/ui/labels.h"

class QHBoxLayout;
class QLabel;

namespace kob::ui {

/// A row of text panels, known by key. A panel may show one of the bar's images before its caption.
class StatusBar : public Control {
public:
    StatusBar(Parent parent, const QString& name, const Place& place);

    /// A panel grows beyond `pixels` when its caption needs it.
    void addPanel(const QString& key, const QString& caption, int pixels, const Font& font = {});
    /// Pushes what follows to the right end.
    void addSpacer();
    void addImage(const QString& key, const Picture::Drawing& drawing);

    /// An unknown panel is an error.
    QString caption(const QString& panel) const;
    void setCaption(const QString& panel, const QString& caption);
    QString image(const QString& panel) const { return at(panel).imageKey; }
    void setImage(const QString& panel, const QString& image);
    void hidePanel(const QString& panel);

private:
    struct Entry {
        QWidget* box;
        QLabel* image;
        QLabel* caption;
        QString imageKey;
    };
    const Entry& at(const QString& panel) const;

    QHBoxLayout* row_;
    std::map<QString, Entry> panels_;
    std::map<QString, QPixmap> images_;
};

} // namespace kob::ui
