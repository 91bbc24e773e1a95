/*
 * Decides how the whole program looks: `applyLook` installs the style, palette, font, icon and
 * language, and needs the QApplication to exist. Stored colours become Qt ones in
 * `Color::painted`, which takes system colours from a fixed table instead of the desktop, and
 * `Font::toQt` turns points into pixels.
 */
#include "platform/ui/look.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QPainter>
#include <QProxyStyle>
#include <QScreen>
#include <QTranslator>

#include "platform/base/error.h"

namespace kob::ui {
namespace {

// The table is in 0xRRGGBB, unlike the stored numbers. An index past its 25 entries gives entry
// 15, 0xF0F0F0.
QColor systemColor(std::uint32_t index) {
    constexpr QRgb kColors[] = {0xC8C8C8, 0x3A6EA5, 0x2A5A9C, 0xBFCDDB, 0xF0F0F0, 0xFFFFFF, 0x646464,
                                0x000000, 0x000000, 0xFFFFFF, 0xB4B4B4, 0xF4F7FC, 0xABABAB, 0x2A5A9C,
                                0xFFFFFF, 0xF0F0F0, 0xA0A0A0, 0x6D6D6D, 0x000000, 0xD8E4F8, 0xFFFFFF,
                                0x696969, 0xE3E3E3, 0x000000, 0xFFFFE1};
    return index < std::size(kColors) ? kColors[index] : kColors[15];
}

QPalette lightPalette() {
    QPalette palette(QColor(0xF0F0F0), QColor(0xF0F0F0));
    // A colour set without a group goes to all the groups, the disabled one too, so the Disabled
    // entries have to come after these.
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Highlight, QColor(0x2A5A9C));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::PlaceholderText, QColor(0x808080));
    // A locked field still holds a value that the dealer has to read.
    palette.setColor(QPalette::Disabled, QPalette::Base, QColor(0xE6E9E8));
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(0x404040));
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x707070));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x808080));
    return palette;
}

QPixmap applicationIcon() {
    QPixmap icon(64, 64);
    icon.fill(QColor(0x14324F));
    QPainter painter(&icon);
    for (int bar = 0; bar < 3; ++bar) {
        // The top rises by as much as the height grows, so the bars at x 10, 26 and 42 all end at
        // y 54: 38 + 16, 25 + 29 and 12 + 42.
        painter.fillRect(10 + 16 * bar, 38 - 13 * bar, 12, 16 + 13 * bar, QColor(0xD9A93A));
    }
    return icon;
}

// Drawn much larger than the 32 pixels that `Look::pixelMetric` asks for, so that it is scaled
// down and never up there.
QPixmap boxIcon(QRgb color, const QString& sign) {
    QPixmap icon(128, 128);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(color));
    painter.drawEllipse(icon.rect().adjusted(2, 2, -2, -2));
    painter.setPen(Qt::white);
    painter.setFont(Font{.points = 68, .bold = true}.toQt());
    painter.drawText(icon.rect(), Qt::AlignCenter, sign);
    return icon;
}

/// Fusion, with message boxes that look the same on every desktop.
class Look : public QProxyStyle {
public:
    Look() : QProxyStyle("Fusion") {}

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override {
        return hint == SH_DialogButtonBox_ButtonsHaveIcons ? 0 : QProxyStyle::styleHint(hint, option, widget, data);
    }

    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        return metric == PM_MessageBoxIconSize ? 32 : QProxyStyle::pixelMetric(metric, option, widget);
    }

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override {
        switch (icon) {
            case SP_MessageBoxInformation:
                return boxIcon(0x2A6FC0, "i");
            case SP_MessageBoxQuestion:
                return boxIcon(0x2A6FC0, "?");
            case SP_MessageBoxWarning:
                return boxIcon(0xE09612, "!");
            case SP_MessageBoxCritical:
                return boxIcon(0xCE3229, "×");
            default:
                return QProxyStyle::standardIcon(icon, option, widget);
        }
    }
};

} // namespace

Color Color::parse(const QString& literal) {
    const QString text = literal.trimmed();
    bool valid = false;
    // Hexadecimal is read as unsigned 32 bits, so "&H80000005" is valid. The constructor's cast
    // makes it negative with the same bits, and `painted` then gives entry 5 of the system table,
    // white.
    const qint64 number =
        text.startsWith("&H", Qt::CaseInsensitive) ? text.mid(2).toUInt(&valid, 16) : text.toLongLong(&valid);
    if (!valid) {
        throw Error(Error::kTypeMismatch, "El color " + literal + " no es válido");
    }
    return number;
}

QColor Color::painted() const {
    if (!number_) {
        // No colour comes out as an invalid QColor, which a caller can tell by `isValid`.
        return {};
    }
    auto bits = static_cast<std::uint32_t>(*number_);
    // Comes before the sign test, because a system colour is negative as well.
    if (bits >> 24 == 0x80) {
        return systemColor(bits & 0xFFFFFF);
    }
    // Some default colours are 16-bit numbers whose sign has spread.
    if (*number_ < 0) {
        // For example -32768 is 0xFFFF8000; the low 16 bits leave 0x8000, which is red 0, green
        // 128, blue 0.
        bits &= 0xFFFF;
    }
    // Red is the lowest byte, so 0x0000FF is pure red, the reverse of Qt's own order.
    return QColor(bits & 0xFF, bits >> 8 & 0xFF, bits >> 16 & 0xFF);
}

QFont Font::toQt() const {
    QFont font(fixedWidth ? "Liberation Mono" : "Liberation Sans");
    // In pixels, like the places, so that both scale alike.
    font.setPixelSize(qRound(points * 96 / 72));
    font.setBold(bold);
    font.setUnderline(underline);
    font.setItalic(italic);
    return font;
}

Qt::Alignment toQt(Align align) {
    return Qt::AlignVCenter | (align == Align::Left    ? Qt::AlignLeft
                               : align == Align::Right ? Qt::AlignRight
                                                       : Qt::AlignHCenter);
}

Place screenPlace() {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // Whole multiples of a pixel, so `Place::pixels` gives back exactly the same rectangle.
    return {area.x() * kTwipsPerPixel, area.y() * kTwipsPerPixel, area.width() * kTwipsPerPixel,
            area.height() * kTwipsPerPixel};
}

void applyLook() {
    // The application takes ownership of the style.
    QApplication::setStyle(new Look);
    QApplication::setPalette(lightPalette());
    QApplication::setFont(Font{.points = 9}.toQt());
    QApplication::setWindowIcon(applicationIcon());
    QLocale::setDefault(QLocale(QLocale::Spanish));
    auto* translator = new QTranslator(qApp);
    // When the file does not load, Qt's own texts stay untranslated and the rest of the look still
    // holds.
    if (translator->load("qtbase_es", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(translator);
    }
}

BusyCursor::BusyCursor() {
    // Qt keeps override cursors on a stack, so instances may nest; each destructor takes one off.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

BusyCursor::~BusyCursor() {
    QGuiApplication::restoreOverrideCursor();
}

} // namespace kob::ui
