/*
 * Turns a `Message` into a QMessageBox with Spanish button texts; the caller owns it, shows it and
 * reads the answer.
 */
#include "platform/ui/message_box.h"

#include <QMessageBox>
#include <QPushButton>

namespace kob::ui {

std::unique_ptr<QMessageBox> makeBox(const Message& message) {
    // Indexed by `Icon`, so it has to keep that enum's order and have an entry for each of its
    // values.
    constexpr QMessageBox::Icon kIcons[] = {QMessageBox::NoIcon, QMessageBox::Information, QMessageBox::Warning,
                                            QMessageBox::Question, QMessageBox::Critical};
    auto box = std::make_unique<QMessageBox>();
    box->setWindowTitle(message.title.isEmpty() ? "KOB" : message.title);
    box->setTextFormat(Qt::PlainText);
    box->setText(message.text);
    box->setIcon(kIcons[static_cast<int>(message.icon)]);
    // Without a window manager it would have no edge.
    box->setStyleSheet("QMessageBox { border: 1px solid #909090; }");
    box->setWindowModality(Qt::ApplicationModal);
    if (message.buttons == Buttons::Ok) {
        // A standard button with only its text replaced, so the answer can still be told by
        // `QMessageBox::Ok`, as by `Yes` and `No` below.
        box->addButton(QMessageBox::Ok)->setText("Aceptar");
        box->setDefaultButton(QMessageBox::Ok);
    } else {
        box->addButton(QMessageBox::Yes)->setText("&Sí");
        box->addButton(QMessageBox::No)->setText("&No");
        box->setDefaultButton(message.buttons == Buttons::YesNo ? QMessageBox::Yes : QMessageBox::No);
    }
    return box;
}

} // namespace kob::ui
